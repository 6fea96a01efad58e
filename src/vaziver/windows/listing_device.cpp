// Selecting, opening and closing the listing device.
#include "qelutils/vaziver/listing_device.h"

#include <utility>

#include "korv/ui_state.h"
#include "qelutils/core/qelerr.h"
#include "qelutils/vaziver/info_window.h"
#include "windows/counted_text.h"
#include "windows/device_state.h"
#include "windows/info_window_manager.h"

using namespace Zanth::Vaziver;
using namespace Zanth::Vaziver::Listing;

namespace {

constexpr Zanth::CountedString kNotOpened("Information window not opened");
constexpr Zanth::CountedString kCloseError("Information window close error");
constexpr Zanth::CountedString kWriteError("Information window write error");

// Initialized at compile time, so it is ready even for code that runs during the start-up of other
// statics.
constinit DeviceState g_device;

void ClearListUi() {
  if (ShowsWindow(g_device.code)) listUIclear();
}

/// Closes the listing file, if one is open, and answers the status.
int CloseFile() {
  if (!g_device.HasOpenFile()) return 0;
  // The channel is forgotten before the close is tried, so a failed close is not repeated on the
  // same channel.
  const int channel = std::exchange(g_device.channel, kNoChannel);
  int status = 0;
  fm1400(&channel, CFI_CLOSE_KEEP, &status);
  return status;
}

void ReportCloseStatus(int status) { qelerr(&kCloseError, &status); }

int OpenFileOfDevice() {
  int answer = 0;
  fm1010(&g_device.file, CFI_ACCESS_EXTEND, CFI_TYPE_UNKNOWN, &answer);
  // The answer is either a channel or a negative code. On failure the channel stays at kNoChannel
  // and the state is no longer open, so the next opening tries the file again.
  if (answer < 0) {
    g_device.state = LISTDEV_FAILED;
    qelerr(&kNotOpened, &answer);
    return LISTDEV_FAILED;
  }
  g_device.channel = answer;
  int status = 0;
  fm1420(&g_device.channel, &status);
  return LISTDEV_OPEN;
}

void HandDocumentToWindow() {
  // These defaults stand when there is no dialog to ask.
  unsigned flags = InfoWindow::kListing | InfoWindow::kListingLines;
  InfoWindow::AskFlushOptions(&flags);
  // With no dialog to empty it, the document would reach the file again after the next opening.
  if (HasFile(g_device.code) && !InfoWindowManager::GetInstance()->GetDialog()) InfoWindow::Clear();
  // DeliverDocument has already written the text to the file; without the skip flag, showing it
  // could write it a second time.
  InfoWindow::DisplayDocument(InfoWindow::GetDocumentContext(),
                              flags | InfoWindow::kSkipListingDevice);
}

void DeliverDocument() {
  if (InfoWindow::GetDocumentContext()->IsDocumentEmpty()) return;
  const int code = g_device.code;
  // Writing comes first, because both branches below may empty the document. With LISTDEV_NONE the
  // lines are dropped unwritten.
  if (KeepsLines(code)) BASE_LISTWIN_flush_to_device();
  if (ShowsWindow(code)) {
    HandDocumentToWindow();
  } else if (HasFile(code) || code == LISTDEV_NONE) {
    InfoWindow::Clear();
  }
}

/// Answers the channel, or a negative code.
int OpenListingFile(const FSPEC& file, int access) {
  int channel = 0;
  const int error = CFI_open_file(file.text, access, CFI_TYPE_LISTING, CFI_FORMAT_TEXT,
                                  CFI_ENCODING_UTF8, &channel);
  if (error == 0) return channel;
  // A code from outside the file layer does not fold, and must not pass for a channel.
  return CFI_fold_code(error) < 0 ? CFI_fold_code(error) : CFI_fold_code(CFI_ERROR_BAD_NAME);
}

int OpenListingFileByKind(const FSPEC& file, int kind) {
  switch (kind) {
    case LISTDEV_KIND_NEW:
      return OpenListingFile(file, CFI_ACCESS_CREATE);
    case LISTDEV_KIND_REPLACE:
      return OpenListingFile(file, CFI_ACCESS_REPLACE);
    case LISTDEV_KIND_APPEND:
      return OpenListingFile(file, CFI_ACCESS_APPEND);
    case LISTDEV_KIND_NEW_OR_APPEND: {
      const int answer = OpenListingFile(file, CFI_ACCESS_CREATE);
      // Appends just when the file exists already; any other failure to create it is answered as
      // it is.
      return answer == FM_EXISTS ? OpenListingFile(file, CFI_ACCESS_APPEND) : answer;
    }
    default:
      return CFI_fold_code(CFI_ERROR_BAD_ACCESS);
  }
}

/// Gives `next` the file that its code asks for. Answers the status; when that is negative,
/// nothing is left open.
int PrepareFile(DeviceState& next, const int* name, const int* kind) {
  // Codes without a file return before name and kind are read.
  if (!HasFile(next.code)) return 0;
  if (*name < 0) return CFI_fold_code(CFI_ERROR_BAD_NAME);
  // The name is a counted string: its first int is the length in bytes, and the characters follow.
  if (*name > CFI_MAX_PATH_BYTES) return CFI_fold_code(CFI_ERROR_NAME_TOO_LONG);
  next.file.Assign({CountedChars(name), static_cast<std::size_t>(*name)});
  // For a file that opens with the device, the name is merely stored;
  // BASE_LISTWIN_open_device_no_header opens it later.
  if (!OpensFileWithCode(next.code)) return 0;

  const bool batch = next.code == LISTDEV_BATCH_FILE;
  if (batch) ++next.file.length;
  next.channel = OpenListingFileByKind(next.file, batch ? LISTDEV_KIND_APPEND : *kind);
  if (next.channel < 0) return next.channel;
  int status = 0;
  fm1420(&next.channel, &status);
  // The caller discards `next` on a negative status, so the channel has to be closed here or it
  // would stay open with no owner.
  if (status < 0) CFI_close_file(&next.channel, CFI_CLOSE_KEEP);
  return status;
}

}  // namespace

