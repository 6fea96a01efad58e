#include "documents/values.h"

#include "korv/l10n.h"

namespace Zanth::Vaziver {
namespace {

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

}  // namespace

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

}  // namespace Zanth::Vaziver
