/*
 * Reads small toolbar files and compares the resulting tree, the calls made to the UI layer, the
 * dialogs and the log. A helper writes the text to a temporary file, opens a channel on it, runs
 * the reader and keeps everything it produced for later checks. Containers nest, and an inner
 * toolbar is completed before the one around it, so the order of UI calls is part of what is
 * tested, on success as well as on failure. Further tests cover the records themselves, the
 * keyword table that drives the parser, error dialogs and the effect of single keywords.
 */
#include "qelutils/app/toolbars.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "korv/environment.h"
#include "korv/file_channels.h"
#include "korv/l10n.h"
#include "korv/storage.h"
#include "support/errors.h"
#include "support/fakes/dialogs.h"
#include "support/fakes/toolbars.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Texts = std::vector<std::string>;

/// Reads toolbar files as a UI layer would, and frees what it is given.
struct Toolbars {
  // A failed read leaves the pointer null, so there is nothing to free. A test that hands its
  // toolbar to another reader must null it here first, or both would free it.
  ~Toolbars() {
    if (toolbar != nullptr) test::FreeToolbar(toolbar);
  }

  int ReadFile(const std::string& path) {
    int channel = 0;
    EXPECT_EQ(CFI_open_file(path.c_str(), CFI_ACCESS_READ, CFI_TYPE_ANY, CFI_FORMAT_TEXT, &channel),
              0);
    // Stored in the member so that a UI callback can reach the channel in the middle of a read.
    this->channel = channel;
    // The toolbar pointer goes both ways: null asks for a new toolbar, and a non-null one is
    // extended. After a failure it comes back null, even if it was supplied.
    const int result = TBR__read_tbr_file(&toolbar, path.c_str(), flagA, &this->channel, origin,
                                          tool, flagB, &ui.functions);
    CFI_close_file(&channel, CFI_CLOSE_KEEP);
    return result;
  }

  int Read(const std::string& text, const std::string& name = "main.tb") {
    return ReadFile(test::WriteTempFile(name, text));
  }

  std::string Tree() const { return test::DescribeToolbar(toolbar); }

  Texts Titles() const {
    Texts titles;
    for (const test::Dialog& dialog : dialogs.shown()) titles.push_back(dialog.title);
    return titles;
  }

  /// The last line of the last dialog: the message of a syntax error.
  std::string LastMessage() const {
    return dialogs.shown().empty() ? "" : dialogs.shown().back().lines.back();
  }

  test::LogCapture log;
  test::RecordingDialogs dialogs;
  test::ToolbarUi ui;
  TBR__toolbar_s* toolbar = nullptr;
  int channel = 0;
  bool flagA = true;
  bool flagB = false;
  TBR__origin_t origin = TBR__ORIGIN_APPLICATION;
  const char* tool = nullptr;
};

constexpr const char* kHead = "TITLE Tools\nVERSION 170\n";

// Records.

TEST(ToolbarRecords, ItemsStartWithTheDefaultsOfTheirKind) {
  // Items of these kinds start expanded, with collapsed at 0; the rest start at 1.
  const std::set<int> expanded = {12, 13, 16, 17, 20, 21, 24, 25};
  TBR__toolbar_s* toolbar = TBR__allocate_toolbar("/menus/main.tb");
  for (int kind = 0; kind <= TBR__DYNAMIC_GALLERY; ++kind) {
    TBR__item_s* item =
        TBR__alloc_item(static_cast<TBR__item_type_t>(kind), toolbar, TBR__ORIGIN_USER);
    EXPECT_EQ(item->collapsed, expanded.contains(kind) ? 0 : 1) << kind;
    EXPECT_EQ(item->ribbon_style, 16);
    EXPECT_EQ(item->directory, nullptr);
    // A separator is the one kind without a data block, so code reading its data must check the
    // kind first.
    EXPECT_EQ(item->data.any == nullptr, kind == TBR__SEPARATOR) << kind;
    test::FreeItem(item);
  }
  // With the directory origin the item remembers the folder of its toolbar's file: "/menus" from
  // "/menus/main.tb". The items above have the user origin and keep null.
  TBR__item_s* edit = TBR__alloc_item(TBR__EDIT, toolbar, TBR__ORIGIN_DIRECTORY);
  EXPECT_EQ(edit->data.edit->id, -1);
  EXPECT_STREQ(edit->directory, "/menus");
  test::FreeItem(edit);
  EXPECT_EQ(SM_ask_area(toolbar), TBR__ask_sm_area());
  EXPECT_STREQ(SM_ask_area_name(TBR__ask_sm_area()), "Toolbar Area");
  test::FreeToolbar(toolbar);
}

TEST(ToolbarRecords, AKindKeepsItsBlockUntilItChanges) {
  TBR__toolbar_s* toolbar = TBR__allocate_toolbar("g.tb");
  TBR__set_toolbar_deftype(toolbar, TBR__DEF_GALLERY);
  TBR__gallery_data_s* gallery = toolbar->deftype_data.gallery;
  EXPECT_EQ(gallery->columns_in_ribbon, -1);
  EXPECT_EQ(SM_ask_area(gallery), SM_PERSISTENT_AREA);
  gallery->columns = 4;
  // Setting the kind it already has must keep the block and the 4 stored in it. A fresh block
  // would lose values set by earlier lines.
  TBR__set_toolbar_deftype(toolbar, TBR__DEF_GALLERY);
  EXPECT_EQ(toolbar->deftype_data.gallery, gallery);
  EXPECT_EQ(gallery->columns, 4);
  // This kind carries no block, so the pointer becomes null.
  TBR__set_toolbar_deftype(toolbar, TBR__DEF_FILE_275);
  EXPECT_EQ(toolbar->deftype_data.any, nullptr);
  TBR__set_toolbar_deftype(toolbar, TBR__DEF_CONTEXT_GROUP);
  EXPECT_EQ(toolbar->deftype_data.group->style, 0);

  // Origins 0, 1 and 2 set the bits 2, 4 and 8, and an unknown origin such as 7 falls back to 8.
  // The flags are cleared each time so that only the newly set bit shows.
  for (const auto& [origin, flag] : {std::pair{0, 2}, {1, 4}, {2, 8}, {7, 8}}) {
    toolbar->origin_flags = 0;
    TBR__set_toolbar_origin(toolbar, static_cast<TBR__origin_t>(origin));
    EXPECT_EQ(toolbar->origin_flags, flag);
  }
  test::FreeToolbar(toolbar);
}

