/*
 * Free functions through which the program drives the information window. They hold no state: the
 * document and the dialog belong to InfoWindowManager, and the file output to the listing device.
 * Without a dialog, window requests do nothing and queries answer false, while the document can
 * still be filled and flushed to the device.
 */
#include "qelutils/vaziver/info_window.h"

#include "korv/error.h"
#include "windows/device_codes.h"
#include "windows/info_window_manager.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Vaziver_InfoWindow";

namespace Zanth::Vaziver::InfoWindow {
namespace {

using DialogPtr = Memory::SharedPtr<UITools::IInfoWindowDialog>;

constexpr int kWindowOpen = 1;
constexpr int kNoWindow = 2;

DialogPtr Dialog() { return InfoWindowManager::GetInstance()->GetDialog(); }

/// The dialog, if there is one and its window opens.
DialogPtr OpenedDialog() {
  DialogPtr dialog = Dialog();
  return dialog && dialog->Open() == kWindowOpen ? dialog : nullptr;
}

}  // namespace

int Open(bool openWindow, bool header) {
  // The variant without header is used because the header is optional here. The status is that of
  // the device; a window that fails to open does not change it.
  const int status = BASE_LISTWIN_open_device_no_header();
  if (header) InsertVyrnHeader();
  if (openWindow) {
    OpenInfoWindow();
    Manage(true);
  }
  return status;
}

void Close(bool closeWindow) {
  BASE_LISTWIN_close_device();
  if (closeWindow) CloseInfoWindow();
}

int OpenInfoWindow() {
  const DialogPtr dialog = Dialog();
  return dialog ? dialog->Open() : kNoWindow;
}

void CloseInfoWindow() {
  // Closing the device delivers the lines still in the document, so it has to come before the
  // dialog closes.
  BASE_LISTWIN_close_device();
  if (const DialogPtr dialog = Dialog()) dialog->Close();
}

void Flush(unsigned flags) {
  const auto context = GetDocumentContext();
  if (context->IsDocumentEmpty()) return;
  const DialogPtr dialog = Dialog();
  // The document is neither written to the file nor cleared on this path;
  // InfoWindowManager::DisplayContext does that when it is called with this context.
  if (dialog && Listing::ShowsWindow(BASE_LISTWIN_ask_listdev())) {
    dialog->RequestDisplay(context, flags);
    return;
  }
  if (!(flags & kSkipListingDevice)) BASE_LISTWIN_flush_to_device();
  context->ClearDocument();
}

// With no dialog the flags keep the values that the caller gave them, so set defaults first.
bool AskFlushOptions(unsigned* flags) {
  const DialogPtr dialog = Dialog();
  return dialog && dialog->AskFlushOptions(flags);
}

void DisplayDocument(const Memory::SharedPtr<IDocumentContext>& context, unsigned flags) {
  const DialogPtr dialog = Dialog();
  if (dialog && context && !context->IsDocumentEmpty()) dialog->RequestDisplay(context, flags);
}

void Clear() { GetDocumentContext()->ClearDocument(); }

Memory::SharedPtr<IDocument> GetDocument() {
  auto body = GetDocumentContext()->GetDocument();
  // The body is made together with the context, so a missing one is reported here and not
  // replaced.
  Error::Always(body != nullptr, "body", kSourceName, __LINE__);
  return body;
}

Memory::SharedPtr<IDocumentContext> GetDocumentContext() {
  return InfoWindowManager::GetInstance()->GetContext();
}

// Prefix "row" and number 7 give "row7". A prefix that ends in a digit can collide: "a1" with 2
// and "a" with 12 both give "a12".
UString CreateId(UString prefix, unsigned number) { return Format("%s%u", prefix, number); }

Memory::WeakPtr<IInfoWindowEventObserver> CreateInfoWindowEventObserver(
    Memory::WeakPtr<UITools::IInfoWindowDialog> dialog) {
  const auto& manager = InfoWindowManager::GetInstance();
  manager->SetDialog(std::move(dialog));
  return manager;
}

void InsertVyrnHeader() { BASE_LISTWIN_write_header(); }

bool IsManaged() {
  const DialogPtr dialog = Dialog();
  return dialog && dialog->IsManaged();
}

bool IsMinimized() {
  const DialogPtr dialog = Dialog();
  return dialog && dialog->IsMinimized();
}

void Manage(bool manage) {
  if (const DialogPtr dialog = Dialog()) dialog->Manage(manage);
}

void ScrollToTop() {
  if (const DialogPtr dialog = OpenedDialog()) dialog->ScrollToTop();
}

void SetInfoWindowOnTop() {
  if (const DialogPtr dialog = OpenedDialog()) dialog->SetOnTop();
}

void SetNormal() {
  if (const DialogPtr dialog = Dialog()) dialog->SetNormal();
}

}  // namespace Zanth::Vaziver::InfoWindow
