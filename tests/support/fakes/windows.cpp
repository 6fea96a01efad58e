#include "support/fakes/windows.h"

#include <utility>

namespace test {

using namespace Zanth::Vaziver;

std::shared_ptr<FakeInfoDialog> FakeInfoDialog::Attach() {
  auto dialog = std::make_shared<FakeInfoDialog>();
  dialog->observer = InfoWindow::CreateInfoWindowEventObserver(dialog).lock();
  return dialog;
}

int FakeInfoDialog::Open() {
  calls += "Open ";
  return openAnswer;
}

void FakeInfoDialog::RequestDisplay(ContextPtr context, unsigned flags) {
  calls += Zanth::Format("Request(%u) ", flags);
  m_pending.emplace_back(std::move(context), flags);
  if (displaysAtOnce) DisplayPending();
}

void FakeInfoDialog::DisplayPending() {
  for (const auto& [context, flags] : std::exchange(m_pending, {})) {
    observer->DisplayContext(context, flags);
  }
}

void FakeInfoDialog::Show(ContextPtr context, unsigned flags) {
  calls += Zanth::Format("Show(%u) ", flags);
  shownText += context->ToString(kPlainText).str();
  lastPage = context->ToString(kFullPage).str();
}

bool FakeInfoDialog::AskFlushOptions(unsigned* flags) {
  *flags |= extraFlushFlags;
  return true;
}

std::shared_ptr<FakeConsoleWriter> FakeConsoleWriter::Attach() {
  auto writer = std::make_shared<FakeConsoleWriter>();
  writer->observer = CreateConsoleEventObserver(writer);
  return writer;
}

void FakeConsoleWriter::Notify() {
  ++notifications;
  if (onNotify) onNotify();
}

bool FakeConsoleWriter::TakeDocument(ContextPtr& context, bool newContext, int severity) {
  text = context ? context->ToString(kPlainText).str() : "";
  page = context ? context->ToString(kFullPage).str() : "";
  wasNewContext = newContext;
  lastSeverity = severity;
  if (onTake) onTake(context);
  return takes;
}

std::string FakeConsoleWriter::Refresh() {
  // No lock is held through the call, so that a test can end the console's life inside it.
  IConsoleEventObserver* console = observer.lock().get();
  console->HandleEvent(IConsoleEventObserver::kRefresh);
  return text;
}

}  // namespace test