TEST(ToolbarRecords, NullRecordsAreRefusedAndReportedOnlyWhenChecking) {
  test::LogCapture log;
  TBR__set_toolbar_origin(nullptr, TBR__ORIGIN_USER);
  TBR__add_action(nullptr);
  // The null toolbar and item were already refused at the default level, just without a report.
  EXPECT_EQ(log.assertions(), "");
  MACH__checking_level = 1;
  TBR__set_toolbar_origin(nullptr, TBR__ORIGIN_USER);
  TBR__add_action(nullptr);
  // The other members are zeroed, so this button has no data block; that leads to the third
  // assertion, which names button_ptr.
  TBR__item_s button = {.kind = TBR__BUTTON};
  TBR__add_action(&button);
  EXPECT_THAT(log.assertions(), HasSubstr("toolbar_def != 0"));
  EXPECT_THAT(log.assertions(), HasSubstr("item_def != 0"));
  EXPECT_THAT(log.assertions(), HasSubstr("button_ptr != 0"));
}

TEST(ToolbarRecords, RibbonStylesAnswerTheirFirstName) {
  const struct {
    int style;
    bool control;
    const char* name;
  } cases[] = {
      {16, false, "LARGE_IMAGE"},
      {16, true, "LARGE_IMAGE_AND_TEXT_AND_CONTROL"},
      {3, false, nullptr},
      {3, true, "SMALL_CONTROL_ONLY"},
      {25, false, "EXTRA_LARGE_IMAGE"},
      {31, true, "ALWAYS_EXTRA_LARGE_CONTROL_ONLY"},
      {32, false, nullptr},
  };
  // The same number can have different names with and without a control, and 3 has a name only
  // with one. 32 lies past the last style and gives null.
  for (const auto& c : cases) {
    const char* name = TBR__get_ribbon_style_token(c.style, c.control);
    EXPECT_EQ(name == nullptr ? "" : std::string(name), c.name == nullptr ? "" : c.name)
        << c.style << " " << c.control;
  }
  // Of the 64 combinations, 12 have no name and answer null, so callers must be ready for that.
  int names = 0;
  for (int style = 0; style < 32; ++style) {
    for (const bool control : {false, true})
      names += TBR__get_ribbon_style_token(style, control) != nullptr;
  }
  EXPECT_EQ(names, 52);  // four numbers have a second name without the control
}

TEST(ToolbarRecords, TheKeywordTableLeadsEachKeywordToItsOwnState) {
  int count = 0;
  const TBR__keyword_row_s* rows = TBR__ask_keyword_table(&count);
  EXPECT_EQ(count, 1677);
  std::set<int> states;
  std::map<std::string, int> stateOf;
  for (int i = 0; i < count; ++i) {
    states.insert(rows[i].state);
    // emplace keeps the first entry for a keyword, so each later row with that keyword is compared
    // with the first one's next state. A keyword leading to two different states would fail here.
    const auto [place, added] = stateOf.emplace(rows[i].keyword, rows[i].next);
    EXPECT_EQ(place->second, rows[i].next) << rows[i].keyword;
    if (i > 0) {
      // The rows of one state must stay together and in rising order; a row appended at the end
      // for an earlier state breaks this.
      EXPECT_LE(rows[i - 1].state, rows[i].state) << "grouped by state";
    }
  }
  EXPECT_EQ(states.size(), 56U);
  EXPECT_EQ(stateOf.size(), 55U);  // every keyword but the start of the file
}

// Error dialogs.

TEST(ToolbarErrors, EachCodeHasItsDialog) {
  // Static so that the lambdas below can use it without capturing, and a writable array because
  // the function does not take a const pointer.
  static char file[] = "f.tb";
  // Registers the error texts, which ERROR_decode then looks up.
  TBR__init_error_table();
  EXPECT_STREQ(ERROR_decode(TBR_ERROR_ALREADY_LOADED),
               "Application Toolbar is already loaded by  another application");
  test::RecordingDialogs dialogs;
  const struct {
    int code;
    const char* title;
    Texts lines;
  } cases[] = {
      {TBR_ERROR_INSUFFICIENT_DATA,
       "Toolbar Build Error",
       {"Insufficient data to build Toolbar in file", "f.tb"}},
      {TBR_ERROR_FILENAME_TOO_LONG,
       "Toolbar Load Error",
       {"File Error", "f.tb", "", "Filename too long, maximum 1156 characters"}},
      {TBR_ERROR_NOT_FOUND,
       "Toolbar Load Error",
       {"Application Toolbar could not be found", "f.tb"}},
      {TBR_ERROR_TOO_MANY,
       "Too many toolbars",
       {"Too many active toolbars", "Could not load f.tb ", "Max number is 70 "}},
      {TBR_ERROR_SYNTAX, "Toolbar Error", {"A syntax error was found in Toolbar file"}},
      {TBR_ERROR_INTERNAL, "Toolbar Error", {"Internal TBR Error"}},
  };
  for (const auto& c : cases) {
    dialogs.Clear();
    TBR__interactive_error(c.code, file, nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1U) << c.code;
    EXPECT_EQ(dialogs.shown()[0].title, c.title);
    EXPECT_EQ(dialogs.shown()[0].lines, c.lines) << c.code;
    EXPECT_TRUE(dialogs.shown()[0].flag);
    EXPECT_FALSE(dialogs.shown()[0].buttons.has_value());
  }
  dialogs.Clear();
  // A negative code without a case of its own gets the general file dialog, whose fourth line
  // holds some explanation. Codes that are not recognised raise instead of showing a dialog, as
  // does a null file name.
  TBR__interactive_error(-5, file, nullptr);
  const Texts& lines = dialogs.shown().at(0).lines;
  EXPECT_THAT(lines, ElementsAre("File Error", "f.tb", "", Not("")));
  EXPECT_EQ(test::RaisedMessage([] { TBR__interactive_error(3045007, file, nullptr); }),
            "Unknown error code 3045007");
  EXPECT_EQ(test::RaisedCode([] { TBR__interactive_error(1, nullptr, nullptr); }),
            TBR_ERROR_INTERNAL);
}

