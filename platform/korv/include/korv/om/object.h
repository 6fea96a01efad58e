// The object manager creates, names, links, stores, undoes and deletes persistent objects.
//
// A class declares its attributes as members and registers them (korv/om/registration.h):
//
//   MY_API extern int HoleClassId;  // and once, in a source of the library, = OM::kNoClass
//
//   class MY_API Hole : public OM::TaggedObject {
//     KORV_OM_CLASS(Hole, OM::TaggedObject);
//
//    public:
//     static inline OM::AttributeId m_depthAttId, m_toolAttId;
//     void SetDepth(double depth) { Write(m_depth, depth); }
//     void SetTool(Tool* tool) { OM::SetReferencedObject(this, m_toolAttId, tool); }
//
//    private:
//     double m_depth = 0;
//     OM::Ref<Tool> m_tool;
//   };
//
//   Hole* hole = OM::Create<Hole>();
//   OM_init_tagged_object(hole, part);  // saved and closed with the part from now on
//
// The manager owns every object: make them with Create and end them with OM_delete_object. Undo
// and part files see registered attributes only.
//
// Threads: the objects of a part belong to the thread that works with the part, and separate
// parts may be worked with on separate threads at once. Each thread has its own undo marks and
// log, and undoes only its own changes; traversal marks are per thread too. Objects that several
// threads share, such as the units of the system, may be read and referred to from any thread
// while nobody changes or deletes them. Classes may register on any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "korv/export.h"
#include "korv/om/link.h"
#include "korv/ustring.h"

struct OM_check_control_s;

namespace Zanth::Part::Unit {
class IRootObject;
}

namespace Zanth::Attr {
enum Type : int;
class Attr;
class AttrVector;
class AttributeChangeResult;
class Desc;
class DescIterator;
class Handle;
class IDescriptionDepository;
class Iterator;
struct CacheUserAttributesOptions;
struct DisplayAttributeFormatIdEnum;
}  // namespace Zanth::Attr

enum OM_can_delete_result_t : int { OM_DELETE_ALLOWED = 0, OM_DELETE_REFUSED = 2 };
enum OM_deleted_ref_action_t : int { OM_REF_NO_ACTION = 0, OM_REF_CLEAR = 4 };
enum OM_memory_type_t : int { OM_DEFAULT_MEMORY = 1 };

namespace Zanth::OM::Detail {
/// Answers `variable`. The class-id references are bound through this call, at load time, in
/// every library alike: a library that imports a class binds the exporter's reference too, so
/// that reference must lie in writable storage, where a binding made at compile time would not.
KORV_API int& BindClassId(int& variable) noexcept;
}  // namespace Zanth::OM::Detail

/// `<Class>::ThisClassId`, bound to the class-id variable. Emitted with the class, so that a
/// library that exports the class exports it too: where the variable is imported, the
/// reference cannot be resolved at compile time, and is imported in its turn.
#define KORV_OM_CLASS_ID_REFERENCE(variable) \
  [[gnu::used]] static inline int& ThisClassId = ::Zanth::OM::Detail::BindClassId(variable)

/// The members that every registered class has. `<Class>ClassId` must be declared before the class.
/// It leaves the access private.
#define KORV_OM_CLASS(Class, Parent)   \
 public:                               \
  KORV_OM_CLASS_CREATE_CALLBACK(Class) \
  KORV_OM_CLASS_MEMBERS(Class, Parent)

/// KORV_OM_CLASS for a class whose objects are made only by its factory and, while a part is read,
/// by the manager: the construct callback is private, and only the registration reaches it.
#define KORV_OM_CLASS_PRIVATE_CREATE(Class, Parent) \
 private:                                           \
  friend struct ::Zanth::OM::ClassAccess;           \
  KORV_OM_CLASS_CREATE_CALLBACK(Class)              \
  KORV_OM_CLASS_MEMBERS(Class, Parent)

#define KORV_OM_CLASS_CREATE_CALLBACK(Class)                                                       \
  static ::Zanth::OM::Object* Create##Class##Callback(void* memory, int memory_type, void* data) { \
    return ::new (memory) Class(memory_type, data);                                                \
  }                                                                                                \
  static constexpr auto kCreateCallback = &Create##Class##Callback;

