/*
 * Checks how ed165 collects path errors in the global block edit and how md1000 lists them. Record
 * sets the line and passes a code to ed165; the list goes to the file that SetUp opens as the
 * listing device, and Listed reads it back. clsdat.mode, with flags in acom and iferr, decides
 * whether the user is asked, a list is written or a code is raised, so each test sets the mode
 * before its first Record.
 */
#include "qelutils/clfile/clsf_errors.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "korv/legacy_report.h"
#include "qelmath/acom.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/errors.h"
#include "support/fakes/dialogs.h"
#include "support/fakes/error_sink.h"
#include "support/files.h"

namespace {

using testing::Each;
using testing::ElementsAre;

class ErrorList : public testing::Test {
 protected:
  void SetUp() override {
    FSPEC name(m_path);
    int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
    int status = 0;
    // An older file of this name is replaced, so a list from an earlier test cannot be taken for
    // this one's. A status below zero means that the device did not open.
    g520(&code, &name.length, &kind, &status);
    ASSERT_GE(status, 0);
    edit.error_count = 0;
    edit.sequence = 0;
  }

  // ed165 takes the line of the entry from edit.sequence, so that has to be set first.
  static void Record(int code, double line) {
    edit.sequence = line;
    ed165(&code);
  }

  // The listed lines from the heading on.
  std::vector<std::string> Listed() const {
    const std::string text = test::ReadFile(m_path);
    // Text before the first "ERROR" is dropped. A file without that word counts as no list and
    // gives an empty result.
    const std::size_t heading = text.find("ERROR");
    if (heading == std::string::npos) return {};
    return test::Lines(std::string_view(text).substr(heading));
  }

