#include "qelutils/app/state_machine.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/memory.h"
#include "support/errors.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using Reader = STATE_MACH_line_reader_s;
using Zanth::Error::kInternalError;
using Texts = std::vector<std::string>;

STATE_MACH_id_data_s kOptions[] = {{7, "OPT"}, {8, "OTHER"}};

/// The messages shown, each without the two lines that say where.
Texts g_shown;

void Show(const char* /*title*/, const char* message) {
  const std::string text = message;
  g_shown.push_back(text.substr(text.find("\n ", text.find(" in file: ")) + 2));
}

/// A machine whose states but 0 all run `action`.
struct Machine {
  explicit Machine(std::vector<STATE_MACH_token_decoder_s> rows,
                   std::vector<int> finalStates = {0, 1})
      : keywords(std::move(rows)), finals(std::move(finalStates)) {}

  static int Act(Reader* reader, int state, const char* token, int* next, void* self) {
    auto& machine = *static_cast<Machine*>(self);
    machine.trace.push_back(Zanth::Format("%d>%d %s", state, *next, token));
    return machine.action(reader, next);
  }

  int ReadFile(std::string path) {
    description.final_count = static_cast<int>(finals.size());
    description.final_states = finals.data();
    description.keyword_count = static_cast<int>(keywords.size());
    description.keywords = keywords.data();
    description.state_count = static_cast<int>(states.size());
    description.states = states.data();
    g_shown.clear();
    trace.clear();
    return STATE_MACH_read_file(path.data(), CFI_TYPE_ANY, &description, this);
  }
  int Read(const std::string& text) { return ReadFile(test::WriteTempFile("a.men", text)); }

  std::vector<STATE_MACH_token_decoder_s> keywords;
  std::vector<int> finals;
  std::vector<STATE_MACH_state_data_s> states = {{3, Act}, {1, Act}, {0, nullptr}, {2, Act}};
  STATE_MACH_machine_s description = {.name = "Menus", .caller_value = 42, .display = Show};
  std::function<int(Reader*, int*)> action = [](Reader*, int*) { return 0; };
  Texts trace;
};

/// Runs `body` as the action of a file's one line.
void OnLine(const std::string& line, const std::function<void(Reader*)>& body) {
  SCOPED_TRACE(line);
  Machine machine({{0, "*", 1}});
  machine.action = [&](Reader* reader, int*) { return body(reader), 0; };
  EXPECT_EQ(machine.Read(line), 0);
  EXPECT_EQ(machine.trace.size(), 1U);
}

Texts Tokens(Reader* reader, bool withParentheses = false) {
  Texts tokens;
  for (const char* token; STATE_MACH_get_token(reader, &token, withParentheses);)
    tokens.push_back(token);
  return tokens;
}

/// The option's name and then its values; empty when it is not valid.
Texts Option(Reader* reader, bool silent = false) {
  const char* name = nullptr;
  const char** values = nullptr;
  int id = 0, count = -1;
  if (!STATE_MACH_get_option_w_values(reader, 2, kOptions, &name, &id, &count, &values, silent))
    return {};
  Texts texts(values, values + count);
  texts.insert(texts.begin(), Zanth::Format("%d:%s", id, name));
  return texts;
}

Machine MenuMachine() {
  return Machine({{2, "KEY", 2},
                  {1, "", 2},
                  {0, "MENU", 1},
                  {2, "END", 0},
                  {2, nullptr, 3},
                  {3, "TEXT", 3},
                  {3, "KEY", 1},
                  {3, "*", 2}},
                 {0});
}

TEST(StateMachine, ReadsAFileThroughEveryKindOfRow) {
  Machine machine = MenuMachine();
  Texts seen;
  machine.action = [&](Reader* reader, int*) {
    EXPECT_EQ(reader->caller_value, 42);
    for (const Texts& texts : {Option(reader), Tokens(reader)}) {
      for (const std::string& text : texts)
        seen.push_back(Zanth::Format("%d %s", STATE_MACH_ask_line_count(reader), text));
    }
    return 0;
  };
  const auto blocks = [] { return SM_ask_live_blocks(0) + SM_ask_live_blocks(1); };
  const std::size_t before = blocks();
  EXPECT_EQ(machine.Read("! menus\r\n MENU \"Größe ändern\"\tmain \r\n\t\r\nKEY/OPT=(a,b)\r\n"
                         "  ! more\r\nTEXT 100%s\r\nkey\r\nEND"),
            0);
  EXPECT_THAT(machine.trace,
              ElementsAre("0>1 MENU", "1>2 KEY/OPT=(a,b)", "2>2 KEY/OPT", "2>3 TEXT", "3>2 key"));
  EXPECT_THAT(seen, ElementsAre("2 \"Größe ändern\"", "2 main", "4 7:OPT", "4 a", "4 b", "4 7:OPT",
                                "4 a", "4 b", "6 100%s"));
  EXPECT_THAT(g_shown, ElementsAre());
  EXPECT_EQ(blocks(), before);
}

