// The journalled automation class "VyrnOpen.ColorDefinition".
#include "automation/journal_parts.h"

namespace Zanth::Automation {
namespace {

KOG_type_struct_s* g_rgb = nullptr;

}  // namespace

template <>
struct Arg<const JA_COLOR_DEFINITION_rgb_s*> {
  static void Record(const char* name, const JA_COLOR_DEFINITION_rgb_s* values) {
    KOG_in_struct(g_rgb, values, name);
  }
  static const JA_COLOR_DEFINITION_rgb_s* Replay(KOG::Call& call, int index) {
    return static_cast<const JA_COLOR_DEFINITION_rgb_s*>(call.GetStruct(index));
  }
  static void Release(KOG::Call&, int) {}
};

template <>
struct Arg<JA_COLOR_DEFINITION_rgb_s*> {
  static void Record(const char* name, JA_COLOR_DEFINITION_rgb_s* values) {
    KOG_result_struct(g_rgb, values, name);
  }
  static JA_COLOR_DEFINITION_rgb_s* Replay(KOG::Call& call, int index) {
    return static_cast<JA_COLOR_DEFINITION_rgb_s*>(call.OutStruct(index));
  }
  static void Release(KOG::Call&, int) {}
};

namespace {

// The name of the class's calls in the positions of the errors that they trap.
constexpr const char* kSourceName = "ja_color_definition_kog";
constexpr const char* kName = "VyrnOpen.ColorDefinition";
constexpr const char* kRgb = "VyrnOpen.ColorDefinitionRgb";
constexpr int kRealField = 2;

void LookUp() { g_rgb = KOG_create_struct(kRgb, sizeof(JA_COLOR_DEFINITION_rgb_s)); }

void Complete() {
  KOG_add_field(g_rgb, "Red", kRealField, offsetof(JA_COLOR_DEFINITION_rgb_s, red), 0);
  KOG_add_field(g_rgb, "Green", kRealField, offsetof(JA_COLOR_DEFINITION_rgb_s, green), 0);
  KOG_add_field(g_rgb, "Blue", kRealField, offsetof(JA_COLOR_DEFINITION_rgb_s, blue), 0);
}

void Print(void* item, const char* label, int option);

JournalClass g_class{kName, kTaggedObject, kSourceName, LookUp, Complete, Print};

// The bodies.
constexpr auto GetIndex = GetBody<&ColorDefinition::GetClrIndex, ColorDefinition, int>;
constexpr auto SetIndex = SetBody<&ColorDefinition::SetClrIndex, ColorDefinition, int>;
int GetName(ColorDefinition* definition, char** name) {
  *name = SM_string_copy(definition->GetClrName());
  return 0;
}
int SetName(ColorDefinition* definition, const char* name) {
  definition->SetClrName(name);
  return 0;
}
int GetValues(ColorDefinition* definition, JA_COLOR_DEFINITION_rgb_s* values) {
  definition->GetClrVals(values);
  return 0;
}
int SetValues(ColorDefinition* definition, const JA_COLOR_DEFINITION_rgb_s* values) {
  definition->SetClrVals(values);
  return 0;
}
constexpr auto GetFavorite = GetBody<&ColorDefinition::GetFavoriteIndex, ColorDefinition, int>;
constexpr auto SetFavorite = SetBody<&ColorDefinition::SetFavoriteIndex, ColorDefinition, int>;

constexpr CallHead kGetIndex{CallKind::Get,
                             "ColorIndex",
                             "System.Int32 VyrnOpen.ColorDefinition.GetColorIndex()",
                             {"coloridx"}};
constexpr CallHead kSetIndex{
    CallKind::Set,
    "ColorIndex",
    "System.Void VyrnOpen.ColorDefinition.SetColorIndex(System.Int32 colorIdx)",
    {"coloridx"}};
constexpr CallHead kGetName{CallKind::Get,
                            "ColorName",
                            "System.String VyrnOpen.ColorDefinition.GetColorName()",
                            {"colorname"}};
constexpr CallHead kSetName{
    CallKind::Set,
    "ColorName",
    "System.Void VyrnOpen.ColorDefinition.SetColorName(System.String colorName)",
    {"colorname"}};
constexpr CallHead kGetValues{
    CallKind::Method,
    "GetColorValues",
    "VyrnOpen.ColorDefinitionRgb VyrnOpen.ColorDefinition.GetColorValues()",
    {"colorvals"}};
constexpr CallHead kSetValues{CallKind::Method,
                              "SetColorValues",
                              "System.Void VyrnOpen.ColorDefinition.SetColorValues("
                              "VyrnOpen.ColorDefinitionRgb colorVals)",
                              {"colorvals"}};
constexpr CallHead kGetFavorite{CallKind::Get,
                                "FavoriteIndex",
                                "System.Int32 VyrnOpen.ColorDefinition.GetFavoriteIndex()",
                                {"favoriteidx"}};
constexpr CallHead kSetFavorite{
    CallKind::Set,
    "FavoriteIndex",
    "System.Void VyrnOpen.ColorDefinition.SetFavoriteIndex(System.Int32 favoriteIdx)",
    {"favoriteidx"}};

using D = ColorDefinition;
using MGetIndex = Method<g_class, kGetIndex, GetIndex, D, int*>;
using MSetIndex = Method<g_class, kSetIndex, SetIndex, D, int>;
using MGetName = Method<g_class, kGetName, GetName, D, char**>;
using MSetName = Method<g_class, kSetName, SetName, D, const char*>;
using MGetValues = Method<g_class, kGetValues, GetValues, D, JA_COLOR_DEFINITION_rgb_s*>;
using MSetValues = Method<g_class, kSetValues, SetValues, D, const JA_COLOR_DEFINITION_rgb_s*>;
using MGetFavorite = Method<g_class, kGetFavorite, GetFavorite, D, int*>;
using MSetFavorite = Method<g_class, kSetFavorite, SetFavorite, D, int>;

constexpr unsigned kCode = 0x810EBC3A;

template <Recording R>
class ColorDefinition_Impl final : public ColorDefinition_Interface {
  unsigned GetInterfaceCode() const override { return kCode; }
  int GetColorIndex(D* d, int* v) override { return Invoke<MGetIndex, R>(d, v); }
  int SetColorIndex(D* d, int v) override { return Invoke<MSetIndex, R>(d, v); }
  int GetColorName(D* d, char** v) override { return Invoke<MGetName, R>(d, v); }
  int SetColorName(D* d, const char* v) override { return Invoke<MSetName, R>(d, v); }
  int GetColorValues(D* d, JA_COLOR_DEFINITION_rgb_s* v) override {
    return Invoke<MGetValues, R>(d, v);
  }
  int SetColorValues(D* d, const JA_COLOR_DEFINITION_rgb_s* v) override {
    return Invoke<MSetValues, R>(d, v);
  }
  int GetFavoriteIndex(D* d, int* v) override { return Invoke<MGetFavorite, R>(d, v); }
  int SetFavoriteIndex(D* d, int v) override { return Invoke<MSetFavorite, R>(d, v); }
};

using ColorDefinition_JournalledImpl = ColorDefinition_Impl<Recording::Journalled>;
using ColorDefinition_UnjournalledImpl = ColorDefinition_Impl<Recording::Unjournalled>;

constinit ColorDefinition_JournalledImpl g_journalled;
constinit ColorDefinition_UnjournalledImpl g_unjournalled;

ColorDefinition_Interface& Reader() { return Unjournalled<ColorDefinition_Interface>(kName); }
ColorDefinition_Interface& Writer() { return Journalled<ColorDefinition_Interface>(kName); }

const SimpleProperty kProperties[] = {
    {.kind = PropertyKind::Int,
     .name = "ColorIndex",
     .alias = "color_index",
     .getter = "GetColorIndex",
     .printName = "colorIdx",
     .getInt = [](void* o, int* v) { return Reader().GetColorIndex(AsObject<D>(o), v); },
     .setInt = [](void* o, int v) { return Writer().SetColorIndex(AsObject<D>(o), v); }},
    {.kind = PropertyKind::Text,
     .name = "ColorName",
     .alias = "color_name",
     .getter = "GetColorName",
     .printName = "colorName",
     .getText = [](void* o, char** v) { return Reader().GetColorName(AsObject<D>(o), v); },
     .setText = [](void* o, const char* v) { return Writer().SetColorName(AsObject<D>(o), v); }},
    {.kind = PropertyKind::Int,
     .name = "FavoriteIndex",
     .alias = "favorite_index",
     .getter = "GetFavoriteIndex",
     .printName = "favoriteIdx",
     .getInt = [](void* o, int* v) { return Reader().GetFavoriteIndex(AsObject<D>(o), v); },
     .setInt = [](void* o, int v) { return Writer().SetFavoriteIndex(AsObject<D>(o), v); }},
};

void Print(void* item, const char* label, int option) {
  PrintTaggedObject(kName, kProperties, item, label, option);
}

}  // namespace

constinit const JournalledClassParts kColorDefinitionParts{&g_journalled, &g_unjournalled,
                                                           [] { InitializeClass(g_class); },
                                                           [] { DestroyClass(g_class); }};
constinit const std::span<const SimpleProperty> kColorDefinitionProperties = kProperties;

}  // namespace Zanth::Automation

using namespace Zanth::Automation;

int XJA_COLOR_DEFINITION_get_color_index(D* definition, int* index) {
  return MGetIndex::Entry(definition, index);
}
int XJA_COLOR_DEFINITION_set_color_index(D* definition, int index) {
  return MSetIndex::Entry(definition, index);
}
int XJA_COLOR_DEFINITION_get_color_name(D* definition, char** name) {
  return MGetName::Entry(definition, name);
}
int XJA_COLOR_DEFINITION_set_color_name(D* definition, const char* name) {
  return MSetName::Entry(definition, name);
}
int XJA_COLOR_DEFINITION_get_color_values(D* definition, JA_COLOR_DEFINITION_rgb_s* values) {
  return MGetValues::Entry(definition, values);
}
int XJA_COLOR_DEFINITION_set_color_values(D* definition, const JA_COLOR_DEFINITION_rgb_s* values) {
  return MSetValues::Entry(definition, values);
}
int XJA_COLOR_DEFINITION_get_favorite_index(D* definition, int* index) {
  return MGetFavorite::Entry(definition, index);
}
int XJA_COLOR_DEFINITION_set_favorite_index(D* definition, int index) {
  return MSetFavorite::Entry(definition, index);
}
