/*
 * Tests how errors are raised, decoded, captured and rethrown, how assertions and log text reach
 * their destinations, and how debug tokens are switched. Errors are raised in lambdas given to
 * test::Raised and its relatives, which hand back the exception, its code or its message. The log
 * tests compare what a test::LogCapture collects with the system log file, and two of them write
 * to that file from other threads.
 */
#include "support/errors.h"

#include <gmock/gmock.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "korv/debug.h"
#include "support/files.h"

namespace {

using testing::HasSubstr;
using namespace Zanth::Error;

TEST(Errors, OnlyOrdinaryErrorsMayBeAbsorbed) {
  // The code is 7 in all four calls, so the answer has to come from the function that raised the
  // error.
  EXPECT_TRUE(test::Raised([] { ERROR_raise(KORV_HERE, 7); })->MayBeAbsorbed());
  EXPECT_TRUE(test::Raised([] { ERROR_exception(KORV_HERE, 7); })->MayBeAbsorbed());
  EXPECT_FALSE(test::Raised([] { ERROR_severe(KORV_HERE, 7, "bad"); })->MayBeAbsorbed());
  EXPECT_FALSE(test::Raised([] { ERROR_escape(KORV_HERE, 7); })->MayBeAbsorbed());
  EXPECT_EQ(test::RaisedCode([] { ERROR_internal(KORV_HERE, "bad"); }), kInternalError);
}

TEST(Errors, ARaiseWithoutFormatTakesTheLatestRegisteredText) {
  // The entry with a null text ends the table. The tables are static because the decoder reads
  // them after registration.
  static constexpr ERROR_table_s kFirst[] = {{5001, "old"}, {0, nullptr}};
  // The '%' shows that a registered text is not taken as a format.
  static constexpr ERROR_table_s kSecond[] = {{5001, "100% new"}, {5100, "outside"}, {0, nullptr}};
  // The range covers 100 codes from 5000, that is up to 5099, so 5100 is not found although
  // kSecond lists it.
  ERROR_register_decoder_fn(5000, 100, ERROR_decode_in_table, kFirst);
  ERROR_register_decoder_fn(5000, 100, ERROR_decode_in_table, kSecond);
  EXPECT_EQ(test::RaisedMessage([] { ERROR_exception(KORV_HERE, 5001); }), "100% new");
  EXPECT_EQ(ERROR_decode(5002), nullptr);
  EXPECT_EQ(ERROR_decode(5100), nullptr);
  // A code without a text falls back to its number.
  EXPECT_EQ(ERROR_ask_fail_message(5002), "Error 5002");
}

TEST(Errors, AForeignExceptionIsHeldAndRethrownAsSevereWithItsPositions) {
  Exception held = Capture(std::out_of_range("too far"), "inner", 3);
  held.AddPosition("outer", 9);
  try {
    held.Rethrow();
  } catch (const Severe& error) {
    EXPECT_EQ(error.GetCode(), kForeignException);
    EXPECT_STREQ(error.what(), "too far");
    ASSERT_EQ(error.GetPositions().size(), 2u);
    // Positions run from the innermost outwards: the one given to Capture comes first, and
    // AddPosition appends.
    EXPECT_EQ(error.GetPositions()[0].file, "inner");
    EXPECT_EQ(error.GetPositions()[1].line, 9);
  }
}

TEST(Log, AssertionsReturnAndReachBothSinkAndFile) {
  const test::LogCapture capture;
  // Each assertion returns its condition unchanged, so a caller can branch on it. The check that
  // fails silently must add nothing to the texts compared below.
  EXPECT_FALSE(Always(false, "a % b"));
  EXPECT_TRUE(Never(true, "c"));
  EXPECT_FALSE(Check(false, "silent outside a checking run"));
  ERROR_lprintf("one %d", 1);
  ERROR_lprintf(", two");
  EXPECT_EQ(capture.assertions(), "Always condition false: a % b\nNever condition true: c\n");
  EXPECT_EQ(capture.log(), "one 1, two");
  const std::string file = test::ReadFile(ERROR_ask_system_log());
  EXPECT_THAT(file, HasSubstr("Never condition true: c ["));
  // Two calls without a line end continue one line, which starts afresh after the assertions.
  EXPECT_TRUE(file.ends_with("\none 1, two"));
}

TEST(LogThreads, LinesAreNotTorn) {
  const auto write = [] {
    // The line is put together from two pieces, so writing them separately could let the other
    // thread in between.
    for (int i = 0; i < 200; ++i) ERROR_lprintf("%s%s\n", "ab", "cd");
  };
  { const std::jthread first(write), second(write); }
  // Both threads were joined at the end of the block above, so the file is complete: 2 * 200
  // lines.
  std::string expected;
  for (int i = 0; i < 400; ++i) expected += "abcd\n";
  EXPECT_EQ(test::ReadFile(ERROR_ask_system_log()), expected);
}

// What a capture reads of the log file while another thread writes to it starts with all that was
// written before the read began.
TEST(LogThreads, ACaptureReadsTheFileWhileAnotherThreadWrites) {
  const test::LogCapture capture;
  ERROR_lprintf("first\n");
  // Declared before the writer, and so destroyed after it: the jthread joins in its destructor,
  // also when the loop is left early.
  std::atomic<bool> done = false;
  std::jthread writer([&] {
    for (int i = 0; i < 5000; ++i) ERROR_lprintf("more\n");
    done = true;
  });
  for (int read = 0; !done; ++read) {
    const std::string file = capture.logFile();
    if (!file.starts_with("first\n")) {
      ADD_FAILURE() << "read " << read << ": \"" << file.substr(0, 40) << "\"";
      break;
    }
  }
}

TEST(DebugTokens, AreSwitchedByNameOrCategory) {
  RDEBUG_add_category("convert", "Units");
  EXPECT_FALSE(RDEBUG_is_on("convert"));
  // Switching the category "Units" turns on the token "convert" that was added to it.
  RDEBUG_set_flag("Units", 1);
  RDEBUG_set_flag("unregistered", 2);
  EXPECT_TRUE(RDEBUG_is_on("convert"));
  // The answer is 1 or 0 and not the stored number: 2 asked with 2 gives 1, while 1 asked with 2
  // gives 0.
  EXPECT_EQ(RDEBUG_ask_flag("unregistered", 2), 1);
  EXPECT_EQ(RDEBUG_ask_flag("convert", 2), 0);
  EXPECT_EQ(RDEBUG_ask_flag("unknown"), 0);
}

}  // namespace
