// Finding and classifying template blocks, and resolving image references.
#include "templates/template_text.h"

#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "qelutils/automation/sibling_libraries.h"
#include "qelutils/vaziver/template_processor.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Vaziver_TemplateDataProcessor";

namespace Zanth::Vaziver::Templates {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool StartsWithWord(std::string_view inner, std::string_view word) {
  return inner.size() > word.size() && inner[word.size()] == ' ' &&
         UString(inner.substr(0, word.size())).equal_i(word);
}

}  // namespace

std::optional<std::size_t> ExtractTemplateBlock(std::string_view text, std::size_t open) {
  std::size_t close = text.find('}', open + 2);
  for (std::size_t inner = text.find("${", open + 2);
       close != std::string_view::npos && inner != std::string_view::npos && inner < close;
       inner = text.find("${", inner + 2)) {
    close = text.find('}', close + 1);
  }
  if (close == std::string_view::npos) return std::nullopt;
  return close + 1;
}

BlockKind ClassifyTemplateBlock(std::string_view inner) {
  if (StartsWithWord(inner, "if")) return BlockKind::Conditional;
  if (StartsWithWord(inner, "for")) return BlockKind::Repeated;
  if (StartsWithWord(inner, "link")) return BlockKind::Link;
  if (StartsWithWord(inner, "image")) return BlockKind::Image;
  const std::size_t open = inner.find('('), close = inner.rfind(')');
  if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
    return BlockKind::Function;
  }
  return BlockKind::Keyword;
}

std::optional<Block> FindBlock(std::string_view text, std::size_t position,
                               std::size_t& literalEnd) {
  literalEnd = text.size();
  const std::size_t open = text.find("${", position);
  if (open == std::string_view::npos) return std::nullopt;
  const std::optional<std::size_t> end = ExtractTemplateBlock(text, open);
  if (!end) return std::nullopt;
  literalEnd = open;
  const std::string_view block = text.substr(open, *end - open);
  const std::string_view inner = TrimBlanks(block.substr(2, block.size() - 3));
  return Block{block, inner, ClassifyTemplateBlock(inner), *end};
}

std::vector<UString> ListTemplateKeywords(std::string_view body) {
  struct Discard {
    Discard& operator<<(std::string_view) { return *this; }
  } discard;
  std::vector<UString> keywords;
  for (std::size_t position = 0; position < body.size();) {
    const std::optional<Block> block = NextTemplateBlock(body, position, discard);
    if (!block) break;
    position = block->end;
    if (block->text.size() > 3) keywords.emplace_back(block->inner);
  }
  return keywords;
}

namespace {

constexpr int kNoExtension = 0;

UString IconUrl(const UString& name) {
  // The name goes into a path that is then written: it must stay inside the image directory.
  if (name.contains("/") || name.contains("\\")) return {};
  const TemplateContext& context = TemplateDataProcessor::GetTemplateContext();
  UString file;
  if (CFI_merge_filespec(context.imageDirectory.c_str(), name.c_str(), CFI_TYPE_PNG, &file) != 0) {
    return {};
  }
  if (CFI_ask_file_exist(file.c_str()) != 0 &&
      REG_QELUTILS_create_image_file(name.c_str(), file.c_str(), "#ffffff") == 0) {
    return {};
  }
  return GenerateUrlPath(file);
}

UString FileUrl(const UString& value) {
  if (value.starts_with("http:") || value.starts_with("file:")) return value;
  const UString path = value.replace_all("/", "\\");
  if (CFI_ask_file_exist(path.c_str()) == 0) return GenerateUrlPath(path);
  if (CFI_validate_file_specification(path.c_str()) != 0) return GenerateUrlPath(path);
  const UString& templateSpec = TemplateDataProcessor::GetTemplateContext().templatePath;
  if (Error::IsChecking()) {
    Error::Assert(CFI_ask_file_exist(templateSpec.c_str()) == 0,
                  "CFI_ask_file_exist( ( ( templateSpec ).utf8_str ( ) ) ) == 0", kSourceName,
                  __LINE__);
  }
  UString directory;
  if (CFI_ask_directory(templateSpec.c_str(), &directory) != 0) return {};
  UString merged;
  if (CFI_merge_filespec(directory.c_str(), path.c_str(), kNoExtension, &merged) != 0) {
    return GenerateUrlPath(path);
  }
  return GenerateUrlPath(merged);
}

}  // namespace

UString ResolveTemplateImage(bool isIcon, const UString& value) {
  const UString trimmed = value.trim();
  if (trimmed.empty()) return {};
  return isIcon ? IconUrl(trimmed) : FileUrl(trimmed);
}

}  // namespace Zanth::Vaziver::Templates
