#include "qelutils/units/module.h"

#include <array>
#include <utility>

#include "exchange/format.h"
#include "kog/session.h"
#include "kog/test_print.h"
#include "korv/callback.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/l10n.h"
#include "korv/search_services.h"
#include "model/access.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/exchange.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/system_units.h"
#include "traces.h"
#include "yoxt/preferences.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

int UNIT_part_info_unit_changed_reason = 0;

namespace Zanth::Part::Unit {
namespace {

constexpr std::array kDebugTokens = {
    Private::kConvertToken,      Private::kCreateMeasureToken,  Private::kCreateTypeToken,
    Private::kDimensionsToken,   Private::kGetMeasureToken,     Private::kGetTypeToken,
    Private::kRemoveUnusedToken, Private::kSetDefaultTypeToken, Private::kImportFromXmlToken};

constexpr auto kUnitPrintOption = static_cast<KOG_custom_print_option_t>(2);

bool g_started = false;

ERROR_table_s Localized(int code, const char* key, const char* text,
                        const char* category = "Units API") {
  return {code, ::Zanth::System::L10N::LocalizeLasting("Part_Unit", key, text, category)};
}

void RegisterErrors() {
  static const ERROR_table_s table[] = {
      {kUnknownSystemUnitIdError, "Unkown system unit ID found."},
      {kUnknownOldUnitError,
       "A Pre-Vyrn6 system unit was found, whose name does not match any currently known unit "
       "type."},
      Localized(kInvalidUnitSystemError, "InvalidUnitSystemError",
                "The given unit system type is invalid for this operation.",
                "Unit Module Query Error"),
      Localized(kSystemUnitNameCannotBeSetError, "SystemUnitNameCannotBeSetError",
                "Attempt to set the name of a system unit type.", "Unit Module Error"),
      Localized(kInvalidUnitContextError, "InvalidUnitContextError",
                "The given unit context does not have a unit root.",
                "Setting context of a MeasureRef or TypeRef object"),
      Localized(kInvalidUnitForEditError, "InvalidUnitForEdit",
                "Attempt to edit a system unit type.", "Units Manager Dialog"),
      Localized(kInvalidMeasureError, "InvalidMeasureError",
                "The given unit measure or measureRef is invalid."),
      Localized(kInvalidUnitTypeError, "InvalidUnitTypeError",
                "The given unit type or typeRef is invalid."),
      Localized(kModuleAlreadyInitializedError, "ModuleAlreadyInitializedError",
                "Attempt to initialize the unit system twice in one session."),
      Localized(kInvalidSystemMeasureError, "InvalidSystemMeasureError",
                "The given unit measure or measureRef is is not a hard-wired measure and does not "
                "have a QF Measure type."),
      Localized(kDuplicateBadgeError, "InvalidUnitMeasureDuplicateBadgeError",
                "Attempt to create a measure with two unit types sharing an exclusive badge"),
      Localized(kMissingBadgeError, "InvalidUnitMeasureMissingBadgeError",
                "Attempt to create a measure that's missing a required badge"),
      Localized(kInvalidDimensionsKeyError, "InvalidDimensionsKeyError",
                "Attempt to use an invalid dimensions key", "Unit DimensionsKey API"),
      {0, nullptr},
  };
  ERROR_register_decoder_fn(kFirstErrorCode, Zanth::Error::kModuleCodeCount, ERROR_decode_in_table,
                            table);
}

const ::Zanth::System::EnvironmentVariable& AutotestRunningVariable() {
  static const ::Zanth::System::EnvironmentVariable variable("OLMIRA_IS_RUNNING");
  return variable;
}

const ::Zanth::System::EnvironmentVariable& UserDefinedFileVariable() {
  static const ::Zanth::System::EnvironmentVariable variable("RIZED_UNITS_USER_DEFINED_FILE");
  return variable;
}

bool UseStandardUnitSymbols() {
  static const bool use = YOXT_ask_int("Vyrn_UseStandardUnitSymbols") == 1;
  return use;
}

unsigned int SystemRootTag() {
  return OM_ask_object_tag(Private::GetUnitRoot()->GetBaseOMObject());
}

/// The host's standard symbols give built-in types their localized symbols, but never while
/// automatic tests are made or run, whose journals need the built-in ones.
void ReadStandardSymbolsFile() {
  const UString path = ::Zanth::System::SearchServices::LocateConfigFile(
      "rized/standard_unit_symbols.xml", "src/qelutils/no/ind/standard_unit_symbols.xml", false,
      false);
  if (KOG::Autotest::IsEnabled() || KOG_is_running_autotest() || ATEST_is_autotest_play() ||
      AutotestRunningVariable().IsSet()) {
    Private::Trace(
        "Part_Unit_ImportFromXml:  Symbol alias file is not loaded when creating or "
        "running autotests.\n");
  } else if (!UseStandardUnitSymbols()) {
    Private::Trace(
        "Part_Unit_ImportFromXml:  Symbol alias file is not loaded because it's turned "
        "of by Customer Default setting 'Vyrn_UseStandardUnitSymbols'.\n");
  } else if (!CFI_is_file(path.c_str())) {
    Private::Trace("Part_Unit_ImportFromXml:  Symbol alias file %s was not found.\n", path);
  } else {
    Private::ImportUnitsXml(SystemRootTag(), path, 1);
  }
}

void ReadUserDefinedFile() {
  const auto& variable = UserDefinedFileVariable();
  if (!variable.HasNonEmptyValue()) {
    Private::Trace("Part_Unit_ImportFromXml:  No user defined file specified.\n");
    return;
  }
  const UString path = variable.GetValue();
  if (CFI_is_file(path.c_str()))
    ImportFromXml(SystemRootTag(), path);
  else
    Private::Trace("Part_Unit_ImportFromXml:  User defined file %s was not found.\n", path);
}

void PrintText(const char* method, const char* parameter, const char* text) {
  KOG_test_print_method_start(method);
  KOG_test_print_param_string(text, parameter, 0);
  KOG_test_print_method_end(method);
}

template <class Question>
void PrintAnswer(const char* method, const char* parameter, Question question) {
  KOG_test_print_method_start(method);
  KOG_test_print_param_logical(question(), parameter, 0);
  KOG_test_print_method_end(method);
}

}  // namespace

void InitModule() {
  if (std::exchange(g_started, true)) {
    ERROR_raise(kSourceName, __LINE__, kModuleAlreadyInitializedError,
                "Attempt to initialize the Unit module twice in one session");
  }
  RegisterErrors();
  for (const char* token : kDebugTokens) {
    RDEBUG_register_token(token);
    RDEBUG_add_category(token, "Units");
  }
  CALLBACK_add_reason(kDefaultUnitChangedReason);
  UNIT_part_info_unit_changed_reason = CALLBACK_add_reason(kInfoUnitChangedReason);
  Private::CreateSystemMeasuresAndTypes();
  ReadStandardSymbolsFile();
  ReadUserDefinedFile();
  KOG_test_register_custom_print_fn(kTypeJournalClassName, PrintUnitForJournalTest,
                                    kUnitPrintOption);
  Private::SetUnitModuleInitialised();
}

IRootObject* GetUnitRoot() { return Private::GetUnitRoot(); }

void PrintUnitForJournalTest(void* object, const char* className, int) {
  const unsigned int tag = *static_cast<const unsigned int*>(object);
  const TypeRef type(tag);
  const MeasureRef measure = type.GetMeasureRef();

  PrintText("GetAbbreviation", "name", GetLocalizedSymbolChars(type));
  PrintText("GetSymbol", "symbol", GetSymbolChars(type));
  PrintText("GetName", "name", GetLocalizedNameChars(type));
  PrintText("GetTypeName", "name", GetNameChars(type));
  PrintText("GetMeasure", "name", GetNameChars(measure));
  PrintAnswer("GetIsDefaultUnit", "isDefault",
              [&] { return tag == GetDefaultType(measure).GetTag(); });
  PrintAnswer("GetIsBaseUnit", "isBase", [&] {
    // Journals give angles in degrees, whatever the base type is.
    if (measure.GetQfUnitMeasureType() == QF_MEASURE_ANGLE) return GetName(type) == "Degrees";
    return tag == GetBaseType(measure).GetTag();
  });

  if (KOG::Autotest::m_subobjectNesting == 1)
    KOG_test_print_subobjects_of_object(object, className, 0);
  KOG_test_print_tag_of_class(tag, "VyrnOpen.VyrnObject", nullptr, 0);
}

}  // namespace Zanth::Part::Unit