TEST(ToolbarErrors, LongLinesAreCutToTheDialogsWidth) {
  test::RecordingDialogs dialogs;
  std::string name(300, 'n');
  TBR__interactive_error(TBR_ERROR_TOO_MANY, name.data(), nullptr);
  // The prefix takes 15 of the 132 characters, so 117 of the 300 letters remain. Both parts are
  // joined before the cut.
  EXPECT_EQ(dialogs.shown().at(0).lines.at(1), ("Could not load " + name).substr(0, 132));
}

// Reading.

TEST(ToolbarReader, ReadsTheWholeTreeAndCompletesInnerToolbarsFirst) {
  Toolbars read;
  ENV_set_variable("TOOLBAR_ICONS", "/icons");
  // The catalogue goes by the file's name, and the key joins the item name and the keyword. Its
  // text replaces "Open" from the file.
  Zanth::System::L10N::InstallCatalogue("home.tb", {{"open_LABEL", "Öffnen"}});
  const int result = read.Read(
      "! The home tab\n"
      "TITLE Home\n"
      "VERSION 165\n"
      "BEGIN_GROUP edit\n"
      "  LABEL ##123Edit\n"
      "  BUTTON open\n"
      "    LABEL Open ! not part of the label\n"
      "    BITMAP/FIXED_WIDTH ${TOOLBAR_ICONS}/open.png\n"
      "    ACTION open_part(\"a\", \"b \\\"c\\\"\")\n"
      "  BEGIN_DROPDOWN views\n"
      "    BUTTON front\n"
      "      BITMAP front.png\n"
      "      ACTION view_front\n"
      "    BUTTON back\n"
      "  END_DROPDOWN\n"
      "END_GROUP\n"
      "BUTTON snap\n"
      "  ON snap_on\n"
      "  OFF snap_off\n"
      "BEGIN_GALLERY shapes\n"
      "  BEGIN_RECENTLY_USED\n"
      "    BUTTON last\n"
      "  END_RECENTLY_USED\n"
      "  BUTTON circle\n"
      "END_GALLERY\n",
      "home.tb");
  EXPECT_EQ(result, 0);
  // Effects worth following: the "##123" mark is gone from the group's label, which also becomes
  // the title of its toolbar. The dropdown takes its picture and first command from its first
  // button. Escaped quotes inside a parameter lose their backslash, while the outer quotes stay.
  // Buttons with an action, with states and with neither show the bindings 2/9, 3/4 and 0/5.
  EXPECT_EQ(read.Tree(),
            "toolbar 0 of home.tb title=\"Home\" version=165 origin=2 items=3\n"
            "  BEGIN_GROUP \"edit\" label=\"Edit\" expanded\n"
            "    toolbar 3 of home.tb title=\"Edit\" flags=2 origin=2 nested=1 items=2\n"
            "      BUTTON \"open\" label=\"Öffnen\" bitmap=\"/icons/open.png\" bitmap_options=1 "
            "flags=3 action=\"open_part\" parameters=\"(\"a\"@@\"b \"c\"\")\" binding=2/9\n"
            "      BEGIN_DROPDOWN \"views\" bitmap=\"front.png\" first=\"front\"\n"
            "        toolbar 2 of home.tb flags=2 origin=2 nested=1 items=2\n"
            "          BUTTON \"front\" bitmap=\"front.png\" flags=1 action=\"view_front\" "
            "binding=2/9\n"
            "          BUTTON \"back\" binding=0/5\n"
            "  BUTTON \"snap\" binding=3/4 ON:snap_on OFF:snap_off\n"
            "  BEGIN_GALLERY \"shapes\" expanded\n"
            "    toolbar 4 of home.tb flags=2 origin=2 nested=1 recently_used=1 items=2\n"
            "      BEGIN_RECENTLY_USED \"\" expanded\n"
            "        toolbar 13 of home.tb flags=2 origin=2 nested=1 "
            "target=\"RECENTLY_USED::shapes\" items=1\n"
            "          BUTTON \"last\" binding=0/5\n"
            "      BUTTON \"circle\" binding=0/5\n");
  // The dropdown is completed before the group that holds it, and the outermost toolbar comes
  // last. The recently used list is announced before its gallery but gets its closing call only
  // after the gallery is done.
  EXPECT_THAT(read.ui.calls, ElementsAre("new [views]", "done [views]", "new Edit", "done Edit",
                                         "new []", "new [shapes]", "done [shapes]",
                                         "context [] 0 (null)", "new Home", "done Home"));
  EXPECT_TRUE(read.dialogs.shown().empty());
}

