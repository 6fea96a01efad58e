// Expanding templates. The text is scanned by byte offset; no block copies what follows it.
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/l10n.h"
#include "korv/scope_exit.h"
#include "korv/text.h"
#include "qelutils/vaziver/template_processor.h"
#include "templates/template_text.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Vaziver_TemplateDataProcessor";

namespace Zanth::Vaziver {

TemplateContext TemplateDataProcessor::m_templateContext;

namespace {

using Templates::Block;
using Templates::BlockKind;
using Templates::NextTemplateBlock;

constexpr std::string_view kEndifMarker = "${endif}";
constexpr std::string_view kEndforMarker = "${endfor}";
constexpr std::string_view kEndlinkMarker = "${endlink}";

// The keywords that VYRN_Oxlar_VARIABLES_IGNORE lists, read once.
const std::vector<UString>& IgnoredKeywords() {
  static const std::vector<UString> ignored = [] {
    const char* value = ENV_translate_variable("VYRN_Oxlar_VARIABLES_IGNORE");
    return value != nullptr ? UString(value).split(",") : std::vector<UString>{};
  }();
  return ignored;
}

bool IsIgnored(const UString& text) {
  return std::ranges::any_of(IgnoredKeywords(),
                             [&](const UString& ignored) { return text.equal_i(ignored); });
}

// The trimmed text between the outermost quotes of a block: double quotes if it has two, else
// single quotes. A lone quote encloses nothing.
std::optional<UString> AttributeValue(std::string_view block) {
  for (const char quote : {'"', '\''}) {
    const std::size_t first = block.find(quote);
    if (first == std::string_view::npos) continue;
    const std::size_t last = block.rfind(quote);
    if (last == first) return std::nullopt;
    return UString(block.substr(first + 1, last - first - 1)).trim();
  }
  return std::nullopt;
}

bool FindTemplateAttribute(std::string_view block, std::string_view name) {
  const std::size_t at = block.find(name);
  if (at == std::string_view::npos) return false;
  const std::size_t next = block.find_first_not_of(" \t", at + name.size());
  return next != std::string_view::npos && block[next] == '=';
}

// The body of a conditional: "${if " opens a nested one and "${endif" closes one. Answers where
// the closing "${endif" starts.
std::optional<std::size_t> FindMatchingEndif(std::string_view text) {
  int count = 1;
  std::optional<std::size_t> found;
  for (std::size_t at = text.find("${"); at != std::string_view::npos && count >= 1;
       at = text.find("${", at + 2)) {
    const std::string_view after = text.substr(at + 2);
    if (after.size() >= 3 && UString(after.substr(0, 3)).equal_i("if ")) {
      ++count;
    } else if (after.starts_with("endif")) {
      found = at;
      --count;
    }
  }
  return found;
}

struct Cut {
  std::string_view body;
  std::size_t restOffset;  ///< In the text that was cut.
};

std::optional<Cut> CutTemplateBody(BlockKind kind, std::string_view text) {
  std::optional<std::size_t> end;
  std::size_t markerLength = 0;
  switch (kind) {
    case BlockKind::Conditional:
      end = FindMatchingEndif(text);
      markerLength = kEndifMarker.size();
      break;
    case BlockKind::Repeated:
    case BlockKind::Link: {
      const std::string_view marker = kind == BlockKind::Repeated ? kEndforMarker : kEndlinkMarker;
      if (const std::size_t at = text.find(marker); at != std::string_view::npos) end = at;
      markerLength = marker.size();
      break;
    }
    default:
      return Cut{{}, 0};
  }
  if (!end) return std::nullopt;
  // A text that ends in "${endif" has no rest.
  return Cut{text.substr(0, *end), std::min(*end + markerLength, text.size())};
}

}  // namespace

// One expansion: the caller's context installed, and put back however the expansion ends.
class TemplateExpansion {
 public:
  TemplateExpansion(const OM::Object* object, IKeywordProcessor* processor)
      : m_object(object), m_processor(processor) {}

  int ExpandTemplateText(std::string_view text, UStringBuilder& out, int depth);

 private:
  static TemplateContext& Context() { return TemplateDataProcessor::m_templateContext; }

  void FinishValue(UString& value, const QueryResult& result) const;
  bool EvaluateTemplateKeyword(const UString& text, bool raw, UString& value);
  /// `depth` counts the function forms that this one is an argument of.
  int ResolveTemplateKeyword(UString text, QueryResult& result, int depth);
  std::optional<std::vector<UString>> ParseTemplateArguments(std::string_view text, int depth);
  void ProcessTemplateBlock(const Block& block, std::string_view body, UStringBuilder& out,
                            int depth);
  bool TemplateConditionEvaluator(const UString& condition);
  void RepeatTemplateBody(int count, std::string_view body, UStringBuilder& out);
  int Ask(const UString& keyword, std::vector<UString> arguments, QueryResult& result);

