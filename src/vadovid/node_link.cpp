#include "qelutils/vadovid/node_link.h"

#include "korv/error.h"
#include "korv/l10n.h"

namespace Zanth::Vaziver::VADOvid {

namespace {

constexpr const char* kSource = "node_link";
// Never released: the link asks for a copy to be cached.
char kLinkIcon[] = "link";

}  // namespace

NodeLink::NodeLink(Node* base) { LinkBase(base); }

NodeLink::~NodeLink() {
  if (m_pBaseNode != nullptr) m_pBaseNode->RemoveNodeObserver(this);
}

bool NodeLink::LinkBase(Node* base) {
  if (!Error::Check(m_pBaseNode == nullptr, "!m_pBaseNode") ||
      !Error::Check(base != nullptr, "baseNode")) {
    return false;
  }
  m_pBaseNode = base;
  base->AddNodeObserver(this);
  return true;
}

bool NodeLink::UnlinkBase() {
  if (m_pBaseNode == nullptr) return false;
  m_pBaseNode->RemoveNodeObserver(this);
  m_pBaseNode = nullptr;
  OnVoidBaseOrigin();
  return true;
}

Node* NodeLink::GetBase() { return m_pBaseNode != nullptr ? m_pBaseNode->GetBase() : this; }
Node* NodeLink::GetBaseOrigin() { return m_pBaseNode; }

void NodeLink::InOnNodeDelete(const Node* node) {
  if (node != m_pBaseNode) return;
  m_pBaseNode = nullptr;
  OnVoidBaseOrigin();
}

void NodeLink::OnVoidBaseOrigin() {}

CacheDataAction NodeLink::GenerateTitle(UString* title) {
  // Title for the Node Link
  *title = System::L10N::Localize(kSource, "NodeLinkTitle", "Broken Link");
  return CACHE_DATA;
}

CacheDataAction NodeLink::GenerateDescription(UString* description) {
  // Description for the Node Link
  *description = System::L10N::Localize(kSource, "NodeLinkDescription", "Broken Link to Some Node");
  return CACHE_DATA;
}

CacheDataAction NodeLink::GenerateIcon(char** icon) {
  *icon = kLinkIcon;
  return CACHE_DATA_KEEP_STRING;
}

}  // namespace Zanth::Vaziver::VADOvid