TEST(ToolbarReader, EachFileTypeGivesItsKind) {
  const struct {
    const char* name;
    int kind;
  } cases[] = {{"a.cascade", 5}, {"a.dropdown", 6}, {"a.group", 7},
               {"a.gallery", 8}, {"a.tb275", 9},    {"a.tb288", 14},
               {"a.tb366", 15},  {"a.tb367", 16},   {"a.txt", 0}};
  for (const auto& c : cases) {
    Toolbars read;
    read.tool = "sketch";
    ASSERT_EQ(read.Read(std::string(kHead) + "BUTTON b\n", c.name), 0) << c.name;
    EXPECT_EQ(read.toolbar->deftype, c.kind) << c.name;
    // Two of the file types store the tool name in the toolbar. Kind 14 instead passes it to a
    // context call, which takes the place of the usual closing call.
    const bool keepsTool = c.kind == 15 || c.kind == 16;
    EXPECT_EQ(read.toolbar->context_tool_name != nullptr, keepsTool) << c.name;
    const std::string last = read.ui.calls.back();
    EXPECT_EQ(last, c.kind == 14 ? "context Tools 0 sketch" : "done Tools") << c.name;
  }
}

TEST(ToolbarReader, AContextFileWithoutItsToolIsReportedAtEveryLevel) {
  Toolbars read;
  read.flagA = false;
  ASSERT_EQ(read.Read(std::string(kHead) + "BUTTON b\n", "a.tb366"), 0);
  // The missing tool is asserted here although the checking level has not been raised. The read
  // still succeeds and leaves the name null.
  EXPECT_THAT(read.log.assertions(), HasSubstr("Always condition false: context_tool_name"));
  EXPECT_EQ(read.toolbar->context_tool_name, nullptr);
  EXPECT_EQ(read.toolbar->flags, TBR__TOOLBAR_NOT_FLAGGED_BY_CALLER);
  // The success line is written only when checking is on, as the second half of the test shows.
  EXPECT_THAT(read.log.log(), Not(HasSubstr("TBR LOAD SUCCESSFUL")));

  MACH__checking_level = 1;
  Toolbars checked;
  ASSERT_EQ(checked.Read(std::string(kHead) + "BUTTON b\n"), 0);
  EXPECT_THAT(checked.log.log(),
              HasSubstr("TBR LOAD SUCCESSFUL : " + test::TempPath("main.tb") + "\n"));
}

TEST(ToolbarReader, AWrongKeywordDeepDownDiscardsEveryLevelOnceAndShowsOneDialog) {
  Toolbars read;
  EXPECT_EQ(read.Read(std::string(kHead) + "BUTTON first\n"
                                           "BEGIN_CASCADE one\n"
                                           "  BEGIN_GROUP two\n"
                                           "    BEGIN_DROPDOWN three\n"
                                           "      BUTTON b\n"
                                           "      TITLE again\n"),
            TBR_ERROR_SYNTAX);
  EXPECT_EQ(read.toolbar, nullptr);
  // Levels unwind from the inside out, each giving up its toolbar and then the item that contained
  // it. The button "first", already complete in the outer toolbar, gets no call of its own.
  EXPECT_THAT(read.ui.calls, ElementsAre("discard item b", "discard [three]", "discard item three",
                                         "discard [two]", "discard item two", "discard [one]",
                                         "discard item one", "discard Tools"));
  ASSERT_THAT(read.Titles(), ElementsAre("Toolbar Syntax Error"));
  const Texts& lines = read.dialogs.shown()[0].lines;
  // Two header lines and five valid ones come before the wrong keyword.
  EXPECT_EQ(lines[0], "Syntax error at line 8 in file");
  EXPECT_EQ(lines[1], test::TempPath("main.tb"));
  // The keywords allowed after the outermost open container.
  EXPECT_THAT(lines[3], HasSubstr("Found an unexpected keyword \"TITLE\".\nExpecting BUTTON\nor "));
  EXPECT_THAT(lines[3], HasSubstr("\nor CASCADE_STYLE"));
  EXPECT_THAT(lines[3], Not(HasSubstr("GROUP_STYLE")));
}

TEST(ToolbarReader, AWrongKeywordNamesWhatItsStateAllows) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"VERSION 170\n", "Found an unexpected keyword \"VERSION\".\nExpecting TITLE"},
      {"TITLE t\nBUTTON b\n", "Found an unexpected keyword \"BUTTON\".\nExpecting VERSION"},
      {"TITLE t\nVERSION 170\nBEGIN_RECENTLY_USED\nEDIT e\n",
       "Found an unexpected keyword \"EDIT\".\nExpecting BUTTON\nor LABEL\nor "
       "END_RECENTLY_USED\nor "
       "MESSAGE\nor CONTEXT_TITLE\nor TOGGLE"},
  };
  // Each text goes wrong in a different parser state: at the very start, after the title, and
  // inside a recently used list. The message must name the keywords of that state and appear in
  // one dialog.
  for (const auto& c : cases) {
    Toolbars read;
    EXPECT_EQ(read.Read(c.text), TBR_ERROR_SYNTAX) << c.text;
    EXPECT_EQ(read.LastMessage(), c.message);
    EXPECT_EQ(read.dialogs.shown().size(), 1U);
  }
  // A long keyword is cut to 264 characters, and the whole message to 794 bytes.
  Toolbars read;
  const std::string keyword = "BEGIN_" + std::string(400, 'x');
  EXPECT_EQ(read.Read(std::string(kHead) + "BUTTON b\nLABEL l\n" + keyword + "\n"),
            TBR_ERROR_SYNTAX);
  EXPECT_THAT(read.LastMessage(), testing::StartsWith("Found an unexpected keyword \"" +
                                                      keyword.substr(0, 264) + "\".\n"));
  EXPECT_EQ(read.LastMessage().size(), 794U);
}

