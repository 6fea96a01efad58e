// Display formats of any text: the title token is found, or the format is refused with its code.
#include "fuzz.h"
#include "korv/error.h"
#include "korv/om/part.h"
#include "qelutils/attributes/descriptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace A = Zanth::Attr;
  // Made once and held by its part, so that the object, and the depository fetched for it, serve
  // each later run.
  static Zanth::OM::TaggedObject* object = [] {
    auto* made = Zanth::OM::Create<Zanth::OM::TaggedObject>();
    PART_create()->Hold(made);
    return made;
  }();
  static A::IDescriptionDepository* depository =
      A::IService::GetServiceInstance()->GetDAttributeDescriptionDepository(object);
  fuzz::Input input(data, size);
  const Zanth::UString format(std::string(input.Rest()));
  depository->AddDisplayAttributeFormat(A::DisplayAttributeFormatName, format);
  try {
    const A::Desc desc =
        A::GetAttributeDescriptionForFormatId(object->GetTag(), A::DisplayAttributeFormatName);
    // A title that is not empty needs a "${" in the format; an empty title passes with any format.
    fuzz::Require(desc.GetTitle().empty() || format.contains("${"), "a title comes from a token");
  } catch (const Zanth::Error::Exception& error) {
    fuzz::Require(error.GetCode() == A::kErrorBadDisplayFormat, "only an open token is refused");
  }
  // This call stands outside the try block, so it runs after a refusal too, and an exception from
  // it ends the run as a failure.
  Zanth::UString text;
  A::GetDisplayAttribute(object, A::DisplayAttributeFormatName, false, &text);
  return 0;
}
