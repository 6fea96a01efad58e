// The text functions that go with templates: HTML encoding, file URLs, snippets and the removal
// of pieces.
#include <algorithm>

#include "kog/session.h"
#include "korv/environment.h"
#include "korv/file_names.h"
#include "qelutils/vaziver/template_processor.h"

namespace Zanth::Vaziver {

void EncodeHtml(UString& text) {
  const auto special = [](char c) {
    return c == '&' || c == '<' || c == '>' || c == '/' || c == '\\' || c == ':' || c == '"' ||
           c == '\n';
  };
  if (std::ranges::none_of(text, special)) return;
  UStringBuilder encoded;
  for (const char c : text) {
    switch (c) {
      case '&':
        encoded << "&amp;";
        break;
      case '<':
        encoded << "&lt;";
        break;
      case '>':
        encoded << "&gt;";
        break;
      case '/':
        encoded << "&#47;";
        break;
      case '\\':
        encoded << "&#92;";
        break;
      case ':':
        encoded << "&#58;";
        break;
      case '"':
        encoded << "&#34;";
        break;
      case '\n':
        encoded << "<br>";
        break;
      default:
        encoded << c;
    }
  }
  text = std::move(encoded).to_ustring();
}

UString GenerateUrlPath(const UString& path) {
  if (path.empty()) return {};
  UString expanded;
  if (CFI_expand_filename(path.c_str(), &expanded) != 0) return {};
  expanded = expanded.replace_all("\\", "/");
  if (expanded.starts_with("//")) return "file:" + expanded;
  if (expanded.starts_with("/")) return "file://" + expanded;
  return "file:///" + expanded;
}

std::unordered_map<UString, const char*> GetCodeSnipMap() {
  static const std::unordered_map<UString, const char*> snippets = {
      {"if", "${if condition=\" ... \"} ... ${endif}"},
      {"for", "${for times=\" ... \" ... ${endfor}"},
      {"imagefile", "${image file=' ... ' }"},
      {"imageicon", "${image icon=' ... ' }"},
  };
  return snippets;
}

const char* GetCodeSnip(const char* name) {
  if (name == nullptr) return nullptr;
  const auto snippets = GetCodeSnipMap();
  const auto found = snippets.find(name);
  return found != snippets.end() ? found->second : nullptr;
}

std::vector<const char*> GetReservedKeywordNames() {
  return {"if", "for", "imagefile", "imageicon"};
}

// Linear: the text is copied once. A cut can join a start marker across it, so the search resumes
// just before the cut, which is the same as searching again from the beginning.
void RemoveBlocksInString(UString& text, const UString& start, const UString& end) {
  if (start.empty() && end.empty()) return;
  const std::string_view source = text.view();
  std::string kept;
  std::size_t at = 0;
  for (;;) {
    // A start that begins in what is kept and ends in the source.
    std::size_t straddle = 0;
    for (std::size_t k = std::min(kept.size(), start.size() - (start.empty() ? 0 : 1)); k > 0;
         --k) {
      if (kept.ends_with(start.view().substr(0, k)) &&
          source.substr(at).starts_with(start.view().substr(k))) {
        straddle = k;
        break;
      }
    }
    std::size_t startEnd = 0;  // in the source, just past the start marker
    std::size_t startAt = 0;
    if (straddle > 0) {
      startEnd = at + start.size() - straddle;
    } else {
      startAt = source.find(start.view(), at);
      if (startAt == std::string_view::npos) break;
      startEnd = startAt + start.size();
    }
    const std::size_t endAt = source.find(end.view(), startEnd);
    if (endAt == std::string_view::npos) break;
    if (straddle > 0) {
      kept.resize(kept.size() - straddle);
    } else {
      kept.append(source.substr(at, startAt - at));
    }
    at = endAt + end.size();
  }
  if (at == 0) return;
  kept.append(source.substr(at));
  text = std::move(kept);
}

}  // namespace Zanth::Vaziver

void QelUtils_remove_URL_html_attributes(Zanth::UString& html, Zanth::Vaziver::MFW::Node*) {
  for (const char* name : {"href=\"", "src=\"", "background=\"", "action=\""}) {
    Zanth::Vaziver::RemoveBlocksInString(html, name, "\"");
  }
}

bool QelUtils_is_in_autotest() {
  static const bool olmira = ENV_translate_variable("OLMIRA_IS_RUNNING") != nullptr;
  using Zanth::KOG::JournalState;
  const JournalState state = KOG_get_journal_state();
  return olmira || state == JournalState(true, false, false) ||
         state == JournalState(false, true, false);
}
