// The journalled automation class "VyrnOpen.CustomWidth", one named width.
#include "automation/journal_parts.h"

namespace Zanth::Automation {
namespace {

// The name of the class's calls in the positions of the errors that they trap.
constexpr const char* kSourceName = "ja_custom_width_kog";
constexpr const char* kName = "VyrnOpen.CustomWidth";

void Print(void* item, const char* label, int option);

JournalClass g_class{kName, kTaggedObject, kSourceName, nullptr, nullptr, Print};

using W = CustomWidth;

constexpr auto GetWidthBody = GetBody<&W::GetWidth, W, double>;
constexpr auto SetWidthBody = SetBody<&W::SetWidth, W, double>;
int GetNameBody(W* width, char** name) {
  *name = SM_string_copy(width->GetName());
  return 0;
}
int SetNameBody(W* width, const char* name) {
  width->SetName(name);
  return 0;
}

constexpr CallHead kGetWidth{
    CallKind::Get, "Width", "System.Double VyrnOpen.CustomWidth.GetWidth()", {"width"}};
constexpr CallHead kSetWidth{CallKind::Set,
                             "Width",
                             "System.Void VyrnOpen.CustomWidth.SetWidth(System.Double width)",
                             {"width"}};
constexpr CallHead kGetName{
    CallKind::Get, "Name", "System.String VyrnOpen.CustomWidth.GetName()", {"name"}};
constexpr CallHead kSetName{CallKind::Set,
                            "Name",
                            "System.Void VyrnOpen.CustomWidth.SetName(System.String name)",
                            {"name"}};

using MGetWidth = Method<g_class, kGetWidth, GetWidthBody, W, double*>;
using MSetWidth = Method<g_class, kSetWidth, SetWidthBody, W, double>;
using MGetName = Method<g_class, kGetName, GetNameBody, W, char**>;
using MSetName = Method<g_class, kSetName, SetNameBody, W, const char*>;

constexpr unsigned kCode = 0xC7834A10;

template <Recording R>
class CustomWidth_Impl final : public CustomWidth_Interface {
  unsigned GetInterfaceCode() const override { return kCode; }
  int GetWidth(W* w, double* v) override { return Invoke<MGetWidth, R>(w, v); }
  int SetWidth(W* w, double v) override { return Invoke<MSetWidth, R>(w, v); }
  int GetName(W* w, char** v) override { return Invoke<MGetName, R>(w, v); }
  int SetName(W* w, const char* v) override { return Invoke<MSetName, R>(w, v); }
};

using CustomWidth_JournalledImpl = CustomWidth_Impl<Recording::Journalled>;
using CustomWidth_UnjournalledImpl = CustomWidth_Impl<Recording::Unjournalled>;

constinit CustomWidth_JournalledImpl g_journalled;
constinit CustomWidth_UnjournalledImpl g_unjournalled;

CustomWidth_Interface& Reader() { return Unjournalled<CustomWidth_Interface>(kName); }
CustomWidth_Interface& Writer() { return Journalled<CustomWidth_Interface>(kName); }

const SimpleProperty kProperties[] = {
    {.kind = PropertyKind::Double,
     .name = "Width",
     .alias = nullptr,
     .getter = "GetWidth",
     .printName = "width",
     .getDouble = [](void* o, double* v) { return Reader().GetWidth(AsObject<W>(o), v); },
     .setDouble = [](void* o, double v) { return Writer().SetWidth(AsObject<W>(o), v); }},
    {.kind = PropertyKind::Text,
     .name = "Name",
     .alias = nullptr,
     .getter = "GetName",
     .printName = "name",
     .getText = [](void* o, char** v) { return Reader().GetName(AsObject<W>(o), v); },
     .setText = [](void* o, const char* v) { return Writer().SetName(AsObject<W>(o), v); }},
};

void Print(void* item, const char* label, int option) {
  PrintTaggedObject(kName, kProperties, item, label, option);
}

}  // namespace

constinit const JournalledClassParts kCustomWidthParts{&g_journalled, &g_unjournalled,
                                                       [] { InitializeClass(g_class); },
                                                       [] { DestroyClass(g_class); }};
constinit const std::span<const SimpleProperty> kCustomWidthProperties = kProperties;

}  // namespace Zanth::Automation

using namespace Zanth::Automation;

int XJA_CUSTOM_WIDTH_get_width(W* width, double* value) { return MGetWidth::Entry(width, value); }
int XJA_CUSTOM_WIDTH_set_width(W* width, double value) { return MSetWidth::Entry(width, value); }
int XJA_CUSTOM_WIDTH_get_name(W* width, char** name) { return MGetName::Entry(width, name); }
int XJA_CUSTOM_WIDTH_set_name(W* width, const char* name) { return MSetName::Entry(width, name); }
