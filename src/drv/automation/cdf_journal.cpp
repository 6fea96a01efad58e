// The journalled automation class "VyrnOpen.CDF", the palette.
#include "automation/journal_parts.h"

namespace Zanth::Automation {
namespace {

// The name of the class's calls in the positions of the errors that they trap.
constexpr const char* kSourceName = "ja_cdf_kog";
constexpr const char* kName = "VyrnOpen.CDF";
KOG_type_class_s* g_definitionClass = nullptr;

void LookUp() { g_definitionClass = KOG_lookup_or_create_class("VyrnOpen.ColorDefinition"); }
void Print(void* item, const char* label, int option) {
  PrintTaggedObject(kName, {}, item, label, option);
}

JournalClass g_class{kName, kTaggedObject, kSourceName, LookUp, nullptr, Print};

int GetDefinitions(CDF* cdf, int* count, OM::Object*** definitions) {
  cdf->GetColorDefinitions(count, definitions);
  return 0;
}

constexpr CallHead kGetDefinitions{CallKind::Method,
                                   "GetColorDefinitions",
                                   "VyrnOpen.ColorDefinition[] VyrnOpen.CDF.GetColorDefinitions()",
                                   {"colordefinitions"}};
using MGetDefinitions =
    ArrayMethod<g_class, kGetDefinitions, GetDefinitions, g_definitionClass, CDF>;

constexpr unsigned kCode = 0x9B001C88;

template <Recording R>
class CDF_Impl final : public CDF_Interface {
  unsigned GetInterfaceCode() const override { return kCode; }
  int GetColorDefinitions(CDF* cdf, int* count, OM::Object*** definitions) override {
    return Invoke<MGetDefinitions, R>(cdf, count, definitions);
  }
};

using CDF_JournalledImpl = CDF_Impl<Recording::Journalled>;
using CDF_UnjournalledImpl = CDF_Impl<Recording::Unjournalled>;

constinit CDF_JournalledImpl g_journalled;
constinit CDF_UnjournalledImpl g_unjournalled;

}  // namespace

constinit const JournalledClassParts kCdfParts{&g_journalled, &g_unjournalled,
                                               [] { InitializeClass(g_class); },
                                               [] { DestroyClass(g_class); }};

}  // namespace Zanth::Automation

int XJA_CDF_get_color_definitions(Zanth::Vaziver::CDF* cdf, int* count,
                                  Zanth::OM::Object*** definitions) {
  return Zanth::Automation::MGetDefinitions::Entry(cdf, count, definitions);
}
