#include "qelutils/app/replace.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>

#include "korv/counted_string.h"
#include "korv/environment.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/memory.h"
#include "qelutils/app/replace_functions.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using test::RaisedCode;
using test::RaisedMessage;
using testing::HasSubstr;
using Zanth::UString;
using Text = Zanth::Memory::SMPtr<char>;

/// What the scripted replacements answer, and put into every text output.
int g_code = 0;
std::string g_name;

template <class T>
void Fill(T) {}
void Fill(char** output) { *output = g_name.data(); }
void Fill(std::vector<UString>* output) { *output = {"short", g_name}; }

template <class... Parameters>
REPLACE_return_code_t Scripted(Parameters... arguments) {
  (Fill(arguments), ...);
  return REPLACE_return_code_t{g_code};
}

template <class T>
T Argument() {
  if constexpr (std::is_same_v<T, char**> || std::is_same_v<T, std::vector<UString>*>) {
    static std::remove_pointer_t<T> output;
    return &output;
  } else {
    return {};
  }
}

struct Wrapper {
  template <class... Parameters>
  Wrapper(int number, REPLACE_return_code_t (*wrapper)(Parameters...), std::string codes,
          std::string measuredCodes = "")
      : id{number},
        call([wrapper] { return wrapper(Argument<Parameters>()...); }),
        replacement(REPLACE_as_generic(Scripted<Parameters...>)),
        accepted(std::move(codes)),
        measured(std::move(measuredCodes)) {}

  REPLACE_func_e id;
  std::function<int()> call;
  REPLACE_fn_t replacement;
  std::string accepted, measured;
};

std::vector<Wrapper> AllWrappers() {
  using Code = REPLACE_return_code_t;
  Code (*selectOne)(char*, char*, char**) = REPLACE_select_part_file_dialog;
  Code (*selectMany)(char*, char*, std::vector<UString>*, bool) = REPLACE_select_part_file_dialog;
  return {
      {1, REPLACE_new_part_file_dialog, "1234", "123"},
      {2, REPLACE_open_part_file_dialog, "1234", "23"},
      {3, REPLACE_saveas_part_file_dialog, "1234", "23"},
      {4, selectOne, "1234", "23"},
      {5, selectMany, "1234", "23"},
      {6, REPLACE_get_part_file, "134", "3"},
      {7, REPLACE_release_part_file, "4"},
      {9, REPLACE_terminate_confirm, "134"},
      {10, REPLACE_terminate, "4"},
      {11, REPLACE_strip_part_suffix, "34", "3"},
      {12, REPLACE_get_part_leaf, "34", "3"},
      {13, REPLACE_get_full_partname, "34", "3"},
      {14, REPLACE_check_file_existence, "134"},
      {15, REPLACE_check_file_access, "34"},
      {16, REPLACE_get_qel_switches, "14"},
      {17, REPLACE_import_part_file_dialog, "1234", "23"},
      {18, REPLACE_import_part_complete, "4"},
      {19, REPLACE_apply_search_rules, "134", "3"},
      {20, REPLACE_where_used_dialog, "134"},
      {21, REPLACE_ok_as_component, "14"},
      {23, REPLACE_expand_filespec, "34", "3"},
      {24, REPLACE_saved_file_reference, "34", "3"},
      {25, REPLACE_create_comp_dialog, "1234", "23"},
      {26, REPLACE_del_column_from_report, "34"},
      {27, REPLACE_save_all_parts, "134"},
      {28, REPLACE_assy_select_part_to_add, "134", "3"},
      {29, REPLACE_new_component_dialog, "134", "3"},
      {30, REPLACE_part_create_new_part, "34"},
      {32, REPLACE_export_udf_name, "34", "3"},
      {33, REPLACE_get_udf_file, "134", "3"},
      {34, REPLACE_release_udf_file, "4"},
      {35, REPLACE_import_udf_file_dialog, "1234", "23"},
      {36, REPLACE_open_patfile_dialog, "1234", "23"},
      {37, REPLACE_get_patt_full_file, "134", "3"},
      {38, REPLACE_patt_part_for_display, "134"},
      {39, REPLACE_tag_of_disp_name, "34"},
      {41, REPLACE_get_last_modif_date, "34"},
      {42, REPLACE_ask_master_model, "134"},
      {43, REPLACE_part_file_dialog, "1234", "23"},
      {44, REPLACE_open_as_dialog, "1234", "23"},
  };
}

