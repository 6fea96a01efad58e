#include <algorithm>

#include "korv/error.h"
#include "qelutils/vadovid/node_list.h"
#include "qelutils/vadovid/tree.h"

namespace Zanth::Vaziver::VADOvid {

namespace {

INodeList* OrEmptyList(INodeList* list) {
  return list != nullptr ? list : ModuleRoot::GetInstance().GetEmptyNodeList();
}

bool ChangesStructureOrVisibility(NodeAction action) {
  switch (action) {
    case NODE_ADD:
    case NODE_REMOVE:
    case NODE_EXPAND:
    case NODE_COLLAPSE:
    case NODE_HIDE:
    case NODE_SHOW:
      return true;
    default:
      return false;
  }
}

}  // namespace

IndexedNodeList::IndexedNodeList(INodeList* list, int maxCacheSize)
    : m_list(OrEmptyList(list)), m_maxCacheSize(maxCacheSize) {}

INodeListIterator* IndexedNodeList::CreateIterator() { return m_list->CreateIterator(); }
Node* IndexedNodeList::First() { return m_list->First(); }
Node* IndexedNodeList::Last() { return m_list->Last(); }
Node* IndexedNodeList::Next(Node* node) { return m_list->Next(node); }
Node* IndexedNodeList::Prev(Node* node) { return m_list->Prev(node); }
bool IndexedNodeList::Contains(Node* node) { return m_list->Contains(node); }

int IndexedNodeList::GetTreeDepth(Node* node, Node* ancestor) const {
  return m_list->GetTreeDepth(node, ancestor);
}

void IndexedNodeList::OnActionForNodes(NodeAction action, INodeList* nodes) {
  m_list->OnActionForNodes(action, nodes);
  if (ChangesStructureOrVisibility(action)) ResetCache();
}

void IndexedNodeList::ResetCache() {
  m_size = -1;
  m_cache.SetSize(0);
  m_firstCachedIndex = -1;
}

void IndexedNodeList::SetList(INodeList* list) {
  m_list = OrEmptyList(list);
  ResetCache();
}

int IndexedNodeList::GetSize() {
  if (m_size == -1) {
    const Memory::ScopedPtr<INodeListIterator> walk(m_list->CreateIterator());
    int count = 0;
    for (Node* node = walk->First(); node != nullptr; node = walk->Next()) ++count;
    m_size = count;
  }
  Error::Check(m_size >= 0, "m_size >= 0");
  return m_size;
}

bool IndexedNodeList::IsIndexCached(int index) const {
  return m_firstCachedIndex != -1 && index >= m_firstCachedIndex &&
         index < m_firstCachedIndex + m_cache.GetSize();
}

void IndexedNodeList::SetCachedNode(int position, Node* node) {
  const int count = m_cache.GetSize();
  if (position < 0 || position > count) RaiseArrayIndexOutOfRange(position, count);
  if (position == count) m_cache.SetSize(count + 1);
  m_cache.SetValue(position, node);
}

Node* IndexedNodeList::GetNode(int index) {
  if (!Error::Check(index >= 0 && index < GetSize(), "index >= 0 && index < GetSize()")) {
    return nullptr;
  }
  if (!IsIndexCached(index)) UpdateCache(index);
  if (!Error::Check(IsIndexCached(index), "IsIndexCached(index)")) return nullptr;
  m_lastFoundIndex = index;
  return m_cache[index - m_firstCachedIndex];
}

int IndexedNodeList::ScanCache(Node* node) const {
  for (int i = 0; i < m_cache.GetSize(); ++i) {
    if (m_cache[i] == node) return m_firstCachedIndex + i;
  }
  return -1;
}

int IndexedNodeList::GetIndexForNode(Node* node) {
  const int size = GetSize();
  int index = -1;
  if (size > 0) {
    // A list that caches all of itself, as a sorted one does, is only in order in its cache:
    // counting along the source would give the source's positions.
    if (m_maxCacheSize < 0 && !IsIndexCached(0)) UpdateCache(0);
    if (IsIndexCached(m_lastFoundIndex) && m_cache[m_lastFoundIndex - m_firstCachedIndex] == node) {
      return m_lastFoundIndex;
    }
    index = ScanCache(node);
    if (index == -1 && m_maxCacheSize >= 0) {
      const Memory::ScopedPtr<INodeListIterator> walk(m_list->CreateIterator());
      int count = 0;
      for (Node* at = walk->First(); at != nullptr && at != node; at = walk->Next()) ++count;
      Error::Check(count <= size, "index <= GetSize()");
      index = count >= size ? -1 : count;
    }
  }
  m_lastFoundIndex = index;
  return index;
}

void IndexedNodeList::UpdateCache(int index) {
  const int size = GetSize();
  const int window = m_maxCacheSize >= 0 && m_maxCacheSize < size ? m_maxCacheSize : size;
  const int start = index - window / 2;
  int first = std::max(start, 0);
  int last = first + window - 1;
  if (last >= size) {
    last = size - 1;
    first = size - window;
    Error::Check(first >= 0, "firstCachedIndex >= 0");
  }
  m_cache.SetSize(0);
  m_cache.SetSize(window);
  m_firstCachedIndex = first;
  const Memory::ScopedPtr<INodeListIterator> walk(m_list->CreateIterator());
  int count = 0;
  for (Node* node = walk->First(); node != nullptr && count <= last; node = walk->Next(), ++count) {
    if (count >= first) m_cache.SetValue(count - first, node);
  }
  if (Error::Never(count != last + 1, "count != lastCachedIndex + 1")) {
    m_cache.SetSize(std::max(count - first, 0));
  }
}

}  // namespace Zanth::Vaziver::VADOvid
