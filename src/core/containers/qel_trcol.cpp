#include "qelutils/core/qel_trcol.h"

#include <algorithm>

#include "korv/debug.h"
#include "korv/error.h"
#include "korv/om/undo.h"
#include "korv/storage.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "qel_trcol_definitions";

namespace Zanth {
namespace {

constexpr const char* kDebugToken = "qel_trcol";

bool g_needs_init = true;
OM::WeakPointer g_collector;

template <class... Args>
void Trace(const char* format, const Args&... args) {
  if (RDEBUG_is_on(kDebugToken)) System::KORV_fprintf(stdout, format, args...);
}

void ReportExistingUndoMark() {
  try {
    if (UNDO_ask_latest_markpoint() == UNDO_NO_MARK) return;
    ERROR_internal(kSourceName, __LINE__,
                   "QEL_TRCOL is being initialized with an existing undo mark. This can result in "
                   "error if undo is done");
  } catch (const std::exception& caught) {
    Error::Capture(caught, kSourceName, __LINE__).MarkHandled();
  }
}

// Null unless there is a collector and the call has its argument.
QEL_TRCOL* CollectorFor(const void* argument, const char* argument_condition) {
  auto* const collector = static_cast<QEL_TRCOL*>(g_collector.get());
  Error::Check(collector != nullptr, "qelTransCollector != NULL", kSourceName, __LINE__);
  return Error::Check(argument != nullptr, argument_condition, kSourceName, __LINE__) ? collector
                                                                                      : nullptr;
}

}  // namespace

QEL_TRCOL* QEL_TRCOLFactory::object() {
  auto* const collector = OM::Create<QEL_TRCOL>();
  collector->init_object();
  return collector;
}

void QEL_TRCOL::init_object() {
  const OM::RootObject* root = OM_create_standalone_root_object(this);
  constexpr const char* kFormat = "QEL_TRCOL: creator called. Root object: 0x%p, file head: 0x%p\n";
  Trace(kFormat, root, this);
  if (RDEBUG_is_on(kDebugToken)) ERROR_lprintf(kFormat, root, this);
}

void QEL_TRCOL::add(OM::Object* object) {
  Trace("QEL_TRCOL: add called. File head: 0x%p, object: 0x%p\n", this, object);
  if (orphans.IndexOf(object) < 0) OM::AppendElement(this, orphansAttId, object);
}

void QEL_TRCOL::remove(OM::Object* object) {
  Trace("QEL_TRCOL: remove called. File head: 0x%p, object: 0x%p\n", this, object);
  const int index = orphans.IndexOf(object);
  if (index >= 0) OM_vremove_elems(this, orphansAttId, index, 1);
}

int QEL_TRCOL::ask_objects(OM::Object*** objects) {
  *objects = nullptr;
  const int count = orphans.size();
  if (count == 0) return 0;
  *objects = static_cast<OM::Object**>(SM_alloc_persistent(count * sizeof(OM::Object*)));
  std::ranges::copy(orphans, *objects);
  Trace("QEL_TRCOL: ask_objects called. File head: 0x%p, count: %d\n", this, count);
  return count;
}

bool QEL_TRCOL::is_object_connected(OM::Object* object) {
  const bool held = orphans.IndexOf(object) >= 0;
  Trace("QEL_TRCOL: is_object_connected called. File head: 0x%p, object: 0x%p, answer: %s\n", this,
        object, held ? "TRUE" : "FALSE");
  return held;
}

void QEL_TRCOL::destroy() { cascade_destroy(); }
void QEL_TRCOL::unload() { cascade_unload(); }

void QEL_TRCOL::cascade_destroy() {
  const OM::WeakPointer self(this);
  implement_destroy();
  // Unless the manager is deleting the collector already, it has just gone with its group.
  if (self.get() != nullptr) BASE_CLASS::cascade_destroy();
}

void QEL_TRCOL::cascade_unload() {
  const OM::WeakPointer self(this);
  implement_unload();
  if (self.get() != nullptr) BASE_CLASS::cascade_unload();
}

void QEL_TRCOL::implement_destroy() {
  Trace("QEL_TRCOL: destroy called. File head: 0x%p\n", this);
  OM_delete_object(OM_ask_root_object(this));
}

void QEL_TRCOL::implement_unload() {
  Trace("QEL_TRCOL: unload called. File head: 0x%p\n", this);
  OM_delete_object(OM_ask_root_object(this));
}

}  // namespace Zanth

using namespace Zanth;

void QEL_TRCOL_init_module() {
  if (!g_needs_init) return;
  ReportExistingUndoMark();
  RDEBUG_register_token(kDebugToken);
  g_collector = QEL_TRCOLFactory::object();
  g_needs_init = false;
}

void QEL_TRCOL_add(OM::Object* object) {
  if (QEL_TRCOL* collector = CollectorFor(object, "object != NULL")) collector->add(object);
}

void QEL_TRCOL_remove(OM::Object* object) {
  if (QEL_TRCOL* collector = CollectorFor(object, "object != NULL")) collector->remove(object);
}

int QEL_TRCOL_ask_objects(OM::Object*** objects) {
  if (objects != nullptr) *objects = nullptr;
  QEL_TRCOL* collector = CollectorFor(objects, "objects != NULL");
  return collector != nullptr ? collector->ask_objects(objects) : 0;
}

bool QEL_TRCOL_is_object_connected(OM::Object* object) {
  QEL_TRCOL* collector = CollectorFor(object, "object != NULL");
  return collector != nullptr && collector->is_object_connected(object);
}
