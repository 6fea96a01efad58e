// Typed text triples and the reading of texts as other types, on any bytes.
#include "fuzz.h"
#include "korv/text.h"
#include "qelutils/attributes/text_forms.h"

// The input up to the first newline is the type word, and the rest is the value, so the fuzzer can
// vary the two apart.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace A = Zanth::Attr;
  fuzz::Input input(data, size);
  const std::string word(input.Until('\n'));
  const std::string text(input.Rest());
  const Zanth::TextPtr title(TEXT_init_string("Title"));
  const Zanth::TextPtr typeWord(TEXT_init_string(word));
  const Zanth::TextPtr value(TEXT_init_string(text));
  A::Desc desc;
  A::Attr made;
  const bool ok = A::TextToAttr(title.get(), typeWord.get(), value.get(), &desc, &made);
  // This is checked whether or not the conversion succeeded.
  fuzz::Require(desc.GetTitle() == "Title", "the title is always set");
  // A description of type Null is let through, whatever type the made value has.
  fuzz::Require(!ok || made.GetType() == desc.GetType() || desc.GetType() == A::Null,
                "a made value has the description's type");
  for (A::Type type : {A::Boolean, A::Integer, A::Number, A::Date, A::Any}) {
    // The 7 is a marker, set afresh for each type, that shows whether a failed conversion wrote to
    // its output.
    A::Attr out(7);
    if (!A::ConvertStringAttrToOtherType(A::Attr(Zanth::UString(text)), type, &out)) {
      fuzz::Require(out == A::Attr(7), "a failed conversion leaves the value alone");
    } else {
      fuzz::Require(out.GetType() == type, "a conversion gives the wanted type");
    }
  }
  return 0;
}