TEST(ToolbarReader, AnyClosingKeywordEndsAnyContainerAndTheFile) {
  Toolbars read;
  EXPECT_EQ(read.Read(std::string(kHead) +
                      "BEGIN_CASCADE c\nBUTTON in\nEND_GROUP\nBUTTON out\nEND_CASCADE\nnonsense\n"),
            0);
  // END_GROUP closed the cascade, so "out" landed in the outer toolbar. END_CASCADE, with no
  // container open, then ended the file, which is why the word after it raised no error.
  EXPECT_EQ(read.Tree(),
            "toolbar 0 of main.tb title=\"Tools\" version=170 origin=2 items=2\n"
            "  BEGIN_CASCADE \"c\"\n"
            "    toolbar 1 of main.tb flags=2 origin=2 nested=1 items=1\n"
            "      BUTTON \"in\" binding=0/5\n"
            "  BUTTON \"out\" binding=0/5\n");
  EXPECT_EQ(read.log.log().find("Could not find"), std::string::npos);
}

TEST(ToolbarReader, AGalleryCutOffByTheEndKeepsItsItems) {
  Toolbars read;
  EXPECT_EQ(read.Read(std::string(kHead) +
                      "BEGIN_GALLERY g\nCOLUMN_IN_RIBBON -5\nNUMBER_OF_ITEMS 3\nBUTTON b\n"),
            0);
  // Reaching the end with a gallery open is logged but not treated as a failure; the gallery is
  // completed with what it has.
  EXPECT_THAT(read.log.log(),
              HasSubstr("TBR: Could not find END_GALLERY!!!\n     All items from last found "
                        "BEGIN_GALLERY to the end of file go to the last gallery!!!\n"));
  EXPECT_THAT(
      read.log.log(),
      HasSubstr("TBR:<Unknown> Setting in-ribbon column number of gallery to default value.\n"));
  const TBR__toolbar_s* gallery = read.toolbar->first_item->data.container->toolbar;
  ASSERT_NE(gallery, nullptr);
  // The file asked for -5 columns, which is replaced by the default of -1 and logged. The valid 3
  // for the number of items is kept.
  EXPECT_EQ(gallery->deftype_data.gallery->columns_in_ribbon, -1);
  EXPECT_EQ(gallery->deftype_data.gallery->number_of_items, 3);
  EXPECT_EQ(gallery->item_count, 1);
}

TEST(ToolbarReader, ControlsWithoutValuesAndDropdownControlsAreRemoved) {
  Toolbars read;
  int units = 0;
  // The reader only needs a non-null pointer to consider this control registered. The two names
  // without a value get null, and their items are removed.
  read.ui.values["units"] = &units;
  read.ui.editIds["depth"] = 7;
  EXPECT_EQ(read.Read(std::string(kHead) +
                      "COMBODROPDOWN units\nCOMBODROPDOWN missing\nOPTIONMENU none\n"
                      "EDIT depth\nBEGIN_DROPDOWN d\nEDIT e\nSLIDER s\nBUTTON b\nHIDE\n"
                      "END_DROPDOWN\n"),
            0);
  // The dropdown loses its edit field and slider and keeps the button. That button is hidden, so
  // the dropdown has no first command to show, which the log reports.
  EXPECT_EQ(read.Tree(),
            "toolbar 0 of main.tb title=\"Tools\" version=170 origin=2 items=3\n"
            "  COMBODROPDOWN \"units\" valued\n"
            "  EDIT \"depth\" id=7\n"
            "  BEGIN_DROPDOWN \"d\"\n"
            "    toolbar 2 of main.tb flags=2 origin=2 nested=1 items=1\n"
            "      BUTTON \"b\" flags=12 binding=0/5\n");
  // Removal happens when the toolbar holding the items is completed. The dropdown's rejected items
  // therefore go first, and those of the outer toolbar only after the dropdown is done.
  EXPECT_THAT(read.ui.calls,
              ElementsAre("edit depth 7", "discard item e", "discard item s", "new [d]", "done [d]",
                          "discard item missing", "discard item none", "new Tools", "done Tools"));
  const std::string log = read.log.log();
  EXPECT_THAT(log, HasSubstr("TBR<e>::Removing unprocessed item from dropdown.\n"));
  EXPECT_THAT(log, HasSubstr("TBR::<missing>Removing Combobox control (missing) because it is not "
                             "registered by the corresponding application yet.\n"));
  EXPECT_THAT(log, HasSubstr("TBR::<none>Removing Optionmenu control (none)"));
  EXPECT_THAT(log, HasSubstr("TBR:<Unknown>Empty dropdown list or impossible to set first visible "
                             "command for dropdown button.\n"));
}

TEST(ToolbarReader, AnEmptyFileDeliversNothingWithoutFailing) {
  Toolbars read;
  // The result is 0 although no toolbar comes back, so a caller must check the pointer as well as
  // the code.
  EXPECT_EQ(read.Read(kHead), 0);
  EXPECT_EQ(read.toolbar, nullptr);
  EXPECT_THAT(read.Titles(), ElementsAre("Toolbar Build Error"));
  EXPECT_THAT(read.ui.calls, ElementsAre("discard Tools"));
  EXPECT_THAT(read.log.log(),
              HasSubstr("TBR: Toolbar " + test::TempPath("main.tb") + " is empty.\n"));
}