TEST(StateMachine, AWrongKeywordNamesLineFileAndWhatWasExpected) {
  Machine machine({{0, "MENU", 1}, {0, "BAR", 1}, {1, "END", 0}, {1, nullptr, 0}, {0, nullptr, 1}});
  EXPECT_EQ(machine.Read("MENU\n\nmenu/%d x\nMENU\n"), STATE_MACH_ERROR_SYNTAX);
  EXPECT_EQ(STATE_MACH_ask_error_msg().str(),
            "Menuscript Definition\n Syntax error at line 3 in file: " + test::TempPath("a.men") +
                "\n Found an unexpected keyword menu/%d. Expecting END\n   BAR\n   MENU.");
  EXPECT_EQ(machine.trace.size(), 1U);
}

TEST(StateMachine, TheFileMustEndInAFinalStateOrPassTheEndCheck) {
  Machine machine({{0, "OPEN", 1}, {1, "CLOSE", 2}, {1, "DONE", 3}, {3, "", 2}, {1, "*", 2}}, {2});
  EXPECT_EQ(machine.Read("! nothing\n\n"), STATE_MACH_ERROR_SYNTAX);
  EXPECT_THAT(
      g_shown,
      ElementsAre("Found an unexpected keyword at the end of the file. Expecting CLOSE\n   DONE."));
  EXPECT_EQ(machine.Read("OPEN\nCLOSE\n\"open quote\nnever read"), 0);
  EXPECT_THAT(g_shown, ElementsAre("Missing quote for \"open quote. Remaining tokens ignored.",
                                   "Unexpected Error. No token found."));

  machine.description.end_check = [](int state, int, int*, void*) { return state == 1; };
  EXPECT_EQ(machine.Read("OPEN"), 0);
  EXPECT_EQ(machine.Read("OPEN\nCLOSE"), 0);
  EXPECT_EQ(machine.Read("OPEN\nDONE"), STATE_MACH_ERROR_SYNTAX);
}

TEST(StateMachine, DefaultRowsKeepTheirOrderAndNeverLoop) {
  Machine machine({{0, "*", 1}, {0, "", 2}, {0, nullptr, 3}, {3, "*", 3}, {3, "*", 1}}, {3});
  EXPECT_EQ(machine.Read("A"), 0);
  EXPECT_THAT(machine.trace, ElementsAre("0>3 A"));
  EXPECT_EQ(Machine({{0, "", 0}}).Read("A"), STATE_MACH_ERROR_SYNTAX);
}

TEST(StateMachine, CutsTokens) {
  const struct {
    const char* rest;
    bool withParentheses;
    Texts tokens;
    const char* missing;
  } cases[] = {
      {"a\tb\v c ", false, {"a", "b", "c"}},
      {"a \f\r", false, {"a"}},
      {"w x \r", true, {"w", "x"}},
      {R"("a b"cd "")", false, {R"("a b")", "d", R"("")"}},
      {R"("say \"hi\" now")", false, {R"("say  "hi"  now")"}},
      {R"(a "b \"c" d)", false, {"a"}, R"(quote for "b \"c" d)"},
      {R"(X=("a b") c)", false, {R"(X=("a)", R"(b"))", "c"}},
      {R"(X=("a b",")c") d)", true, {R"(X=("a b",")c"))", "d"}},
      {R"(w X=("a b"))", true, {R"(w X=("a b"))"}},
      {"X=(a b) c(", true, {"X=(a", "b)", "c("}},
      {R"(X=("a b")c)", true, {}, R"(parenthesis for X=("a b")c)"},
      {"X=( a)", true, {}, "parenthesis for X=( a)"},
  };
  for (const auto& c : cases) {
    OnLine(std::string("KEY ") + c.rest, [&](Reader* reader) {
      EXPECT_THAT(Tokens(reader, c.withParentheses), ElementsAreArray(c.tokens));
      EXPECT_EQ(reader->error_code, c.missing != nullptr ? STATE_MACH_ERROR_SYNTAX : 0);
    });
    if (c.missing != nullptr) {
      EXPECT_THAT(g_shown,
                  ElementsAre(Zanth::Format("Missing %s. Remaining tokens ignored.", c.missing)));
    }
  }
}

