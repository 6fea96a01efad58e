// The transient collector: the one list of the process that holds objects which belong to no part.
//
//   QEL_TRCOL_add(preview);
//   if (QEL_TRCOL_is_object_connected(preview)) QEL_TRCOL_remove(preview);
//
// It is an object of the object manager, so its changes are undone like any other, and it belongs
// to the manager's thread. It does not own what it holds. The debug token "qel_trcol" traces it.
#pragma once

#include "korv/om/attributes.h"
#include "qelutils/export.h"

namespace Zanth {

QELUTILS_API extern int QEL_TRCOLClassId;

class QELUTILS_API QEL_TRCOL : public OM::TaggedObject {
  KORV_OM_CLASS(QEL_TRCOL, OM::TaggedObject);

 public:
  static inline OM::AttributeId orphansAttId;

  /// Makes the collector the head of a standalone group of its own.
  void init_object();

  /// Appends the object, unless it is held already.
  virtual void add(OM::Object* object);
  /// Takes the object out, if it is held; the others keep their order.
  virtual void remove(OM::Object* object);
  /// Answers the number of entries, and sets `*objects` to a copy of them in the order of adding,
  /// which the caller frees with SM_free; to null when there are none. The entry of an object that
  /// was deleted while held is null.
  virtual int ask_objects(OM::Object*** objects);
  virtual bool is_object_connected(OM::Object* object);

  void destroy() override;
  void unload() override;
  void cascade_destroy() override;
  void cascade_unload() override;

 private:
  void implement_destroy();
  void implement_unload();

  OM::PointerVla<> orphans;
};

struct QELUTILS_API QEL_TRCOLFactory {
  /// A new, initialised collector.
  static QEL_TRCOL* object();
};

}  // namespace Zanth

/// Creates the collector of the process; later calls do nothing. It should run before the first
/// undo mark, since undoing to an earlier mark would take the collector away.
QELUTILS_API void QEL_TRCOL_init_module();

/// The operations of the collector of the process. Without one, or given null, they do nothing and
/// answer 0 or false; a checking run reports that as an assertion.
QELUTILS_API void QEL_TRCOL_add(Zanth::OM::Object* object);
QELUTILS_API void QEL_TRCOL_remove(Zanth::OM::Object* object);
QELUTILS_API int QEL_TRCOL_ask_objects(Zanth::OM::Object*** objects);
QELUTILS_API bool QEL_TRCOL_is_object_connected(Zanth::OM::Object* object);
