#include <cstring>
#include <vector>

#include "documents/helpers.h"
#include "korv/run_mode.h"
#include "korv/ui_state.h"
#include "support/fakes/error_sink.h"
#include "support/fakes/windows.h"
#include "support/process.h"

namespace {

using namespace Zanth::Vaziver;
using test::ReadFile;
using test::Repeat;
using test::SelectDevice;
using test::TakeListed;
using test::TempPath;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::string Report(const char* message, CFI_error_e error) {
  return Zanth::Format("user %d %s", CFI_fold_code(error), message);
}

class ListingDevice : public testing::Test {
 protected:
  ListingDevice() { test::FreezeClock(); }

  static void List(const char* line) {
    BASE_LISTWIN_open_device_no_header();
    base_ListWin_AddLine(line);
    BASE_LISTWIN_close_device();
  }

  static int Check() {
    int status = 0;
    g513(&status);
    return status;
  }

  test::LogCapture log;
  test::RecordingErrorSink errors;
  const std::string path = TempPath("a.lis");
};

TEST_F(ListingDevice, TheFileHoldsEveryLineOnceWhateverTheDialogDoes) {
  enum class Dialog { None, AtOnce, AfterClose };
  const std::string listing =
      test::ListingHeader() + "a<b\n" + Repeat("é", 132) + "\n" + Repeat("é", 168) + "\nlast\n";
  for (int code : {1, 4, 5, 8}) {
    for (const Dialog kind : {Dialog::None, Dialog::AtOnce, Dialog::AfterClose}) {
      const std::string file = TempPath(Zanth::Format("listing %d %d", code, kind));
      SCOPED_TRACE(file);
      const auto dialog = kind != Dialog::None ? test::FakeInfoDialog::Attach() : nullptr;
      if (dialog) dialog->displaysAtOnce = kind == Dialog::AtOnce;
      ASSERT_EQ(SelectDevice(code, file), 0);

      for (const int round : {1, 2}) {
        EXPECT_EQ(BASE_LISTWIN_open_device(), LISTDEV_OPEN);
        EXPECT_EQ(BASE_LISTWIN_open_device(), LISTDEV_OPEN);
        base_ListWin_AddLine("a<b");
        base_ListWin_AddLine(Repeat("é", 300).c_str());
        InfoWindow::GetDocument()->AddParagraph("last");
        BASE_LISTWIN_close_device();
        if (dialog) dialog->DisplayPending();
        EXPECT_EQ(ReadFile(file), Repeat(listing, round));
      }
      if (dialog) {
        EXPECT_EQ(dialog->shownText, code == 5 || code == 8 ? listing + listing : "");
      }
    }
  }
  EXPECT_THAT(errors.calls, IsEmpty());
}

TEST_F(ListingDevice, ALongLineIsSplitOnceByCharacters) {
  const auto lines = [](std::vector<int> lengths) {
    std::string text;
    for (const int length : lengths) text += Repeat("€", length) + "\n";
    return text;
  };
  const struct {
    int length;
    std::vector<int> asText, asChars, asCounted;
  } cases[] = {
      {0, {0}, {0}, {0}},
      {132, {132}, {132}, {132}},
      {133, {133}, {132, 1}, {132, 1}},
      {134, {133, 1}, {132, 2}, {132, 2}},
      {1000, {133, 867}, {132, 666}, {132, 868}},
  };
  test::OpenCollectingDevice();
  for (const auto& c : cases) {
    const std::string line = Repeat("€", c.length);
    base_ListWin_AddLine(Zanth::UString(line));
    EXPECT_EQ(TakeListed(), lines(c.asText));
    base_ListWin_AddLine(line.c_str());
    EXPECT_EQ(TakeListed(), lines(c.asChars));
    const int bytes = line.size();
    int status = 9;
    g512(reinterpret_cast<const int*>(line.data()), &bytes, &status);
    EXPECT_EQ(TakeListed(), lines(c.asCounted));
    EXPECT_EQ(status, 0);
  }
}

TEST_F(ListingDevice, ACountedLineEndsAtItsLengthOrATerminator) {
  int chars[1];
  std::memcpy(chars, "abc", 4);
  int status = 0;
  test::OpenCollectingDevice();
  for (const int length : {2, -5, 1'000'000}) g512(chars, &length, &status);
  EXPECT_EQ(TakeListed(), "ab\n\nabc\n");

  const int length = 3;
  g511();
  g512(chars, &length, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(TakeListed(), "");
}

TEST_F(ListingDevice, UntilTheUiIsUpWindowLinesAlsoGoToTheStandardOutput) {
  const auto dialog = test::FakeInfoDialog::Attach();
  List("100%s early");
  UISTUBS_set_initialized(true);
  List("late");
  EXPECT_EQ(log.console(), "100%s early\n");
  EXPECT_EQ(dialog->shownText, "100%s early\nlate\n");
}

TEST_F(ListingDevice, CodesWithoutOutputDropLines) {
  for (int code : {2, 3, 6, 7, 9, 10}) {
    int status = 9;
    g520(&code, nullptr, nullptr, &status);
    InfoWindow::GetDocument()->AddParagraph("direct");
    BASE_LISTWIN_open_device_no_header();
    EXPECT_EQ(base_ListWin_AddFullLine("line"), 0);
    EXPECT_EQ(Check(), LISTDEV_OPEN);
    g511();
    EXPECT_EQ(TakeListed(), code == LISTDEV_NONE ? "" : "direct\n") << code;
  }
  EXPECT_EQ(log.console(), "");
  EXPECT_THAT(errors.calls, IsEmpty());
}

TEST_F(ListingDevice, TheBatchFileIsWrittenOnlyInBatchAndEndsWithAnySelection) {
  test::WriteTempFile("a.lis", "old\n");
  SelectDevice(LISTDEV_BATCH_FILE, path);
  EXPECT_EQ(BASE_LISTWIN_ask_filespec().length, static_cast<int>(path.size()) + 1);
  List("interactive");
  RTENV_set_batch(true);
  List("batch");
  EXPECT_EQ(ReadFile(path), "old\nbatch\n");
  EXPECT_LT(SelectDevice(LISTDEV_FILE, path, LISTDEV_KIND_NEW), 0);
  EXPECT_EQ(BASE_LISTWIN_ask_listdev(), LISTDEV_NONE);
}

TEST_F(ListingDevice, TheKindSaysWhatBecomesOfAnExistingFile) {
  const struct {
    int kind, status;
    const char* contents;
  } cases[] = {
      {LISTDEV_KIND_NEW, FM_EXISTS, "old\n"},
      {LISTDEV_KIND_REPLACE, 0, "new\n"},
      {LISTDEV_KIND_APPEND, 0, "old\nnew\n"},
      {LISTDEV_KIND_NEW_OR_APPEND, 0, "old\nnew\n"},
      {5, CFI_fold_code(CFI_ERROR_BAD_ACCESS), "old\n"},
  };
  for (const auto& c : cases) {
    SelectDevice(LISTDEV_NONE);
    test::WriteTempFile("a.lis", "old\n");
    EXPECT_EQ(SelectDevice(LISTDEV_FILE, path, c.kind), c.status);
    List("new");
    EXPECT_EQ(ReadFile(path), c.contents) << c.kind;
  }
}

TEST_F(ListingDevice, AFailedSelectionKeepsTheOldCodeAndFile) {
  SelectDevice(LISTDEV_FILE, path);
  BASE_LISTWIN_open_device_no_header();
  EXPECT_EQ(SelectDevice(LISTDEV_FILE_AND_WINDOW, TempPath("no/such.lis")),
            CFI_fold_code(CFI_ERROR_NO_DIRECTORY));
  EXPECT_TRUE(BASE_LISTWIN_is_listdev_closed());
  for (int code : {1, 8, 11}) {
    for (int length : {-1, 3470}) {
      int kind = LISTDEV_KIND_REPLACE;
      int status = 0;
      g520(&code, &length, &kind, &status);
      EXPECT_LT(status, 0);
    }
  }
  int code = 0;
  g521(&code);
  EXPECT_EQ(code, LISTDEV_FILE);
  EXPECT_EQ(BASE_LISTWIN_ask_filespec().View(), path);
  List("still here");
  EXPECT_EQ(ReadFile(path), "still here\n");
  EXPECT_THAT(errors.calls, IsEmpty());
}

TEST_F(ListingDevice, OpeningFailsUntilTheDirectoryExists) {
  EXPECT_EQ(SelectDevice(LISTDEV_APPENDED_FILE, TempPath("later/a.lis")), 0);
  int status = 0;
  g510(&status);
  EXPECT_EQ(status, LISTDEV_FAILED);
  EXPECT_THAT(errors.calls,
              ElementsAre(Report("Information window not opened", CFI_ERROR_NO_DIRECTORY)));
  EXPECT_FALSE(BASE_LISTWIN_is_listdev_closed());
  EXPECT_EQ(base_ListWin_AddFullLine("dropped"), 1);
  EXPECT_EQ(Check(), LISTDEV_FAILED);

  test::WriteTempFile("later/other", "");
  List("line");
  EXPECT_EQ(ReadFile(TempPath("later/a.lis")), test::ListingHeader() + "line\n");
}

TEST_F(ListingDevice, AFullDeviceIsReportedByTheCheckAndWhenTheFileCloses) {
  const test::FullDevice full;
  for (int code : {LISTDEV_APPENDED_FILE, LISTDEV_FILE}) {
    errors.calls.clear();
    EXPECT_EQ(SelectDevice(code, full.path().c_str(), LISTDEV_KIND_APPEND), 0);
    EXPECT_EQ(BASE_LISTWIN_open_device(), LISTDEV_OPEN);
    EXPECT_EQ(Check(), LISTDEV_OPEN);
    InfoWindow::Flush(0);
    EXPECT_EQ(Check(), LISTDEV_FAILED);
    EXPECT_EQ(base_ListWin_AddFullLine("dropped"), 1);
    SelectDevice(LISTDEV_NONE);
    EXPECT_THAT(errors.calls,
                ElementsAre(Report("Information window write error", CFI_ERROR_DEVICE_FULL),
                            Report("Information window close error", CFI_ERROR_DEVICE_FULL)));
  }
}

TEST_F(ListingDevice, TheHeaderShowsThePartThatTheHostNames) {
  BASE_LISTWIN__register_part_function([](Zanth::UString& name, Zanth::UString& value) {
    name += "Part";
    value += "bracket";
  });
  InfoWindow::InsertVyrnHeader();
  EXPECT_EQ(InfoWindow::GetDocument()->GetChild(false)->GetId(), "VyrnInfoHeader");
  EXPECT_EQ(TakeListed(), test::ListingHeader("Part bracket \n"));
  EXPECT_STREQ(Zanth::Memory::SMPtr<char>(BASE_LISTWIN_get_clock_time()).get(),
               "Saturday, 09 March 2024 14:05:09");
}

TEST_F(ListingDevice, PlainTextGoesToTheListUiAndToAFileOpenedWithTheCode) {
  static std::string ui;
  EXPECT_FALSE(BASE_LISTWIN_write_plain_text_header_to_device());
  UISTUBS_set_list_clear_fn([] { ui += "clear "; });
  BASE_LISTWIN_add_listui_functions([](int channel) { ui += channel == -1 ? "window " : "file "; },
                                    [](const char* text) { ui += text; });
  const struct {
    int code;
    bool taken;
    const char *ui, *file;
  } cases[] = {
      {0, true, "clear window text", ""},
      {1, false, "", ""},
      {4, true, "file ", "text\n"},
      {8, true, "clear window file text", "text\n"},
      {9, true, "", ""},
      {11, false, "", ""},
  };
  for (const auto& c : cases) {
    const std::string file = TempPath(std::to_string(c.code));
    SelectDevice(c.code, file);
    ui.clear();
    BASE_LISTWIN_open_device_no_header();
    EXPECT_EQ(BASE_LISTWIN_write_plain_text_header_to_device(), c.taken) << c.code;
    EXPECT_EQ(BASE_LISTWIN_write_plain_text_to_device("text"), c.taken) << c.code;
    EXPECT_EQ(ui, c.ui) << c.code;
    EXPECT_EQ(ReadFile(file), c.file) << c.code;
  }
}

TEST_F(ListingDevice, TheQaLogKeepsEveryFlushOrSaysOnceWhyNot) {
  const struct {
    const char *name, *complaint;
  } cases[] = {
      {"qa.txt", ""},
      {"qa.htm", ""},
      {"qa.", ""},
      {"qa.log",
       "QA_info_dialog_log_file: %s contains an invalid extension.  Please use (.txt, .html or "
       ".htm\n"},
      {"no/qa.txt", "QA_info_dialog_log_file: Cannot open filename %s\n"},
  };
  for (const auto& c : cases) {
    test::InNewProcess([&] {
      const std::string file = TempPath(c.name);
      test::SetVariable("QA_info_dialog_log_file", file.c_str());
      SelectDevice(LISTDEV_FILE, path);
      List("one");
      List("two");
      EXPECT_EQ(log.log(),
                "QA_info_dialog_log_file: " + file + "\n" + Zanth::Format(c.complaint, file));
    });
  }
  EXPECT_EQ(ReadFile(TempPath("qa.txt")), "one\ntwo\n");
  const std::string pages = ReadFile(TempPath("qa.htm"));
  EXPECT_THAT(pages, HasSubstr("one&#10;</pre><div></div></body></html><!DOCTYPE html>"));
  EXPECT_THAT(pages, HasSubstr("two&#10;"));
  EXPECT_EQ(ReadFile(TempPath("qa.")) + ReadFile(TempPath("qa.log")), "");
}

}  // namespace
