// The cursor over the user attributes of one object: its own, those it inherits, caches, handle
// caches and, on request, entries for what its descriptions allow but it does not hold.
//
//   Zanth::Attr::Iterator it;
//   it.SetIncludeOnlyType(Zanth::Attr::String);
//   Zanth::Attr::Desc desc;
//   Zanth::Attr::Attr value;
//   while (it.GetNext(object, &desc, &value)) show(desc.GetTitle(), value.GetStringValue());
//
// Set the filters before the first GetNext; in a checking run a filter set during a walk is
// reported (and stored all the same). A walk ends when GetNext answers false; the iterator then
// rewinds, so that the next call with the same object starts again. The service applies the
// filters; the iterator decides which delivered attributes it accepts, gathers array elements
// and delivers the unset entries from the descriptions.
//
// Other libraries derive their own cursors from it: GetObject, the filters and the walks are
// virtual, in the order declared here, which stays fixed. The service and the iterator's own
// acceptance read the filters through these operations, and the tag forms of GetNext reach the
// object forms through them, so that an override is seen wherever the filter is read.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "qelutils/attributes/base_iterator.h"

namespace Zanth::Attr {

enum IncludeUnsetOption : int {
  INCLUDE_UNSET_NONE = 0,
  INCLUDE_UNSET_PDM_BASED = 1,  ///< Only descriptions of the data-management system.
  INCLUDE_UNSET_ALL = 2,        ///< Any other value than these two means the same.
};

class QELUTILS_API Iterator : public BaseIterator {
 public:
  Iterator() = default;
  /// Copies the filters, except IncludeOnlyArrays and IgnoreNonZeroArrayElementIndices; the
  /// walk starts afresh.
  Iterator(const Iterator& other);
  ~Iterator() override;

  void Rewind() const override;
  void Reset() override;
  void StepBack() override;
  /// The object of the running walk; null between walks.
  virtual const OM::MethodicObject* GetObject() const { return m_object; }

  virtual void SetIncludeOnlyCategory(const UString& category);
  virtual const UString& GetIncludeOnlyCategory() const { return m_category; }
  virtual bool IgnoreCategory() const { return m_ignoreCategory; }
  /// Trimmed.
  virtual void SetIncludeOnlyTitle(const UString& title);
  virtual const UString& GetIncludeOnlyTitle() const { return m_title; }
  void SetIncludeOnlyTitleAlias(const UString& alias);
  const UString& GetIncludeOnlyTitleAlias() const { return m_titleAlias; }
  virtual void SetIncludeOnlyType(Type type);
  virtual Type GetIncludeOnlyType() const { return m_type; }
  virtual void SetIncludeAlsoHidden(bool on);
  virtual bool IncludeAlsoHidden() const { return m_includeAlsoHidden; }
  virtual void SetIncludeAlsoDeleted(bool on);
  virtual bool IncludeAlsoDeleted() const { return m_includeDeleted; }
  /// Also sets IncludeAlsoDeleted to the same.
  virtual void SetIncludeOnlyDeleted(bool on);
  virtual bool IncludeOnlyDeleted() const { return m_includeOnlyDeleted; }
  /// A value other than none switches IncludeOnlyUnset off.
  virtual void SetIncludeAlsoUnset(IncludeUnsetOption option);
  virtual IncludeUnsetOption IncludeAlsoUnset() const { return m_includeAlsoUnset; }
  /// A value other than none switches IncludeAlsoUnset off.
  virtual void SetIncludeOnlyUnset(IncludeUnsetOption option);
  virtual IncludeUnsetOption IncludeOnlyUnset() const { return m_includeOnlyUnset; }
  /// At any time; true switches IncludeOnlyNonCaches off.
  virtual void SetIncludeOnlyCaches(bool on);
  virtual bool IncludeOnlyCaches() const { return m_cache; }
  /// Answers the previous value.
  virtual bool SetIncludeOnlyNonCaches(bool on) const;
  virtual bool IncludeOnlyNonCaches() const { return m_nonCache; }
  /// True also switches IncludeAlsoHandleCaches on.
  virtual void SetIncludeOnlyHandleCaches(bool on);
  virtual bool IncludeOnlyHandleCaches() const { return m_handleCache; }
  /// False also switches IncludeOnlyHandleCaches off.
  virtual void SetIncludeAlsoHandleCaches(bool on);
  virtual bool IncludeAlsoHandleCaches() const { return m_includeHandleCaches; }
  virtual void SetIncludeOnlyPdmBased(bool on);
  virtual bool IncludeOnlyPdmBased() const { return m_includeOnlyPdmBased; }
  virtual void SetIncludeOnlyNoCopy(bool on);
  virtual bool IncludeOnlyNoCopy() const { return m_includeOnlyNoCopy; }
  /// Only the object's own records, not those of its sources.
  virtual void SetBasicSearch(bool on);
  virtual bool IsBasicSearch() const { return m_basicSearch; }
  /// Answers the previous value.
  virtual bool SetIncludeOnlyCanBeInherited(bool on) const;
  virtual bool IncludeOnlyCanBeInherited() const { return m_includeOnlyCanBeInherited; }
  virtual void SetIncludeOnlyArrayElementIndex(int index);
  virtual int GetIncludeOnlyArrayElementIndex() const { return m_arrayElementIndex; }
  virtual void ClearIncludeOnlyArrayElementIndex();
  /// Whether only the element of GetIncludeOnlyArrayElementIndex is wanted.
  bool IncludeOnlyArrayElement() const { return m_isArrayElement; }
  virtual void SetIgnoreNonZeroArrayElementIndices(bool on);
  virtual bool IgnoreNonZeroArrayElementIndices() const { return m_ignoreNonZeroIndices; }
  virtual void SetIncludeOnlyArrays(bool on);
  virtual bool IncludeOnlyArrays() const { return m_includeOnlyArrays; }
  virtual void SetIncludeOnlyRequired(bool on);
  virtual bool IncludeOnlyRequired() const { return m_includeOnlyRequired; }
  virtual void SetIncludeOnlyNonAutoAssignable(bool on);
  virtual bool IncludeOnlyNonAutoAssignable() const { return m_includeOnlyNonAutoAssignable; }
  /// At any time; answers the previous value.
  virtual bool SetIncludeAlsoUndefined(bool on) const;
  virtual bool IncludeAlsoUndefined() const { return m_includeAlsoUndefined; }
  /// Everything the service holds, overridden and shadowed values too. True switches basic
  /// search on.
  virtual void SetIncludeAll(bool on);
  virtual bool IncludeAll() const { return m_includeAll; }