#define KORV_OM_CLASS_MEMBERS(Class, Parent)                        \
 public:                                                            \
  using BASE_CLASS = Parent;                                        \
  KORV_OM_CLASS_ID_REFERENCE(Class##ClassId);                       \
                                                                    \
 protected:                                                         \
  Class(int memory_type, void* data) : Parent(memory_type, data) {} \
  ~Class() override = default;                                      \
                                                                    \
 private:                                                           \
  static const ::Zanth::OM::ClassRegistrant kRegistrant

namespace Zanth::OM {

class ClassRegistrant;
class RootObject;
struct ClassAccess;
struct ClassInfo;

inline constexpr int kNoClass = 65535;

inline constexpr int kErrorIndexOutOfRange = 580010;
inline constexpr int kErrorBadAttribute = 580011;  ///< The attribute cannot be used in that way.
inline constexpr int kErrorDeadObject = 580012;    ///< Null, deleted, or no object at all.
inline constexpr int kErrorUnknownClass = 580013;
inline constexpr int kErrorOwnershipCycle = 580014;
inline constexpr int kErrorUnknownMark = 580015;
inline constexpr int kErrorNotAllowed = 580023;
inline constexpr int kErrorWrongClass = 580072;
inline constexpr int kErrorAbstractMethod = 580203;

KORV_API extern int ObjectClassId;
KORV_API extern int MethodicObjectClassId;
KORV_API extern int TaggedObjectClassId;
KORV_API extern int SubObjectClassId;
/// Stands for an object of a file that is not loaded.
KORV_API extern int StubClassId;
/// The class of the objects that can lie in a part in their own right.
KORV_API extern int& StorableObjectClassId;

/// Names one attribute of one class; the class's registration fills it.
struct AttributeId {
  const AttributeInfo* info = nullptr;
  friend bool operator==(const AttributeId&, const AttributeId&) = default;
};

/// Records the object's plain members (numbers and texts, single or in fixed arrays) for undo, once
/// per mark. References and variable arrays are recorded by the functions that change them.
KORV_API void OM__log(const Object* object);

class KORV_API Object {
 public:
  KORV_OM_CLASS_ID_REFERENCE(ObjectClassId);

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetClassId() const { return m_classId; }
  /// Whether `object` is of that class or one derived from it; false for null.
  static bool IsOfClass(const Object* object, int classId);
  bool IsOfClass(int classId) const { return IsOfClass(this, classId); }

  /// The no-log flag: the object was made or recorded since the latest mark, or there is no mark.
  bool NeedsNoLogging() const;

  /// The group (a part's, or a standalone one) that the object or its top object lies in, or null.
  RootObject* ask_root_object_group() const;

 protected:
  Object(int memory_type, void* data) { CustomConstructObjectFunction(this, memory_type, data); }
  virtual ~Object() = default;

  /// Records the object for undo, then assigns to one of its plain members.
  template <class Member, class Value>
  void Write(Member& member, Value&& value) {
    OM__log(this);
    member = std::forward<Value>(value);
  }

 private:
  friend struct Manager;

  static void CustomConstructObjectFunction(Object* object, int memory_type, void* data);

  Link m_parent;  ///< The owner of a sub-object, else the root object of the group.
  Link* m_incoming = nullptr;
  std::uint64_t m_serial = 0;
  std::uint32_t m_createdInStep = 0;
  std::uint32_t m_loggedInStep = 0;
  std::uint16_t m_classId = kNoClass;
  bool m_beingDeleted = false;
  bool m_traversalFlag = false;
};

class RenewAssistant;
enum RenewableStatus : int { kNotRenewable = 1, kRenewable = 2 };

/// An object with hooks, which the manager or the host calls. An override also calls its base.
class KORV_API MethodicObject : public Object {
  KORV_OM_CLASS(MethodicObject, Object);

 public:
  using DependentCallback = void (*)(Object* dependent, void* data);

  virtual void destroy() { cascade_destroy(); }
  /// Runs first when the object is deleted, while it is still whole. It may delete other objects,
  /// even the object's own owner. An undone creation does not run it.
  virtual void cascade_destroy() {}
  virtual void unload() { cascade_unload(); }
  /// Runs when the object's part is closed, before the object is deleted.
  virtual void cascade_unload() {}
  virtual void post_load() { cascade_post_load(); }
  /// Runs once all objects of a loaded part exist. It may create and delete objects; an error
  /// that it raises fails the load.
  virtual void cascade_post_load() {}

  virtual OM_can_delete_result_t can_delete() const { return OM_DELETE_ALLOWED; }
  /// Reports findings with OM_check_message and OM_set_check_status (korv/om/graph.h).
  virtual void check_validity(OM_check_control_s* /*control*/) const {}

  /// Questions about the reference to `target` that this object holds in `attribute`.
  virtual void allow_delete(const Object* target, const AttributeId& attribute, bool* answer) const;
  virtual void notify_on_update(const Object* target, const AttributeId& attribute,
                                bool* answer) const;
  virtual void traverse_on_delete(const Object* target, const AttributeId& attribute,
                                  bool* answer) const;
  virtual void traverse_on_xfer(const Object* target, const AttributeId& attribute,
                                bool* answer) const;
  /// The target of a two-way reference of `holder`, which is this object, is going. `deleted` is
  /// null for a target without hooks. The reference is cleared whatever `action` says.
  virtual void on_reference_deleted(MethodicObject* holder, const AttributeId& attribute,
                                    MethodicObject* deleted, OM_deleted_ref_action_t* action);
  /// Names objects that depend on this one beyond those that its attributes show.
  virtual void ask_more_dependents(int /*flags*/, DependentCallback /*callback*/,
                                   void* /*data*/) const {}

  /// By default the unit root of the head of the object's group; null without one.
  virtual Part::Unit::IRootObject* GetUnitRoot() const;

  /// The object seen as the interface of that qualified name or type; null when it has none.
  virtual void* GetInterfaceByName(const char* /*name*/) const { return nullptr; }
  virtual void* GetInterfaceByTypeInfo(const std::type_info& /*type*/) const { return nullptr; }

  /// A new text that the caller frees with SM_free; null for a class that is not journalled.
  virtual char* ask_journal_class_name() const { return nullptr; }
  /// How traces name the object: a new text that the caller frees with SM_free. By default the
  /// class name and the tag.
  virtual char* ask_debug_object_name() const;
  /// The stable identifier of the object, the object within which it is unique, and the name that
  /// a user knows it by. By default there are none.
  virtual UString GetSid() const { return {}; }
  virtual MethodicObject* ask_sid_context() const { return nullptr; }
  virtual UString GetUserObjectName() const { return {}; }

  /// Renewal brings an object up to the running release. The base forms do nothing.
  virtual void CanRenewObjectVersion(RenewAssistant* /*assistant*/, RenewableStatus* /*status*/) {}
  virtual void RenewObjectVersion(RenewAssistant* /*assistant*/, MethodicObject** /*renewed*/) {}

  // User attributes (korv/attr/service.h). Each forwards to the attribute service, which raises
  // when none is installed; a class may narrow what its objects hold.

  /// The depositories whose descriptions govern the object's attributes, the first first.
  virtual void GetUserAttributeDescriptionDepositories(
      std::vector<Attr::IDescriptionDepository*>* depositories) const;
  virtual Attr::IDescriptionDepository* GetDAttributeDescriptionDepository() const;
  virtual bool GetNextUserAttributeDescription(Attr::DescIterator* iterator,
                                               Attr::Desc* desc) const;
  virtual Attr::AttributeChangeResult SetUserAttribute(const Attr::Desc& desc,
                                                       const Attr::Attr& value);
  virtual Attr::AttributeChangeResult AutoAssignUserAttribute(const Attr::Desc& desc);
  virtual bool RemoveUserAttribute(const Attr::Desc& desc);
  virtual bool RemoveUserAttributes(const Attr::Iterator* filter);
  virtual Attr::AttributeChangeResult CacheUserAttributes(
      const MethodicObject* source, const Attr::CacheUserAttributesOptions& options,
      void* clientData);
  /// `inFull` fills the description in full; `basic` looks at the object's own values only.
  virtual bool GetUserAttribute(Attr::Desc* desc, Attr::Attr* value, bool inFull = false,
                                bool basic = false) const;
  virtual bool GetNextUserAttribute(const Attr::Iterator* iterator, Attr::Desc* desc,
                                    Attr::Attr* value) const;
  virtual bool GetNextUserAttributeBasic(const Attr::Iterator* iterator, Attr::Desc* desc,
                                         Attr::Attr* value) const;
  /// `isCache`, when not null, tells whether what was found is a cache.
  virtual bool HasUserAttribute(const Attr::Iterator* iterator, bool* isCache = nullptr) const;
  virtual bool HasUserAttributeHandle(const Attr::Desc& desc) const;
  /// Null when there is none.
  virtual Attr::Handle* GetUserAttributeHandle(const Attr::Desc& desc) const;
  virtual bool GetUserDisplayAttribute(const Attr::DisplayAttributeFormatIdEnum& format,
                                       bool inFull, UString* text) const;
  /// The class's own test of a value before it is set. True by default; it does not forward.
  virtual bool CheckUserAttribute(const Attr::Desc& desc, const Attr::Attr& value,
                                  int* errorCode) const;
  /// Makes `source` the object whose attributes this one inherits; null for none.
  virtual void SetUserAttributeSource(MethodicObject* source);
  /// What the service last made the source; it does not forward.
  virtual MethodicObject* GetUserAttributeSource() const;
  /// False by default.
  virtual bool CanHaveOnlySystemOwnedUserAttributes() const;
  virtual bool CanHaveOnlyDescriptionBasedUserAttributes() const;
  /// Whether an attribute of that description that the object does not hold yet may be set.
  /// True by default.
  virtual bool CanUnsetUserAttributeBeSet(const Attr::Desc& desc) const;
  /// The object that holds the object's attribute records; null when it has none. It does not
  /// forward, so it answers null also while no service is installed.
  virtual Object* GetUserAttributeList() const;

  /// The places that the attribute service keeps: the owned head of the attribute records, and
  /// the source (a one-way reference). The service writes them through these ids.
  static inline AttributeId m_userAttributeListAttId, m_userAttributeSourceAttId;

 private:
  Link m_userAttributeList;
  Link m_userAttributeSource;
};

/// An object that a tag names. Tags are never 0 and never reused; loading gives new ones.
class KORV_API TaggedObject : public MethodicObject {
  KORV_OM_CLASS(TaggedObject, MethodicObject);

 public:
  unsigned int GetTag() const { return m_tag; }

 private:
  friend struct Manager;
  unsigned int m_tag = 0;
};

/// An object that lives, is stored and is deleted with the owner that took it last.
class KORV_API SubObject : public MethodicObject {
  KORV_OM_CLASS(SubObject, MethodicObject);
};

class KORV_API Stub : public TaggedObject {
  KORV_OM_CLASS(Stub, TaggedObject);
};

/// The base of the interfaces that objects implement. An object may have several, each with its
/// own copy of this base; none needs to override the two operations.
class KORV_API IBaseOMInterface {
 public:
  /// The object behind the interface; null when that is no object of the manager.
  virtual const MethodicObject* GetBaseOMObject() const;
  virtual MethodicObject* GetBaseOMObject();
  virtual ~IBaseOMInterface() = default;
};

/// The body of an operation that a class declares without providing it. Raises
/// kErrorAbstractMethod; `operation` is "Class::Operation".
[[noreturn]] KORV_API void ThrowAbstractMethod(const char* operation, const Object* object);
[[noreturn]] KORV_API void ThrowAbstractMethod(const char* operation, const IBaseOMInterface* face);

struct KORV_API ObjectFactory {
  /// A new object in no part, with every attribute at its default or zero. Raises
  /// kErrorUnknownClass when the class or one of its ancestors is not registered.
  static Object* CreateObject(int classId, int memory_type = OM_DEFAULT_MEMORY,
                              void* data = nullptr);
};

template <class T>
T* Create() {
  return static_cast<T*>(ObjectFactory::CreateObject(T::ThisClassId));
}

/// `object` as a T; null when it is null or of another class.
template <class T>
T* Cast(Object* object) {
  // Null and an object of the very class are answered here, without a call.
  if (object == nullptr) return nullptr;
  const int classId = T::ThisClassId;
  const bool fits = object->GetClassId() == classId || Object::IsOfClass(object, classId);
  return fits ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* Cast(const Object* object) {
  return Cast<T>(const_cast<Object*>(object));
}

/// Whether the first class is the second or derives from it; false when either is unknown.
KORV_API bool IsSubClass(int classId, int ancestorId);

/// Whether a live object of that class, or of one derived from it, is at that address: what
/// OM_valid_pointer and then IsOfClass answer, in one call. Never reads a dead object.
KORV_API bool IsAliveOfClass(const Object* object, int classId);

/// The object of a tag; null for 0, for a tag whose object is gone, and for another class.
KORV_API TaggedObject* TagToTypedPointer(unsigned int tag, int classId = TaggedObjectClassId);
/// The object of a tag whatever its class; null for 0 and for a tag whose object is gone. A tag
/// names one object for as long as it lives, so a caller that has checked the class of the
/// object once need only see that the tag still names it.
KORV_API TaggedObject* TagToPointer(unsigned int tag);
template <class T>
T* FromTag(unsigned int tag) {
  return static_cast<T*>(TagToTypedPointer(tag, T::ThisClassId));
}

/// A pointer for use outside the manager, which reads null once its object is gone, even when
/// another object has taken the address. It reads the object again when the deletion is undone.
class KORV_API WeakPointer {
 public:
  WeakPointer() = default;
  /// `object` is null or alive.
  WeakPointer(const Object* object);
  Object* get() const;

 private:
  Object* m_object = nullptr;
  std::uint64_t m_serial = 0;
};

}  // namespace Zanth::OM

using OM_object_p_t = Zanth::OM::Object*;

inline Zanth::OM::Object* OM_create_object(int classId) {
  return Zanth::OM::ObjectFactory::CreateObject(classId);
}

/// Runs cascade_destroy, deletes what the object owns, tells the two-way referencers and clears
/// every reference to it. It does not ask can_delete. Null, and an object that is gone or already
/// on its way, are ignored. When a hook raises, the objects not yet deleted stay.
KORV_API void OM_delete_object(const Zanth::OM::Object* object);

/// Whether a live object is at that address. Takes constant time and never reads the object.
KORV_API bool OM_valid_pointer(const Zanth::OM::Object* object);

namespace Zanth::OM::Detail {
/// The number that OM_ask_change_count answers, read in place by the callers that ask it before
/// every answer that they keep.
extern KORV_API std::atomic<std::uint64_t> g_changeCount;
}  // namespace Zanth::OM::Detail

/// A number that moves on with every change to any object: one made, deleted or brought back, a
/// member, reference, array or set entry written, bytes saved for undo, each step of an undo; and
/// as RDEBUG_set_flag turns a debug token on. An answer worked out from objects alone is still
/// right while the number is what it was then.
inline std::uint64_t OM_ask_change_count() {
  return Zanth::OM::Detail::g_changeCount.load(std::memory_order_relaxed);
}

/// The id of the class with that name or alias; kNoClass when there is none.
KORV_API int OM_lookup_class(const char* name);
/// The qualified name, valid for the run; "<unknown class>" for an id that names none.
KORV_API const char* OM_ask_class_name(int classId);
/// The class name of any pointer at all, for traces.
KORV_API const char* OM_ask_debug_class_name(const Zanth::OM::Object* object);
/// Writes address, class and tag to the log.
KORV_API void OM_error_print_object(const Zanth::OM::Object* object);
/// The tag; 0 for null and for an object that has none.
KORV_API unsigned int OM_ask_object_tag(const Zanth::OM::Object* object);

/// Raises kErrorWrongClass unless `object` is null or a live object of that class.
KORV_API void OM_check_ptr_class(const Zanth::OM::Object* object, int classId);
/// The same test as an assertion: it reports and returns, and only in a checking run.
KORV_API void OM_assert_ptr_class(const Zanth::OM::Object* object, int classId);

/// Makes `object` a member of the group that `objectInFile` lies in, or of none when that lies in
/// none. Members are deleted with their group.
KORV_API void OM_init_tagged_object(Zanth::OM::Object* object,
                                    const Zanth::OM::Object* objectInFile);
/// Makes `head` the head and first member of a new group outside every part.
KORV_API Zanth::OM::RootObject* OM_create_standalone_root_object(Zanth::OM::Object* head,
                                                                 const char* name = nullptr);
/// The root object of the object's group, or null. Deleting it deletes the group.
KORV_API Zanth::OM::Object* OM_ask_root_object(const Zanth::OM::Object* object);
/// The outermost owner of a sub-object; any other object itself.
KORV_API Zanth::OM::Object* OM_ask_top_object(const Zanth::OM::Object* object);
