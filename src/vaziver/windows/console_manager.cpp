/*
 * Turns console messages into numbered table rows and keeps them in a document until a writer
 * takes it. WriteToConsole adds a plain message; WriteTableToConsole adds a message together with
 * a table that CreateTable made earlier under the same id. Both advance the message count and
 * raise the pending severity to the gravest seen. On a refresh event the document and that
 * severity are offered to the writer, and they start afresh if it accepts. As the writer may keep
 * the context, code that adds content goes through Document(), which rebuilds what is gone.
 */
#include "windows/console_manager.h"

#include <array>

#include "korv/call_stack.h"
#include "korv/error.h"
#include "korv/log.h"
#include "korv/scope_exit.h"
#include "windows/style_sheets.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Vaziver_Console";

namespace Zanth::Vaziver {
namespace {

using Priority = Console::Priority;
using Writer = UITools::IConsoleWriter;

constexpr const char* kConsoleName = "VyrnConsole";
constexpr std::size_t kTooManyWaitingTables = 3;

// Indexed by the number of the priority, so the rows must stay in the order of the enumerators.
// The last row has no class and no log prefix, and its kNothing never raises the pending severity.
constexpr PriorityStyle kStyles[] = {
    {"VyrnErrorTable", "error", "Console Error:", Writer::kError},
    {"VyrnInfoTable", "information", "Console Info:", Writer::kInformation},
    {"VyrnWarningTable", "warning", "Console Warning:", Writer::kWarning},
    {"VyrnDevMsgTable", "checkbox_dashed_error", "Console Error Developer:", Writer::kError},
    {"", "checkbox_dashed_error", "", Writer::kNothing},
};
constexpr PriorityStyle kNoStyle = {"", "", "", Writer::kNothing};

// The cast turns a negative number into a very large one, so one comparison refuses both ends:
// with five styles, 0 to 4 pass, while -1 and 5 do not.
bool IsValid(Priority priority) { return static_cast<unsigned>(priority) < std::size(kStyles); }

// True means that the priority was refused and the caller must stop.
bool ReportIfInvalid(Priority priority) {
  return !Error::Assert(IsValid(priority), "WriteToConsole has received an invalid priority",
                        kSourceName, __LINE__);
}

// Tries the severities from the gravest down, so the result does not depend on the numeric order
// of the enumerators. Warning and information give warning; two kNothing give kNothing.
Writer::Severity Graver(Writer::Severity a, Writer::Severity b) {
  for (const auto severity : {Writer::kError, Writer::kWarning, Writer::kInformation}) {
    if (a == severity || b == severity) return severity;
  }
  return Writer::kNothing;
}

void AddPriorityClass(ITable& table, Priority priority) {
  table.AddClasses({Console::GetClassNameOfPriority(priority)});
}

Memory::SharedPtr<ICell> AddCell(IRow& row, const char* cellClass, const UString& text = {}) {
  auto cell = row.AddTextCell(text);
  cell->AddClass(cellClass);
  return cell;
}

void AddPrimaryRow(ITable& table, int number, const ConsoleMessage& message) {
  const auto row = table.AddRow();
  AddCell(*row, "CountColumn", Format("%d", number));
  row->AddImageCell(PriorityStyle::Of(message.priority).icon, "")->AddClass("ImageColumn");
  AddCell(*row, "PrimaryStringColumn", message.text);
  AddCell(*row, "DateTimeColumn", message.dateTime);
  if (Error::IsChecking()) {
    AddCell(*row, "DebugTokenColumn", message.debugToken)->AddClass("FirstRowDebugTokenCol");
  }
}

// Has the same columns as the primary row, including the debug column under the same condition, so
// that the two rows line up.
void AddDetailRow(ITable& table, const UString& detail) {
  const auto row = table.AddRow();
  AddCell(*row, "CountColumn");
  AddCell(*row, "ImageColumn");
  AddCell(*row, "SecondaryStringColumn", detail.empty() ? ". . ." : detail);
  AddCell(*row, "DateTimeColumn");
  if (Error::IsChecking()) AddCell(*row, "DebugTokenColumn");
}

UString DescribeFrame(const void* frame) {
  char path[256];
  char module[256];
  char symbol[4096];
  int line = -1;
  int offset = 0;
  ERROR_wnt_get_symbol_info(frame, sizeof path, path, sizeof module, module, sizeof symbol, symbol,
                            &line, &offset);
  return Format("%s\\%s : %d", module, symbol, line);
}

void AddCallStackTable(IDocument& document) {
  constexpr int kOwnFrames = 4;
  constexpr int kDepth = 5;
  std::array<void*, kOwnFrames + kDepth> frames;
  int count = 0;
  ERROR_get_stack_fast(ERROR_ask_system_log_stream(), frames.size(), &count, frames.data());

  const auto table = document.AddTable("", "");
  // The first four frames are skipped and the labels start at 1: frame 4 is shown as [1] and frame
  // 8 as [5]. With four frames or fewer the table stays empty.
  for (int i = kOwnFrames; i < count; ++i) {
    AddCell(*table->AddRow(), "SecondaryStringColumn",
            Format("[%d]  %s", i - kOwnFrames + 1, DescribeFrame(frames[i])));
  }
}

}  // namespace

const PriorityStyle& PriorityStyle::Of(Priority priority) {
  return IsValid(priority) ? kStyles[static_cast<int>(priority)] : kNoStyle;
}

ConsoleManager::ConsoleManager(Memory::WeakPtr<Writer> writer) : m_writer(std::move(writer)) {
  Document();
}

IDocumentContext& ConsoleManager::Context() {
  if (!m_context) {
    m_context = CreateDocumentContext(kConsoleName);
    m_context->CreateHeader()->AddStyleSheet(kConsoleName, ConsoleStyleSheet());
    // Stays set until a writer accepts the document, so a refused refresh still announces the
    // context as new the next time.
    m_newContext = true;
  }
  return *m_context;
}

Memory::SharedPtr<IDocument> ConsoleManager::Document() {
  auto document = Context().GetDocument();
  return document ? document : Context().CreateDocument();
}

void ConsoleManager::HandleEvent(int event) {
  if (event == kRefresh) {
    Refresh();
  } else if (event == kClear) {
    Clear();
  }
}

void ConsoleManager::Refresh() {
  const auto self = shared_from_this();  // The writer may start a new console.
  const auto writer = GetWriter();
  // When there is no writer or it declines, messages and severity stay for the next refresh. After
  // this call m_context may be null, hence the test below.
  if (!writer || !writer->TakeDocument(m_context, m_newContext, m_severity)) return;
  m_newContext = false;
  m_severity = Writer::kNothing;
  if (m_context) m_context->ClearDocument();
  // Tables that were created but never written pile up in the map; two may wait, a third fails
  // this check.
  Error::Check(m_TableIdToTableElementMap.size() < kTooManyWaitingTables,
               "m_TableIdToTableElementMap.size() < 3", kSourceName, __LINE__);
}

// Numbering starts again at 1 with the next message. Tables still waiting in the map stay there
// and can be written later.
void ConsoleManager::Clear() {
  if (m_context) m_context->ClearDocument();
  m_messageCount = 0;
  m_debugTokenFlags.clear();
}

void ConsoleManager::SetStyleSheet(const UString& css) {
  // Without a context there is no page to style; the next message makes one with the default.
  if (const auto header = m_context ? m_context->GetHeader() : nullptr) {
    header->AddStyleSheet(kConsoleName, css.empty() ? ConsoleStyleSheet() : css);
  }
}

UString ConsoleManager::AskStyleSheet() {
  const auto header = m_context ? m_context->GetHeader() : nullptr;
  return header ? header->GetStyleSheet(kConsoleName) : UString();
}

void ConsoleManager::SetDebugTokenFlag(const std::pair<UString, bool>& tokenAndFlag) {
  m_debugTokenFlags[tokenAndFlag.first] = tokenAndFlag.second;
}

Memory::SharedPtr<ITable> ConsoleManager::CreateTable(const UString& tableId) {
  // The right side is evaluated first, so if making the table throws, no null entry is left under
  // the id. Using an id again replaces the table that was waiting under it.
  return m_TableIdToTableElementMap[tableId] = Document()->CreateTable(tableId);
}

void ConsoleManager::WriteMessageRows(ITable& table, const ConsoleMessage& message,
                                      bool inStackGroup) {
  // The caller has already advanced the count, so the first message shows 1.
  AddPrimaryRow(table, m_messageCount, message);
  if (inStackGroup || !message.detail.empty()) AddDetailRow(table, message.detail);
  if (Error::IsChecking() && !message.debugToken.empty()) {
    // A token seen for the first time starts as true; try_emplace leaves a flag that
    // SetDebugTokenFlag has set as it is.
    m_debugTokenFlags.try_emplace(message.debugToken, true);
  }
  m_severity = Graver(m_severity, PriorityStyle::Of(message.priority).severity);
}

void ConsoleManager::WriteStackGroup(IDocument& document, const ConsoleMessage& message) {
  const auto group = document.AddGroup("", "");
  // Ends the group on every way out, but after the call stack table has been added, which must
  // happen while the group is open.
  const ScopeExit endGroup([&] { document.EndGroup("EndGroup"); });
  WriteMessageRows(*group->AddHeaderTable("", ""), message, true);
  AddCallStackTable(document);
}

void ConsoleManager::WriteToConsole(const ConsoleMessage& message) {
  const Priority priority = message.priority;
  const auto document = Document();
  const bool forDevelopers =
      priority == Priority::Developer || priority == Priority::DeveloperWithStack;
  // Leaves before the count is advanced, so a dropped message makes no gap in the numbers.
  if (forDevelopers && !Error::IsChecking()) return;

  const auto table = document->AddTable("", "");
  AddPriorityClass(*table, priority);
  ++m_messageCount;
  if (ReportIfInvalid(priority)) return;
  if (priority == Priority::DeveloperWithStack) {
    WriteStackGroup(*document, message);
  } else {
    WriteMessageRows(*table, message, false);
  }
}

void ConsoleManager::WriteTableToConsole(const ConsoleMessage& message, const UString& tableId) {
  if (ReportIfInvalid(message.priority)) return;
  ++m_messageCount;
  const auto document = Document();
  const auto group = document->AddGroup("", "");
  const ScopeExit endGroup([&] { document->EndGroup("EndGroup"); });
  const auto header = group->AddHeaderTable("", "");
  WriteMessageRows(*header, message, false);
  AddPriorityClass(*header, message.priority);

  // Taking the entry out of the map lets a table be written once. A second write with the same id
  // finds nothing, fails the check below and leaves just the header rows, with the group still
  // ended by endGroup.
  const auto waiting = m_TableIdToTableElementMap.extract(tableId);
  if (!Error::Always(!waiting.empty(), "tableEntry != m_TableIdToTableElementMap.end()",
                     kSourceName, __LINE__))
    return;
  AddPriorityClass(*waiting.mapped(), message.priority);
  document->InsertTable(waiting.mapped());
}

}  // namespace Zanth::Vaziver
