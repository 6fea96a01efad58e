// Cursors over what an object holds: the base of the attribute iterators, the iterator over the
// descriptions that apply to an object, and the iterator over its attribute handles.
//
//   Zanth::Attr::DescIterator descriptions;
//   descriptions.SetIncludeOnlyType(Zanth::Attr::Number);
//   Zanth::Attr::Desc desc;
//   while (descriptions.GetNext(object, &desc)) use(desc);
//
// A cursor carries the caller's filters and the position of the walk; the object and the
// attribute service do the walk and read both through the accessors below. A walk starts with the
// first GetNext for an object and lasts while the same object is passed. A cursor belongs to the
// thread that uses it; it keeps no pointer that outlives the walk, and the service repairs the
// positions of live attribute cursors when a walked attribute is removed.
#pragma once

#include <memory>
#include <unordered_set>

#include "korv/attr/service.h"
#include "qelutils/export.h"

namespace Zanth {
class PART_part;
}

namespace Zanth::Attr {

/// The object being walked and the positions of the last delivered attribute (previous) and of
/// the one before it (prior), which let a caller step back.
class QELUTILS_API BaseIterator {
 public:
  /// Registers with the attribute service when one is installed.
  BaseIterator();
  /// Takes over only whether descriptions are filled in full.
  BaseIterator(const BaseIterator& other);
  BaseIterator& operator=(const BaseIterator&) = delete;
  virtual ~BaseIterator();

  /// Back to the start of the same object's walk: clears both positions.
  virtual void Rewind() const;
  /// Forgets the object, both positions and the flags.
  virtual void Reset();

  bool IsGetDescInFull() const { return m_getDescInFull; }
  void SetGetDescInFull(bool inFull) { m_getDescInFull = inFull; }

  // For the attribute service.
  const OM::MethodicObject* GetWalkedObject() const { return m_object; }
  OM::MethodicObject* GetPrevOwner() const { return m_prevOwner; }
  void SetPrevOwner(OM::MethodicObject* owner) const { m_prevOwner = owner; }
  Attribute* GetPreviousAttribute() const { return m_prevAttribute; }
  void SetPreviousAttribute(Attribute* attribute) const { m_prevAttribute = attribute; }
  /// Puts `replacement` where `attribute` stood, in both positions: for a removal.
  void ReplacePreviousAttribute(const Attribute* attribute, Attribute* replacement) const;
  int GetPrevRTC() const { return m_prevRTC; }
  void SetPrevRTC(int rtc) const { m_prevRTC = rtc; }
  int GetPrevRecNo() const { return m_prevRecNo; }
  void SetPrevRecNo(int recNo) const { m_prevRecNo = recNo; }
  Attribute* GetPriorAttribute() const { return m_priorAttribute; }
  void SetPriorAttribute(Attribute* attribute) const { m_priorAttribute = attribute; }
  OM::MethodicObject* GetPriorOwner() const { return m_priorOwner; }
  void SetPriorOwner(OM::MethodicObject* owner) const { m_priorOwner = owner; }
  int GetPriorRTC() const { return m_priorRTC; }
  void SetPriorRTC(int rtc) const { m_priorRTC = rtc; }
  int GetPriorRecNo() const { return m_priorRecNo; }
  void SetPriorRecNo(int recNo) const { m_priorRecNo = recNo; }
  void SetIsPriorInvalid(bool invalid) const { m_isPriorInvalid = invalid; }
  bool IsPriorInvalid() const { return m_isPriorInvalid; }

 protected:
  /// Makes the next GetNext deliver the last attribute again. Reported in a checking run when the
  /// prior position may not be stepped back to; steps back all the same.
  virtual void StepBack();

  /// The position of a value, as the service left it in the value.
  void TakePreviousFrom(const Attr& value) const;
  void TakePriorFrom(const Attr& value) const;
  void PutPreviousInto(Attr* value) const;

  mutable const OM::MethodicObject* m_object = nullptr;
  mutable int m_unused = 0;

 private:
  mutable Attribute* m_prevAttribute = nullptr;
  mutable OM::MethodicObject* m_prevOwner = nullptr;
  mutable int m_prevRTC = 0;
  mutable int m_prevRecNo = 0;
  mutable Attribute* m_priorAttribute = nullptr;
  mutable OM::MethodicObject* m_priorOwner = nullptr;
  mutable int m_priorRTC = 0;
  mutable int m_priorRecNo = 0;
  mutable bool m_isPriorInvalid = false;
  bool m_getDescInFull = false;
};

/// The attribute handles of an object.
class QELUTILS_API HandleIterator : public BaseIterator {
 public:
  HandleIterator() = default;
  HandleIterator(const HandleIterator& other) = default;
  ~HandleIterator() override;

  /// The next handle with its description, its value (owned by the object that holds it) and
  /// whether it is unset; false at the end.
  bool GetNext(const OM::MethodicObject* object, Handle** handle, Desc* desc, Attr* value,
               bool* isUnset) const;
  bool GetNext(unsigned int tag, Handle** handle, Desc* desc, Attr* value, bool* isUnset) const;
};

/// The descriptions that apply to an object, across its depositories; a title that an earlier
/// depository delivered, ignoring case, is not delivered again.
class QELUTILS_API DescIterator {
 public:
  DescIterator() = default;
  /// Takes over the category, title, type and switches; not the title alias or the position.
  DescIterator(const DescIterator& other);
  DescIterator& operator=(const DescIterator&) = delete;
  ~DescIterator();

