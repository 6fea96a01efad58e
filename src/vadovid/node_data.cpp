// The cached items of a node: generated on demand, stored by the setters, reported to the
// coordinator once until it has passed the change on.
#include <algorithm>
#include <cstring>
#include <vector>

#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/storage.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/vadovid/coordinator.h"
#include "qelutils/vadovid/node.h"
#include "qelutils/vadovid/sorting.h"

namespace Zanth::Vaziver::VADOvid {

namespace {

constexpr const char* kPreviewSeparator = "|preview_images|";

bool SameString(const char* one, const char* two) {
  if (one == nullptr || two == nullptr) return one == two;
  return std::strcmp(one, two) == 0;
}

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

}  // namespace

UString Node::GetTextProperty(NodeData, int mask, TextGenerator generator, Validator validator,
                              UString& cache) {
  if (!Error::Check(mask != 0, "mask != 0") ||
      !Error::Check(generator != nullptr, "genFn != nullptr")) {
    return {};
  }
  if (!IsAvailable(mask)) return {};
  if ((m_dataCachedFlags & mask) == mask) return cache;
  UString value;
  const CacheDataAction action = (this->*generator)(&value);
  if (value.empty() || (validator != nullptr && !(this->*validator)(value.c_str()))) {
    ClearAvailable(mask);
    return {};
  }
  cache = std::move(value);
  if (action != DO_NOT_CACHE_DATA) m_dataCachedFlags |= mask;
  return cache;
}

const char* Node::GetStringProperty(NodeData, int mask, StringGenerator generator,
                                    Validator validator, char*& cache) {
  if (!Error::Check(mask != 0, "mask != 0") ||
      !Error::Check(generator != nullptr, "genFn != nullptr")) {
    return nullptr;
  }
  if (!IsAvailable(mask)) return nullptr;
  if ((m_dataCachedFlags & mask) == mask) return cache;
  char* value = nullptr;
  const CacheDataAction action = (this->*generator)(&value);
  // A string handed to the node is the node's to release, also when it is refused.
  const bool handedOver = action == CACHE_DATA;
  if (IsEmpty(value) || (validator != nullptr && !(this->*validator)(value))) {
    if (handedOver) SM_free(value);
    ClearAvailable(mask);
    return nullptr;
  }
  char* copy = SM_string_copy_persistent(value);
  if (handedOver) SM_free(value);
  SM_free(cache);
  cache = copy;
  if (action != DO_NOT_CACHE_DATA) m_dataCachedFlags |= mask;
  return cache;
}

int Node::GetIntegerProperty(NodeData, int mask, IntegerGenerator generator, int& cache,
                             int defaultValue) {
  if (!Error::Check(mask != 0, "mask != 0") ||
      !Error::Check(generator != nullptr, "genFn != nullptr")) {
    return defaultValue;
  }
  if (!IsAvailable(mask)) return defaultValue;
  if ((m_dataCachedFlags & mask) == mask) return cache;
  int value = defaultValue;
  const CacheDataAction action = (this->*generator)(&value);
  cache = value;
  if (action != DO_NOT_CACHE_DATA) m_dataCachedFlags |= mask;
  return cache;
}

void Node::SetTextProperty(int mask, const UString& value, CacheDataAction action, UString& cache) {
  Error::Check(action != DO_NOT_CACHE_DATA, "cacheAction != DO_NOT_CACHE_DATA");
  if ((m_dataCachedFlags & mask) == mask) {
    if (IsAvailable(mask) && cache == value) return;
    m_dataCachedFlags &= ~mask;
  }
  cache = value;
  m_dataCachedFlags |= mask;
  if (!IsAvailable(mask)) SetAvailable(mask);
  NotifyDataChanged(mask);
}

void Node::SetStringProperty(int mask, const char* value, CacheDataAction action, char*& cache) {
  Error::Check(action != DO_NOT_CACHE_DATA, "cacheAction != DO_NOT_CACHE_DATA");
  // `value` may be the cache itself, as in SetIcon(GetIcon()): copy it before releasing.
  if ((m_dataCachedFlags & mask) == mask) {
    if (IsAvailable(mask) && SameString(cache, value)) return;
    m_dataCachedFlags &= ~mask;
  }
  char* copy = value != nullptr ? SM_string_copy_persistent(value) : nullptr;
  SM_free(cache);
  cache = copy;
  m_dataCachedFlags |= mask;
  if (!IsAvailable(mask)) SetAvailable(mask);
  NotifyDataChanged(mask);
}

void Node::SetIntegerProperty(int mask, int value, CacheDataAction action, int& cache) {
  Error::Check(action != DO_NOT_CACHE_DATA, "cacheAction != DO_NOT_CACHE_DATA");
  m_dataCachedFlags &= ~mask;
  cache = value;
  m_dataCachedFlags |= mask;
  if (!IsAvailable(mask)) SetAvailable(mask);
  NotifyDataChanged(mask);
}

void Node::NotifyDataChanged(int mask) {
  Coordinator* coordinator = GetCoordinator();
  // While the views hear of a batch, which may be this node's change itself, every change is
  // reported: the coordinator holds it for delivery once the batch is done.
  const bool flushing =
      coordinator != nullptr && coordinator->GetPendingChangeType() == kFlushingPendingChanges;
  if ((m_dataChangedFlags | mask) == m_dataChangedFlags && !flushing) return;
  if (coordinator == nullptr) return;
  const int before = m_dataChangedFlags;
  m_dataChangedFlags |= mask;
  if (before == 0 || flushing) coordinator->NodeDataChanged(this);
}

UString Node::GetTitle() {
  return GetTextProperty(NODE_DATA_TITLE, kTitleMask, &Node::GenerateTitle, nullptr, m_title);
}
UString Node::GetDescription() {
  return GetTextProperty(NODE_DATA_DESCRIPTION, kDescriptionMask, &Node::GenerateDescription,
                         nullptr, m_description);
}
UString Node::GetNotation() {
  return GetTextProperty(NODE_DATA_NOTATION, kNotationMask, &Node::GenerateNotation, nullptr,
                         m_notation);
}
const char* Node::GetIcon() {
  return GetStringProperty(NODE_DATA_ICON, kIconMask, &Node::GenerateIcon, nullptr, m_icon);
}
UString Node::GetImage() {
  return GetTextProperty(NODE_DATA_IMAGE, kImageMask, &Node::GenerateImage, nullptr, m_image);
}
const char* Node::GetStateIcon() {
  return GetStringProperty(NODE_DATA_STATE_ICON, kStateIconMask, &Node::GenerateStateIcon, nullptr,
                           m_stateIcon);
}

void Node::SetTitle(const UString& title, CacheDataAction action) {
  SetTextProperty(kTitleMask, title, action, m_title);
}
void Node::SetDescription(const UString& description, CacheDataAction action) {
  SetTextProperty(kDescriptionMask, description, action, m_description);
}
void Node::SetNotation(const UString& notation, CacheDataAction action) {
  SetTextProperty(kNotationMask, notation, action, m_notation);
}
void Node::SetIcon(const char* icon, CacheDataAction action) {
  SetStringProperty(kIconMask, icon, action, m_icon);
}
void Node::SetImage(const UString& image, CacheDataAction action) {
  SetTextProperty(kImageMask, image, action, m_image);
}
void Node::SetStateIcon(const char* icon, CacheDataAction action) {
  SetStringProperty(kStateIconMask, icon, action, m_stateIcon);
}

bool Node::ValidateImageFileName(const char* name) {
  if (RTENV_ask_qelmanager_active()) return true;
  const std::vector<UString> parts = UString(name).split(kPreviewSeparator);
  if (parts.size() != 2) return CFI_ask_file_exist(name) == 0;
  int found = 0;
  int isFolder = 1;
  return QAF_does_folder_exist(parts[0].c_str(), parts[1].c_str(), &found, &isFolder) == 0 &&
         found != 0;
}

void Node::SortChildNodes(SortOptions* options) {
  if (!Error::Check(options != nullptr, "options != nullptr")) return;
  const ICompareNodes* comparer = options->GetComparator();
  const int count = m_children.GetSize();
  if (count > 1 && comparer != nullptr) {
    // Sorted on a copy: a comparer that throws half-way leaves the children as they were. The
    // sort is stable, since a comparison of numeric cells need not be a strict order.
    std::vector<Node*> sorted(m_children.GetValuesArray(), m_children.GetValuesArray() + count);
    const bool ascending = options->GetSortAscending();
    std::stable_sort(sorted.begin(), sorted.end(), [&](Node* one, Node* two) {
      return ascending ? comparer->LessThan(one, two) : comparer->LessThan(two, one);
    });
    for (int i = 0; i < count; ++i) {
      m_children.SetValue(i, sorted[i]);
      sorted[i]->m_indexInParent = i;
    }
  }
  if (options->GetSortRecursively()) {
    for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->SortChildNodes(options);
  }
  OnChildNodesSorted();
}

}  // namespace Zanth::Vaziver::VADOvid