TEST(ToolbarReader, LinesGoIntoAnExistingToolbar) {
  Toolbars first;
  ASSERT_EQ(first.Read(std::string(kHead) + "BUTTON a\n"), 0);
  Toolbars second;
  // Moves ownership to the second reader; the null left behind keeps the first one's destructor
  // from freeing the toolbar.
  second.toolbar = std::exchange(first.toolbar, nullptr);
  ASSERT_EQ(second.Read("TITLE More\nVERSION 170\nBUTTON b\n", "more.tb"), 0);
  EXPECT_EQ(second.toolbar->item_count, 2);
  EXPECT_STREQ(second.toolbar->first_item->next->name, "b");
  // There is no "new" call, because the toolbar was already known to the UI layer.
  EXPECT_THAT(second.ui.calls, ElementsAre("done More"));

  EXPECT_EQ(second.Read("TITLE More\nVERSION 170\nBUTTON c\nACTION\n", "more.tb"),
            TBR_ERROR_SYNTAX);
  // ACTION without text fails the read, and the failure consumes the supplied toolbar together
  // with the items from earlier files. A caller must not go on using its old pointer.
  EXPECT_EQ(second.toolbar, nullptr);
  EXPECT_EQ(second.ui.calls.back(), "discard existing More 0");
}

TEST(ToolbarReader, AFailingReadFailsEveryOpenLevelWithItsCode) {
  Toolbars read;
  // Static because the callback must be a plain function pointer and so cannot capture the
  // channel.
  static int* channel = nullptr;
  channel = &read.channel;
  read.ui.functions.combobox_value = [](const char*) -> void* {
    CFI_close_file(channel, CFI_CLOSE_KEEP);  // the next read fails
    return nullptr;
  };
  const int result = read.Read(std::string(kHead) +
                               "BEGIN_GROUP g\nBEGIN_CASCADE c\nCOMBOBOX x\nBUTTON b\nEND_CASCADE\n"
                               "END_GROUP\n");
  EXPECT_NE(result, 0);
  // A reading failure keeps its own code rather than becoming a syntax error, and no dialog is
  // shown for it.
  EXPECT_NE(result, TBR_ERROR_SYNTAX);
  EXPECT_EQ(read.toolbar, nullptr);
  EXPECT_TRUE(read.dialogs.shown().empty());
  EXPECT_THAT(read.ui.calls, ElementsAre("discard item x", "discard [c]", "discard item c",
                                         "discard [g]", "discard item g", "discard Tools"));
}