  const OM::Object* m_object;
  IKeywordProcessor* m_processor;
};

void TemplateDataProcessor::ProcessTemplateData(const UString& text, const TemplateContext& context,
                                                const OM::Object* object,
                                                IKeywordProcessor* processor, UString* result) {
  if (result == nullptr) return;
  TemplateContext active = m_templateContext;
  active.templatePath = context.templatePath;
  active.outputKind = context.outputKind;
  active.imageDirectory = context.imageDirectory;
  if (active.imageDirectory.empty()) CFI_ask_temporary_directory(&active.imageDirectory);
  active.keywords = context.keywords;
  const ScopedValue restore(m_templateContext, std::move(active));

  UStringBuilder out;
  TemplateExpansion(object, processor).ExpandTemplateText(text.view(), out, 0);
  *result = std::move(out).to_ustring();
}

int TemplateExpansion::ExpandTemplateText(std::string_view text, UStringBuilder& out, int depth) {
  for (std::size_t position = 0; position < text.size();) {
    const std::optional<Block> block = NextTemplateBlock(text, position, out);
    if (!block) return 0;
    position = block->end;
    if (block->text == "${}") {
      out << block->text;
      continue;
    }
    if (block->kind == BlockKind::Keyword || block->kind == BlockKind::Function) {
      UString value;
      if (EvaluateTemplateKeyword(UString(block->inner), false, value)) {
        out << value;
      } else {
        out << block->text;
      }
      continue;
    }
    // A body nested too deep counts as one without its end.
    if (depth >= kMaxTemplateNesting && block->kind != BlockKind::Image) return -1;
    const std::optional<Cut> cut = CutTemplateBody(block->kind, text.substr(position));
    if (!cut) return -1;
    ProcessTemplateBlock(*block, cut->body, out, depth);
    position += cut->restOffset;
  }
  return 0;
}

void TemplateExpansion::ProcessTemplateBlock(const Block& block, std::string_view body,
                                             UStringBuilder& out, int depth) {
  const std::optional<UString> value = AttributeValue(block.text);
  if (!value) return;
  switch (block.kind) {
    case BlockKind::Conditional:
      if (FindTemplateAttribute(block.text, "condition") && TemplateConditionEvaluator(*value)) {
        ExpandTemplateText(body, out, depth + 1);
      }
      break;
    case BlockKind::Repeated:
      if (FindTemplateAttribute(block.text, "times")) {
        UString times;
        const bool known = EvaluateTemplateKeyword(*value, true, times);
        RepeatTemplateBody(known && !times.empty() ? TEXT_atoi(times.view()) : 0, body, out);
      }
      break;
    case BlockKind::Link:
      if (FindTemplateAttribute(block.text, "url")) {
        UString url;
        const bool known = EvaluateTemplateKeyword(*value, false, url);
        if (!(known && url.empty())) ExpandTemplateText(body, out, depth + 1);
      }
      break;
    case BlockKind::Image: {
      UString url;
      if (FindTemplateAttribute(block.text, "icon")) {
        url = Templates::ResolveTemplateImage(true, *value);
      } else if (FindTemplateAttribute(block.text, "file")) {
        url = Templates::ResolveTemplateImage(false, *value);
      }
      out << url;
      break;
    }
    default:
      break;
  }
}

// Translated unless the answer says it already is, then encoded for HTML output unless it is
// markup or a processor has suspended encoding.
void TemplateExpansion::FinishValue(UString& value, const QueryResult& result) const {
  if (!result.localized && !value.empty()) value = nat110(value.c_str());
  if (!result.rawHtml && Context().encodingSuspension <= 0 &&
      Context().outputKind == kTemplateHtmlOutput) {
    EncodeHtml(value);
  }
}

bool TemplateExpansion::EvaluateTemplateKeyword(const UString& text, bool raw, UString& value) {
  QueryResult result;
  if (text.starts_with("'")) {
    if (text.size() < 2 || !text.ends_with("'")) return false;
    result.value = text.substr(1, text.size() - 2).trim();
  } else if (ResolveTemplateKeyword(text, result, 0) != 0) {
    return false;
  }
  value = result.value;
  if (!raw) FinishValue(value, result);
  return true;
}

int TemplateExpansion::Ask(const UString& keyword, std::vector<UString> arguments,
                           QueryResult& result) {
  if (m_processor == nullptr) return -1;
  const QueryRequisition requisition{m_object, keyword, std::move(arguments), &Context()};
  return m_processor->GetKeywordValue(requisition, result);
}

int TemplateExpansion::ResolveTemplateKeyword(UString text, QueryResult& result, int depth) {
  constexpr int kUnknown = -1;
  if (IsIgnored(text)) return kUnknown;
  if (text.starts_with("${")) {
    if (!text.ends_with("}") || text.size() < 3) return kUnknown;
    text = text.substr(2, text.size() - 3).trim();
  }
  if (Context().keywords.contains(text.to_lower())) {
    result.value = text;
    return 0;
  }
  const std::size_t open = text.find('(');
  const std::size_t close = text.rfind(')');
  if (open == UString::npos || close == UString::npos || open > close) {
    return Ask(text, {}, result);
  }
  const UString arguments = text.substr(open + 1, close - open - 1).trim();
  std::vector<UString> parsed;
  if (arguments.empty()) {
    Error::Check(false, "!args.empty()", kSourceName, __LINE__);
  } else if (auto values = ParseTemplateArguments(arguments.view(), depth + 1)) {
    parsed = std::move(*values);
  } else {
    return kUnknown;
  }
  return Ask(text.substr(0, open).trim(), std::move(parsed), result);
}

std::optional<std::vector<UString>> TemplateExpansion::ParseTemplateArguments(std::string_view text,
                                                                              int depth) {
  if (depth > kMaxTemplateNesting) return std::nullopt;
  std::vector<UString> arguments;
  for (std::size_t at = 0;;) {
    const std::string_view rest = text.substr(at);
    std::size_t length = 0;
    if (rest.starts_with("${")) {
      const std::optional<std::size_t> end = Templates::ExtractTemplateBlock(rest, 0);
      if (!end) return std::nullopt;
      QueryResult result;
      if (ResolveTemplateKeyword(UString(rest.substr(0, *end)), result, depth) != 0) {
        return std::nullopt;
      }
      arguments.push_back(result.value);
      length = *end;
    } else if (rest.starts_with('"')) {
      const std::size_t close = rest.find('"', 1);
      if (close == std::string_view::npos) return std::nullopt;
      arguments.push_back(UString(rest.substr(1, close - 1)).trim());
      length = close + 1;
    } else {
      if (rest.starts_with(',')) return std::nullopt;
      length = std::min(rest.find(','), rest.size());
      arguments.push_back(UString(rest.substr(0, length)).trim());
    }
    at += length;
    at = std::min(text.find_first_not_of(" \t\r\n", at), text.size());
    if (at == text.size()) return arguments;
    if (text[at] != ',') return std::nullopt;
    at = std::min(text.find_first_not_of(" \t\r\n", at + 1), text.size());
    if (at == text.size()) return std::nullopt;
  }
}

bool TemplateExpansion::TemplateConditionEvaluator(const UString& condition) {
  static constexpr std::string_view kOperators[] = {"!=", "<=", ">=", "=", ">", "<"};
  for (const std::string_view op : kOperators) {
    const std::size_t at = condition.find(op);
    if (at == UString::npos) continue;
    UString sides[] = {condition.substr(0, at).trim(), condition.substr(at + op.size()).trim()};
    for (UString& side : sides) {
      UString value;
      if (!side.empty() && EvaluateTemplateKeyword(side, true, value)) side = value;
    }
    if (op == "=") return sides[0].equal_i(sides[1]);
    if (op == "!=") return !sides[0].equal_i(sides[1]);
    const int left = TEXT_atoi(sides[0].view()), right = TEXT_atoi(sides[1].view());
    if (op == "<=") return left <= right;
    if (op == ">=") return left >= right;
    return op == ">" ? left > right : left < right;
  }
  return false;
}

// Each distinct keyword of the body is asked once, whatever the number of repetitions.
void TemplateExpansion::RepeatTemplateBody(int count, std::string_view body, UStringBuilder& out) {
  // Answers without values are kept too: they must not be asked again.
  std::unordered_map<UString, QueryResult> results;
  std::size_t most = 0;
  for (const UString& keyword : Templates::ListTemplateKeywords(body)) {
    const auto [place, added] = results.try_emplace(keyword);
    if (!added) continue;
    Ask(keyword, {}, place->second);
    most = std::max(most, place->second.values.size());
  }
  const int repetitions = std::min<long long>(count, static_cast<long long>(most));
  for (int i = 0; i < repetitions; ++i) {
    UStringBuilder once;
    for (std::size_t position = 0; position < body.size();) {
      const std::optional<Block> block = NextTemplateBlock(body, position, once);
      if (!block) break;
      position = block->end;
      if (block->text == "${}") {
        once << block->text;
        continue;
      }
      if (block->kind != BlockKind::Keyword) continue;
      const auto found = results.find(UString(block->inner));
      if (found == results.end() || found->second.values.size() <= static_cast<std::size_t>(i)) {
        continue;
      }
      UString value = found->second.values[static_cast<std::size_t>(i)];
      FinishValue(value, found->second);
      once << value;
    }
    out << once.view();
  }
}

}  // namespace Zanth::Vaziver
