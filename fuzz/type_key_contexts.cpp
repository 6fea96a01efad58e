// Depository keys made from any context: their names are made of their parts, and equal keys
// hash alike.
#include "fuzz.h"
#include "qelutils/attributes/type_key.h"

// Splits the input at its first newline: what precedes it is the prefix, the rest the context.
// Valid and refused keys are both fair results, and each has its own check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace A = Zanth::Attr;
  fuzz::Input input(data, size);
  const Zanth::UString name(std::string(input.Until('\n')));
  const Zanth::UString context(std::string(input.Rest()));
  const A::TypeKey key(name, context);
  if (key.IsValid()) {
    // For the name "a" and the context "b" the joined name is "a:b".
    fuzz::Require(key.GetDepositoryName() == Zanth::UString(std::string(name.view()) + ":" +
                                                            std::string(key.GetContext().view())),
                  "the name joins prefix and context");
    // Built from the context that the key reports rather than the raw input, so the check also
    // holds where the two differ.
    const A::TypeKey again(name, key.GetContext());
    fuzz::Require(again == key && again.GetHashValue() == key.GetHashValue(),
                  "a key made from its own context is the same key");
  } else {
    fuzz::Require(key.GetDepositoryName().empty(), "an invalid key names nothing");
  }
  return 0;
}
