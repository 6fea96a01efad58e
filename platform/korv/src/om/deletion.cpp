#include <algorithm>

#include "om/manager.h"

namespace Zanth::OM {
namespace {

void TellReferencers(Object* object) {
  struct Referencer {
    WeakPointer holder;
    const AttributeInfo* attribute;
    std::uint64_t serial;
  };
  std::vector<Referencer> referencers;
  Manager::ForEachLinkTo(object, [&](Object* holder, const AttributeInfo* attribute) {
    if (attribute != nullptr && (attribute->flags & kTwoWay) != 0) {
      referencers.push_back({holder, attribute, Manager::SerialOf(holder)});
    }
  });
  const auto order = [](const Referencer& each) { return std::pair(each.serial, each.attribute); };
  std::ranges::sort(referencers, {}, order);
  referencers.erase(std::ranges::unique(referencers, {}, order).begin(), referencers.end());

  for (const Referencer& referencer : referencers) {
    auto* holder = Cast<MethodicObject>(referencer.holder.get());
    if (holder == nullptr || Manager::BeingDeleted(holder)) continue;
    OM_deleted_ref_action_t action = OM_REF_NO_ACTION;
    holder->on_reference_deleted(holder, {referencer.attribute}, Cast<MethodicObject>(object),
                                 &action);
  }
}

/// Deletes an object and all that it owns, with a stack of its own, since ownership can run deep.
/// The objects on the stack are marked as on their way, so no hook can free them under it.
class Deletion {
 public:
  ~Deletion() {
    for (const Frame& frame : m_stack) Manager::BeingDeleted(frame.object) = false;
  }

  void Run(Object* object) {
    Begin(object);
    while (!m_stack.empty()) {
      if (Object* child = NextChild(m_stack.back())) {
        Begin(child);
      } else {
        Finish();
      }
    }
  }

 private:
  struct Frame {
    Object* object;
    std::vector<WeakPointer> children;
  };

  void Begin(Object* object) {
    m_stack.push_back({object});
    Manager::BeingDeleted(object) = true;
    if (auto* methodic = Cast<MethodicObject>(object)) methodic->cascade_destroy();
  }

  // Newest first, so that an object goes before those it was built on. Hooks may add children.
  static Object* NextChild(Frame& frame) {
    while (true) {
      if (frame.children.empty()) {
        for (Object* child : Manager::ChildrenOf(frame.object)) {
          if (!Manager::BeingDeleted(child)) frame.children.emplace_back(child);
        }
        if (frame.children.empty()) return nullptr;
      }
      Object* child = frame.children.back().get();
      frame.children.pop_back();
      if (child != nullptr && Manager::ParentOf(child) == frame.object) return child;
    }
  }

  void Finish() {
    Object* object = m_stack.back().object;
    TellReferencers(object);
    Manager::ClearLinksTo(object);
    Manager::ClearLinksFrom(object);
    m_stack.pop_back();
    Manager::Retire(object);
  }

  std::vector<Frame> m_stack;
};

}  // namespace
}  // namespace Zanth::OM

void OM_delete_object(const Zanth::OM::Object* object) {
  auto* doomed = const_cast<Zanth::OM::Object*>(object);
  if (OM_valid_pointer(doomed) && !Zanth::OM::Manager::BeingDeleted(doomed))
    Zanth::OM::Deletion().Run(doomed);
}