  virtual bool GetNext(unsigned int tag, Desc* desc, AttrVector* values) const;
  virtual bool GetNext(unsigned int tag, Desc* desc, Attr* value) const;
  /// All elements of an array at once, from its element 0.
  virtual bool GetNext(const OM::MethodicObject* object, Desc* desc, AttrVector* values) const;
  virtual bool GetNext(const OM::MethodicObject* object, Desc* desc, Attr* value) const;

  /// For the service's walk: state that it keeps between calls. The companions are cleared
  /// whenever the title filters change.
  struct TitleCompanions {
    UString title;
    UString alias;
    bool prepared = false;
  };
  TitleCompanions& GetTitleCompanions() const { return m_titleCompanions; }
  std::vector<void*>& GetWalkPointers() const { return m_walkPointers; }

 private:
  void SetIgnoreCategory(bool on) { m_ignoreCategory = on; }
  void CheckNotWalking() const;
  bool Accepts(const Attr& value) const;
  void StartWalk(const OM::MethodicObject* object, const char* kind) const;
  void EndWalk(const OM::MethodicObject* object, const char* kind) const;
  bool NextStored(const OM::MethodicObject* object, Desc* desc, Attr* value, bool vector) const;
  bool NextUnset(const OM::MethodicObject* object, Desc* desc, Attr* value) const;
  bool CompleteArray(const OM::MethodicObject* object, Desc* desc, AttrVector* values) const;
  void Trace(const char* format, bool accepted, const Desc& desc, const Attr& value) const;

  mutable std::unique_ptr<DescIterator> m_descIterator;
  mutable std::unique_ptr<std::unordered_set<UString>> m_seenTitles;
  mutable std::vector<void*> m_walkPointers;
  UString m_category;
  UString m_title;
  mutable TitleCompanions m_titleCompanions;
  UString m_titleAlias;
  Type m_type = Any;
  bool m_ignoreCategory = true;
  bool m_includeAlsoHidden = false;
  bool m_includeDeleted = false;
  bool m_includeOnlyDeleted = false;
  IncludeUnsetOption m_includeAlsoUnset = INCLUDE_UNSET_NONE;
  IncludeUnsetOption m_includeOnlyUnset = INCLUDE_UNSET_NONE;
  mutable bool m_descriptionPhase = false;
  bool m_cache = false;
  mutable bool m_nonCache = false;
  bool m_handleCache = false;
  bool m_includeHandleCaches = false;
  bool m_includeOnlyPdmBased = false;
  bool m_includeOnlyNoCopy = false;
  bool m_includeAll = false;
  mutable bool m_includeOnlyCanBeInherited = false;
  bool m_isArrayElement = false;
  bool m_includeOnlyArrays = false;
  bool m_ignoreNonZeroIndices = false;
  int m_arrayElementIndex = 0;
  bool m_includeOnlyRequired = false;
  bool m_includeOnlyNonAutoAssignable = false;
  bool m_basicSearch = false;
  mutable bool m_includeAlsoUndefined = false;
};

}  // namespace Zanth::Attr