  /// False at the end; the description's link to a stored description is then cleared. A later
  /// call with the same object goes on from where the walk stands.
  bool GetNext(const OM::MethodicObject* object, Desc* desc);
  bool GetNext(unsigned int tag, Desc* desc);
  /// Walks the depository's own object.
  bool GetNext(const IDescriptionDepository* depository, Desc* desc);

  /// Forgets the object, the position and the filters, except IncludeAlsoNonAccessible.
  void Reset();
  /// Back to the start of the same object's walk.
  void Rewind();

  void SetIncludeOnlyCategory(const UString& category);
  const UString& GetIncludeOnlyCategory() const { return m_category; }
  bool IgnoreCategory() const { return m_ignoreCategory; }
  void SetIncludeOnlyTitle(const UString& title) { m_title = title.trim(); }
  const UString& GetIncludeOnlyTitle() const { return m_title; }
  void SetIncludeOnlyTitleAlias(const UString& alias) { m_titleAlias = alias.trim(); }
  const UString& GetIncludeOnlyTitleAlias() const { return m_titleAlias; }
  void SetIncludeOnlyType(Type type) { m_type = type; }
  Type GetIncludeOnlyType() const { return m_type; }
  void SetIncludeAlsoHidden(bool on) { m_includeAlsoHidden = on; }
  bool IncludeAlsoHidden() const { return m_includeAlsoHidden; }
  /// False also switches IncludeOnlyPdmBased off.
  void SetIncludeAlsoPdmBased(bool on);
  bool IncludeAlsoPdmBased() const { return m_includeAlsoPdmBased; }
  /// True also switches IncludeAlsoPdmBased on.
  void SetIncludeOnlyPdmBased(bool on);
  bool IncludeOnlyPdmBased() const { return m_includeOnlyPdmBased; }
  void SetIncludeOnlyRequired(bool on) { m_includeOnlyRequired = on; }
  bool IncludeOnlyRequired() const { return m_includeOnlyRequired; }
  void SetIncludeOnlyNoCopy(bool on) { m_includeOnlyNoCopy = on; }
  bool IncludeOnlyNoCopy() const { return m_includeOnlyNoCopy; }
  void SetIncludeOnlyNonAutoAssignable(bool on) { m_includeOnlyNonAutoAssignable = on; }
  bool IncludeOnlyNonAutoAssignable() const { return m_includeOnlyNonAutoAssignable; }
  void SetIncludeAlsoNonAccessible(bool on) { m_includeAlsoNonAccessible = on; }
  bool IncludeAlsoNonAccessible() const { return m_includeAlsoNonAccessible; }
  /// Off, a delivered description holds only its title, type and array flag, and the link to
  /// the stored one.
  void SetIncludeDescInFull(bool on) { m_includeDescInFull = on; }
  bool IncludeDescInFull() const { return m_includeDescInFull; }

  // For the attribute service: the object's depositories and the position among them.
  const IDescriptionDepositoryVector* GetDepositories() const { return m_depositories.get(); }
  int GetDepositoryIndex() const { return m_depositoryIndex; }
  void SetDepositoryIndex(int index) { m_depositoryIndex = index; }
  IDescription* GetPrevDescription() const { return m_prevDescription; }
  void SetPrevDescription(IDescription* description) const { m_prevDescription = description; }

 private:
  const OM::MethodicObject* m_object = nullptr;
  UString m_category;
  UString m_title;
  UString m_titleAlias;
  Type m_type = Any;
  mutable IDescription* m_prevDescription = nullptr;
  bool m_ignoreCategory = true;
  bool m_includeAlsoHidden = false;
  bool m_includeAlsoPdmBased = true;
  bool m_includeOnlyPdmBased = false;
  bool m_includeOnlyRequired = false;
  bool m_includeOnlyNoCopy = false;
  bool m_includeOnlyNonAutoAssignable = false;
  bool m_includeAlsoNonAccessible = false;
  bool m_includeDescInFull = true;
  std::unique_ptr<IDescriptionDepositoryVector> m_depositories;
  int m_depositoryIndex = 0;
  std::unique_ptr<std::unordered_set<UString>> m_seenTitles;
};

/// What a callback about one attribute receives. It lives on the stack or inside other objects.
class QELUTILS_API CallbackData {
 public:
  CallbackData(OM::MethodicObject* object, PART_part* part, const Desc* desc, bool flag);
  CallbackData(const CallbackData&) = default;
  CallbackData& operator=(const CallbackData&) = default;

  OM::MethodicObject* GetObject() const { return m_object; }
  PART_part* GetPart() const { return m_part; }
  const Desc* GetDesc() const { return m_desc; }
  bool GetFlag() const { return m_flag; }
  bool IsValid() const { return m_valid; }
  /// Whether the object is of the application's class "Zanth::RM_entity".
  bool IsRmEntity() const { return m_isRmEntity; }

 private:
  static void* operator new(std::size_t);
  static void operator delete(void*);

  OM::MethodicObject* m_object;
  PART_part* m_part;
  const Desc* m_desc;
  bool m_flag;
  bool m_valid = true;
  bool m_isRmEntity;
};

/// The name of an object in traces: its class and tag, or "NULL or deleted object".
QELUTILS_API UString DebugObjectName(const OM::Object* object);

}  // namespace Zanth::Attr
