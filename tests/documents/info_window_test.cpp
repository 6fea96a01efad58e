#include <cstdint>
#include <cstring>

#include "documents/helpers.h"
#include "support/fakes/windows.h"
#include "support/process.h"

namespace {

using namespace Zanth::Vaziver;
using test::FakeInfoDialog;
using testing::HasSubstr;

bool WindowIsEmpty() { return InfoWindow::GetDocumentContext()->IsDocumentEmpty(); }

// The place of a virtual operation in its class's table, from 0. Both systems' compilers hold a
// pointer to a virtual member as one plus the operation's byte offset in the table, and an
// adjustment.
template <class Member>
std::uintptr_t SlotOf(Member member) {
  struct {
    std::uintptr_t offsetPlusOne;
    std::ptrdiff_t adjustment;
  } held;
  static_assert(sizeof(Member) == sizeof(held));
  std::memcpy(&held, &member, sizeof(held));
  return (held.offsetPlusOne - 1) / sizeof(void*);
}

TEST(InfoWindow, TheDialogAndItsObserverHaveTheirOperationsInTheSlotsThatHostsBuildThemIn) {
  // A host builds its dialog with the operations in this order, the fourth never called, so that
  // each operation that the library calls must sit in the same slot here.
  using Dialog = Zanth::UITools::IInfoWindowDialog;
  const std::uintptr_t slots[] = {
      SlotOf(&Dialog::Open),      SlotOf(&Dialog::RequestDisplay),
      SlotOf(&Dialog::Show),      SlotOf(&Dialog::Reserved),
      SlotOf(&Dialog::Close),     SlotOf(&Dialog::IsManaged),
      SlotOf(&Dialog::Manage),    SlotOf(&Dialog::IsMinimized),
      SlotOf(&Dialog::SetOnTop),  SlotOf(&Dialog::ScrollToTop),
      SlotOf(&Dialog::SetNormal), SlotOf(&Dialog::AskFlushOptions),
  };
  for (std::uintptr_t i = 0; i < std::size(slots); ++i)
    EXPECT_EQ(slots[i], i) << "operation " << i + 1;

  // And the dialog calls its observer in this order.
  using Observer = IInfoWindowEventObserver;
  EXPECT_EQ(SlotOf(&Observer::HandleEvent), 0u);
  EXPECT_EQ(SlotOf(&Observer::DisplayContext), 1u);
  EXPECT_EQ(SlotOf(&Observer::SetStyleSheet), 2u);
  EXPECT_EQ(SlotOf(&Observer::AskStyleSheet), 3u);
}

TEST(InfoWindow, ForwardsToTheDialogOnlyWhileItLives) {
  auto dialog = FakeInfoDialog::Attach();
  dialog->minimized = true;
  EXPECT_EQ(InfoWindow::Open(true, false), LISTDEV_OPEN);
  EXPECT_TRUE(InfoWindow::IsManaged());
  EXPECT_TRUE(InfoWindow::IsMinimized());
  InfoWindow::SetNormal();
  EXPECT_FALSE(InfoWindow::IsMinimized());
  InfoWindow::ScrollToTop();
  InfoWindow::SetInfoWindowOnTop();
  dialog->openAnswer = 3;
  InfoWindow::ScrollToTop();
  InfoWindow::SetInfoWindowOnTop();
  InfoWindow::Flush(1024);
  InfoWindow::Close(true);
  EXPECT_EQ(dialog->calls, "Open Open ScrollToTop Open SetOnTop Open Open Close ");
  EXPECT_TRUE(BASE_LISTWIN_is_listdev_closed());

  dialog.reset();
  unsigned flags = 7;
  EXPECT_EQ(InfoWindow::OpenInfoWindow(), 2);
  EXPECT_FALSE(InfoWindow::IsManaged() || InfoWindow::AskFlushOptions(&flags));
  EXPECT_EQ(flags, 7u);
  InfoWindow::ScrollToTop();
  InfoWindow::CloseInfoWindow();
}

TEST(InfoWindow, AListingReachesTheDialogWithItsFlags) {
  test::LogCapture log;
  const auto dialog = FakeInfoDialog::Attach();
  dialog->extraFlushFlags = InfoWindow::kMarkTopElement;
  BASE_LISTWIN_open_device();
  base_ListWin_AddLine("line");
  InfoWindow::GetDocument()->AddHeading("last", 1);
  BASE_LISTWIN_close_device();
  EXPECT_EQ(dialog->calls,
            "Request(1024) Show(1024) Request(5124) Show(5124) Request(13316) Show(13316) ");
  EXPECT_TRUE(dialog->managed);
  EXPECT_THAT(dialog->lastPage, HasSubstr(R"(<h1 class="top_element" >last)"));
  EXPECT_TRUE(WindowIsEmpty());
}

TEST(InfoWindow, FlushWritesTheFileUnlessToldNotTo) {
  const auto dialog = FakeInfoDialog::Attach();
  const std::string path = test::TempPath("a.lis");
  test::SelectDevice(LISTDEV_FILE, path);
  InfoWindow::Open(false, false);
  base_ListWin_AddLine("dropped");
  InfoWindow::Flush(5124);
  InfoWindow::GetDocument()->AddParagraph("a<b\nc");
  InfoWindow::Flush(1024);
  EXPECT_EQ(test::ReadFile(path), "a<b\nc\n");
  EXPECT_TRUE(WindowIsEmpty());
  EXPECT_EQ(dialog->calls, "");
}

TEST(InfoWindow, AnotherContextIsShownAndLoggedAndStaysAsItIs) {
  const std::string qaLog = test::TempPath("qa.txt");
  test::SetVariable("QA_info_dialog_log_file", qaLog.c_str());
  const auto dialog = FakeInfoDialog::Attach();
  InfoWindow::GetDocument()->AddParagraph("own");
  const auto other = InfoWindow::CreateDocumentContext();
  InfoWindow::DisplayDocument(other, 4);
  InfoWindow::DisplayDocument(nullptr, 4);
  dialog->observer->DisplayContext({}, 0);
  EXPECT_EQ(dialog->calls, "");

  other->GetDocument()->AddParagraph("other");
  InfoWindow::DisplayDocument(other, 4);
  EXPECT_EQ(dialog->shownText, "other\n");
  EXPECT_EQ(test::ReadFile(qaLog), "other\n");
  EXPECT_FALSE(other->IsDocumentEmpty() || WindowIsEmpty());
}

TEST(InfoWindow, EventsEmptyTheDocument) {
  const auto dialog = FakeInfoDialog::Attach();
  for (const int event : {2, 1, 0}) {
    InfoWindow::GetDocument()->AddBreak();
    dialog->observer->HandleEvent(event);
    EXPECT_EQ(WindowIsEmpty(), event != 2);
    EXPECT_EQ(dialog->calls, event == 0 ? "Show(512) " : "");
  }
}

TEST(InfoWindow, AnEmptyStyleSheetRestoresTheDefault) {
  test::LogCapture log;
  const auto observer = FakeInfoDialog::Attach()->observer;
  const Zanth::UString standard = observer->AskStyleSheet();
  EXPECT_TRUE(standard.starts_with("body {"));
  observer->SetStyleSheet("p{}");
  EXPECT_THAT(InfoWindow::GetDocumentContext()->ToString(kPageShell).str(),
              HasSubstr(R"(>p{}</style><style id="VyrnStylePreNoWrap")"));
  observer->SetStyleSheet("");
  EXPECT_EQ(observer->AskStyleSheet(), standard);
  EXPECT_EQ(log.assertions(), "");
  EXPECT_EQ(InfoWindow::CreateId("Row", 12), "Row12");
}

}  // namespace
