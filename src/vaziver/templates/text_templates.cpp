// The registry of text templates, and the reading of template files.
#include "qelutils/vaziver/text_templates.h"

#include <algorithm>
#include <unordered_map>

#include "korv/file_channels.h"
#include "korv/file_system.h"
#include "korv/scope_exit.h"
#include "korv/xml.h"
#include "qelutils/vaziver/template_processor.h"

namespace Zanth::Vaziver {
namespace {

constexpr const char* kDefaultVersion = "1.0";

std::unordered_map<UString, TemplateSpec>& Registry() {
  static auto* registry = new std::unordered_map<UString, TemplateSpec>;
  return *registry;
}

UString ReadPlainText(const UString& file) {
  int channel = 0;
  if (CFI_open_file(file.c_str(), CFI_ACCESS_READ, CFI_TYPE_ANY, CFI_FORMAT_TEXT, &channel) != 0) {
    return {};
  }
  const ScopeExit close([&] { CFI_close_file(&channel, CFI_CLOSE_KEEP); });
  UStringBuilder text;
  for (UString line; CFI_read_line(channel, line) == 0;) text << line.view() << '\n';
  UString data = std::move(text).to_ustring();
  RemoveBlocksInString(data, "<!--", "-->");
  return data;
}

using Node = QELXML_node_s;

Node* FirstChildElement(const Node* parent, const char* name) {
  for (Node* child = pvtbl_qelxml->first_child(parent); child != nullptr;
       child = pvtbl_qelxml->next_sibling(child)) {
    if (pvtbl_qelxml->node_type(child) != QELXML_ELEMENT) continue;
    if (name == nullptr || UString(pvtbl_qelxml->node_name(child)).equal_i(name)) return child;
  }
  return nullptr;
}

const char* FirstText(const Node* element) {
  Node* text = pvtbl_qelxml->first_child_of_type(element, QELXML_TEXT);
  return text != nullptr ? pvtbl_qelxml->node_value(text) : nullptr;
}

// Each line feed goes with the blanks that follow it; a tab is no blank and stays.
UString JoinLines(std::string_view text) {
  UStringBuilder joined;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != '\n') {
      joined << text[at++];
      continue;
    }
    at = std::min(text.find_first_not_of(' ', at + 1), text.size());
  }
  return joined.to_ustring();
}

void ReadXml(TemplateSpec& spec) {
  QELXML_init();
  const QELXML_handle_ptr xml(pvtbl_qelxml->create_handle(nullptr));
  if (pvtbl_qelxml->parse_file(xml.get(), spec.file.c_str(), "UTF-8") != 0) return;
  const Node* root = pvtbl_qelxml->root_element(pvtbl_qelxml->document(xml.get()));
  if (root == nullptr) return;
  const UString rootName = pvtbl_qelxml->node_name(root);
  if (rootName.equal_i("Object")) {
    const UString version = pvtbl_qelxml->get_attribute(root, "Version");
    spec.version = version.empty() ? UString(kDefaultVersion) : version;
    if (const char* text = FirstText(FirstChildElement(root, "Description"))) {
      spec.data = UString(text).replace_all("\n", "");
    }
  } else if (rootName.equal_i("Description")) {
    if (const char* text = FirstText(FirstChildElement(root, nullptr))) {
      spec.data = JoinLines(text).trim();
    }
  }
}

}  // namespace

void ResetTemplateSpec(TemplateSpec& spec) { spec = TemplateSpec(); }

TextTemplateManager& TextTemplateManager::GetTextTemplateManager() {
  static auto* manager = new TextTemplateManager;
  return *manager;
}

TextTemplateManager::~TextTemplateManager() { Registry().clear(); }

void TextTemplateManager::AddTemplate(const UString& name, const TemplateSpec& spec) {
  Registry()[name] = spec;
}

void TextTemplateManager::AddTemplate(TemplateType type, const UString& file) {
  TemplateSpec spec;
  spec.type = type;
  spec.file = file;
  LoadTemplateData(spec);
  Registry()[file] = std::move(spec);
}

UString TextTemplateManager::AskTemplateData(const UString& name) const {
  const auto found = Registry().find(name);
  return found != Registry().end() ? found->second.data : UString();
}

TemplateSpec TextTemplateManager::GetTemplateSpec(const UString& name) const {
  TemplateSpec spec;
  if (const auto found = Registry().find(name); found != Registry().end()) {
    spec.type = found->second.type;
    spec.file = found->second.file;
    spec.data = found->second.data;
  }
  return spec;
}

bool TextTemplateManager::IsTemplateExisting(const UString& name) const {
  return Registry().contains(name);
}

bool TextTemplateManager::IsTemplateExisting(const TemplateSpec& spec) const {
  return std::ranges::any_of(Registry(), [&](const auto& entry) {
    const TemplateSpec& registered = entry.second;
    return registered.type == spec.type && registered.file.equal_i(spec.file) &&
           registered.data.equal_i(spec.data);
  });
}

void TextTemplateManager::RemoveTemplate(const UString& name) { Registry().erase(name); }

int TextTemplateManager::LoadTemplateData(TemplateSpec& spec) {
  if (const int missing = CFI_ask_file_exist(spec.file.c_str()); missing != 0) return missing;
  switch (spec.type) {
    case TemplateType::PlainText:
      spec.data = ReadPlainText(spec.file);
      break;
    case TemplateType::Xml:
      ReadXml(spec);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace Zanth::Vaziver
