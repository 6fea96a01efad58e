/*
 * Builds the information window's document and answers the events of its dialog. DisplayContext
 * carries a document onward: to the dialog, then to the listing device, and last it clears the
 * manager's own.
 */
#include "windows/info_window_manager.h"

#include "qelutils/vaziver/listing_device.h"
#include "windows/style_sheets.h"

namespace Zanth::Vaziver {
namespace {

constexpr const char* kMainSheetId = "VyrnStyle";

void SetStyleSheets(IDocumentHeader& header, const UString& mainSheet) {
  header.AddStyleSheet(kMainSheetId, mainSheet);
  header.AddStyleSheet("VyrnStylePreNoWrap", PreNoWrapStyleSheet());
}

}  // namespace

Memory::SharedPtr<IDocumentContext> InfoWindow::CreateDocumentContext() {
  // The qualifier is needed: unqualified, the name would find this very function, which takes no
  // argument.
  auto context = Vaziver::CreateDocumentContext("InfoWindow");
  const auto header = context->CreateHeader();
  SetStyleSheets(*header, InfoWindowStyleSheet());
  header->CreateDocument();
  context->CreateDocument();
  return context;
}

const Memory::SharedPtr<InfoWindowManager>& InfoWindowManager::GetInstance() {
  // The pointer is never deleted, so code that runs while statics are destroyed at exit can still
  // use the manager.
  static const auto& manager = *new auto(std::make_shared<InfoWindowManager>());
  return manager;
}

void InfoWindowManager::HandleEvent(int event) {
  if (event != kClearAndShow && event != kClear) return;
  m_context->ClearDocument();
  const auto dialog = GetDialog();
  // The document is already empty here, so the dialog is given the cleared page; kClear leaves the
  // dialog alone.
  if (dialog && event == kClearAndShow) dialog->Show(m_context, InfoWindow::kCleared);
}

void InfoWindowManager::DisplayContext(Memory::WeakPtr<IDocumentContext> context, unsigned flags) {
  const auto shown = context.lock();
  if (!shown) return;

  if (const auto dialog = GetDialog(); dialog && !shown->IsDocumentEmpty()) {
    if (flags & InfoWindow::kMarkTopElement) {
      shown->GetDocument()->GetChild(false)->AddClass("top_element");
    }
    dialog->Show(shown, flags);
  }
  // Reads the manager's own document, so it must come before the clearing below. It also runs when
  // there was no dialog to show anything.
  if (!(flags & InfoWindow::kSkipListingDevice)) BASE_LISTWIN_flush_to_device();

  if (shown == m_context) {
    m_context->ClearDocument();
  } else if (!shown->IsDocumentEmpty()) {
    // A context from elsewhere is logged and keeps its content, as it is not the manager's to
    // clear.
    BASE_LISTWIN_qa_log(shown);
  }
}

void InfoWindowManager::SetStyleSheet(const UString& css) {
  SetStyleSheets(*m_context->GetHeader(), css.empty() ? InfoWindowStyleSheet() : css);
}

UString InfoWindowManager::AskStyleSheet() {
  return m_context->GetHeader()->GetStyleSheet(kMainSheetId);
}

}  // namespace Zanth::Vaziver
