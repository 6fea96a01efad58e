// A node that stands for another, its base. Columns that read from the base show the base's values
// through the link; when the base goes away the link is broken and shows "Broken Link".
//
//   auto* link = new PartLink(original);   // a subclass that shows its base's title
//   favourites->AddNode(link);
//   delete original;                        // link->GetBaseOrigin() is now null
//
// Like every node, a link starts with nothing available: the client's subclass calls SetAvailable.
#pragma once

#include "qelutils/export.h"
#include "qelutils/vadovid/node.h"

namespace Zanth::Vaziver::VADOvid {

class QELUTILS_API NodeLink : public Node, public INodeObserver {
 public:
  NodeLink() = default;
  explicit NodeLink(Node* base);
  ~NodeLink() override;

  /// Fails when a base is linked already or `base` is null.
  bool LinkBase(Node* base);
  /// Fails without a base.
  bool UnlinkBase();
  /// The end of the chain of links, or the link itself when broken.
  Node* GetBase() override;
  /// The linked node, null when broken.
  Node* GetBaseOrigin() override;

 protected:
  CacheDataAction GenerateTitle(UString* title) override;
  CacheDataAction GenerateDescription(UString* description) override;
  CacheDataAction GenerateIcon(char** icon) override;
  void InOnNodeDelete(const Node* node) override;
  /// The base went away or was unlinked.
  virtual void OnVoidBaseOrigin();

 private:
  Node* m_pBaseNode = nullptr;
};

}  // namespace Zanth::Vaziver::VADOvid
