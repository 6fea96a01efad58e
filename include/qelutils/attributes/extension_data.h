// Extension data: named, typed values on a persistent object that has no class for them.
//
//   ExtensionData* data = ExtensionDataFactory::Create();
//   owner->AddSubObject(data);  // from now on saved, undone and deleted with the owner
//   data->Add(DoubleElementFactory::Create("depth", 12.5));
//   if (auto* depth = OM::Cast<DoubleElement>(data->GetDataElement("depth"))) depth->SetValue(14);
//
// The kinds of element are in qelutils/attributes/data_elements.h.
#pragma once

#include "korv/om/attributes.h"
#include "qelutils/export.h"

namespace Zanth::BaseTypes {

QELUTILS_API extern int DataElementClassId;
QELUTILS_API extern int ReferenceElementClassId;
QELUTILS_API extern int ExtensionDataClassId;

class QELUTILS_API DataElement : public OM::SubObject {
  KORV_OM_CLASS(DataElement, OM::SubObject);

 public:
  static inline OM::AttributeId m_nameAttId;

  /// Owned by the element; empty when it has no name.
  const char* GetName() const { return m_name.GetChars(); }

 protected:
  void SetName(const char* name) { Write(m_name, name); }

 private:
  OM::Utf8String m_name;
};

/// The base of the elements that refer to other objects. Its four flags are what the element
/// answers the object manager's hooks about its value.
class QELUTILS_API ReferenceElement : public DataElement {
  KORV_OM_CLASS(ReferenceElement, DataElement);

 public:
  static inline OM::AttributeId m_traverseOnXferAttId, m_allowDeleteAttId, m_traverseOnDeleteAttId,
      m_notifyOnUpdateAttId;

  bool GetTraverseOnXfer() const { return m_traverseOnXfer; }
  bool GetAllowDelete() const { return m_allowDelete; }
  bool GetTraverseOnDelete() const { return m_traverseOnDelete; }
  bool GetNotifyOnUpdate() const { return m_notifyOnUpdate; }
  void SetTraverseOnXfer(bool on) { Write(m_traverseOnXfer, on); }
  void SetAllowDelete(bool on) { Write(m_allowDelete, on); }
  void SetTraverseOnDelete(bool on) { Write(m_traverseOnDelete, on); }
  void SetNotifyOnUpdate(bool on) { Write(m_notifyOnUpdate, on); }

  /// A one-way element answers only the two about traversal for itself.
  void allow_delete(const Object* target, const OM::AttributeId& attribute,
                    bool* answer) const override;
  void notify_on_update(const Object* target, const OM::AttributeId& attribute,
                        bool* answer) const override;
  void traverse_on_delete(const Object* target, const OM::AttributeId& attribute,
                          bool* answer) const override;
  void traverse_on_xfer(const Object* target, const OM::AttributeId& attribute,
                        bool* answer) const override;

 private:
  bool IsOwnValue(const OM::AttributeId& attribute) const;
  bool IsOwnTwoWayValue(const OM::AttributeId& attribute) const;

  bool m_traverseOnXfer;
  bool m_allowDelete;
  bool m_traverseOnDelete;
  bool m_notifyOnUpdate;
};

/// An ordered list of elements, which it owns. Their names are unique, byte for byte; finding one
/// walks the list. An element that is deleted while in the list leaves a null entry.
class QELUTILS_API ExtensionData : public OM::SubObject {
  KORV_OM_CLASS(ExtensionData, OM::SubObject);

 public:
  static inline OM::AttributeId m_dataElementsAttId;

  /// Appends `data` and takes it over. Null, or a name that is taken, is reported as a failed
  /// assertion, and the element stays the caller's.
  void Add(DataElement* data);
  /// Takes `data` out without deleting it: it is the caller's. Nothing happens if it is not there.
  void Remove(const DataElement* data);

  /// Null when there is no element of that name.
  DataElement* GetDataElement(const char* name) const;
  /// Raises for an index outside the list.
  DataElement* GetNthDataElement(int index) const { return m_dataElements[index]; }
  int GetNumberOfDataElements() const { return m_dataElements.size(); }
  const OM::PointerVla<DataElement>& GetDataElementsRange() const { return m_dataElements; }

 protected:
  friend struct ExtensionDataFactory;
  /// A new list needs nothing more than the object manager gives it.
  void InitCreate() {}

 private:
  void SetNthDataElement(int index, DataElement* data) {
    OM::SetElement(this, m_dataElementsAttId, index, data);
  }
  void SetNumberOfDataElements(int count) {
    OM_vset_array_length(this, m_dataElementsAttId, count);
  }

  OM::PointerVla<DataElement> m_dataElements;
};

struct ExtensionDataFactory {
  static ExtensionData* Create() {
    ExtensionData* data = OM::Create<ExtensionData>();
    data->InitCreate();
    return data;
  }
};

}  // namespace Zanth::BaseTypes
