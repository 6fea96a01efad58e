// The information window and the console window that the application's UI would supply.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qelutils/vaziver/console.h"
#include "qelutils/vaziver/info_window.h"

namespace test {

using ContextPtr = std::shared_ptr<Zanth::Vaziver::IDocumentContext>;

/// Records what it is asked, and what it shows.
class FakeInfoDialog final : public Zanth::UITools::IInfoWindowDialog {
 public:
  /// A new dialog, which stays attached while the pointer is kept.
  static std::shared_ptr<FakeInfoDialog> Attach();

  int Open() override;
  void RequestDisplay(ContextPtr context, unsigned flags) override;
  void Show(ContextPtr context, unsigned flags) override;
  void Reserved() override { calls += "Reserved "; }
  void Close() override { calls += "Close "; }
  bool IsManaged() override { return managed; }
  void Manage(bool manage) override { managed = manage; }
  bool IsMinimized() override { return minimized; }
  void SetOnTop() override { calls += "SetOnTop "; }
  void ScrollToTop() override { calls += "ScrollToTop "; }
  void SetNormal() override { minimized = false; }
  bool AskFlushOptions(unsigned* flags) override;

  /// Answers the requests that have waited.
  void DisplayPending();

  std::shared_ptr<Zanth::Vaziver::IInfoWindowEventObserver> observer;
  bool displaysAtOnce = true;
  int openAnswer = 1;
  unsigned extraFlushFlags = 0;
  bool managed = false;
  bool minimized = false;
  std::string calls;      ///< As in "Open Request(1024) Show(1024) ".
  std::string shownText;  ///< All that was shown, as plain text.
  std::string lastPage;

 private:
  std::vector<std::pair<ContextPtr, unsigned>> m_pending;
};

/// Takes the console's document when Refresh is called.
class FakeConsoleWriter final : public Zanth::UITools::IConsoleWriter {
 public:
  /// Starts a new console, to which the writer stays attached while the pointer is kept.
  static std::shared_ptr<FakeConsoleWriter> Attach();

  void Notify() override;
  bool TakeDocument(ContextPtr& context, bool newContext, int severity) override;

  /// Answers the messages as plain text.
  std::string Refresh();

  std::weak_ptr<Zanth::Vaziver::IConsoleEventObserver> observer;
  bool takes = true;
  std::function<void()> onNotify;
  std::function<void(ContextPtr&)> onTake;
  int notifications = 0;
  // What the last refresh offered.
  std::string text;
  std::string page;
  bool wasNewContext = false;
  int lastSeverity = -1;
};

}  // namespace test
