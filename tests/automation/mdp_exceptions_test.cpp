/*
 * Drives a file of name patterns through its two readers: a question that answers for one path,
 * and an audit that walks the automation directories and sorts the libraries it finds. One table
 * of patterns, file names and expected answers feeds both, so the two are held to the same
 * matching rules. The patterns reach the code through an environment variable that names a
 * temporary file. What was read stays in memory between calls, so a change of patterns has to be
 * followed by a reset before the next question or audit.
 */
#include "qelutils/automation/mdp_exceptions.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "automation/directory_checks.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using Zanth::UString;

// Setting the variable alone is not enough: patterns read by an earlier call would stay in force,
// so the reset comes last, once the new file is in place.
void UsePatterns(const std::string& patterns) {
  test::SetVariable("RIZED_MDP_AUTOMATION_EXCEPTION_FILE",
                    test::WriteTempFile("exceptions.txt", patterns).c_str());
  QELOPEN_ResetExceptionsMap();
}

struct Case {
  const char* pattern;
  // Owned text rather than a pointer, because many rows build the name at run time for the system
  // the test runs on.
  std::string leaf;
  bool exception;
};

std::string Native(const std::string& stem) { return test::NativeLibrary(stem); }

// A single `$` stands for a run of characters and `$$` for one literal dollar: `a$$b.so` accepts
// `a$b` but not `ab`. An extension in the pattern names a kind of file, not its exact ending, so
// `report_tool.dll` accepts `report_tool.so` and refuses `report_tool.py`. Even a bare `$` is
// limited to library kinds and refuses `notes.txt`.
const Case kCases[] = {
    {"report_tool.dll", Native("report_tool"), true},
    // The same library built for each system is a library on each.
    {"report_tool.dll", "report_tool.so", true},
    {"report_tool.dll", "report_tool.dll", true},
    {"report_tool.dll", "report_tool.dylib", true},
    {"report_tool.dll", Native("report_tool2"), false},
    {"report_tool.dll", "report_tool.py", false},
    {"tool.py", "tool.py", true},
    {"tool.py", "tool.vb", false},
    {"acme", Native("acme"), true},
    {"acme", "acme.class", true},
    {"acme", Native("acme_x"), false},
    {"acme.", "acme.jar", true},
    {"$_viewer.py", "my_viewer.py", true},
    {"$_viewer.py", "my_viewer.vb", false},
    {"$_viewer.dll", Native("my_viewer"), true},
    {"$view", Native("my_view"), true},
    {"$view", Native("my_viewer"), false},
    {"acme_$", "acme_x.class", true},
    {"acme_$", Native("acm"), false},
    {"a$$b.so", Native("a$b"), true},
    {"a$$b.so", Native("ab"), false},
    {"ac$me$", Native("acXme"), true},
    {"ac$me$", "acXme.class", false},
    {"a$b$c.py", "aXbYc.py", true},
    {"a$b$c.py", "aXcYb.py", false},
    {"x$tool.dll", Native("xfootool"), true},
    {"$", "anything.jar", true},
    {"$", "notes.txt", false},
};

TEST(MdpExceptions, EachPatternFormMatchesItsNames) {
  for (const Case& c : kCases) {
    // The comment line, the blank line and the blanks around the pattern have to be skipped or
    // trimmed, otherwise the rows that expect a match fail.
    UsePatterns(std::string("# a comment\n\n  ") + c.pattern + "  \n");
    EXPECT_EQ(QELOPEN_is_mdp_exception((std::string("/apps/application/") + c.leaf).c_str()),
              c.exception)
        << c.pattern << " on " << c.leaf;
  }
}

TEST(MdpExceptions, TheAuditAndTheQuestionAgree) {
  for (const Case& c : kCases) {
    test::WriteTempFile("site/application/" + c.leaf, "");
  }
  // A second `tool.py` in another directory gives that leaf two paths, the one duplicate expected
  // below whatever the pattern.
  test::WriteTempFile("site/startup/tool.py", "");
  test::SetVariable("RIZED_SITE_DIR", test::TempPath("site").c_str());
  for (const char* pattern : {"report_tool.dll", "$view", "acme_$", "a$$b.so", "ac$me$", "$"}) {
    UsePatterns(std::string(pattern) + "\n");
    QELOPEN_library_map_t exceptions, others;
    QELOPEN_duplicates_map_t duplicates;
    test::LogCapture log;
    QELOPEN_audit_mdp_exceptions(exceptions, others, duplicates);
    EXPECT_THAT(log.log(), HasSubstr("RIZED_SITE_DIR_VALUE=" + test::TempPath("site") + "\n"));
    EXPECT_THAT(duplicates, ElementsAre(Pair(UString("tool.py"), testing::SizeIs(2))));
    for (const auto& [leaf, path] : exceptions) {
      // Without this reset the question could answer from the patterns the audit had loaded, and
      // the two would not be compared independently.
      QELOPEN_ResetExceptionsMap();
      EXPECT_TRUE(QELOPEN_is_mdp_exception(path.c_str())) << pattern << " on " << leaf;
    }
    for (const auto& [leaf, path] : others) {
      QELOPEN_ResetExceptionsMap();
      EXPECT_FALSE(QELOPEN_is_mdp_exception(path.c_str())) << pattern << " on " << leaf;
    }
    EXPECT_FALSE(exceptions.contains(UString("notes.txt")));
  }
}