REPLACE_return_code_t ShortPartLongComponent(char** part, char** component, char**) {
  *part = const_cast<char*>("part");
  *component = g_name.data();
  return REPLACE_return_code_t{3};
}

std::string ComplaintOf(int id, int code) {
  for (const Wrapper& wrapper : AllWrappers()) {
    if (wrapper.id != id) continue;
    REPLACE_register(wrapper.id, wrapper.replacement, "test");
    g_code = code;
    return RaisedMessage(wrapper.call);
  }
  return {};
}

TEST(Replace, EveryWrapperChecksTheCodeAndTheNamesOfItsOwnReplacement) {
  const test::LogCapture quiet;
  for (const Wrapper& wrapper : AllWrappers()) {
    EXPECT_EQ(wrapper.call(), 4) << wrapper.id;
    REPLACE_register(wrapper.id, wrapper.replacement, "test");
    for (int code : {0, 1, 2, 3, 4, 5, 35}) {
      SCOPED_TRACE(Zanth::Format("id %d, code %d", wrapper.id, g_code = code));
      const auto among = [&](const std::string& codes) {
        return codes.find('0' + code) != codes.npos;
      };
      if (!among(wrapper.accepted)) {
        EXPECT_EQ(RaisedCode(wrapper.call), REPLACE_ERROR_WRONG_RETURN_CODE);
        continue;
      }
      g_name.assign(1148, 'x');
      EXPECT_EQ(wrapper.call(), code);
      g_name.assign(1157, 'x');
      EXPECT_EQ(RaisedCode(wrapper.call),
                among(wrapper.measured) ? Zanth::Error::kInternalError : 0);
    }
    REPLACE_register(wrapper.id, nullptr, nullptr);
  }
}

TEST(Replace, ComplaintsKeepTheirWording) {
  const test::LogCapture output;
  EXPECT_EQ(ComplaintOf(11, 1), "Wrong return code: 1 from REPLACE_func_strip_suffix");
  EXPECT_EQ(ComplaintOf(41, 2), "Wrong return code: 2 from REPLACE_get_last_modfied");
  EXPECT_EQ(ComplaintOf(42, 2), ERROR_ask_fail_message(REPLACE_ERROR_WRONG_RETURN_CODE));

  const std::string start(50, 'x');
  g_name.assign(1149, 'x');
  EXPECT_EQ(ComplaintOf(12, 3),
            "Leaf returned to function REPLACE_get_part_leaf is longer than permitted maximum of "
            "1148 characters. First 50 characters are " +
                start);
  g_name.assign(1157, 'x');
  const std::pair<int, std::string> cases[] = {
      {1, "Filename returned to function REPLACE_new_part_file_dialog is\n    "},
      {5, "Filename returned to function REPLACE_select_part_file_dialog is\n    "},
      {23, "Filename returned to function REPLACE_expand_filespec\n    "},
      {28, "Part name returned to function REPLACE_assy_select_part_to_add is\n    "},
      {44, "Filename returned to function REPLACE_open_as_dialog is\n "},
  };
  for (const auto& [id, head] : cases) {
    EXPECT_EQ(ComplaintOf(id, 3), head +
                                      "longer than permitted maximum of 1156 characters.\n"
                                      "    First 50 characters are " +
                                      start);
  }
  EXPECT_EQ(output.console(), " *file_name = " + g_name + ", strlen() = 1157\n");

  // Of two names, the one that is too long is named.
  EXPECT_EQ(ComplaintOf(12, 3),
            "Directory returned to function REPLACE_get_part_leaf is\n    longer than permitted "
            "maximum of 1156 characters.\n    First 50 characters are  " +
                start);
  REPLACE_register(REPLACE_FUNC_ASSY_SELECT_PART_TO_ADD, REPLACE_as_generic(ShortPartLongComponent),
                   "test");
  char *part = nullptr, *component = nullptr, *referenceSet = nullptr;
  EXPECT_EQ(
      RaisedMessage([&] { REPLACE_assy_select_part_to_add(&part, &component, &referenceSet); }),
      "Component name returned to function REPLACE_assy_select_part_to_add is\n    longer "
      "than permitted maximum of 1156 characters.\n    First 50 characters are " +
          start);
}