TEST(StateMachine, SplitsOptionValues) {
  const struct {
    const char* token;
    Texts option;
    Texts shown;
  } cases[] = {
      {"KEY/OPT=(a, b ,c)tail", {"7:OPT", "a", "b", "c"}},
      {"KEY/OTHER=1,,\"3,4\",5,6", {"8:OTHER", "1", "", "\"3", "4\"", "5", "6"}},
      {"KEY/OPT=", {"7:OPT"}},
      {"KEY/OPT", {"7:OPT"}},
      {"KEY", {}},
      {"KEY/", {}, {"Unexpected Error. No option found."}},
      {"KEY/OP=1", {}, {"Found an unexpected keyword KEY/OP=1. Expecting OPT\n   OTHER."}},
      {"KEY/OPT=a(b)",
       {"7:OPT=a(b)"},
       {"Syntax error in option value specification KEY/OPT=a(b)."}},
      {"KEY/OPT=(a,b",
       {"7:OPT=(a,b"},
       {"Syntax error in option value specification KEY/OPT=(a,b."}},
      {"KEY/OPT=a)", {"7:OPT=a)"}, {"Syntax error in option value specification KEY/OPT=a)."}},
  };
  for (const auto& c : cases) {
    OnLine(std::string("X/OPT=earlier ") + c.token, [&](Reader* reader) {
      Option(reader);
      EXPECT_TRUE(STATE_MACH_get_token_text(reader, &reader->token));
      EXPECT_THAT(Option(reader), ElementsAreArray(c.option));
      EXPECT_THAT(g_shown, ElementsAreArray(c.shown));
    });
  }
}

TEST(StateMachine, ActionsCheckFurtherTokensAgainstTheirOwnTables) {
  OnLine("KEY ON/FAST/NEW maybe anything", [](Reader* reader) {
    STATE_MACH_token_decoder_s table[] = {{1, "ON", 10}, {1, "OFF", 11}, {2, nullptr, 12}};
    const char* text = nullptr;
    const auto next = [&](int state) {
      int id = 0;
      return STATE_MACH_get_valid_token(reader, 3, table, state, &text, &id) ? id : -1;
    };
    EXPECT_EQ(next(1), 10);
    EXPECT_TRUE(STATE_MACH_extract_option(reader, "FAS"));
    EXPECT_FALSE(STATE_MACH_extract_option(reader, "FAST"));
    EXPECT_STREQ(text, "ON    T/NEW");
    EXPECT_THAT(Option(reader, true), ElementsAre());
    EXPECT_EQ(next(1), -1);
    EXPECT_EQ(next(2), 12);
    EXPECT_EQ(next(2), -1);
    EXPECT_FALSE(STATE_MACH_extract_option(reader, "NEW"));
  });
  EXPECT_THAT(g_shown, ElementsAre("Found an unexpected keyword maybe. Expecting ON\n   OFF.",
                                   "Unexpected Error. No token found."));
}

TEST(StateMachine, AnActionSteersOrEndsTheReadAndTheFileIsAlwaysClosed) {
  const test::LogCapture output;
  const std::pair<std::function<int(int*)>, int> cases[] = {
      {[](int* next) { return *next = 0; }, 0},
      {[](int*) { return 77; }, 77},
      {[](int*) -> int { ERROR_exception(KORV_HERE, 88); }, 88},
      {[](int*) -> int { ERROR_exception(KORV_HERE, 0); }, STATE_MACH_ERROR_INTERNAL},
      {[](int*) -> int { throw std::runtime_error("foreign"); }, Zanth::Error::kForeignException},
      {[](int*) -> int { throw 5; }, 5},
  };
  for (const auto& [action, expected] : cases) {
    Machine machine({{0, "A", 1}}, {0});
    int channel = 0, result = 0;
    machine.action = [&](Reader* reader, int* next) {
      return channel = reader->file_handle, action(next);
    };
    try {
      result = machine.Read("A\nA");
    } catch (int thrown) {
      result = thrown;
    }
    EXPECT_EQ(result, expected);
    EXPECT_EQ(CFI_flush_file(channel), CFI_ERROR_BAD_CHANNEL);
  }
  EXPECT_THAT(output.reports(),
              HasSubstr("88: state machine at line 1 in file\n  " + test::TempPath("a.men")));
}