TEST(ToolbarReader, NestingStopsAtAHundredOpenContainers) {
  const auto nested = [](int depth) {
    std::string text = kHead;
    for (int i = 0; i < depth; ++i) text += "BEGIN_CASCADE c\n";
    return text + "BUTTON b\n";
  };
  Toolbars deep;
  EXPECT_EQ(deep.Read(nested(100)), 0);
  // A new and a done call for each of the 100 cascades and for the outer toolbar. None of the
  // cascades is closed in the text, so the end of the file completes them all.
  EXPECT_EQ(deep.ui.calls.size(), 2U * 101);
  Toolbars deeper;
  EXPECT_EQ(deeper.Read(nested(101)), TBR_ERROR_SYNTAX);
  EXPECT_EQ(deeper.toolbar, nullptr);
  EXPECT_EQ(deeper.dialogs.shown().size(), 1U);
  Toolbars huge;
  // Far more levels than the limit must give the same orderly error instead of recursing for every
  // line.
  EXPECT_EQ(huge.Read(nested(100'000)), TBR_ERROR_SYNTAX);
}

TEST(ToolbarReader, AnErrorOfTheUiLayerTravelsAfterWhatTheLevelsHeldIsDiscarded) {
  Toolbars read;
  read.ui.functions.combobox_value = [](const char*) -> void* { throw std::runtime_error("gone"); };
  const auto error =
      test::Raised([&] { read.Read(std::string(kHead) + "BEGIN_GROUP g\nCOMBOBOX x\n"); });
  ASSERT_TRUE(error.has_value());
  // The standard exception has been turned into a Severe one that recorded at least two positions
  // on its way out.
  EXPECT_EQ(error->GetKind(), Zanth::Error::Exception::Kind::Severe);
  EXPECT_GE(error->GetPositions().size(), 2U);
  // The items that were not chained yet go too, else nothing would free them.
  EXPECT_THAT(read.ui.calls,
              ElementsAre("discard item x", "discard [g]", "discard item g", "discard Tools"));
}

// Keyword effects.

TEST(ToolbarEffects, VersionMustLieBetween160And170) {
  const struct {
    const char* version;
    int result;
    const char* message;
  } cases[] = {
      {"160", 0, nullptr},
      {"170", 0, nullptr},
      {"165 and more", 0, nullptr},
      {"159", TBR_ERROR_SYNTAX,
       "Unexpected value \"159\" for keyword VERSION. Assuming Version 170"},
      {"171", TBR_ERROR_SYNTAX,
       "Unexpected value \"171\" for keyword VERSION. Assuming Version 170"},
      {"v170", TBR_ERROR_SYNTAX, "No text supplied after keyword VERSION. Assuming Version 170."},
      {"99999999999", TBR_ERROR_SYNTAX,
       "No text supplied after keyword VERSION. Assuming Version 170."},
  };
  // Both limits are included, and text after the number is ignored. A value too large for an int
  // is reported like a missing one. Despite the wording about an assumed version, every rejected
  // value fails the read.
  for (const auto& c : cases) {
    Toolbars read;
    EXPECT_EQ(read.Read(std::string("TITLE t\nVERSION ") + c.version + "\nBUTTON b\n"), c.result)
        << c.version;
    EXPECT_EQ(read.LastMessage(), c.message != nullptr ? c.message : "") << c.version;
  }
}

TEST(ToolbarEffects, ItemTextsAreLocalisedUnderTheirNameAndKeyword) {
  Toolbars read;
  Zanth::System::L10N::InstallCatalogue("texts.v2.tb", {{"B_LABEL", "Bee"}, {"_MESSAGE", "Gap"}});
  // A message offered by the UI layer is used instead of the file's text for this item.
  read.ui.offered["B_MESSAGE"] = "Offered";
  ASSERT_EQ(read.Read(std::string(kHead) +
                          "BUTTON B\nLABEL ##12345 Default\nMESSAGE ##12x\nSEPARATOR\nHIDE\n"
                          "STYLE TEXTONLY_MENU\nLABEL ##987Plain\nMESSAGE m\nBUTTON C\nLABEL\n"
                          "BITMAP c.png\nLABEL ##123Cee\n",
                      "texts.v2.tb"),
            0);
  // The separator has no name, so its catalogue key starts with the underscore, and "Gap" replaces
  // its "m". Where the catalogue has no entry, the file's text is used without its number mark.
  // The empty LABEL of C is tolerated, and the later one fills it in.
  EXPECT_EQ(read.Tree(),
            "toolbar 0 of texts.v2.tb title=\"Tools\" version=170 origin=2 items=3\n"
            "  BUTTON \"B\" label=\"Bee\" message=\"Offered\" flags=2 binding=0/5\n"
            "  SEPARATOR label=\"Plain\" message=\"Gap\" flags=14 style=2\n"
            "  BUTTON \"C\" label=\"Cee\" bitmap=\"c.png\" flags=3 binding=0/5\n");
}

TEST(ToolbarEffects, TargetlessKeywordsChangeNothingOrAreUnexpected) {
  Toolbars read;
  // Without an item, COLLAPSED goes to the container, and HIDE does nothing.
  ASSERT_EQ(read.Read(std::string(kHead) +
                      "CONTEXT_TITLE Ctx\nMESSAGE ##12 raw\nCOLLAPSED FALSE\nBEGIN_CASCADE c\n"
                      "LABEL Cee\nHIDE\nCOLLAPSED FALSE\nBUTTON b\nCOLLAPSED false\nEND_CASCADE\n"),
            0);
  // A toolbar's own message is stored as written, mark included, unlike the messages of items.
  EXPECT_STREQ(read.toolbar->message, "##12 raw");
  EXPECT_EQ(SM_ask_area(read.toolbar->message), SM_PERSISTENT_AREA);
  EXPECT_STREQ(read.toolbar->context_title, "Ctx");
  const TBR__item_s* cascade = read.toolbar->first_item;
  // HIDE came before any button in the cascade and left no flag on it, while COLLAPSED reached the
  // cascade's item and LABEL became its toolbar's title.
  EXPECT_EQ(cascade->flags, 0);
  EXPECT_EQ(cascade->collapsed, 0);
  EXPECT_STREQ(cascade->data.container->toolbar->title, "Cee");
  // The value must be in capitals: the lower-case "false" leaves the button at its default of 1.
  EXPECT_EQ(cascade->data.container->toolbar->first_item->collapsed, 1);

  Toolbars unmatched;
  // LABEL is accepted here without an item, but STYLE is not and ends the read.
  EXPECT_EQ(unmatched.Read(std::string(kHead) + "CONTEXT_TITLE c\nLABEL l\nSTYLE DEFAULT\n"),
            TBR_ERROR_SYNTAX);
  EXPECT_THAT(unmatched.LastMessage(), HasSubstr("unexpected keyword \"STYLE\""));
}

TEST(ToolbarEffects, FailingEffectsShowNoUnexpectedKeyword) {
  const struct {
    const char* lines;
    Texts titles;
  } cases[] = {
      {"BUTTON b\nSEPARATOR\nHIDE\nON x\n", {}}, {"BUTTON\n", {}},         {"BEGIN_GROUP\n", {}},
      {"CATEGORY\n", {"Toolbar Syntax Error"}},  {"DOCK\nBUTTON b\n", {}},
  };
  for (const auto& c : cases) {
    Toolbars read;
    // Makes the DOCK case fail; the others fail by their own text. Each returns the syntax error
    // code, but only CATEGORY shows a dialog.
    read.ui.dockAnswer = false;
    EXPECT_EQ(read.Read(std::string(kHead) + c.lines), TBR_ERROR_SYNTAX) << c.lines;
    EXPECT_EQ(read.Titles(), c.titles) << c.lines;
    EXPECT_EQ(read.toolbar, nullptr);
  }
}

TEST(ToolbarEffects, AnActionBindsAButtonThatAlsoHasStates) {
  Toolbars read;
  ASSERT_EQ(
      read.Read(std::string(kHead) + "BUTTON b\nLABEL B\nACTION run\nHIDE\nON up\nOFF down\n"), 0);
  // The binding stays the 2/9 of an action even though ON and OFF follow it, and both state names
  // are still recorded.
  EXPECT_EQ(read.Tree(),
            "toolbar 0 of main.tb title=\"Tools\" version=170 origin=2 items=1\n"
            "  BUTTON \"b\" label=\"B\" flags=14 action=\"run\" binding=2/9 ON:up OFF:down\n");
}

TEST(ToolbarEffects, StylesApplyOnlyToTheirOwnKinds) {
  Toolbars read;
  ASSERT_EQ(read.Read(std::string(kHead) +
                      "BEGIN_CASCADE c\nCOLUMN_DROPDOWN 3\nCASCADE_STYLE PALETTE\n"
                      "RIBBON_STYLE MEDIUM_TEXT\nBUTTON b\nRIBBON_STYLE LARGE_IMAGE_WITHOUT_TEXT\n"
                      "END_CASCADE\nBEGIN_GROUP g\nRIBBON_STYLE SMALL_TEXT\nGROUP_STYLE NONE\n"
                      "BUTTON b\nEND_GROUP\nBEGIN_DROPDOWN d\nAS_POPUP_MENU\nBUTTON b\n"),
            0);
  const TBR__item_s* cascade = read.toolbar->first_item;
  // The style applied to the cascade's own item because no button had been read yet; after BUTTON
  // the next RIBBON_STYLE goes to that button, giving 17.
  EXPECT_EQ(cascade->ribbon_style, 10);
  EXPECT_EQ(cascade->data.container->toolbar->deftype_data.cascade->style, 1);
  EXPECT_EQ(cascade->data.container->toolbar->deftype_data.cascade->columns, 3);
  EXPECT_EQ(cascade->data.container->toolbar->first_item->ribbon_style, 17);
  const TBR__item_s* group = cascade->next;
  // SMALL_TEXT is accepted for a group without effect, so the item keeps its default of 16.
  EXPECT_EQ(group->ribbon_style, 16);
  EXPECT_EQ(group->data.container->toolbar->deftype_data.group->style, 0);
  EXPECT_EQ(group->next->data.container->toolbar->deftype_data.dropdown->style, 1);

  Toolbars wrong;
  // A style keyword of another container kind counts as unexpected and fails the read, rather than
  // being skipped.
  EXPECT_EQ(wrong.Read(std::string(kHead) + "BEGIN_DROPDOWN d\nCASCADE_STYLE PALETTE\n"),
            TBR_ERROR_SYNTAX);
  EXPECT_THAT(wrong.LastMessage(), HasSubstr("unexpected keyword \"CASCADE_STYLE\""));
}

TEST(ToolbarEffects, AnUnexpandablePathIsShownAndKeptAsWritten) {
  Toolbars read;
  ASSERT_EQ(read.Read(std::string(kHead) + "BUTTON b\nBITMAP $NO_SUCH_TOOLBAR_VARIABLE/b.png\n"
                                           "ACTION $NO_SUCH_TOOLBAR_VARIABLE\n"),
            0);
  EXPECT_STREQ(read.toolbar->first_item->bitmap, "$NO_SUCH_TOOLBAR_VARIABLE/b.png");
  EXPECT_STREQ(read.toolbar->first_item->data.action->action, "$NO_SUCH_TOOLBAR_VARIABLE");
  // One dialog for the picture and one for the action. The read itself succeeds, so a missing
  // variable does not cost the user the toolbar.
  ASSERT_EQ(read.dialogs.shown().size(), 2U);
  EXPECT_EQ(read.dialogs.shown()[0].title, "");
  EXPECT_THAT(read.dialogs.shown()[0].lines,
              ElementsAre("Expand Environment Variable Failed",
                          "at Line 4 in File " + test::TempPath("main.tb")));
}

TEST(ToolbarEffects, ActionParametersKeepTheirQuotes) {
  const struct {
    const char* list;
    Texts parameters;
    bool invalid;
  } cases[] = {
      {"", {}, false},
      {" \"a\" , \"b \\\"c\\\"\" ", {"\"a\"", "\"b \"c\"\""}, false},
      {"\"a\", b, \"c\"", {"\"a\"", "\"c\""}, true},
      {"\"a, b\"", {"\"a, b\""}, false},
      {"\"open", {}, true},
      {"x\\y", {}, true},
      {"\"a\"\"b\",\"c\\d\"", {"\"a\"", "\"c\\d\""}, false},
  };
  // A comma inside quotes does not split. An unquoted argument is dropped and logged while its
  // neighbours survive, and an unclosed quote yields nothing. Text directly after a closing quote
  // is dropped without a log line. A backslash disappears only before a quote, so "c\d" keeps it.
  for (const auto& c : cases) {
    test::LogCapture log;
    std::vector<Zanth::UString> parameters;
    TBR_split_function_parameters(c.list, parameters);
    Texts texts;
    for (const Zanth::UString& parameter : parameters) texts.push_back(parameter.str());
    EXPECT_EQ(texts, c.parameters) << c.list;
    EXPECT_EQ(log.log().find("Invalid argument in ") != std::string::npos, c.invalid) << c.list;
  }
}

TEST(ToolbarEffects, TokensStopAtBlanksAndComments) {
  Toolbars read;
  read.ui.functions.dock = [](TBR__toolbar_s*, TBR__line_reader_t* reader) {
    Texts tokens;
    // Reads the rest of the DOCK line from inside the UI callback. A tab and a vertical tab
    // separate tokens as a blank does, and the exclamation mark hides everything after it.
    for (char* token = nullptr; TBR__get_token(reader, &token);) tokens.push_back(token);
    EXPECT_THAT(tokens, ElementsAre("one", "two", "three"));
    EXPECT_EQ(reader->line_count, 4);
    return true;
  };
  ASSERT_EQ(read.Read("TITLE t\n\n VERSION 170\nDOCK one\ttwo\vthree!four\nBUTTON b\n"), 0);
  Toolbars noToken;
  // A line holding only a vertical tab is not skipped the way an empty line is. It yields no
  // token, and the read fails with its own message.
  EXPECT_EQ(noToken.Read(std::string(kHead) + "BUTTON b\n\v\n"), TBR_ERROR_SYNTAX);
  EXPECT_EQ(noToken.LastMessage(), "Unexpected Error. No token found");
}

}  // namespace
