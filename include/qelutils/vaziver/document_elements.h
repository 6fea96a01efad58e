// The elements that a structured document is made of. They are made by the operations of
// qelutils/vaziver/document.h and of each other, never directly.
//
//   auto row = document->AddTable("tools", "Tools")->AddRow();
//   row->AddHeaderCell("Name");
//   row->AddImageCell("drill", "D8")->SetColSpan(2);
//
// Every element is shared between its container and whoever keeps the pointer that was answered,
// and outlives its container if it is kept. Nothing points from an element to its container.
//
// In HTML, "<", ">" and line breaks of a text are escaped. "&" is not, so a text may hold character
// references. Documents belong to the UI thread.
#pragma once

#include <unordered_set>

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/measure_ref.h"

namespace Zanth::Vaziver {

/// What every element has: an optional id and a set of CSS class names.
class QELUTILS_API IElement {
 public:
  using ClassSet = std::unordered_set<UString>;

  virtual ~IElement() = default;
  virtual void SetId(const UString& id) = 0;
  virtual UString GetId() const = 0;
  /// Names compare exactly, are held once and are written in byte order.
  virtual void AddClass(const UString& name) = 0;
  virtual void AddClasses(const ClassSet& classes) = 0;
};

class QELUTILS_API IListItem : public virtual IElement {};
class QELUTILS_API IParagraph : public virtual IElement {};
class QELUTILS_API IHeading : public virtual IElement {};
class QELUTILS_API IPreText : public virtual IElement {};
class QELUTILS_API IBreak : public virtual IElement {};
class QELUTILS_API IHorizontalRule : public virtual IElement {};

// A value element stands for the rows that it added to a table. It is not itself part of the
// document: its id and classes never reach the output, and its rows stay when it is dropped.
class QELUTILS_API IBool : public virtual IElement {};
class QELUTILS_API IString : public virtual IElement {};
class QELUTILS_API IInteger : public virtual IElement {};
class QELUTILS_API IReal : public virtual IElement {};
class QELUTILS_API IColor : public virtual IElement {};
class QELUTILS_API IPoint : public virtual IElement {};
class QELUTILS_API ICoordUnits : public virtual IElement {};

/// An icon of the UI library, embedded in the page. It is asked for when the page is written.
class QELUTILS_API IImg : public virtual IElement {
 public:
  /// In pixels; 16 at first.
  virtual int GetSize() const = 0;
  virtual void SetSize(int size) = 0;
  /// Handed to the icon service with the size; false at first.
  virtual void SetFlag(bool flag) = 0;
};

/// Every kind other than kOrderedList gives an unordered list.
enum ListKind : unsigned { kOrderedList = 0, kUnorderedList = 1 };

class QELUTILS_API IList : public virtual IElement {
 public:
  virtual Memory::SharedPtr<IListItem> AddItem(int value) = 0;
  /// Shown in the number format of listings, without a unit.
  virtual Memory::SharedPtr<IListItem> AddItem(double value) = 0;
  virtual Memory::SharedPtr<IListItem> AddItem(const UString& text) = 0;
};

/// A cell without an id gets "Column<position>" when it is written as HTML. A colour cell writes
/// neither id nor classes.
class QELUTILS_API ICell : public virtual IElement {
 public:
  /// 0 means no span.
  virtual void SetColSpan(unsigned span) = 0;
  virtual void SetRowSpan(unsigned span) = 0;
  virtual void AddNewLine() = 0;
  virtual void AddText(const UString& text, bool newLine) = 0;
  virtual Memory::SharedPtr<IImg> AddImage(const UString& iconName) = 0;
  /// `kind` is a ListKind.
  virtual Memory::SharedPtr<IList> AddList(unsigned kind) = 0;
  /// Header and colour cells ignore the flag and always answer true.
  virtual void SetHeader(bool header) = 0;
  virtual bool IsHeader() const = 0;
};

/// Each operation appends one cell. A row without cells is left out of the HTML.
class QELUTILS_API IRow : public virtual IElement {
 public:
  /// Shows "1" or "0".
  virtual Memory::SharedPtr<ICell> AddBoolCell(bool value) = 0;
  /// With a part tag and a measure that has a unit, `value` is in the base unit of the measure and
  /// is shown in the part's information unit, followed by a blank and its symbol. Otherwise it is
  /// shown as it is in the number format of the current part. A failed conversion adds no cell.
  virtual Memory::SharedPtr<ICell> AddRealCell(double value, unsigned partTag,
                                               const Part::Unit::MeasureRef& measure) = 0;
  virtual Memory::SharedPtr<ICell> AddIntegerCell(int value) = 0;
  virtual Memory::SharedPtr<ICell> AddTextCell(const UString& text) = 0;
  virtual Memory::SharedPtr<ICell> AddEmptyCell() = 0;
  virtual Memory::SharedPtr<ICell> AddImageCell(const UString& iconName, const UString& text) = 0;
  virtual Memory::SharedPtr<ICell> AddHeaderCell(const UString& text) = 0;
  /// Shows the date and time of this call.
  virtual Memory::SharedPtr<ICell> AddDateTimeCell() = 0;
  /// A swatch beside the text.
  virtual Memory::SharedPtr<ICell> AddColorCell(const UString& text, unsigned red, unsigned green,
                                                unsigned blue) = 0;
  /// `color` is a CSS colour, such as "#ff0010".
  virtual Memory::SharedPtr<ICell> AddColorCell(const UString& text, const UString& color) = 0;
};

class QELUTILS_API ITable : public virtual IElement {
 public:
  virtual Memory::SharedPtr<IRow> AddRow() = 0;
};

/// A section that the reader collapses by clicking its title.
class QELUTILS_API IGroup : public virtual IElement {
 public:
  /// These append to the title. An empty text or name is ignored.
  virtual void AddTitleText(const UString& text) = 0;
  virtual void AddTitleIcon(const UString& iconName) = 0;
  /// A table that is shown in place of the title. It replaces any earlier one, and the document
  /// does not know it by its id.
  virtual Memory::SharedPtr<ITable> AddHeaderTable(const UString& id, const UString& title) = 0;
};

}  // namespace Zanth::Vaziver