TEST(ReplaceDeathTest, AWrongCodeFromInitialiseEndsTheProcess) {
  REPLACE_register(REPLACE_FUNC_INITIALISE, Scripted<>, "test");
  g_code = 4;
  EXPECT_EQ(REPLACE_initialise(), 4);
  g_code = 3;
  EXPECT_DEATH(REPLACE_initialise(), "Wrong return code: 3 from REPLACE_func_initialise");
}

TEST(Replace, LookupsRefuseWhatIsOutOfRange) {
  char getPartFile[] = "get_part_file", partFileDialog[] = "part_file_dialog",
       openAsDialog[] = "open_as_dialog";
  EXPECT_EQ(REPLACE_ask_function_number(getPartFile), 6);
  EXPECT_EQ(REPLACE_ask_function_number(partFileDialog), 43);
  EXPECT_EQ(REPLACE_ask_function_number(openAsDialog), 0);
  EXPECT_EQ(RaisedCode([] { REPLACE_ask_function_number(nullptr); }), REPLACE_ERROR_NULL_NAME);
  for (int id : {0, 45}) {
    EXPECT_EQ(RaisedMessage([=] { REPLACE_register(REPLACE_func_e{id}, nullptr, ""); }),
              "Given function id is outside range 1 to 44");
  }
  EXPECT_EQ(REPLACE_ask_part_dialog_flag(REPLACE_dialog_reason_e{15}), 2);
  for (int reason : {-1, 16}) {
    EXPECT_EQ(RaisedMessage([=] { REPLACE_ask_part_dialog_flag(REPLACE_dialog_reason_e{reason}); }),
              Zanth::Format("Invalid dialog reason %d found", reason));
  }
}

TEST(Replace, StartUpWipesEarlierRegistrationsAndSurvivesAMissingLibrary) {
  const test::LogCapture output;
  ENV_set_variable("RIZED_REPLACE_INIT_APPLICATION", "no_such_site");
  for (const bool first : {true, false}) {
    REPLACE_register(REPLACE_FUNC_TERMINATE, Scripted<>, "test");
    REPLACE_init_module();
    EXPECT_EQ(REPLACE_ask_registered_function(REPLACE_FUNC_TERMINATE) == nullptr, first);
  }
  EXPECT_THAT(output.console(), HasSubstr("no_such_site"));
}

// A site library named "C:name" on Windows is in the current folder of drive C:, and is not sought
// as a bare name in the loader's folders.
TEST(Replace, ASiteLibraryOnADriveComesFromThatDrivesCurrentFolder) {
  if (!test::kWindows) GTEST_SKIP() << "only Windows keeps a current folder for each drive";
  const test::LogCapture output;
  const std::string work = test::TempPath("work");
  ASSERT_EQ(CFI_create_directory(work.c_str()), 0);
  ASSERT_EQ(CFI_set_working_directory(work.c_str()), 0);
  const std::string drive = work.substr(0, 2);
  ENV_set_variable("RIZED_REPLACE_INIT_APPLICATION", (drive + "site_rules").c_str());
  REPLACE_init_application();
  EXPECT_EQ(REPLACE_ask_registered_function(REPLACE_FUNC_STRIP_PART_SUFFIX), nullptr);
  EXPECT_THAT(output.console(), HasSubstr(drive + "site_rules"));

  std::filesystem::copy_file(test::PathOf(test::PluginPath("site_rules")),
                             test::PathOf(work + "/libplanted_site.dll"));
  ENV_set_variable("RIZED_REPLACE_INIT_APPLICATION", (drive + "planted_site").c_str());
  REPLACE_init_application();
  EXPECT_NE(REPLACE_ask_registered_function(REPLACE_FUNC_STRIP_PART_SUFFIX), nullptr);
}

