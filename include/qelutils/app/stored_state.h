// Dialog state data kept as objects of the object manager, so that a table is stored in the part
// file with the object that owns it, takes part in undo and is read back with the part. It follows
// the same algorithms as the data kept in memory (state_data.h), with these differences:
//
// - a state's value *replaces* a responder's mask where the one in memory merges it;
// - AskStatesOnResponder *appends* to the caller's vector where the one in memory replaces it;
// - a responder must be an object of the object manager, and a null one is not bound;
// - the names of the action bits end in "_MASK".
//
// Objects are made only through the factories, or by the object manager as it reads a part, and
// deleted only through the object manager. Everything here belongs to the UI thread.
#pragma once

#include "korv/om/attributes.h"
#include "korv/om/collections.h"
#include "korv/om/object.h"
#include "qelutils/app/state_data.h"

namespace Zanth::State {

QELUTILS_API extern int ODataClassId;
QELUTILS_API extern int OValueClassId;
QELUTILS_API extern int SListClassId;

/// The states that one responder is bound to.
class QELUTILS_API SList : public OM::Object {
  KORV_OM_CLASS_PRIVATE_CREATE(SList, OM::Object);

 public:
  static inline OM::AttributeId m_stateIDsAttId;

  /// Every occurrence goes; the others keep their order.
  virtual void RemoveStateId(int stateId);
  /// Appends the ids in order; answers the size of `ids` afterwards.
  virtual int AskVectorData(IdVector& ids);
  virtual bool HasStateID(int stateId) const;
  virtual void SetSize(int length);
  virtual int Size() const;

  /// Raises the array's index error outside it.
  int GetStateID(int index) const;
  /// At the length it appends; beyond it raises the object manager's index error.
  void SetStateID(int index, int stateId);
  const OM::IntVla& GetStateIDsRange() const { return m_stateIDs; }

 protected:
  friend struct SListFactory;
  void InitCreate() {}

 private:
  friend struct StateSchema;
  OM::IntVla m_stateIDs;
};

/// The value of one state. Each responder's mask is stored as two characters of 0 and 1, bit 1
/// first; any other text makes AskStateActions throw std::invalid_argument.
class QELUTILS_API OValue : public OM::MethodicObject, public IValue {
  KORV_OM_CLASS_PRIVATE_CREATE(OValue, OM::MethodicObject);

 public:
  static inline OM::AttributeId m_respondersAttId, m_actionsAttId,
      m_mutuallyExclusiveGroupNameAttId, m_stateAttId;

  int Size() const override;
  void* AskResponder(int index) const override;
  void AddResponder(void* responder, const Actions& actions) override;
  bool RemoveResponder(void* responder) override;
  bool AskState() const override;
  void SetState(bool on) override;
  Actions AskStateActions(const void* responder) const override;
  char* AskStateActionsStr(const void* responder) const override;
  void RemoveActions(void* responder, const Actions& actions) override;
  const char* AskMutuallyExclusiveGroup() const override;
  void SetMutuallyExclusiveGroup(const char* name) override;

  void destroy() override { cascade_destroy(); }
  void cascade_destroy() override { BASE_CLASS::cascade_destroy(); }

 protected:
  friend struct OValueFactory;
  void InitCreate(const char* group);

 private:
  friend struct StateSchema;
  int IndexOf(const void* responder) const;
  /// Keeps the entries for which `keep` holds, in order, in both arrays.
  template <class Keep>
  void KeepEntries(Keep keep);

  OM::PointerVla<> m_responders;
  OM::Utf8StringVla m_actions;
  OM::Utf8String m_mutuallyExclusiveGroupName;
  bool m_state = false;
};

/// The state data: a map from state id to value, and two parallel arrays of the responders and
/// their state lists. The arrays of a table read from a file may differ in length; every access
/// goes through the checked accessors.
class QELUTILS_API OData : public OM::SubObject, public IData {
  KORV_OM_CLASS_PRIVATE_CREATE(OData, OM::SubObject);

 public:
  static inline OM::AttributeId m_enablerToStatePlusValueMapAttId, m_stateToValueMapAttId,
      m_respondersAttId, m_stateListsAttId;

  void SetState(int stateId, bool on, IManagerData* manager, bool notifyExcluded,
                bool byExclusion) override;
  bool Exists(int stateId) const override;
  /// A null responder is refused, with a line in the log in a checking run.
  void BindResponder(int stateId, void* responder) override;
  void UnbindResponder(int stateId, void* responder) override;
  void UnbindActions(int stateId, void* responder, Actions actions) override;
  void AddStateAndBindResponder(int stateId, Actions actions, void* responder) override;
  void AddState(int stateId, const char* group) override;
  /// Deletes the state's value; the id stays in the lists of its responders.
  void RemoveState(int stateId) override;
  /// Deletes every value and every list, and empties both arrays.
  void Clear() override;
  int Size() const override;
  Actions AskStateActions(int stateId, const void* responder) const override;
  bool AskState(int stateId) const override;
  /// Appends the responder's states to `ids`; answers 0 for a responder without a list.
  int AskStatesOnResponder(const void* responder, IdVector& ids) const override;
  int AskAllStates(IdVector& ids) const override;
  void Iterate(IManagerData* manager, int mode) const override;
  const char* AskMutuallyExclusiveGroup(int stateId) const override;
  int AskForNewStateId(const IData* other) const override;
  const IValue* AskRespondersOnState(int stateId) const override;
  String AskUniqueMutExGroupName(const IData* other, const char* base) const override;
  bool HasGroupName(String name) const override;

  void destroy() override { cascade_destroy(); }
  void cascade_destroy() override;

 protected:
  friend struct ODataFactory;
  void InitCreate();

 private:
  friend struct StateSchema;
  bool Compute(IdVector& ids) const override;

  OValue* Find(int stateId) const;
  OM::Object* GetResponder(int index) const;
  int GetRespondersLength() const;
  const OM::PointerVla<>& GetRespondersRange() const { return m_responders; }
  void SetResponder(int index, OM::Object* responder);
  void SetRespondersLength(int length);
  SList* GetStateListPrivate(int index) const;
  int GetStateListsLength() const;
  const OM::PointerVla<SList>& GetStateListsRange() const { return m_stateLists; }
  void SetStateList(int index, SList* list);
  void SetStateListsLength(int length);
  SList* GetStateList(const OM::Object* responder) const;
  void PushBack(const OM::Object* responder, SList* list);
  /// Deletes the values, the map and the lists; safe to run twice.
  void implement_destroy();

  OM::Ref<OData> m_enablerToStatePlusValueMap;  ///< Registered and never used.
  OM::Ref<OM_int_object_map> m_stateToValueMap;
  OM::PointerVla<> m_responders;
  OM::PointerVla<SList> m_stateLists;
};

struct QELUTILS_API ODataFactory {
  /// A state data with its state map, in no part.
  static OData* Create();
};

struct QELUTILS_API OValueFactory {
  /// Off, without responders.
  static OValue* Create(const char* group);
};

struct QELUTILS_API SListFactory {
  static SList* Create();
};

/// The text of a stored mask, as the stored value writes its names.
QELUTILS_API String StoredActionsText(const Actions& actions);

}  // namespace Zanth::State
