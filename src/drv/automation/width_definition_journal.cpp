// The journalled automation class "VyrnOpen.WidthDefinition", the width settings.
#include "automation/journal_parts.h"

namespace Zanth::Automation {
namespace {

// The name of the class's calls in the positions of the errors that they trap.
constexpr const char* kSourceName = "ja_width_definition_kog";
constexpr const char* kName = "VyrnOpen.WidthDefinition";
KOG_type_class_s* g_colorWidthClass = nullptr;
KOG_type_class_s* g_customWidthClass = nullptr;

void LookUp() {
  g_colorWidthClass = KOG_lookup_or_create_class("VyrnOpen.ColorWidth");
  g_customWidthClass = KOG_lookup_or_create_class("VyrnOpen.CustomWidth");
}

void Print(void* item, const char* label, int option);

JournalClass g_class{kName, kTaggedObject, kSourceName, LookUp, nullptr, Print};

using D = WidthDefinition;

template <auto Getter, class T>
constexpr auto Get = GetBody<Getter, D, T>;
template <auto Setter, class T>
constexpr auto Set = SetBody<Setter, D, T>;
int CustomWidths(D* definition, int* count, OM::Object*** widths) {
  definition->GetCustomWidths(count, widths);
  return 0;
}
int ColorWidths(D* definition, int* count, OM::Object*** widths) {
  definition->GetColorWidths(count, widths);
  return 0;
}

constexpr CallHead kGetUse{
    CallKind::Get, "Use", "System.Int32 VyrnOpen.WidthDefinition.GetUse()", {"use"}};
constexpr CallHead kSetUse{
    CallKind::Set, "Use", "System.Void VyrnOpen.WidthDefinition.SetUse(System.Int32 use)", {"use"}};
constexpr CallHead kGetSingle{
    CallKind::Get, "Single", "System.Int32 VyrnOpen.WidthDefinition.GetSingle()", {"single"}};
constexpr CallHead kSetSingle{CallKind::Set,
                              "Single",
                              "System.Void VyrnOpen.WidthDefinition.SetSingle(System.Int32 single)",
                              {"single"}};
constexpr CallHead kGetSingleWidth{CallKind::Get,
                                   "SingleWidth",
                                   "System.Double VyrnOpen.WidthDefinition.GetSingleWidth()",
                                   {"singlewidth"}};
constexpr CallHead kSetSingleWidth{
    CallKind::Set,
    "SingleWidth",
    "System.Void VyrnOpen.WidthDefinition.SetSingleWidth(System.Double singleWidth)",
    {"singlewidth"}};
constexpr CallHead kGetSingleSource{CallKind::Get,
                                    "SingleSource",
                                    "System.Int32 VyrnOpen.WidthDefinition.GetSingleSource()",
                                    {"singlesource"}};
constexpr CallHead kSetSingleSource{
    CallKind::Set,
    "SingleSource",
    "System.Void VyrnOpen.WidthDefinition.SetSingleSource(System.Int32 singleSource)",
    {"singlesource"}};
constexpr CallHead kGetCustomWidths{
    CallKind::Method,
    "GetCustomWidths",
    "VyrnOpen.CustomWidth[] VyrnOpen.WidthDefinition.GetCustomWidths()",
    {"customwidths"}};
constexpr CallHead kGetColorWidths{
    CallKind::Method,
    "GetColorWidths",
    "VyrnOpen.ColorWidth[] VyrnOpen.WidthDefinition.GetColorWidths()",
    {"colorwidths"}};
constexpr CallHead kGetUnits{
    CallKind::Get, "Units", "System.Int32 VyrnOpen.WidthDefinition.GetUnits()", {"units"}};
constexpr CallHead kSetUnits{CallKind::Set,
                             "Units",
                             "System.Void VyrnOpen.WidthDefinition.SetUnits(System.Int32 units)",
                             {"units"}};

using MGetUse = Method<g_class, kGetUse, Get<&D::GetUse, int>, D, int*>;
using MSetUse = Method<g_class, kSetUse, Set<&D::SetUse, int>, D, int>;
using MGetSingle = Method<g_class, kGetSingle, Get<&D::GetSingle, int>, D, int*>;
using MSetSingle = Method<g_class, kSetSingle, Set<&D::SetSingle, int>, D, int>;
using MGetSingleWidth =
    Method<g_class, kGetSingleWidth, Get<&D::GetSingleWidth, double>, D, double*>;
using MSetSingleWidth =
    Method<g_class, kSetSingleWidth, Set<&D::SetSingleWidth, double>, D, double>;
using MGetSingleSource = Method<g_class, kGetSingleSource, Get<&D::GetSingleSource, int>, D, int*>;
using MSetSingleSource = Method<g_class, kSetSingleSource, Set<&D::SetSingleSource, int>, D, int>;
using MGetCustomWidths =
    ArrayMethod<g_class, kGetCustomWidths, CustomWidths, g_customWidthClass, D>;
using MGetColorWidths = ArrayMethod<g_class, kGetColorWidths, ColorWidths, g_colorWidthClass, D>;
using MGetUnits = Method<g_class, kGetUnits, Get<&D::GetUnits, int>, D, int*>;
using MSetUnits = Method<g_class, kSetUnits, Set<&D::SetUnits, int>, D, int>;

constexpr unsigned kCode = 0x7B09011D;

template <Recording R>
class WidthDefinition_Impl final : public WidthDefinition_Interface {
  unsigned GetInterfaceCode() const override { return kCode; }
  int GetUse(D* d, int* v) override { return Invoke<MGetUse, R>(d, v); }
  int SetUse(D* d, int v) override { return Invoke<MSetUse, R>(d, v); }
  int GetSingle(D* d, int* v) override { return Invoke<MGetSingle, R>(d, v); }
  int SetSingle(D* d, int v) override { return Invoke<MSetSingle, R>(d, v); }
  int GetSingleWidth(D* d, double* v) override { return Invoke<MGetSingleWidth, R>(d, v); }
  int SetSingleWidth(D* d, double v) override { return Invoke<MSetSingleWidth, R>(d, v); }
  int GetSingleSource(D* d, int* v) override { return Invoke<MGetSingleSource, R>(d, v); }
  int SetSingleSource(D* d, int v) override { return Invoke<MSetSingleSource, R>(d, v); }
  int GetCustomWidths(D* d, int* n, OM::Object*** a) override {
    return Invoke<MGetCustomWidths, R>(d, n, a);
  }
  int GetColorWidths(D* d, int* n, OM::Object*** a) override {
    return Invoke<MGetColorWidths, R>(d, n, a);
  }
  int GetUnits(D* d, int* v) override { return Invoke<MGetUnits, R>(d, v); }
  int SetUnits(D* d, int v) override { return Invoke<MSetUnits, R>(d, v); }
};

using WidthDefinition_JournalledImpl = WidthDefinition_Impl<Recording::Journalled>;
using WidthDefinition_UnjournalledImpl = WidthDefinition_Impl<Recording::Unjournalled>;

constinit WidthDefinition_JournalledImpl g_journalled;
constinit WidthDefinition_UnjournalledImpl g_unjournalled;

WidthDefinition_Interface& Reader() { return Unjournalled<WidthDefinition_Interface>(kName); }
WidthDefinition_Interface& Writer() { return Journalled<WidthDefinition_Interface>(kName); }

/// An integer property, read and written through the interfaces' members of that name.
template <auto Getter, auto Setter>
constexpr SimpleProperty IntProperty(const char* name, const char* alias, const char* getter,
                                     const char* printName) {
  return {.kind = PropertyKind::Int,
          .name = name,
          .alias = alias,
          .getter = getter,
          .printName = printName,
          .getInt = [](void* o, int* v) { return (Reader().*Getter)(AsObject<D>(o), v); },
          .setInt = [](void* o, int v) { return (Writer().*Setter)(AsObject<D>(o), v); }};
}

using I = WidthDefinition_Interface;
const SimpleProperty kProperties[] = {
    IntProperty<&I::GetUse, &I::SetUse>("Use", nullptr, "GetUse", "use"),
    IntProperty<&I::GetSingle, &I::SetSingle>("Single", nullptr, "GetSingle", "single"),
    {.kind = PropertyKind::Double,
     .name = "SingleWidth",
     .alias = "single_width",
     .getter = "GetSingleWidth",
     .printName = "singleWidth",
     .getDouble = [](void* o, double* v) { return Reader().GetSingleWidth(AsObject<D>(o), v); },
     .setDouble = [](void* o, double v) { return Writer().SetSingleWidth(AsObject<D>(o), v); }},
    IntProperty<&I::GetSingleSource, &I::SetSingleSource>("SingleSource", "single_source",
                                                          "GetSingleSource", "singleSource"),
    IntProperty<&I::GetUnits, &I::SetUnits>("Units", nullptr, "GetUnits", "units"),
};

void Print(void* item, const char* label, int option) {
  PrintTaggedObject(kName, kProperties, item, label, option);
}

}  // namespace

constinit const JournalledClassParts kWidthDefinitionParts{&g_journalled, &g_unjournalled,
                                                           [] { InitializeClass(g_class); },
                                                           [] { DestroyClass(g_class); }};
constinit const std::span<const SimpleProperty> kWidthDefinitionProperties = kProperties;

}  // namespace Zanth::Automation