TEST(Replace, RegistersASymbolOfTheLibraryThatAVariableNames) {
  const test::LogCapture output;
  const auto load = [](const char* symbol) {
    REPLACE_register_loadable(REPLACE_FUNC_STRIP_PART_SUFFIX, "SITE_LIBRARY", symbol, "Site");
  };
  EXPECT_EQ(RaisedMessage([&] { load("site_strip_suffix"); }),
            "Failed to find required image name");
  ENV_set_variable("SITE_LIBRARY", "site_rules");
  load("site_strip_suffix");
  load("misspelt");
  EXPECT_THAT(output.console(), HasSubstr("misspelt"));
  char* result = nullptr;
  EXPECT_EQ(REPLACE_strip_part_suffix("hub;3", &result), 3);
  EXPECT_STREQ(Text(result).get(), "hub");
}

REPLACE_return_code_t SetSpec(const char*, unsigned, unsigned, char** out, char** second,
                              int* status) {
  *out = SM_string_copy(g_name);
  if (*second != nullptr) **second = 'S';
  *status = 77;
  return REPLACE_return_code_t{g_code};
}

TEST(Replace, TheSetSpecRoutineFollowsItsReplacementsCode) {
  REPLACE_register(REPLACE_FUNC_UD_SET_SPEC, REPLACE_as_generic(SetSpec), "test");
  EXPECT_EQ(REPLACE_ud_set_spec("a", 0, 0, nullptr, nullptr), REPLACE_ERROR_NO_OUTPUT);
  g_name = "site\\name";
  const struct {
    int code;
    unsigned mode;
    int result;
    const char *out, *second;
  } cases[] = {{2, 1, 0, "site/name", "second"},
               {4, 1, 0, "given/name", "second"},
               {3, 1, 77, "site\\name", nullptr},
               {3, 16, 77, "site\\name", "Second"}};
  for (const auto& c : cases) {
    char given[] = "second";
    char *out = nullptr, *second = given;
    g_code = c.code;
    const std::size_t blocks = SM_ask_live_blocks(SM_TRANSIENT_AREA);
    EXPECT_EQ(REPLACE_ud_set_spec("given\\name", 0, c.mode, &out, &second), c.result);
    EXPECT_EQ(SM_ask_live_blocks(SM_TRANSIENT_AREA), blocks);
    EXPECT_STREQ(out, c.out);
    EXPECT_STREQ(second, c.second);
  }

  g_code = 1;
  EXPECT_EQ(RaisedMessage([] { CFI_is_file("alias"); }),
            "Wrong return code: 1 from REPLACE_ud_set_spec");
  g_code = 2;
  g_name = test::WriteTempFile("real", "");
  EXPECT_TRUE(CFI_is_file("alias"));
  REPLACE_register(REPLACE_FUNC_UD_SET_SPEC, nullptr, nullptr);
  EXPECT_EQ(CFI_ask_set_spec_routine(), nullptr);
}

REPLACE_return_code_t Repeat(const char* name, char** text) {
  *text = *name != '\0' ? SM_sprintf("%s%s", name, name) : nullptr;
  return REPLACE_REPLACED;
}

TEST(Replace, TheCountedFormCutsToTheRoomThatThereIs) {
  const struct {
    const char* in;
    int size;
    const char* out;
  } cases[] = {{"0123456789", 10, "012345678"}, {"aä", 6, "aäa"}, {"ab", 0, ""}, {"", 10, ""}};
  Zanth::CountedString<16> in, out;
  out.Assign("before");
  EXPECT_EQ(replace_ftn_pattern_for_display(&in, &cases[0].size, &out), 4);
  EXPECT_EQ(out.view(), "before");

  REPLACE_register(REPLACE_FUNC_PATT_PART_FOR_DISPLAY, REPLACE_as_generic(Repeat), "test");
  for (const auto& c : cases) {
    in.Assign(c.in);
    out.Assign("before");
    EXPECT_EQ(replace_ftn_pattern_for_display(&in, &c.size, &out), 3);
    EXPECT_EQ(out.view(), c.out);
  }
}

}  // namespace