  test::RecordingDialogs m_dialogs;
  std::string m_path = test::TempPath("errors.lis");
};

TEST_F(ErrorList, ListsWithoutAskingInModeThreeAndKeepsTheEntries) {
  clsdat.mode = kClsfListAtOnce;
  // The fraction of a line number is cut off, not rounded: 120.7 lists as 120.
  Record(14, 120.7);
  Record(3, 130);
  md1000(&clsdat.mode);
  EXPECT_TRUE(m_dialogs.shown().empty());
  const std::vector<std::string> listed = Listed();
  ASSERT_EQ(listed.size(), 7u);
  EXPECT_THAT(listed[0], testing::StartsWith("ERROR LIST  "));
  EXPECT_EQ(listed[0].size(), 22u);
  EXPECT_THAT(std::vector<std::string>(listed.begin() + 1, listed.end()),
              ElementsAre("", "CL SOURCE FILE", "    LINE   ERROR", "",
                          "120     14        INCORRECT NO OF FIELDS",
                          "130     3         INVALID PUNCTUATION"));
  EXPECT_EQ(edit.error_count, 2);
}

TEST_F(ErrorList, AsksFirstAndListsOnlyForTheListingAnswer) {
  clsdat.mode = kClsfGenerating;
  Record(5, 10);
  // Answer 0 declines the list and -2 asks for it. The entry survives the refusal, so the second
  // md1000 can still list it.
  m_dialogs.Answer({0});
  md1000(&clsdat.mode);
  ASSERT_EQ(m_dialogs.shown().size(), 1u);
  EXPECT_EQ(m_dialogs.shown()[0].title, "List Errors");
  EXPECT_THAT(m_dialogs.shown()[0].lines, ElementsAre("Do you want to list path errors?"));
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(edit.error_count, 1);

  ppcomc.cl_file.Assign("part.cls");
  m_dialogs.Answer({-2});
  md1000(&clsdat.mode);
  const std::vector<std::string> listed = Listed();
  ASSERT_GE(listed.size(), 3u);
  EXPECT_EQ(listed[0], "ERROR ENCOUNTERED WHILE GENERATING CL-FILE... part.cls");
  EXPECT_EQ(listed[1], "");
  EXPECT_THAT(listed[2], testing::StartsWith("+++ CL-FILE GENERATION ERROR LIST +++  DATE: "));
  EXPECT_EQ(listed.back(), "10      5         INVALID FIELD");
}

TEST_F(ErrorList, TheThirtiethEntryEndsTheListAndTheThirtyFirstStartsANewOne) {
  clsdat.mode = kClsfListAtOnce;
  // The codes run through 1 to 23: entry 1 gets 2 and entry 29 gets 7. Entry 30 would get 8 but
  // lists as 100, and the list comes out without a call of md1000.
  for (int i = 1; i <= 31; ++i) Record(i % 23 + 1, i);
  const std::vector<std::string> listed = Listed();
  // A heading and four more lines precede the entries, so entry n stands at index n + 4.
  ASSERT_EQ(listed.size(), 1u + 4 + 30);
  EXPECT_EQ(listed[5], "1       2         INVALID NUMBER");
  EXPECT_EQ(listed[33], "29      7         INVALID COPY");
  EXPECT_EQ(listed[34], "30      100       MAX NO OF ERRORS");
  ASSERT_EQ(m_dialogs.shown().size(), 1u);
  EXPECT_EQ(m_dialogs.shown()[0].title, "Fatal Error");
  EXPECT_THAT(m_dialogs.shown()[0].lines,
              ElementsAre("A fatal error occured during CL-Generation."));
  EXPECT_EQ(edit.error_count, 1);
  EXPECT_EQ(edit.errors[0].line, 31);
}

TEST_F(ErrorList, WithoutCollectingAFatalCodeAbandonsTheOperation) {
  clsdat.mode = kClsfNoErrors;
  // Code 3 is dropped without an entry, while 102 is fatal and raises even in this mode.
  Record(3, 1);
  EXPECT_EQ(edit.error_count, 0);
  EXPECT_EQ(test::RaisedCode([] { Record(102, 2); }), 895172);
}

TEST_F(ErrorList, ErrorsThatGoToTheRunningProgramRaiseItsCodes) {
  test::RecordingErrorSink sink;
  acom[Zanth::Acom::kErrorsToProgram] = 1;
  clsdat.mode = kClsfGenerating;
  Record(4, 7);
  md1000(&clsdat.mode);
  EXPECT_TRUE(m_dialogs.shown().empty());
  EXPECT_EQ(acom[Zanth::Acom::kErrorListingOpen], 1);
  // The device stays open for the program's further lists.
  EXPECT_TRUE(Listed().empty());
  // The text reaches the file when the device is closed, so the list can be read from here on.
  BASE_LISTWIN_close_device();
  ASSERT_FALSE(Listed().empty());
  EXPECT_EQ(Listed().back(), "7       4         INVALID MAJOR WORD");
  Record(104, 8);

  // A program that handles errors itself gets no list.
  Zanth::System::SetLegacyProgramRunning(true);
  iferr.handled_by_program = 1;
  Record(6, 9);
  md1000(&clsdat.mode);
  // The codes follow the order of the lists: 1545438 for the entry with code 4, 1545437 for the
  // fatal 104, which Record lists without md1000, and 1545438 marked "handled" for the program
  // that takes its errors itself.
  EXPECT_THAT(sink.calls, ElementsAre("raise 1545438", "raise 1545437", "raise 1545438 handled"));
  EXPECT_THAT(sink.blocks, Each(&iferr));
}

TEST_F(ErrorList, OnlyAFatalCodeThatWasListedCountsAsFatal) {
  // Declined: nothing was listed, so no fatal error is shown.
  clsdat.mode = kClsfGenerating;
  m_dialogs.Answer({0});
  // A fatal code brings up the question at once, without md1000.
  Record(104, 8);
  std::vector<std::string> titles;
  for (const auto& dialog : m_dialogs.shown()) titles.push_back(dialog.title);
  EXPECT_THAT(titles, ElementsAre("List Errors"));
  EXPECT_TRUE(Listed().empty());

  // A program that handles its errors gets no list, and so the code of a list without a fatal one.
  test::RecordingErrorSink sink;
  acom[Zanth::Acom::kErrorsToProgram] = 1;
  Zanth::System::SetLegacyProgramRunning(true);
  iferr.handled_by_program = 1;
  Record(104, 9);
  EXPECT_THAT(sink.calls, ElementsAre("raise 1545438 handled"));
}

}  // namespace
