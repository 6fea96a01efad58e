/*
 * Writes groups and divs together with the elements inserted into them. For groups, Walk goes
 * through the whole nesting with a path of its own instead of recursion, and writing HTML, writing
 * text and estimating differ only in the functions they hand to it. The destructor takes nested
 * groups apart in a loop for the same reason. Divs are simpler and pass the work to their child
 * list.
 */
#include "documents/containers.h"

#include "documents/image.h"
#include "qelutils/vaziver/document_text.h"

namespace Zanth::Vaziver {
namespace {

// By the parity of the group's depth: even, odd.
constexpr const char* kGroupHeaders[] = {
    R"(<div class="VyrnGroupHeader VyrnGroupHeader_ExpandedEven" )"
    R"x(onclick="toggleExpandCollapse(parentElement, event)">)x",
    R"(<div class="VyrnGroupHeader VyrnGroupHeader_ExpandedOdd" )"
    R"x(onclick="toggleExpandCollapse(parentElement, event)">)x"};
// Each begins by closing the header's div, which the matching entry of kGroupHeaders opened.
constexpr const char* kGroupBodies[] = {
    R"(</div><div class="VyrnGroupBody VyrnGroupBody_ExpandedEven">)",
    R"(</div><div class="VyrnGroupBody VyrnGroupBody_ExpandedOdd">)"};

}  // namespace

GroupImpl::GroupImpl(const UString& id, const UString& title) {
  SetId(id);
  AddClass("Vyrngroup");
  AddClass("VyrnExpanded");
  AddTitleText(title);
}

// Left to the default, each nested group would be destroyed inside its parent's destructor, and
// deep nesting could exhaust the stack. For A holding B holding C, B is taken from the list, C
// moves into the list, B dies empty, and C follows in the next round.
GroupImpl::~GroupImpl() {
  // A nested group that dies with this one hands its children over first, and so dies childless.
  auto doomed = m_children.Release();
  while (!doomed.empty()) {
    // Moved rather than copied, so that the list's own reference is not counted by use_count
    // below.
    const SharedPtr<CElement> element = std::move(doomed.back());
    doomed.pop_back();
    GroupImpl* group = element->AsGroup();
    // A group that someone else still holds lives on and has to keep its children.
    if (group == nullptr || element.use_count() > 1) continue;
    for (auto& child : group->m_children.Release()) doomed.push_back(std::move(child));
  }
}

void GroupImpl::AddTitleText(const UString& text) {
  if (!text.empty()) m_titleParts.push_back({text, ContentKind::String});
}

void GroupImpl::AddTitleIcon(const UString& iconName) {
  if (!iconName.empty()) m_titleParts.push_back({iconName, ContentKind::Image});
}

// A second call replaces the first table. Once there is one, it is written in place of the title's
// texts and icons.
SharedPtr<ITable> GroupImpl::AddHeaderTable(const UString& id, const UString& title) {
  m_headerTable = std::make_shared<TableImpl>(id, title);
  return m_headerTable;
}

/// Goes through this group and all that it holds in reading order. Each group is entered and
/// left; every other element is visited.
template <class Enter, class Visit, class Leave>
void GroupImpl::Walk(int index, int depth, Enter enter, Visit visit, Leave leave) const {
  // The groups are held by plain pointers, so none may be removed from its parent while a walk is
  // running.
  struct Step {
    const GroupImpl* group;
    int nextChild;
  };
  enter(*this, index, depth);
  std::vector<Step> path = {{this, 0}};
  while (!path.empty()) {
    // Refers into the path, so it must not be used after the push_back below, which may move the
    // steps.
    Step& step = path.back();
    if (step.nextChild == step.group->m_children.size()) {
      leave();
      path.pop_back();
      continue;
    }
    // Advanced before a nested group is entered, so that the walk goes on with the next sibling
    // when it comes back.
    const int childIndex = step.nextChild++;
    // The path's length is the nesting below the start. From depth 0, a direct child gets 0 + 1 =
    // 1 and a child of a nested group 0 + 2 = 2.
    const int childDepth = depth + static_cast<int>(path.size());
    const SharedPtr<CElement> child = step.group->m_children.at(childIndex);
    if (const GroupImpl* group = child->AsGroup()) {
      enter(*group, childIndex, childDepth);
      path.push_back({group, 0});
    } else {
      visit(*child, childIndex, childDepth);
    }
  }
}

void GroupImpl::WriteHtml(HtmlBuilder& html, int index, int depth) {
  Walk(
      index, depth,
      [&](const GroupImpl& group, int i, int d) { group.WriteOpeningHtml(html, i, d); },
      [&](CElement& element, int i, int d) { element.WriteHtml(html, i, d); },
      [&] {
        // Two divs are still open here, the group's own and its body, as the header's was closed
        // when the body began. A pre block left pending by the last child has to end inside them.
        html.ClosePendingPreBlock();
        html << "</div></div>";
      });
}

void GroupImpl::WriteText(UStringBuilder& text, int index, int depth) const {
  Walk(
      index, depth,
      [&](const GroupImpl& group, int i, int d) { group.WriteGroupTitleText(text, i, d); },
      [&](const CElement& element, int i, int d) { element.WriteText(text, i, d); }, [] {});
}

void GroupImpl::EstimateSize(unsigned& size) const {
  // Index and depth do not matter for the size, and the functions ignore them.
  Walk(
      0, 0, [&](const GroupImpl& group, int, int) { group.EstimateTitleSize(size); },
      [&](const CElement& element, int, int) { element.EstimateSize(size); }, [] {});
}

void GroupImpl::WriteOpeningHtml(HtmlBuilder& html, int index, int depth) const {
  // Depth 3 gives 1, the odd style. The comparison with zero also keeps the index valid for a
  // negative odd depth, where the remainder is -1.
  const int parity = depth % 2 != 0 ? 1 : 0;
  html.ClosePendingPreBlock();
  html << "<div " << WriteElementAttributes(*this) << '>' << kGroupHeaders[parity];
  WriteGroupTitleHtml(html, index, depth);
  html << kGroupBodies[parity];
}

void GroupImpl::WriteGroupTitleHtml(HtmlBuilder& html, int index, int depth) const {
  if (m_headerTable) return m_headerTable->WriteHtml(html, index, depth);
  html << "<h2>";
  for (const TitlePart& part : m_titleParts) {
    if (part.kind == ContentKind::Image) {
      WriteIcon(html, part.text);
    } else {
      html << EscapeHtmlText(part.text, true);
    }
  }
  html << "</h2>";
}

void GroupImpl::WriteGroupTitleText(UStringBuilder& text, int index, int depth) const {
  if (m_headerTable) return m_headerTable->WriteText(text, index, depth);
  for (const TitlePart& part : m_titleParts) {
    // Icons have no plain text and are passed over.
    if (part.kind == ContentKind::String) text << part.text;
  }
  text << '\n';
}

void GroupImpl::EstimateTitleSize(unsigned& size) const {
  for (const TitlePart& part : m_titleParts) {
    size += part.kind == ContentKind::Image ? kIconMarkup : EstimateText(part.text, kBlockMarkup);
  }
}

DivImpl::DivImpl(const UString& id) {
  SetId(id);
  AddClass("Vyrndiv");
}

void DivImpl::WriteHtml(HtmlBuilder& html, int, int depth) {
  html.ClosePendingPreBlock();
  html << "<div " << WriteElementAttributes(*this) << '>';
  // The children get the div's own depth, unlike those of a group, which are one deeper.
  m_children.WriteHtml(html, depth);
  html << "</div>";
}

void DivImpl::WriteText(UStringBuilder& text, int, int depth) const {
  m_children.WriteText(text, depth);
  text << '\n';
}

void DivImpl::EstimateSize(unsigned& size) const {
  m_children.EstimateSize(size);
  size += kContainerMarkup;
}

}  // namespace Zanth::Vaziver
