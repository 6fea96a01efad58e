// The console: time-stamped messages by priority, written to the log and to a window of the host.
//
//   using Zanth::Vaziver::Console;
//   Console::Write(Console::Priority::Warning, "Tool is worn", "D8, 412 minutes in use");
//
//   if (auto table = Console::CreateTable("wear")) table->AddRow()->AddTextCell("D8");
//   Console::WriteTable(Console::Priority::Information, "Wear report", "", "wear");
//
// Unless the environment variable DISPLAY_CONSOLE is enabled only information passes: anything
// else, even an error, is neither shown nor logged. Everything here belongs to the UI thread.
#pragma once

#include <unordered_map>
#include <utility>

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/vaziver/document.h"

namespace Zanth::UITools {

/// What the host's console window implements. Its operations may call back into the library.
class QELUTILS_API IConsoleWriter {
 public:
  /// The gravest kind of message since the document was last taken.
  enum Severity : int { kError = 0, kInformation = 1, kWarning = 2, kNothing = 3 };

  /// There may be new messages. The writer fetches them, at once or later, by sending its observer
  /// the event kRefresh.
  virtual void Notify() = 0;
  /// `newContext` says that the page, and not only its body, is new to the writer. `severity` is a
  /// Severity; developer messages count as errors. Answering true empties the document.
  virtual bool TakeDocument(Memory::SharedPtr<Vaziver::IDocumentContext>& context, bool newContext,
                            int severity) = 0;
  virtual ~IConsoleWriter() = default;
};

}  // namespace Zanth::UITools

namespace Zanth::Vaziver {

/// What the host's console window calls.
class QELUTILS_API IConsoleEventObserver {
 public:
  enum Event : int {
    kRefresh = 0,  ///< Offers the document to the writer.
    kClear = 1,    ///< Drops the messages and the debug tokens, and starts numbering afresh.
  };
  using DebugTokenFlags = std::unordered_map<UString, bool>;

  /// `event` is an Event; any other number is ignored.
  virtual void HandleEvent(int event) = 0;
  /// An empty text restores the default.
  virtual void SetStyleSheet(const UString& css) = 0;
  virtual UString AskStyleSheet() = 0;
  /// In a checking run, each debug token is entered as true when it first appears. What the flags
  /// mean is up to the host.
  virtual void SetDebugTokenFlag(const std::pair<UString, bool>& tokenAndFlag) = 0;
  virtual DebugTokenFlags& GetDebugTokenFlags() = 0;
  virtual ~IConsoleEventObserver() = default;
};

class QELUTILS_API Console {
 public:
  enum class Priority : int {
    Error = 0,
    Information = 1,
    Warning = 2,
    Developer = 3,           ///< Write shows it only in a checking run.
    DeveloperWithStack = 4,  ///< Likewise, with the call stack.
  };

  /// Logs the message and, when a writer is attached, adds it to the console's document. The debug
  /// token is shown only in a checking run.
  static void Write(Priority priority, const UString& text, const UString& detail,
                    const UString& debugToken);
  static void Write(Priority priority, const UString& text, const UString& detail);

  /// A table to fill for WriteTable, in place of any waiting under that id. **Null** until the host
  /// has called CreateConsoleEventObserver.
  static Memory::SharedPtr<ITable> CreateTable(const UString& tableId);
  /// A message that expands to the table waiting under `tableId`. When there is none, that is
  /// reported as an assertion and the message is written without it.
  static void WriteTable(Priority priority, const UString& text, const UString& detail,
                         const UString& tableId, const UString& debugToken);
  static void WriteTable(Priority priority, const UString& text, const UString& detail,
                         const UString& tableId);

  /// The CSS class of a message's table; empty when the priority has none.
  static UString GetClassNameOfPriority(Priority priority);

  static bool IsDisplayConsoleEnabled();
  /// Whether DISPLAY_ONLY_IN_CONSOLE is enabled. The library itself does not act on it.
  static bool IsDisplayConsoleOnlyEnabled();

 private:
  static void WriteLine(Priority priority, const UString& text, const UString& detail,
                        const UString& debugToken);
};

/// For the host: starts a new, empty console for `writer`. The observer lives until the next call.
QELUTILS_API Memory::WeakPtr<IConsoleEventObserver> CreateConsoleEventObserver(
    Memory::WeakPtr<UITools::IConsoleWriter> writer);

}  // namespace Zanth::Vaziver
