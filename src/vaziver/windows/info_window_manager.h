#pragma once

#include "qelutils/vaziver/info_window.h"

namespace Zanth::Vaziver {

/// The model behind the information window: its document, and the dialog that shows it.
class InfoWindowManager final : public IInfoWindowEventObserver {
 public:
  /// Made on first use; it lives for the run.
  static const Memory::SharedPtr<InfoWindowManager>& GetInstance();

  void HandleEvent(int event) override;
  void DisplayContext(Memory::WeakPtr<IDocumentContext> context, unsigned flags) override;
  void SetStyleSheet(const UString& css) override;
  UString AskStyleSheet() override;

  /// Never null.
  const Memory::SharedPtr<IDocumentContext>& GetContext() const { return m_context; }

  /// Null when there is none. The pointer keeps the dialog alive through a call into it.
  Memory::SharedPtr<UITools::IInfoWindowDialog> GetDialog() const { return m_dialog.lock(); }
  void SetDialog(Memory::WeakPtr<UITools::IInfoWindowDialog> dialog) {
    m_dialog = std::move(dialog);
  }

 private:
  const Memory::SharedPtr<IDocumentContext> m_context = InfoWindow::CreateDocumentContext();
  Memory::WeakPtr<UITools::IInfoWindowDialog> m_dialog;
};

}  // namespace Zanth::Vaziver
