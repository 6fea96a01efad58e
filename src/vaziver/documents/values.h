// The value elements. Making one appends its rows to a table; the element itself writes nothing.
#pragma once

#include "documents/element.h"
#include "korv/part_units.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Vaziver {

/// How values of one measure are shown for one part: converted into the part's information unit
/// when `converts`, else as they are in the number format of the current part.
class ValueFormat {
 public:
  ValueFormat(unsigned partTag, const Part::Unit::MeasureRef& measure, bool converts);
  /// Whether a real of `measure` is shown in the information unit of the part `partTag`.
  static bool Converts(unsigned partTag, const Part::Unit::MeasureRef& measure);

  bool IsConverted() const { return m_converts; }
  const UString& Symbol() const { return m_symbol; }
  UString Text(double value) const;

 private:
  unsigned m_partTag;
  bool m_converts;
  Part::Unit::TypeRef m_infoType;
  UString m_symbol;
  PART_units m_units;
};

/// The text of a real cell.
UString RealCellText(double value, unsigned partTag, const Part::Unit::MeasureRef& measure);

template <class Interface, unsigned kSizeEstimate>
class ValueElement : public CElement, public Interface {
 public:
  void WriteHtml(HtmlBuilder& html, int, int) final { html.ClosePendingPreBlock(); }
  void WriteText(UStringBuilder&, int, int) const final {}
  void EstimateSize(unsigned& size) const final { size += kSizeEstimate; }
};

class BoolImpl final : public ValueElement<IBool, 0> {
 public:
  BoolImpl(ITable& table, const UString& name, bool value);
};

class StringImpl final : public ValueElement<IString, 0> {
 public:
  StringImpl(ITable& table, const UString& name, const UString& value);
};

class IntegerImpl final : public ValueElement<IInteger, kIntegerMarkup> {
 public:
  IntegerImpl(ITable& table, const UString& name, int value);
};

class ColorImpl final : public ValueElement<IColor, kIntegerMarkup> {
 public:
  ColorImpl(ITable& table, const UString& name, const UString& text, const UString& color);
};

class RealImpl final : public ValueElement<IReal, kRealMarkup> {
 public:
  RealImpl(ITable& table, const UString& name, double value, unsigned partTag,
           const Part::Unit::MeasureRef& measure);
};

class CoordUnitsImpl final : public ValueElement<ICoordUnits, kTripleMarkup> {
 public:
  CoordUnitsImpl(ITable& table, const UString& name, const UString labels[3],
                 const double values[3], unsigned partTag, const Part::Unit::MeasureRef& measure);
};

class PointImpl final : public ValueElement<IPoint, kTripleMarkup> {
 public:
  enum Mode { kWorkAxes = 0, kAxes = 1, kAxesThenWorkAxes = 2 };

  /// `second` is read only in kAxesThenWorkAxes.
  PointImpl(ITable& table, const UString& name, const double first[3], const double second[3],
            Mode mode, unsigned partTag);
};

}  // namespace Zanth::Vaziver
