// Structured documents, written out as an HTML page or as plain text.
//
//   auto context = Zanth::Vaziver::CreateDocumentContext("Report");
//   context->CreateHeader()->AddStyleSheet("main", "h2 { color: teal; }");
//   auto body = context->CreateDocument();
//   body->AddGroup("tool", "Tool");
//   body->AddString("facts", "Name", "D8");  // rows with one table id gather in one table
//   body->AddInteger("facts", "Flutes", 2);
//   body->EndGroup("tool");
//   const UString page = context->ToString(Zanth::Vaziver::kFullPage);
//
// Documents belong to the UI thread, and must not be changed while they are being written.
#pragma once

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/vaziver/document_elements.h"

namespace Zanth::Vaziver {

/// A sequence of elements in reading order. New elements go into the innermost open group, or to
/// the top level when none is open.
///
/// The operations that take a `tableId` append rows to the table known by that id, which they add
/// when there is none. With an empty id each call adds a table of its own.
class QELUTILS_API IDocument : public virtual IElement {
 public:
  /// Drops every element, forgets every table id and closes every group.
  virtual void Clear() = 0;
  virtual bool IsEmpty() const = 0;

  /// The table known by `id`, with the title that it has; else a new one, known by `id` unless
  /// that is empty.
  virtual Memory::SharedPtr<ITable> AddTable(const UString& id, const UString& title) = 0;
  /// Like AddTable, for a table drawn in brackets. `units` is written **unescaped**, so that it
  /// can be markup such as "mm<sup>2</sup>": never pass outside text.
  virtual Memory::SharedPtr<ITable> AddMatrixTable(const UString& id, const UString& title,
                                                   const UString& units) = 0;
  /// The table known by `id`; else a new one without a title if `create`, else null.
  virtual Memory::SharedPtr<ITable> GetTable(const UString& id, bool create) = 0;
  /// A title would silently count as `true`; AddTable takes one.
  void GetTable(const UString& id, const char* title) = delete;

  virtual Memory::SharedPtr<IParagraph> AddParagraph(const UString& text) = 0;
  virtual void AddBreak() = 0;
  virtual void AddHorizontalRule() = 0;
  /// `kind` is a ListKind.
  virtual Memory::SharedPtr<IList> AddList(unsigned kind) = 0;
  /// Adjacent texts share one block, with nothing between them: each brings its own line feeds.
  virtual Memory::SharedPtr<IPreText> AddPreText(const UString& text) = 0;
  /// A level outside 1 to 4 is reported when it is written as HTML, and counts as 3.
  virtual Memory::SharedPtr<IHeading> AddHeading(const UString& text, unsigned level) = 0;

  /// Two rows: `first` beside the X, Y and Z icons, `second` beside the XC, YC and ZC icons. With a
  /// part tag the lengths are shown in the part's information unit and the name gains its symbol.
  virtual Memory::SharedPtr<IPoint> AddPoint(const UString& tableId, const UString& title,
                                             const UString& name, const double first[3],
                                             const double second[3], unsigned partTag) = 0;
  /// One row, beside the X, Y and Z icons when `firstKind`, else the XC, YC and ZC ones.
  virtual Memory::SharedPtr<IPoint> AddSinglePoint(const UString& tableId, const UString& title,
                                                   const UString& name, const double point[3],
                                                   bool firstKind, unsigned partTag) = 0;
  /// The three rows of `matrix` (nine reals, row by row) as axis vectors, each beside its image in
  /// the work frame, unconverted. Answers the table of `tableId`; with an empty id each vector has
  /// a table of its own after an empty one.
  virtual Memory::SharedPtr<ITable> AddMatrix(const UString& tableId, const UString& title,
                                              const double matrix[9]) = 0;

  /// Shows the localised "Yes" or "No".
  virtual Memory::SharedPtr<IBool> AddBool(const UString& tableId, const UString& name,
                                           bool value) = 0;
  virtual Memory::SharedPtr<IString> AddString(const UString& tableId, const UString& name,
                                               const UString& value) = 0;
  /// Shown as AddRealCell shows it. When the conversion fails, the row keeps the name alone.
  virtual Memory::SharedPtr<IReal> AddReal(const UString& tableId, const UString& name,
                                           double value, unsigned partTag,
                                           const Part::Unit::MeasureRef& measure) = 0;
  virtual Memory::SharedPtr<IInteger> AddInteger(const UString& tableId, const UString& name,
                                                 int value) = 0;
  /// `color` is a CSS colour, such as "#ff0010".
  virtual Memory::SharedPtr<IColor> AddColor(const UString& tableId, const UString& name,
                                             const UString& text, const UString& color) = 0;

