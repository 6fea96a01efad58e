// Whatever the texts, ids, classes, colours and style sheets of a document, its page has the same
// tags with the same attributes, apart from line breaks. The input is texts separated by "|".
#include <string>

#include "fuzz.h"
#include "qelutils/vaziver/document.h"

namespace {

using namespace Zanth::Vaziver;
using Zanth::UString;

struct Texts {
  UString text, id, cssClass, color, css;
};

UString Page(const Texts& texts) {
  const auto& [text, id, cssClass, color, css] = texts;
  const auto mark = [&](const auto& element) {
    element->SetId(texts.id);
    element->AddClass(texts.cssClass);
    return element;
  };
  const auto context = CreateDocumentContext(text);
  const auto header = context->CreateHeader();
  header->AddStyleSheet(id, css);
  if (header->GetStyleSheet(id).empty()) header->AddStyleSheet(id, "refused");

  const auto document = context->CreateDocument();
  mark(document->AddGroup(id, text))->AddTitleIcon(text);
  mark(document->AddHeading(text, 1));
  mark(document->AddParagraph(text));
  mark(document->AddPreText(text));
  mark(mark(document->AddList(kOrderedList))->AddItem(text));
  const auto row = mark(mark(document->AddMatrixTable(id, text, "mm"))->AddRow());
  mark(row->AddTextCell(text));
  mark(row->AddHeaderCell(text));
  mark(row->AddImageCell(text, text));
  mark(row->AddColorCell(text, color));
  const UString labels[3] = {text, text, text};
  const double values[3] = {-1.5, 0, 1e300};
  mark(document->AddCoordinates(id, text, text, labels, values, 0, {}));
  mark(document->AddPoint(id, text, text, values, values, 0));
  fuzz::Require(context->ToString(kPlainText).contains(text), "plain text is not escaped");
  return context->ToString(kFullPage);
}

/// The tags of `page` as a browser finds them, without attribute values and line breaks.
UString Tags(const UString& page) {
  enum class In { Text, Tag, Value } state = In::Text;
  UString tags;
  for (const char byte : page) {
    if (state == In::Text && byte == '<') state = In::Tag;
    if (state == In::Tag) tags += byte;
    if (state == In::Tag && byte == '>') state = In::Text;
    if (state != In::Text && byte == '"') state = state == In::Tag ? In::Value : In::Tag;
  }
  return tags.replace_all("<br>", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const UString expected = Tags(Page({"x", "x", "x", "x", "x"}));
  fuzz::Input input(data, size);
  // An empty title or id is rightly left out, with its tag or attribute.
  const auto next = [&] {
    const UString text(input.Until('|'));
    return text.empty() ? UString("x") : text;
  };
  const Texts texts = {next(), next(), next(), next(), next()};
  fuzz::Require(Tags(Page(texts)) == expected, "the tags do not depend on the texts");
  return 0;
}
