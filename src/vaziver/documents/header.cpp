#include "documents/header.h"

#include <algorithm>

#include "korv/error.h"

namespace Zanth::Vaziver {
namespace {

// Group headers call toggleExpandCollapse, and the host's window calls collapseAllGroups.
// getElementsByClassName answers an array on purpose: a live collection would shrink while its
// groups are toggled.
constexpr std::string_view GroupToggleScript = R"js(<script type="text/javascript">
function toggleExpandCollapse(p, e) {
  var header = null, body = null;
  for (var child = p.firstChild; child; child = child.nextSibling) {
    if (!header && hasClass(child, 'VyrnGroupHeader')) header = child;
    if (!body && hasClass(child, 'VyrnGroupBody')) body = child;
  }
  var expanded = hasClass(p, 'VyrnExpanded');
  if (header && body && (expanded || hasClass(p, 'VyrnCollapsed'))) {
    var from = expanded ? 'Expanded' : 'Collapsed', to = expanded ? 'Collapsed' : 'Expanded';
    replaceClass(p, 'Vyrn' + from, 'Vyrn' + to);
    header.className = header.className.replace(from, to);
    body.className = body.className.replace(from, to);
    body.style.display = expanded ? 'none' : 'block';
  }
  if (e) {
    e.cancelBubble = true;
    if (e.stopPropagation) e.stopPropagation(); else e.returnValue = false;
    if (!hasClass(p, 'VyrnExpandModified')) p.className += ' VyrnExpandModified';
  }
}
function hasClass(element, cls) {
  return (' ' + element.className + ' ').indexOf(' ' + cls + ' ') != -1;
}
function replaceClass(element, cls, rep) {
  element.className = element.className.replace(new RegExp(cls, 'g'), rep);
}
function collapseAllGroups(collapsed, append) {
  var groups = getElementsByClassName(document, collapsed ? 'VyrnExpanded' : 'VyrnCollapsed');
  for (var i = 0; i != groups.length; i++) {
    if (!(append && hasClass(groups[i], 'VyrnExpandModified'))) toggleExpandCollapse(groups[i]);
  }
}
function getElementsByClassName(node, classname) {
  var word = new RegExp('(^| )' + classname + '( |$)');
  var all = node.getElementsByTagName('*'), found = [];
  for (var i = 0; i != all.length; i++) {
    if (word.test(all[i].className)) found.push(all[i]);
  }
  return found;
}
</script>)js";

// The ways in which a style sheet can make a browser run code, in the order they are looked for,
// each with what the report of a sheet that uses it says.
constexpr struct {
  const char* word;
  const char* condition;
} kRefusedWords[] = {
    {"javascript", R"(cssToLower.find(UString("javascript")) != UString::npos)"},
    {"expression", R"(cssToLower.find(UString("expression")) != UString::npos)"},
    {"behavior", R"(cssToLower.find(UString("behavior")) != UString::npos)"},
    {"custom", R"(cssToLower.find(UString("custom")) != UString::npos)"},
};

bool ReportRefusedWord(const UString& css) {
  const UString lower = css.to_lower();
  return std::ranges::any_of(kRefusedWords, [&](const auto& refused) {
    return Error::Never(lower.contains(refused.word), refused.condition);
  });
}

UString EscapeCss(const UString& css) {
  return css.replace_all("&", "&amp;")
      .replace_all(">", "&gt;")
      .replace_all("<", "&lt;")
      .replace_all("\r\n", "")
      .replace_all("\n", "")
      .replace_all("\"", "'");
}

}  // namespace

void DocumentHeaderImpl::AddStyleSheet(const UString& id, const UString& css) {
  Error::Never(id.empty(), "sheetId.empty()");
  Error::Never(css.empty(), "css.empty()");
  std::erase_if(m_styleSheets, [&](const StyleSheet& sheet) { return sheet.id == id; });
  if (!ReportRefusedWord(css)) m_styleSheets.push_back({id, EscapeCss(css)});
}

UString DocumentHeaderImpl::GetStyleSheet(const UString& id) const {
  const auto sheet = std::ranges::find(m_styleSheets, id, &StyleSheet::id);
  return sheet != m_styleSheets.end() ? sheet->css : UString();
}

SharedPtr<IDocument> DocumentHeaderImpl::CreateDocument() {
  m_document = std::make_shared<DocumentImpl>();
  return m_document;
}

void DocumentHeaderImpl::WriteHtml(HtmlBuilder& html, int index, int) {
  html << R"(<head><meta charset="UTF-8">)";
  for (const StyleSheet& sheet : m_styleSheets) {
    html.append_format(R"(<style id="%s" type="text/css">%s</style>)",
                       EscapeAttributeValue(sheet.id), sheet.css);
  }
  html << GroupToggleScript << "</head>";
  if (const auto document = m_document) {
    html << "<header>";
    document->WriteHtml(html, index, 0);
    html << "</header>";
  }
}

}  // namespace Zanth::Vaziver