  /// One row: the name, then "label = value" for each of the three. With a part tag and a measure
  /// that has a unit, the values are converted as by AddReal and the name gains the symbol in
  /// brackets. A failed conversion adds nothing.
  virtual Memory::SharedPtr<ICoordUnits> AddCoordinates(const UString& tableId,
                                                        const UString& title, const UString& name,
                                                        const UString labels[3],
                                                        const double values[3], unsigned partTag,
                                                        const Part::Unit::MeasureRef& measure) = 0;

  /// Forgets a table id, or all of them when `id` is empty. The tables stay in the document.
  virtual void RemoveTableId(const UString& id) = 0;
  /// The last or the first top-level element; null when the document is empty.
  virtual Memory::SharedPtr<IElement> GetChild(bool last) const = 0;

  /// Adds a group and opens it. Groups nest to any depth.
  virtual Memory::SharedPtr<IGroup> AddGroup(const UString& id, const UString& title) = 0;
  /// Closes the innermost open group, if any. `name` is only for the reader of the call.
  virtual void EndGroup(const UString& name) = 0;

  /// A table that is not in the document yet, to be filled and given to InsertTable.
  virtual Memory::SharedPtr<ITable> CreateTable(const UString& id) = 0;
  /// Adds `table` without making it known by its id. Reports an assertion and answers false when
  /// it is null or was not made by a document.
  virtual bool InsertTable(Memory::SharedPtr<ITable> table) = 0;
};

/// The head of a page: its style sheets, and an optional document shown above the body.
class QELUTILS_API IDocumentHeader : public virtual IElement {
 public:
  /// Removes the sheet of that id and appends `css` on one line, with "&", "<" and ">" as
  /// character references (so child selectors do not work) and double quotes as single ones.
  /// A sheet that holds "javascript", "expression", "behavior" or "custom", in any case, is
  /// reported as an assertion and not added; the old sheet is gone all the same.
  virtual void AddStyleSheet(const UString& id, const UString& css) = 0;
  /// The sheet as it is stored; empty when there is none of that id.
  virtual UString GetStyleSheet(const UString& id) const = 0;
  /// A new empty header document, in place of any earlier one.
  virtual Memory::SharedPtr<IDocument> CreateDocument() = 0;
};

enum DocumentFormat : int {
  kFullPage = 0,   ///< An HTML page that needs no other file.
  kBodyHtml = 1,   ///< Its body element alone.
  kPageShell = 2,  ///< The page with an empty body, for a host that appends bodies to it.
  kPlainText = 3,  ///< The body as text.
};

/// A header and a body, each absent until it is created.
class QELUTILS_API IDocumentContext : public virtual IElement {
 public:
  /// A rough size of the page in bytes, without writing it.
  virtual unsigned GetSizeEstimate() const = 0;
  /// `format` is a DocumentFormat; any other number gives an empty text. What the icon service
  /// throws reaches the caller as a Zanth::Error::Exception.
  virtual UString ToString(int format) = 0;

  /// A new empty header, in place of any earlier one.
  virtual Memory::SharedPtr<IDocumentHeader> CreateHeader() = 0;
  virtual Memory::SharedPtr<IDocumentHeader> GetHeader() const = 0;
  /// A new empty body, in place of any earlier one.
  virtual Memory::SharedPtr<IDocument> CreateDocument() = 0;
  virtual Memory::SharedPtr<IDocument> GetDocument() const = 0;

  virtual void ClearDocument() = 0;
  /// Also true without a body.
  virtual bool IsDocumentEmpty() const = 0;
};

/// A new context with neither header nor body.
QELUTILS_API Memory::SharedPtr<IDocumentContext> CreateDocumentContext(const UString& name);

}  // namespace Zanth::Vaziver
