#include "qelutils/vaziver/console.h"

#include "documents/timestamp.h"
#include "korv/environment.h"
#include "korv/log.h"
#include "windows/console_manager.h"

namespace Zanth::Vaziver {
namespace {

using Priority = Console::Priority;

/// Null until the host attaches a writer. Users take a copy, since the writer may replace it.
Memory::SharedPtr<ConsoleManager>& CurrentManager() {
  static auto& manager = *new Memory::SharedPtr<ConsoleManager>;
  return manager;
}

bool PassesFilter(Priority priority) {
  return Console::IsDisplayConsoleEnabled() || priority == Priority::Information;
}

/// Stamps a message with the time, and writes it to the log.
ConsoleMessage Log(Priority priority, const UString& text, const UString& detail,
                   const UString& debugToken) {
  const Timestamp now;
  const UString dateTime = now.Text(CLOCK_STYLE_NONE, CLOCK_TIME_SHORT) + " " +
                           now.Text(CLOCK_DATE_SHORT, CLOCK_STYLE_NONE);
  ERROR_lprintf("%s%s %s\n    %s\n", PriorityStyle::Of(priority).logPrefix, dateTime, text, detail);
  return {priority, text, detail, debugToken, dateTime};
}

/// With a writer attached, has `add` put something into the console, and tells the writer.
template <class Add>
void Post(Add add) {
  const auto manager = CurrentManager();
  const auto writer = manager ? manager->GetWriter() : nullptr;
  if (!writer) return;
  add(*manager);
  writer->Notify();
}

}  // namespace

void Console::Write(Priority priority, const UString& text, const UString& detail,
                    const UString& debugToken) {
  if (PassesFilter(priority)) WriteLine(priority, text, detail, debugToken);
}

void Console::Write(Priority priority, const UString& text, const UString& detail) {
  Write(priority, text, detail, {});
}

void Console::WriteLine(Priority priority, const UString& text, const UString& detail,
                        const UString& debugToken) {
  const ConsoleMessage message = Log(priority, text, detail, debugToken);
  Post([&](ConsoleManager& manager) { manager.WriteToConsole(message); });
}

Memory::SharedPtr<ITable> Console::CreateTable(const UString& tableId) {
  const auto manager = CurrentManager();
  return manager ? manager->CreateTable(tableId) : nullptr;
}

void Console::WriteTable(Priority priority, const UString& text, const UString& detail,
                         const UString& tableId, const UString& debugToken) {
  // Unlike Write, this makes the page again when the writer took it, and notifies the writer,
  // even for a message that is filtered out.
  if (const auto manager = CurrentManager()) manager->Document();
  if (!PassesFilter(priority)) return Post([](ConsoleManager&) {});
  const ConsoleMessage message = Log(priority, text, detail, debugToken);
  Post([&](ConsoleManager& manager) { manager.WriteTableToConsole(message, tableId); });
}

void Console::WriteTable(Priority priority, const UString& text, const UString& detail,
                         const UString& tableId) {
  WriteTable(priority, text, detail, tableId, {});
}

UString Console::GetClassNameOfPriority(Priority priority) {
  return PriorityStyle::Of(priority).tableClass;
}

bool Console::IsDisplayConsoleEnabled() {
  static const auto& variable = *new System::EnvironmentVariable("DISPLAY_CONSOLE");
  return variable.IsEnabled();
}

bool Console::IsDisplayConsoleOnlyEnabled() {
  static const auto& variable = *new System::EnvironmentVariable("DISPLAY_ONLY_IN_CONSOLE");
  return variable.IsEnabled();
}

Memory::WeakPtr<IConsoleEventObserver> CreateConsoleEventObserver(
    Memory::WeakPtr<UITools::IConsoleWriter> writer) {
  return CurrentManager() = std::make_shared<ConsoleManager>(std::move(writer));
}

}  // namespace Zanth::Vaziver
