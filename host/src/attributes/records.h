// How the attribute service keeps attributes: one record per value (per array element), in a
// list that the object owns. Everything is an object of the manager, so undo, deletion and part
// files take care of it; the title index and its chains are transient and rebuilt after a load.
#pragma once

#include "korv/attr/service.h"
#include "korv/om/attributes.h"
#include "korv/om/collections.h"

namespace Zanth::Host {

inline int AttributeRecordClassId = OM::kNoClass;
inline int AttributeListClassId = OM::kNoClass;

/// A value of `type` from the fields in which records and stored descriptions keep it; a type
/// without a value gives an empty one.
Attr::Attr ValueFromFields(Attr::Type type, long long integer, double real, const UString& text,
                           int day, int second);

/// One value with the description fields that it needs without a stored description.
class AttributeRecord : public OM::SubObject {
  KORV_OM_CLASS(AttributeRecord, OM::SubObject);

 public:
  static inline OM::AttributeId m_titleAttId, m_typeAttId, m_indexAttId, m_flagsAttId,
      m_integerAttId, m_realAttId, m_textAttId, m_dayAttId, m_secondAttId, m_unitTypeAttId,
      m_expressionAttId, m_referenceAttId, m_descFlagsAttId, m_arrayAttId, m_indexFormatAttId,
      m_categoryAttId, m_aliasAttId, m_nextSameTitleAttId;

  static AttributeRecord* Make(const Attr::Desc& desc, const Attr::Attr& value);

  UString GetTitle() const { return m_title.GetUString(); }
  Attr::Type GetType() const { return static_cast<Attr::Type>(m_type); }
  unsigned int GetIndex() const { return static_cast<unsigned int>(m_index); }
  bool IsCache() const;
  bool IsHandleCache() const;
  bool IsDeleted() const;
  /// Neither a cache, nor a handle cache, nor deleted: a value that the object holds itself.
  bool IsPlainValue() const { return !IsCache() && !IsHandleCache() && !IsDeleted(); }
  bool IsArray() const { return m_array; }

  /// The value, its position left to the caller.
  Attr::Attr ToAttr() const;
  /// The description fields; the stored description is the caller's to link.
  void FillDesc(Attr::Desc* desc) const;
  void Store(const Attr::Desc& desc, const Attr::Attr& value);
  void StoreFlags(std::uint32_t flags) { Write(m_flags, flags); }
  std::uint32_t GetFlags() const { return m_flags; }

  AttributeRecord* GetNextSameTitle() const { return m_nextSameTitle; }
  void SetNextSameTitle(AttributeRecord* next) {
    OM::SetReferencedObject(this, m_nextSameTitleAttId, next);
  }
  const OM::Object* GetUnitTypeObject() const { return m_unitType.object(); }

 private:
  OM::Utf8String m_title;
  int m_type = 0;
  int m_index = 0;
  std::uint32_t m_flags = 0;
  long long m_integer = 0;
  double m_real = 0;
  OM::Utf8String m_text;
  int m_day = 0;
  int m_second = 0;
  OM::Ref<> m_unitType;
  OM::Ref<> m_expression;
  OM::Utf8String m_reference;
  std::uint32_t m_descFlags = 0;
  bool m_array = false;
  int m_indexFormat = 0;
  OM::Utf8String m_category;
  OM::Utf8String m_alias;
  OM::Ref<AttributeRecord> m_nextSameTitle;
};

/// The records of one object, in the order first set. Those whose description creates transient
/// attributes come after the others, in an array that part files leave out.
class AttributeList : public OM::SubObject {
  KORV_OM_CLASS(AttributeList, OM::SubObject);

 public:
  static inline OM::AttributeId m_recordsAttId, m_indexAttId, m_transientRecordsAttId;

  /// The object's list; made on first need when `create`.
  static AttributeList* Of(const OM::MethodicObject* object, bool create);

  /// A copy, so that the list may change while it is walked.
  std::vector<AttributeRecord*> Records() const;
  int size() const { return m_records.size() + m_transientRecords.size(); }
  AttributeRecord* At(int position) const {
    return position < m_records.size() ? m_records[position]
                                       : m_transientRecords[position - m_records.size()];
  }
  /// Where the record stands; `hint` is tried first. -1 when it is not in the list.
  int PositionOf(const AttributeRecord* record, int hint) const;

  /// The first record of the title (trimmed, ignoring case), or null.
  AttributeRecord* FirstOfTitle(const UString& title) const;
  /// Adds after the last record of its title, or at the end for a new title.
  void Add(AttributeRecord* record);
  /// Takes the record out and deletes it.
  void Remove(AttributeRecord* record);

  void cascade_post_load() override;

  static UString Key(const UString& title) { return title.trim().to_upper(); }

 private:
  OM_string_object_map* Index(bool create);
  void RebuildIndex();

  OM::PointerVla<AttributeRecord> m_records;
  OM::Ref<OM_string_object_map> m_index;
  OM::PointerVla<AttributeRecord> m_transientRecords;
};

}  // namespace Zanth::Host
