#include "korv/attr/value.h"

#include "korv/format.h"
#include "korv/text.h"

namespace Zanth::Attr {
namespace {

// The run's one date display format; built on first use, so that it exists during static
// construction.
UString& DateFormat() {
  static UString* format = new UString();
  return *format;
}

}  // namespace

Attr::Attr(Type type) {
  Assign(type);
  SetUnset(type != Null);
}

void Attr::Assign(Type type) {
  m_type = type;
  SetUnset(false);
}

void Attr::SetValue(bool value) {
  Assign(Boolean);
  m_bool = value;
}

void Attr::SetValue(int value) {
  Assign(Integer);
  m_int = value;
}

void Attr::SetValue(double value) {
  Assign(Number);
  m_double = value;
}

void Attr::SetValue(const UString& value) {
  Assign(String);
  m_string = value;
}

void Attr::SetValue(const date_s& value) {
  Assign(Date);
  m_date = value;
}

void Attr::SetNull() { Assign(Null); }

UString Attr::GetStringValue() const {
  if (IsUnset()) return {};
  switch (m_type) {
    case Boolean:
      return m_bool ? "true" : "false";
    case Integer:
      return Format("%d", m_int);
    case Number:
      return Format("%.15g", m_double);
    case String:
      return m_string;
    case Date:
      return DateFormat().empty()
                 ? System::Time::ToFormattedString(m_date, CLOCK_DATE_DISPLAY, CLOCK_TIME_DISPLAY)
                 : System::Time::ToFormattedString(m_date, DateFormat().view());
    default:
      return {};
  }
}

TEXT_s* Attr::GetStringValueText() const { return TEXT_init_string(GetStringValue().view()); }

bool operator==(const Attr& a, const Attr& b) {
  if (a.m_type != b.m_type) return false;
  switch (a.m_type) {
    case Boolean:
      return a.m_bool == b.m_bool;
    case Integer:
      return a.m_int == b.m_int;
    case Number:
      return a.m_double == b.m_double;
    case String:
      return a.m_string == b.m_string;
    case Date:
      return a.m_date == b.m_date;
    default:
      return true;
  }
}

UString Attr::GetDateToStringFormat() { return DateFormat(); }

bool Attr::RegisterDateToStringFormat(const UString& format) {
  DateFormat() = format;
  return true;
}

}  // namespace Zanth::Attr
