#include "qelutils/automation/mdp_exceptions.h"

#include <gmock/gmock.h>

#include <string>

#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using Zanth::UString;

void UsePatterns(const std::string& patterns) {
  test::SetVariable("RIZED_MDP_AUTOMATION_EXCEPTION_FILE",
                    test::WriteTempFile("exceptions.txt", patterns).c_str());
  QELOPEN_ResetExceptionsMap();
}

struct Case {
  const char* pattern;
  const char* leaf;
  bool exception;
};

const Case kCases[] = {
    {"report_tool.dll", "report_tool.so", true},
    {"report_tool.dll", "report_tool.dylib", true},
    {"report_tool.dll", "report_tool2.so", false},
    {"report_tool.dll", "report_tool.py", false},
    {"tool.py", "tool.py", true},
    {"tool.py", "tool.vb", false},
    {"acme", "acme.so", true},
    {"acme", "acme.class", true},
    {"acme", "acme_x.so", false},
    {"acme.", "acme.jar", true},
    {"$_viewer.py", "my_viewer.py", true},
    {"$_viewer.py", "my_viewer.vb", false},
    {"$_viewer.dll", "my_viewer.so", true},
    {"$view", "my_view.so", true},
    {"$view", "my_viewer.so", false},
    {"acme_$", "acme_x.class", true},
    {"acme_$", "acm.so", false},
    {"a$$b.so", "a$b.so", true},
    {"a$$b.so", "ab.so", false},
    {"ac$me$", "acXme.so", true},
    {"ac$me$", "acXme.class", false},
    {"a$b$c.py", "aXbYc.py", true},
    {"a$b$c.py", "aXcYb.py", false},
    {"x$tool.dll", "xfootool.so", true},
    {"$", "anything.jar", true},
    {"$", "notes.txt", false},
};

TEST(MdpExceptions, EachPatternFormMatchesItsNames) {
  for (const Case& c : kCases) {
    UsePatterns(std::string("# a comment\n\n  ") + c.pattern + "  \n");
    EXPECT_EQ(QELOPEN_is_mdp_exception((std::string("/apps/application/") + c.leaf).c_str()),
              c.exception)
        << c.pattern << " on " << c.leaf;
  }
}

TEST(MdpExceptions, TheAuditAndTheQuestionAgree) {
  for (const Case& c : kCases) {
    test::WriteTempFile(std::string("site/application/") + c.leaf, "");
  }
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
    EXPECT_EQ(
        test::RaisedMessage([&] { QELOPEN_audit_mdp_exceptions(exceptions, others, duplicates); }),
        c.message);
  }
  UsePatterns(std::string(1147, 'x') + "\n");
  EXPECT_TRUE(QELOPEN_is_mdp_exception(("/a/" + std::string(1147, 'x') + ".so").c_str()));
  UsePatterns("a/b.so\n$\n");
  test::LogCapture log;
  EXPECT_FALSE(QELOPEN_is_mdp_exception("/a/tool.so"));
  EXPECT_THAT(log.log(), HasSubstr("The MDP exception process will be disabled."));
  UsePatterns("$\n");
  EXPECT_FALSE(QELOPEN_is_mdp_exception("/a/tool.so"));
}

TEST(MdpExceptions, WithoutAFileNothingIsAnException) {
  EXPECT_FALSE(QELOPEN_is_mdp_exception("/a/tool.so"));
  test::SetVariable("RIZED_MDP_AUTOMATION_EXCEPTION_FILE", test::TempPath("none.txt").c_str());
  test::LogCapture log;
  EXPECT_FALSE(QELOPEN_is_mdp_exception("/a/tool.so"));
  EXPECT_THAT(log.log(), HasSubstr("RIZED_MDP_AUTOMATION_EXCEPTION_FILE specified doesn't exist"));
}

}  // namespace
