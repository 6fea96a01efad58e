#include "korv/om/part.h"

#include <mutex>
#include <vector>

#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/om/undo.h"
#include "korv/scope_exit.h"
#include "om/groups.h"
#include "om/manager.h"
#include "om/object_array.h"
#include "om/part_image.h"

using namespace Zanth;

namespace {

// A library loaded on one thread may add hooks while parts close on others. The lock is not held
// while a hook runs, since a hook may add hooks, which then run too.
struct Hooks {
  std::mutex mutex;
  std::vector<PART_hooks_s> all;
};

Hooks& AllHooks() {
  static auto& hooks = *new Hooks;
  return hooks;
}

void RunHooks(void (*PART_hooks_s::*which)(PART_part*), PART_part* part) {
  Hooks& hooks = AllHooks();
  for (std::size_t i = 0;; ++i) {
    PART_hooks_s next;
    {
      const std::lock_guard lock(hooks.mutex);
      if (i >= hooks.all.size()) return;
      next = hooks.all[i];
    }
    if (const auto hook = next.*which) hook(part);
  }
}

void RequireOpen(const PART_part* part) {
  OM::RequireAlive(part);
  if (PART_ask_part_of_object(part) != part) {
    ERROR_raise(KORV_HERE, OM::kErrorNotAllowed, "The part &%p heads no group", part);
  }
}

}  // namespace

void PART_part::Hold(OM::TaggedObject* object) {
  OM_init_tagged_object(object, this);
  OM::AppendElement(this, m_objectsAttId, object);
}

bool PART_part::AskRealParameter(int number, double* value) const {
  for (int i = 0; i < m_realParameterNumbers.size() && i < m_realParameters.size(); ++i) {
    if (m_realParameterNumbers[i] == number) {
      *value = m_realParameters[i];
      return true;
    }
  }
  return false;
}

void PART_part::SetRealParameter(int number, double value) {
  int at = 0;
  while (at < m_realParameterNumbers.size() && m_realParameterNumbers[at] != number) ++at;
  OM::SetElement(this, m_realParameterNumbersAttId, at, number);
  OM::SetElement(this, m_realParametersAttId, at, value);
}

OM::HostObject* PART_part::CreateHostObject() {
  auto* object = OM::Create<OM::HostObject>();
  Hold(object);
  return object;
}

Part::Unit::IRootObject* PART_part::GetUnitRoot() const {
  const OM::MethodicObject* root = m_unitRoot;
  return root != nullptr ? root->GetUnitRoot() : nullptr;
}

void PART_part::cascade_destroy() {
  if (PART_ask_part_of_object(this) == this) OM_delete_object(OM_ask_root_object(this));
  BASE_CLASS::cascade_destroy();
}

void PART_add_hooks(const PART_hooks_s& hooks) {
  const std::lock_guard lock(AllHooks().mutex);
  AllHooks().all.push_back(hooks);
}

PART_part* PART_create() {
  auto* part = OM::Create<PART_part>();
  OM_create_standalone_root_object(part);
  return part;
}

PART_part* PART_ask_part_of_object(const OM::Object* object) {
  const OM::RootObject* group = object != nullptr ? object->ask_root_object_group() : nullptr;
  return group != nullptr ? OM::Cast<PART_part>(group->GetHead()) : nullptr;
}

void PART_close(PART_part* part) {
  if (part == nullptr) return;
  RequireOpen(part);
  const OM::WeakPointer closing = part;
  RunHooks(&PART_hooks_s::before_close, part);
  OM::ForEachSurvivor(OM::AllObjectsOf(part->ask_root_object_group()), [](OM::Object* object) {
    if (auto* methodic = OM::Cast<OM::MethodicObject>(object)) methodic->unload();
  });
  OM_delete_object(closing.get());
}

std::string PART_save_image(PART_part* part) {
  RequireOpen(part);
  RunHooks(&PART_hooks_s::before_save, part);
  return OM::WritePart(part);
}

PART_part* PART_load_image(std::string_view image) {
  // Undo is what takes a failed load back, with whatever the hooks have done elsewhere.
  const int mark = UNDO_set_mark();
  const ScopeExit drop([&] { UNDO_drop_mark(mark); });
  ScopeExit take_back([&] { UNDO_to_mark(mark); });

  const std::vector<OM::Object*> objects = OM::ReadPart(image);
  auto* part = static_cast<PART_part*>(objects.front());
  RunHooks(&PART_hooks_s::after_read, part);
  // Under the mark a deleted object keeps its address to itself.
  for (OM::Object* object : objects) {
    if (!OM_valid_pointer(object)) continue;
    if (auto* methodic = OM::Cast<OM::MethodicObject>(object)) methodic->post_load();
  }
  if (!OM_valid_pointer(part)) OM::RefusePartFile("its part was deleted as it loaded");
  take_back.Dismiss();
  return part;
}

void PART_save(PART_part* part, const UString& path) {
  if (const int error = CFI_write_file(path.c_str(), PART_save_image(part))) {
    ERROR_raise(KORV_HERE, OM::kErrorPartFileAccess, "The part file %U cannot be written: %s", path,
                ERROR_ask_fail_message(error));
  }
}

PART_part* PART_load(const UString& path) {
  std::string image;
  if (const int error = CFI_read_file(path.c_str(), &image)) {
    ERROR_raise(KORV_HERE, OM::kErrorPartFileAccess, "The part file %U cannot be read: %s", path,
                ERROR_ask_fail_message(error));
  }
  return PART_load_image(image);
}