const DeviceState& Listing::Device() { return g_device; }

int BASE_LISTWIN_open_device_no_header() {
  if (g_device.state == LISTDEV_OPEN) return LISTDEV_OPEN;
  // Set before the file is opened, because OpenFileOfDevice overwrites it with LISTDEV_FAILED when
  // that goes wrong.
  g_device.state = LISTDEV_OPEN;
  const bool needsFile = OpensFileWithDevice(g_device.code) && !g_device.HasOpenFile();
  const int status = needsFile ? OpenFileOfDevice() : LISTDEV_OPEN;
  ClearListUi();
  return status;
}

int BASE_LISTWIN_open_device() {
  // The call below answers LISTDEV_OPEN for a device that was open before as well as for one just
  // opened, so this test is what keeps a second header out.
  if (g_device.state == LISTDEV_OPEN) return LISTDEV_OPEN;
  const int status = BASE_LISTWIN_open_device_no_header();
  BASE_LISTWIN_write_header();
  if (ShowsWindow(g_device.code)) {
    InfoWindow::Manage(true);
    InfoWindow::Flush(InfoWindow::kListing);
  }
  return status;
}

void BASE_LISTWIN_close_device() {
  // Has to run while the state is still open, since CanWriteFile refuses a closed device.
  DeliverDocument();
  g_device.state = LISTDEV_CLOSED;
  // A file that was opened by setting the code stays open, so the next opening of the device goes
  // on in the same file.
  if (OpensFileWithDevice(g_device.code)) ReportCloseStatus(CloseFile());
  ClearListUi();
}

// Leaves the document filled; a caller that does not clear it afterwards will have the same text
// written again by the next flush.
void BASE_LISTWIN_flush_to_device() {
  const auto context = InfoWindow::GetDocumentContext();
  if (context->IsDocumentEmpty()) return;
  BASE_LISTWIN_qa_log(context);
  // A failure sticks to the channel; g513 and the closing of the file report it.
  if (g_device.CanWriteFile())
    CFI_write_line(g_device.channel, context->ToString(kPlainText), false);
}

bool BASE_LISTWIN_is_listdev_closed() { return g_device.state == LISTDEV_CLOSED; }

int BASE_LISTWIN_ask_listdev() { return g_device.code; }

FSPEC BASE_LISTWIN_ask_filespec() { return g_device.file; }

void g510(int* status) { *status = BASE_LISTWIN_open_device(); }

void g511() { BASE_LISTWIN_close_device(); }

// Once a write error is found, the state becomes LISTDEV_FAILED, and later calls answer that at
// once, without another report, until the device is opened again.
void g513(int* status) {
  *status = g_device.state == LISTDEV_OPEN ? LISTDEV_OPEN : LISTDEV_FAILED;
  const int code = g_device.code;
  if (*status == LISTDEV_FAILED || code == LISTDEV_NONE) return;
  if (code != LISTDEV_APPENDED_FILE && code != LISTDEV_FILE) listUIclear();

  int answer = 0;
  fm1211(&g_device.channel, &answer);
  if (answer >= 0) return;
  *status = g_device.state = LISTDEV_FAILED;
  qelerr(&kWriteError, &answer);
}

void g520(int* code, int* name, int* kind, int* status) {
  // Runs under the old code, so that pending lines still go to the old device.
  BASE_LISTWIN_close_device();
  // A batch file is closed before the next file is prepared. If that preparation fails, the device
  // is left at LISTDEV_NONE; with other codes the old code and file remain in place.
  if (g_device.code == LISTDEV_BATCH_FILE) {
    g_device.code = LISTDEV_NONE;
    ReportCloseStatus(CloseFile());
  }

  DeviceState next = {.code = *code};
  *status = PrepareFile(next, name, kind);
  if (*status < 0) return;
  // Must come before the assignment, which would overwrite the old channel and leave its file
  // open.
  const int closeStatus = CloseFile();
  g_device = next;
  ReportCloseStatus(closeStatus);
}

void g521(int* code) { *code = g_device.code; }