TEST(StateMachine, AFileThatCannotBeOpenedOrReadGivesThatCode) {
  Machine machine({});
  EXPECT_EQ(machine.ReadFile("/nowhere.men"), CFI_ERROR_NO_FILE);
  EXPECT_EQ(machine.ReadFile("/proc/self/mem"), CFI_ERROR_READ);
  CFI_install_set_spec_routine([](const char*, unsigned, unsigned, char**, char**) -> int {
    ERROR_exception(KORV_HERE, 99);
  });
  EXPECT_EQ(machine.Read(""), 99);
}

TEST(StateMachine, FaultyTablesFailTheReadWithoutRaising) {
  MACH__checking_level = 1;
  const struct {
    STATE_MACH_token_decoder_s row;
    std::vector<STATE_MACH_state_data_s> states;
    int code;
    const char* report;
  } cases[] = {
      {{0, "A", -1},
       {{0}},
       STATE_MACH_ERROR_INTERNAL,
       "Impossible token -1 from state machine at line 1"},
      {{0, "A", 1}, {{0}}, STATE_MACH_ERROR_INTERNAL, "Impossible token 1 "},
      {{0, "A", 0}, {{2}, {0}}, kInternalError, "Menus: state_data missing for state = 1"},
      {{0, "A", 0}, {{0}, {0}}, kInternalError, "Menus: Duplicate state_data for state = 0"},
      {{3, "*", 0}, {{0}}, kInternalError, "expected last state = 0  actual last state = 3"},
  };
  for (const auto& c : cases) {
    const test::LogCapture output;
    Machine machine({c.row});
    machine.states = c.states;
    EXPECT_EQ(machine.Read("A"), c.code);
    EXPECT_THAT(output.reports(), HasSubstr(c.report));
  }
}

TEST(StateMachine, TheDisplayIsAskedForUntilItOpensAndEndsWithTheRead) {
  Machine machine({{0, nullptr, 1}, {1, "*", 1}});
  machine.description.display = nullptr;
  machine.action = [](Reader* reader, int*) {
    return STATE_MACH_display_syntax_error(reader, reader->token), 0;
  };
  const test::LogCapture output;
  EXPECT_EQ(machine.Read("a"), 0);
  const std::string message = STATE_MACH_ask_error_msg().str() + "\n";
  EXPECT_EQ(output.console(), "\n********** File Syntax Error **********\n" + message);
  EXPECT_EQ(output.log(), message);

  int asked = 0;
  STATE_MACH_register_display_fns(
      &asked,
      [](void* count) { return g_shown.push_back("ask"), ++*static_cast<int*>(count) == 2; }, Show,
      [](void*) { g_shown.push_back("end"); });
  machine.Read("a\nb\nc");
  EXPECT_THAT(g_shown, ElementsAre("ask", "ask", "b", "c", "end"));
  machine.Read("d");
  EXPECT_THAT(g_shown, ElementsAre("ask"));
  EXPECT_TRUE(STATE_MACH_ask_error_msg().ends_with("\n d"));
}

TEST(StateMachine, AnErrorCanGoToTheLogAlone) {
  const test::LogCapture output;
  OnLine("\nKEY", [&](Reader* reader) {
    STATE_MACH_write_error_to_syslog(reader, "100%d wrong");
    const Zanth::Memory::SMPtr<char> file(STATE_MACH_get_file_name(reader));
    EXPECT_EQ(output.log(),
              Zanth::Format(
                  "\n********** Menus **********\nSyntax error at line 2 in file %s.\n100%%d wrong",
                  file.get()));
    EXPECT_EQ(reader->error_code, STATE_MACH_ERROR_SYNTAX);
  });
  EXPECT_EQ(STATE_MACH_ask_line_count(nullptr), 0);
  EXPECT_EQ(output.assertions(), "The state machine is not initialized.\n");
}

}  // namespace