using namespace Zanth::Automation;

int XJA_WIDTH_DEFINITION_get_use(D* definition, int* use) {
  return MGetUse::Entry(definition, use);
}
int XJA_WIDTH_DEFINITION_set_use(D* definition, int use) { return MSetUse::Entry(definition, use); }
int XJA_WIDTH_DEFINITION_get_single(D* definition, int* single) {
  return MGetSingle::Entry(definition, single);
}
int XJA_WIDTH_DEFINITION_set_single(D* definition, int single) {
  return MSetSingle::Entry(definition, single);
}
int XJA_WIDTH_DEFINITION_get_single_width(D* definition, double* width) {
  return MGetSingleWidth::Entry(definition, width);
}
int XJA_WIDTH_DEFINITION_set_single_width(D* definition, double width) {
  return MSetSingleWidth::Entry(definition, width);
}
int XJA_WIDTH_DEFINITION_get_single_source(D* definition, int* source) {
  return MGetSingleSource::Entry(definition, source);
}
int XJA_WIDTH_DEFINITION_set_single_source(D* definition, int source) {
  return MSetSingleSource::Entry(definition, source);
}
int XJA_WIDTH_DEFINITION_get_custom_widths(D* definition, int* count, Zanth::OM::Object*** widths) {
  return MGetCustomWidths::Entry(definition, count, widths);
}
int XJA_WIDTH_DEFINITION_get_color_widths(D* definition, int* count, Zanth::OM::Object*** widths) {
  return MGetColorWidths::Entry(definition, count, widths);
}
int XJA_WIDTH_DEFINITION_get_units(D* definition, int* units) {
  return MGetUnits::Entry(definition, units);
}
int XJA_WIDTH_DEFINITION_set_units(D* definition, int units) {
  return MSetUnits::Entry(definition, units);
}
