// The journalled automation class "VyrnOpen.ColorWidth", the width of one palette colour.
#include "automation/journal_parts.h"

namespace Zanth::Automation {
namespace {

// The name of the class's calls in the positions of the errors that they trap.
constexpr const char* kSourceName = "ja_color_width_kog";
constexpr const char* kName = "VyrnOpen.ColorWidth";

void Print(void* item, const char* label, int option);

JournalClass g_class{kName, kTaggedObject, kSourceName, nullptr, nullptr, Print};

using W = ColorWidth;

constexpr auto GetWidthBody = GetBody<&W::GetWidth, W, double>;
constexpr auto SetWidthBody = SetBody<&W::SetWidth, W, double>;
constexpr auto GetSourceBody = GetBody<&W::GetWidthSource, W, int>;
constexpr auto SetSourceBody = SetBody<&W::SetWidthSource, W, int>;

constexpr CallHead kGetWidth{
    CallKind::Get, "Width", "System.Double VyrnOpen.ColorWidth.GetWidth()", {"width"}};
constexpr CallHead kSetWidth{CallKind::Set,
                             "Width",
                             "System.Void VyrnOpen.ColorWidth.SetWidth(System.Double width)",
                             {"width"}};
constexpr CallHead kGetSource{CallKind::Get,
                              "WidthSource",
                              "System.Int32 VyrnOpen.ColorWidth.GetWidthSource()",
                              {"widthsource"}};
constexpr CallHead kSetSource{
    CallKind::Set,
    "WidthSource",
    "System.Void VyrnOpen.ColorWidth.SetWidthSource(System.Int32 widthSource)",
    {"widthsource"}};

using MGetWidth = Method<g_class, kGetWidth, GetWidthBody, W, double*>;
using MSetWidth = Method<g_class, kSetWidth, SetWidthBody, W, double>;
using MGetSource = Method<g_class, kGetSource, GetSourceBody, W, int*>;
using MSetSource = Method<g_class, kSetSource, SetSourceBody, W, int>;

constexpr unsigned kCode = 0x686F4B61;

template <Recording R>
class ColorWidth_Impl final : public ColorWidth_Interface {
  unsigned GetInterfaceCode() const override { return kCode; }
  int GetWidth(W* w, double* v) override { return Invoke<MGetWidth, R>(w, v); }
  int SetWidth(W* w, double v) override { return Invoke<MSetWidth, R>(w, v); }
  int GetWidthSource(W* w, int* v) override { return Invoke<MGetSource, R>(w, v); }
  int SetWidthSource(W* w, int v) override { return Invoke<MSetSource, R>(w, v); }
};

using ColorWidth_JournalledImpl = ColorWidth_Impl<Recording::Journalled>;
using ColorWidth_UnjournalledImpl = ColorWidth_Impl<Recording::Unjournalled>;

constinit ColorWidth_JournalledImpl g_journalled;
constinit ColorWidth_UnjournalledImpl g_unjournalled;

ColorWidth_Interface& Reader() { return Unjournalled<ColorWidth_Interface>(kName); }
ColorWidth_Interface& Writer() { return Journalled<ColorWidth_Interface>(kName); }

const SimpleProperty kProperties[] = {
    {.kind = PropertyKind::Double,
     .name = "Width",
     .alias = nullptr,
     .getter = "GetWidth",
     .printName = "width",
     .getDouble = [](void* o, double* v) { return Reader().GetWidth(AsObject<W>(o), v); },
     .setDouble = [](void* o, double v) { return Writer().SetWidth(AsObject<W>(o), v); }},
    {.kind = PropertyKind::Int,
     .name = "WidthSource",
     .alias = "width_source",
     .getter = "GetWidthSource",
     .printName = "widthSource",
     .getInt = [](void* o, int* v) { return Reader().GetWidthSource(AsObject<W>(o), v); },
     .setInt = [](void* o, int v) { return Writer().SetWidthSource(AsObject<W>(o), v); }},
};

void Print(void* item, const char* label, int option) {
  PrintTaggedObject(kName, kProperties, item, label, option);
}

}  // namespace

constinit const JournalledClassParts kColorWidthParts{&g_journalled, &g_unjournalled,
                                                      [] { InitializeClass(g_class); },
                                                      [] { DestroyClass(g_class); }};
constinit const std::span<const SimpleProperty> kColorWidthProperties = kProperties;

}  // namespace Zanth::Automation

using namespace Zanth::Automation;

int XJA_COLOR_WIDTH_get_width(W* width, double* value) { return MGetWidth::Entry(width, value); }
int XJA_COLOR_WIDTH_set_width(W* width, double value) { return MSetWidth::Entry(width, value); }
int XJA_COLOR_WIDTH_get_width_source(W* width, int* source) {
  return MGetSource::Entry(width, source);
}
int XJA_COLOR_WIDTH_set_width_source(W* width, int source) {
  return MSetSource::Entry(width, source);
}
