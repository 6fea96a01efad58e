/*
 * Turns named values into table rows. Each element's constructor appends a row with the name in
 * the first cell and the value in the cells after it; a point with both sets of axes takes two
 * rows. ValueFormat decides how a real is shown: it fetches the units and the symbol once, then
 * formats any number of values with them. The constructors do all the work, so the elements have
 * nothing left to keep.
 */
#include "documents/values.h"

#include <array>

#include "documents/cells.h"
#include "korv/l10n.h"
#include "korv/part_units.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/info_types.h"
#include "qelutils/units/properties.h"
#include "qelutils/vaziver/document_text.h"

namespace Zanth::Vaziver {
namespace {

// The row comes back with its name cell in place, so the caller's next cell lands in the value
// column.
SharedPtr<IRow> AddNamedRow(ITable& table, const UString& name) {
  auto row = table.AddRow();
  row->AddTextCell(name);
  return row;
}

const char* YesOrNo(bool value) {
  constexpr const char* kSource = "Vaziver_DocumentCreatorImpl";
  constexpr const char* kCategory = "Vaziver_DocumentCreator";
  return value ? System::L10N::Localize(kSource, "TrueValue", "Yes", kCategory)
               : System::L10N::Localize(kSource, "FalseValue", "No", kCategory);
}

using Part::Unit::MeasureRef;

/// The name of a row whose values are shown in a converted unit.
UString NameWithSymbol(const UString& name, const ValueFormat& format) {
  // The name Origin with the symbol mm gives "Origin [mm]"; without conversion the name stays
  // bare.
  return format.IsConverted() ? name + " [" + format.Symbol() + "]" : name;
}

}  // namespace

ValueFormat::ValueFormat(unsigned partTag, const MeasureRef& measure, bool converts)
    : m_partTag(partTag), m_converts(converts) {
  const auto* access = Part::IParameterAccess::GetPartParameterAccess();
  // Without conversion the information type and the symbol stay as default-made and the part tag
  // is not used, so 0 is allowed here.
  if (!m_converts) {
    m_units = access->GetCurrentPartUnits();
    return;
  }
  m_infoType = Part::Unit::GetInfoType(partTag, measure);
  m_symbol = Part::Unit::GetLocalizedSymbol(m_infoType);
  m_units = access->GetPartUnits(partTag);
}

bool ValueFormat::Converts(unsigned partTag, const MeasureRef& measure) {
  // All three must hold: a part to take units from, a valid measure, and a measure that has a
  // unit.
  return partTag != 0 && measure.IsValid() && measure != MeasureRef(QF_MEASURE_UNITLESS);
}

UString ValueFormat::Text(double value) const {
  // A converted value is taken as base units and changed before it is formatted, so the number
  // format applies to the number that is shown.
  const double shown =
      m_converts ? Part::Unit::ConvertFromBaseType(m_partTag, m_infoType, value) : value;
  return FormatRealForListing(m_units, shown);
}

UString RealCellText(double value, unsigned partTag, const MeasureRef& measure) {
  const ValueFormat format(partTag, measure, ValueFormat::Converts(partTag, measure));
  UString text = format.Text(value);
  // Here the symbol follows the number, as in "25.4 mm", instead of standing in the row's name.
  return format.IsConverted() ? text + " " + format.Symbol() : text;
}

BoolImpl::BoolImpl(ITable& table, const UString& name, bool value) {
  AddNamedRow(table, name)->AddTextCell(YesOrNo(value));
}

StringImpl::StringImpl(ITable& table, const UString& name, const UString& value) {
  AddNamedRow(table, name)->AddTextCell(value);
}

IntegerImpl::IntegerImpl(ITable& table, const UString& name, int value) {
  AddNamedRow(table, name)->AddIntegerCell(value);
}

ColorImpl::ColorImpl(ITable& table, const UString& name, const UString& text,
                     const UString& color) {
  AddNamedRow(table, name)->AddColorCell(text, color);
}

RealImpl::RealImpl(ITable& table, const UString& name, double value, unsigned partTag,
                   const MeasureRef& measure) {
  AddNamedRow(table, name)->AddRealCell(value, partTag, measure);
}

CoordUnitsImpl::CoordUnitsImpl(ITable& table, const UString& name, const UString labels[3],
                               const double values[3], unsigned partTag,
                               const MeasureRef& measure) {
  // Every value is converted before the row is added, so that a failure adds nothing.
  const ValueFormat format(partTag, measure, ValueFormat::Converts(partTag, measure));
  std::array<UString, 3> texts;
  for (int i = 0; i < 3; ++i) texts[i] = format.Text(values[i]);
  auto row = AddNamedRow(table, NameWithSymbol(name, format));
  for (int i = 0; i < 3; ++i) {
    // The label X and the text 1.5 give "X = 1.5"; the unit, if any, stands in the name cell.
    row->AddTextCell(Format("%s = %s", labels[i], texts[i]))->SetId(kNumberColumn);
  }
}

PointImpl::PointImpl(ITable& table, const UString& name, const double first[3],
                     const double second[3], Mode mode, unsigned partTag) {
  // Without a part nothing is converted, and the units need not have started.
  const ValueFormat format = partTag != 0
                                 ? ValueFormat(partTag, MeasureRef(QF_MEASURE_LENGTH), true)
                                 : ValueFormat(0, MeasureRef(), false);
  const int count = mode == kAxesThenWorkAxes ? 6 : 3;
  std::array<UString, 6> texts;
  // Indexes 0 to 2 read first and 3 to 5 read second, so text 4 comes from second[1]. The texts
  // are made before the table is touched, so a failed conversion adds no row.
  for (int i = 0; i < count; ++i) texts[i] = format.Text(i < 3 ? first[i] : second[i - 3]);

  constexpr const char* kAxisIcons[] = {"vector_X", "vector_Y", "vector_Z"};
  constexpr const char* kWorkAxisIcons[] = {"vector_XC", "vector_YC", "vector_ZC"};
  const auto addValues = [&](IRow& row, const char* const icons[3], int firstText) {
    for (int i = 0; i < 3; ++i)
      row.AddImageCell(icons[i], texts[firstText + i])->SetId(kNumberColumn);
  };
  auto row = table.AddRow();
  auto nameCell = row->AddTextCell(NameWithSymbol(name, format));
  if (mode == kAxesThenWorkAxes) {
    // The name cell reaches over both rows, so the second row starts directly with its values.
    nameCell->SetRowSpan(2);
    addValues(*row, kAxisIcons, 0);
    addValues(*table.AddRow(), kWorkAxisIcons, 3);
  } else {
    // Either single mode shows the values of first; the mode only picks the icons.
    addValues(*row, mode == kAxes ? kAxisIcons : kWorkAxisIcons, 0);
  }
}

}  // namespace Zanth::Vaziver
