// The information window: one document for the whole process, which the listing device and any
// other caller write into, shown by a dialog of the host.
//
//   namespace InfoWindow = Zanth::Vaziver::InfoWindow;
//   InfoWindow::Open(true, true);
//   InfoWindow::GetDocument()->AddString("tool", "Name", "D8");
//   InfoWindow::Close(false);  // hands the document to the dialog, or to the listing file
//
// The dialog is held weakly and may come and go. Without one, questions answer false and commands
// do nothing. Everything here belongs to the UI thread.
#pragma once

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/vaziver/document.h"

namespace Zanth::UITools {

/// What the host's dialog implements. Its operations may call back into the library.
class QELUTILS_API IInfoWindowDialog {
 public:
  /// Answers 1 when the window is open.
  virtual int Open() = 0;
  /// There is something to show. The dialog answers, at once or later, by calling its observer's
  /// DisplayContext with the same arguments.
  virtual void RequestDisplay(Memory::SharedPtr<Vaziver::IDocumentContext> context,
                              unsigned flags) = 0;
  /// Takes what it needs of `context` now: the document may be emptied as soon as this returns.
  virtual void Show(Memory::SharedPtr<Vaziver::IDocumentContext> context, unsigned flags) = 0;
  /// Holds its place among the dialog's operations, so that those after it keep their order; the
  /// library never calls it.
  virtual void Reserved() {}
  virtual void Close() = 0;
  virtual bool IsManaged() = 0;
  virtual void Manage(bool manage) = 0;
  virtual bool IsMinimized() = 0;
  virtual void SetOnTop() = 0;
  virtual void ScrollToTop() = 0;
  virtual void SetNormal() = 0;
  /// May change the flags with which a listing is shown when the device closes.
  virtual bool AskFlushOptions(unsigned* flags) = 0;
  virtual ~IInfoWindowDialog() = default;
};

}  // namespace Zanth::UITools

namespace Zanth::Vaziver {

/// What the dialog calls.
class QELUTILS_API IInfoWindowEventObserver {
 public:
  enum Event : int {
    kClearAndShow = 0,  ///< Empties the document, then shows it with InfoWindow::kCleared.
    kClear = 1,
  };

  /// `event` is an Event; any other number is ignored.
  virtual void HandleEvent(int event) = 0;
  /// Has the dialog show `context`. Then the window's own document goes to the listing device,
  /// unless `flags` hold InfoWindow::kSkipListingDevice. Last, the window's own context is emptied;
  /// any other is written to the QA log.
  virtual void DisplayContext(Memory::WeakPtr<IDocumentContext> context, unsigned flags) = 0;
  /// Replaces the window's main style sheet; an empty text restores the default.
  virtual void SetStyleSheet(const UString& css) = 0;
  virtual UString AskStyleSheet() = 0;
  virtual ~IInfoWindowEventObserver() = default;
};

namespace InfoWindow {

/// Bits of the display flags. The library acts on the first two only; the others say where a
/// request comes from, and mean what the host makes of them.
enum DisplayFlag : unsigned {
  kSkipListingDevice = 4,  ///< Neither the listing file nor the QA log is written.
  kMarkTopElement = 8192,  ///< The first element gets the class "top_element".
  kCleared = 512,
  kListing = 1024,
  kListingLines = 4096,
};

/// Opens the listing device, then writes its header and brings up the window as asked. Answers the
/// device's open status: 1 open, 2 failed.
QELUTILS_API int Open(bool openWindow, bool header);
/// Closes the listing device, and the window as asked.
QELUTILS_API void Close(bool closeWindow);

/// The dialog's answer; 2 without one.
QELUTILS_API int OpenInfoWindow();
/// Closes the listing device too.
QELUTILS_API void CloseInfoWindow();

/// With a dialog and a device code that shows the window, asks the dialog to display the document.
/// Otherwise writes it to the listing device, unless kSkipListingDevice is set, and empties it.
/// Does nothing while the document is empty.
QELUTILS_API void Flush(unsigned flags);
QELUTILS_API bool AskFlushOptions(unsigned* flags);
/// Asks the dialog to display `context`, unless that is null or empty.
QELUTILS_API void DisplayDocument(const Memory::SharedPtr<IDocumentContext>& context,
                                  unsigned flags);
QELUTILS_API void Clear();

/// The window's own document and context.
QELUTILS_API Memory::SharedPtr<IDocument> GetDocument();
QELUTILS_API Memory::SharedPtr<IDocumentContext> GetDocumentContext();
/// A new context with the window's default style sheets and an empty body, for DisplayDocument.
QELUTILS_API Memory::SharedPtr<IDocumentContext> CreateDocumentContext();
/// An element id such as "Row12".
QELUTILS_API UString CreateId(UString prefix, unsigned number);

/// For the host: attaches `dialog` in place of any earlier one. The observer lives for the run.
QELUTILS_API Memory::WeakPtr<IInfoWindowEventObserver> CreateInfoWindowEventObserver(
    Memory::WeakPtr<UITools::IInfoWindowDialog> dialog);

/// Adds the listing header: user, date, part and machine.
QELUTILS_API void InsertVyrnHeader();

QELUTILS_API bool IsManaged();
QELUTILS_API bool IsMinimized();
QELUTILS_API void Manage(bool manage);
/// These two open the window first, and go on only when that succeeds.
QELUTILS_API void ScrollToTop();
QELUTILS_API void SetInfoWindowOnTop();
QELUTILS_API void SetNormal();

}  // namespace InfoWindow
}  // namespace Zanth::Vaziver
