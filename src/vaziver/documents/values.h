// The value elements. Making one appends its rows to a table; the element itself writes nothing.
#pragma once

#include "documents/element.h"

namespace Zanth::Vaziver {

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

class IntegerImpl final : public ValueElement<IInteger, 54> {
 public:
  IntegerImpl(ITable& table, const UString& name, int value);
};

class ColorImpl final : public ValueElement<IColor, 54> {
 public:
  ColorImpl(ITable& table, const UString& name, const UString& text, const UString& color);
};

}  // namespace Zanth::Vaziver
