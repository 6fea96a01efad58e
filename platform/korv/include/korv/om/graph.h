// Questions about the graph of objects: who refers to an object, what can be reached from it,
// whether it may go and whether a group is sound.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "korv/format.h"
#include "korv/om/attributes.h"

namespace Zanth::OM {

KORV_API extern int RootObjectClassId;

/// Stands for a group of objects: those of a part, or of a standalone head.
class KORV_API RootObject : public Object {
  KORV_OM_CLASS(RootObject, Object);

 public:
  static inline AttributeId m_nameAttId, m_headAttId;

  const char* GetName() const { return m_name.GetChars(); }
  Object* GetHead() const { return m_head; }
  /// The objects that joined the group, oldest first; without their sub-objects.
  std::vector<Object*> GetMembers() const;

 private:
  Utf8String m_name;
  Ref<> m_head;
};

/// The check status of an object that is damaged.
inline constexpr int kCheckStatusInvalid = 5;

}  // namespace Zanth::OM

/// The objects with a two-way reference to `object`, each once, oldest first.
KORV_API std::vector<Zanth::OM::Object*> OM_find_referencers(const Zanth::OM::Object* object);
/// The same in a new array that the caller frees with SM_free; null when there are none.
KORV_API void OM_ask_referencing_objects(const Zanth::OM::Object* object, int* count,
                                         Zanth::OM::Object*** referencers);
/// Visits the referencers of one class. `visit` may change and delete objects.
KORV_API void OM_for_all_referencing_objects(const Zanth::OM::Object* object, int classId,
                                             const std::function<void(Zanth::OM::Object*)>& visit);

/// Whether the object's can_delete and the allow_delete of every referencer agree to its deletion.
KORV_API bool OM_may_delete_object(const Zanth::OM::Object* object);

/// Where a walk over a group starts: its head and, in a part, the objects that the part holds.
KORV_API std::vector<Zanth::OM::Object*> OM_ask_root_objects(const Zanth::OM::RootObject* group);

/// Walks from `start` along references of both kinds and entries of collections, depth first and
/// without recursion, passing over objects of other groups. Each object met that `can_traverse`
/// accepts goes to `visit`, whose answer true stops the walk from going on through that object.
/// The walk keeps no memory of its own: the two functions must, usually in the traversal flag.
KORV_API void OM_traverse_within_rog(Zanth::OM::Object* start,
                                     bool (*can_traverse)(const Zanth::OM::Object*),
                                     const std::function<bool(Zanth::OM::Object*)>& visit);

/// A mark for walks. It takes no part in undo, and a walk clears what it has set.
KORV_API bool OM_ask_traversal_flag(const Zanth::OM::Object* object);
KORV_API void OM_set_traversal_flag(Zanth::OM::Object* object);
KORV_API void OM_clear_traversal_flag(Zanth::OM::Object* object);
inline bool OM_can_traverse_if_flag_clear(const Zanth::OM::Object* object) {
  return !OM_ask_traversal_flag(object);
}
inline bool OM_can_traverse_if_flag_set(const Zanth::OM::Object* object) {
  return OM_ask_traversal_flag(object);
}
/// False while any object is marked.
KORV_API bool OM_validate_traversal();
/// Clears every mark; with `report` it notes how many there were.
KORV_API void OM_recover_from_traversal_fail(bool report);

/// Collects the findings of check_validity.
struct OM_check_control_s {
  struct Finding {
    const Zanth::OM::Object* object;
    std::string text;
  };

  int status = 0;  ///< The highest status that was set.
  std::vector<Finding> findings;
};

template <class... Args>
void OM_check_message(OM_check_control_s* control, const Zanth::OM::Object* object,
                      const char* format, const Args&... args) {
  control->findings.push_back({object, Zanth::Format(format, args...)});
}

inline void OM_set_check_status(OM_check_control_s* control, int status) {
  if (status > control->status) control->status = status;
}

/// Runs check_validity on every member of the group that `object` lies in, and on their
/// sub-objects.
KORV_API OM_check_control_s OM_check_group(const Zanth::OM::Object* object);
