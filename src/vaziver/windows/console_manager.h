#pragma once

#include <memory>
#include <unordered_map>

#include "qelutils/vaziver/console.h"

namespace Zanth::Vaziver {

/// How the messages of one priority appear.
struct PriorityStyle {
  const char* tableClass;
  const char* icon;
  const char* logPrefix;
  UITools::IConsoleWriter::Severity severity;

  /// For a number that is no priority, every text is empty.
  static const PriorityStyle& Of(Console::Priority priority);
};

struct ConsoleMessage {
  Console::Priority priority;
  UString text;
  UString detail;
  UString debugToken;
  UString dateTime;
};

/// The model behind the console: the messages that the writer has not taken yet.
class ConsoleManager final : public IConsoleEventObserver,
                             public std::enable_shared_from_this<ConsoleManager> {
 public:
  explicit ConsoleManager(Memory::WeakPtr<UITools::IConsoleWriter> writer);

  void HandleEvent(int event) override;
  void SetStyleSheet(const UString& css) override;
  UString AskStyleSheet() override;
  void SetDebugTokenFlag(const std::pair<UString, bool>& tokenAndFlag) override;
  DebugTokenFlags& GetDebugTokenFlags() override { return m_debugTokenFlags; }

  /// Null when there is none. The pointer keeps the writer alive through a call into it.
  Memory::SharedPtr<UITools::IConsoleWriter> GetWriter() const { return m_writer.lock(); }

  /// Makes what is missing: a writer may have taken the context away.
  Memory::SharedPtr<IDocument> Document();
  Memory::SharedPtr<ITable> CreateTable(const UString& tableId);
  void WriteToConsole(const ConsoleMessage& message);
  void WriteTableToConsole(const ConsoleMessage& message, const UString& tableId);

 private:
  using Severity = UITools::IConsoleWriter::Severity;

  IDocumentContext& Context();

  void Refresh();
  void Clear();
  void WriteMessageRows(ITable& table, const ConsoleMessage& message, bool inStackGroup);
  void WriteStackGroup(IDocument& document, const ConsoleMessage& message);

  /// Made by CreateTable and not written yet.
  std::unordered_map<UString, Memory::SharedPtr<ITable>> m_TableIdToTableElementMap;
  Memory::SharedPtr<IDocumentContext> m_context;
  bool m_newContext = false;
  Severity m_severity = Severity::kNothing;
  Memory::WeakPtr<UITools::IConsoleWriter> m_writer;
  int m_messageCount = 0;
  DebugTokenFlags m_debugTokenFlags;
};

}  // namespace Zanth::Vaziver