// A root that two settings spell differently holds each library once, and the audit hands the
// paths back as the system spells them.
TEST(MdpExceptions, ARootNamedTwiceFindsEachLibraryOnce) {
  test::WriteTempFile("site/application/" + Native("tool"), "");
  test::WriteTempFile("site/application/tool.py", "");
  test::WriteTempFile("site/startup/tool.py", "");
  std::string site = test::TempPath("site") + "/";
  // Backslashes and a closing separator make this spelling differ from the one given to the second
  // variable, though both name the same directory.
  std::ranges::replace(site, '/', '\\');
  test::SetVariable("RIZED_SITE_DIR", site.c_str());
  const std::string user = test::TempPath("site");
  test::SetVariable("RIZED_USER_DIR",
                    test::kWindows ? UString(user).to_upper().c_str() : user.c_str());
  UsePatterns("$\n");
  QELOPEN_library_map_t found;
  QELOPEN_duplicates_map_t duplicates;
  QELOPEN_audit_automation(found, duplicates);
  // Counting the shared root twice would give 2 and 4 here. The sizes 1 and 2 show that paths are
  // compared after their spelling is made uniform.
  EXPECT_THAT(duplicates,
              testing::UnorderedElementsAre(Pair(UString(Native("tool")), testing::SizeIs(1)),
                                            Pair(UString("tool.py"), testing::SizeIs(2))));
  const char foreign = test::kWindows ? '/' : '\\';
  for (const auto& [leaf, path] : found) {
    EXPECT_EQ(path.view().find(foreign), std::string_view::npos) << path;
  }
}

TEST(MdpExceptions, ABadPatternRaisesInTheAuditAndSwitchesTheQuestionOff) {
  const struct {
    std::string patterns;
    const char* message;
  } cases[] = {
      {"a/b.so\n", "Found a '/' in the format string."},
      {"a$$$b\n", "Found a sequence of 3 or more consecutive dollar signs in format string."},
      {std::string(1148, 'x') + "\n",
       "Format string is longer than the maximum allowable number of characters: 1148"},
  };
  for (const auto& c : cases) {
    UsePatterns(c.patterns);
    QELOPEN_library_map_t exceptions, others;
    QELOPEN_duplicates_map_t duplicates;
    const auto error =
        test::Raised([&] { QELOPEN_audit_mdp_exceptions(exceptions, others, duplicates); });
    ASSERT_TRUE(error) << c.message;
    EXPECT_STREQ(error->what(), c.message);
    // An assertion that stops the test, since reading the front of an empty list is undefined.
    ASSERT_FALSE(error->GetPositions().empty());
    EXPECT_EQ(error->GetPositions().front().file, "qelopen_mdp_exceptions");
  }
  // 1147 characters is the longest pattern accepted, one less than the length refused above. The
  // match also shows that errors raised in the audit leave the question working.
  UsePatterns(std::string(1147, 'x') + "\n");
  EXPECT_TRUE(QELOPEN_is_mdp_exception(("/a/" + Native(std::string(1147, 'x'))).c_str()));
  // The good `$` on the second line does not help: one bad line makes the question give up the
  // whole file.
  UsePatterns("a/b.so\n$\n");
  test::LogCapture log;
  EXPECT_FALSE(QELOPEN_is_mdp_exception(("/a/" + Native("tool")).c_str()));
  EXPECT_THAT(log.log(), HasSubstr("The MDP exception process will be disabled."));
  // The switch-off outlasts a new file and a reset: `$` alone would match this library, yet the
  // answer stays false.
  UsePatterns("$\n");
  EXPECT_FALSE(QELOPEN_is_mdp_exception(("/a/" + Native("tool")).c_str()));
}

TEST(MdpExceptions, WithoutAFileNothingIsAnException) {
  EXPECT_FALSE(QELOPEN_is_mdp_exception(("/a/" + Native("tool")).c_str()));
  // The variable now names a file that was never written. That is logged and answered with false,
  // not raised.
  test::SetVariable("RIZED_MDP_AUTOMATION_EXCEPTION_FILE", test::TempPath("none.txt").c_str());
  test::LogCapture log;
  EXPECT_FALSE(QELOPEN_is_mdp_exception(("/a/" + Native("tool")).c_str()));
  EXPECT_THAT(log.log(), HasSubstr("RIZED_MDP_AUTOMATION_EXCEPTION_FILE specified doesn't exist"));
}

}  // namespace
