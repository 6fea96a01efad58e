// The dialog state manager that is stored in part files. It answers as the manager kept in memory
// (state_manager.h) over stored state data (stored_state.h), and also keeps the *enablers* of the
// states: the controls whose value sets a state, such as a toggle that sets state 500.
//
//   OManager* states = OManagerFactory::Create(&dialog);
//   OM::SetReferencedSubObject(owner, ownerStatesAttId, states);  // stored with the owner
//   states->AddStateAndEnabler(500, "Mode", toggle, const_cast<char*>("1"));
//   states->BindStateToResponder(500, depthField, kVisibilityOff);
//
// For each state the manager keeps the first enabler and value given for it; for each enabler,
// every pair of state and value. A manager read back from a part has no notifier and drops its
// reports until the dialog attaches again with SetNotifier. Everything here belongs to the UI
// thread.
#pragma once

#include <list>
#include <vector>

#include "qelutils/app/state_manager.h"
#include "qelutils/app/stored_state.h"

namespace Zanth::Property {
class Info;
}

namespace Zanth::State {

QELUTILS_API extern int OManagerClassId;
QELUTILS_API extern int EnablerDataClassId;
QELUTILS_API extern int EnablerDataEvClassId;

/// What an enabler object answers: its current value as text. Classes that act as enablers
/// supply it; the default raises the object manager's error for an abstract operation.
class QELUTILS_API IEnabler : public OM::IBaseOMInterface {
 public:
  ~IEnabler() override = default;
  virtual char* GetCurrentState() const;
};

/// The first enabler and value given for one state.
class QELUTILS_API EnablerData : public OM::Object {
  KORV_OM_CLASS_PRIVATE_CREATE(EnablerData, OM::Object);

 public:
  static inline OM::AttributeId m_enablerAttId, m_enablerValueAttId, m_valueLocalizedAttId;

  OM::Object* GetEnabler() const { return m_enabler; }
  void SetEnabler(OM::Object* enabler) { OM::SetReferencedObject(this, m_enablerAttId, enabler); }
  /// The empty text when there is none.
  const char* GetValue() const { return m_enablerValue.GetChars(); }
  void SetValue(const char* value) { OM_set_string(this, m_enablerValueAttId, value); }
  int GetValueLocalized() const { return m_valueLocalized; }
  void SetValueLocalized(int localized) { Write(m_valueLocalized, localized); }

 protected:
  friend struct EnablerDataFactory;
  void InitCreate(OM::Object* enabler, const char* value, bool localized);

 private:
  friend struct StateSchema;
  OM::Ref<> m_enabler;
  OM::Utf8String m_enablerValue;
  int m_valueLocalized = 0;
};

/// Every pair of state and value given for one enabler, in three parallel arrays.
class QELUTILS_API EnablerDataEv : public OM::Object {
  KORV_OM_CLASS_PRIVATE_CREATE(EnablerDataEv, OM::Object);

 public:
  static inline OM::AttributeId m_stateAttId, m_enablerValueAttId, m_valueLocalizedAttId;

  /// Lengthens the three arrays by one; answers the index of the new entry.
  virtual int Resize();
  virtual int Size();

  int GetState(int index) const { return m_state[index]; }
  void SetState(int index, int stateId);
  /// The empty text when the array of values is missing.
  const char* GetValue(int index) const;
  void SetValue(int index, const char* value);
  int GetValueLocalized(int index) const { return m_valueLocalized[index]; }
  void SetValueLocalized(int index, int localized);
  const OM::IntVla& GetStateRange() const { return m_state; }
  const OM::Utf8StringVla& GetEnablerValueRange() const { return m_enablerValue; }
  const OM::IntVla& GetValueLocalizedRange() const { return m_valueLocalized; }

 protected:
  friend struct EnablerDataEvFactory;
  void InitCreate(int stateId, const char* value, bool localized);

 private:
  friend struct StateSchema;
  OM::IntVla m_state;
  OM::Utf8StringVla m_enablerValue;
  OM::IntVla m_valueLocalized;
};

class QELUTILS_API OManager : public OM::SubObject, public ManagerOver<OManager> {
  KORV_OM_CLASS_PRIVATE_CREATE(OManager, OM::SubObject);

 public:
  static inline OM::AttributeId m_stateDataAttId, m_stateNotifierAttId, m_enablerMapAttId,
      m_enablersAttId, m_enablerDataEvsAttId;

  /// Does nothing without a value or an enabler.
  void AddStateAndEnabler(int stateId, const char* group, OM::Object* enabler,
                          char* value) override;

  /// From state id to EnablerData.
  virtual const OM_int_object_map* AskEnablers() const;
  /// Appends the source text that rebuilds the table: the calls that add each state with its
  /// enabler, then a binding table and the call that binds it. `infos` describe the dialog's
  /// blocks, and give the names by which the text refers to them. A table without states gives
  /// nothing.
  virtual void GenerateTableStrings(std::vector<String, Memory::SMAlloc<String>>& lines,
                                    std::list<Property::Info>* infos) const;
  /// The same for a value given as a localized text.
  virtual void AddStateAndEnablerLocalized(int stateId, const char* group, OM::Object* enabler,
                                           const char* value);

  /// Null when the enabler has none; a null enabler is reported as a failed assertion.
  EnablerDataEv* GetEnablerDataEv(const OM::Object* enabler) const;
  /// Attaches a dialog, or detaches it with null; a manager read from a part has none.
  void SetNotifier(INotifier* notifier);

  void destroy() override { cascade_destroy(); }
  void cascade_destroy() override;

  IData* StateData() const { return static_cast<OData*>(m_stateData); }
  INotifier* Notifier() const { return m_stateNotifier; }

 protected:
  friend struct OManagerFactory;
  void InitCreate(INotifier* notifier);

 private:
  friend struct StateSchema;
  virtual void AddStateAndEnablerInternal(int stateId, const char* group, OM::Object* enabler,
                                          const char* value, bool localized);
  OM::Object* GetEnabler(int index) const { return m_enablers[index]; }
  int GetEnablersLength() const { return m_enablers.size(); }
  const OM::PointerVla<>& GetEnablersRange() const { return m_enablers; }
  void SetEnabler(int index, OM::Object* enabler);
  void SetEnablersLength(int length);
  EnablerDataEv* GetEnablerDataEvPrivate(int index) const { return m_enablerDataEvs[index]; }
  int GetEnablerDataEvsLength() const { return m_enablerDataEvs.size(); }
  const OM::PointerVla<EnablerDataEv>& GetEnablerDataEvsRange() const { return m_enablerDataEvs; }
  void SetEnablerDataEv(int index, EnablerDataEv* record);
  void SetEnablerDataEvsLength(int length);
  void PushBackEnablerDataEv(const OM::Object* enabler, EnablerDataEv* record);
  /// Deletes the enabler records and the map; safe to run twice.
  void implement_destroy();

  OM::Ref<OData> m_stateData;
  INotifier* m_stateNotifier = nullptr;
  OM::Ref<OM_int_object_map> m_enablerMap;
  OM::PointerVla<> m_enablers;
  OM::PointerVla<EnablerDataEv> m_enablerDataEvs;
};

struct QELUTILS_API OManagerFactory {
  static OManager* Create(INotifier* notifier);
};

struct QELUTILS_API EnablerDataFactory {
  static EnablerData* Create(OM::Object* enabler, const char* value, bool localized);
};

struct QELUTILS_API EnablerDataEvFactory {
  static EnablerDataEv* Create(int stateId, const char* value, bool localized);
};

}  // namespace Zanth::State
