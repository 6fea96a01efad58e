// Template expansion and the removal of pieces on any text, with a keyword processor that answers
// from the input itself, also with repeated values and markup.
#include <string>

#include "fuzz.h"
#include "qelutils/vaziver/template_processor.h"

namespace {

using namespace Zanth::Vaziver;
using Zanth::UString;

class Echo : public IKeywordProcessor {
 public:
  // Keywords whose length is a multiple of three, the empty one included, are answered with 1 and
  // an untouched result. "title" gives "titl" plus its arguments, not as raw HTML; "name" gives
  // "3", as raw HTML, because the last test overwrites the value.
  int GetKeywordValue(const QueryRequisition& asking, QueryResult& result) override {
    if (asking.keyword.size() % 3 == 0) return 1;
    result.value = asking.keyword.substr(0, 4);
    for (const UString& argument : asking.arguments) result.value += argument;
    result.rawHtml = asking.keyword.size() % 2 == 0;
    result.values = {asking.keyword, "<v>"};
    if (asking.keyword.starts_with("n")) result.value = "3";
    return 0;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::uint8_t flags = input.Byte();
  const UString start(input.Until('\n')), end(input.Until('\n'));
  const UString text(input.Rest());

  TemplateContext context;
  context.outputKind = flags % 2 == 0 ? kTemplateHtmlOutput : 0;
  context.imageDirectory = "/nonexistent-image-directory";
  Echo echo;
  UString result;
  TemplateDataProcessor::ProcessTemplateData(text, context, nullptr, &echo, &result);
  if (!text.contains("${")) fuzz::Require(result == text, "text without blocks stays as it is");
  // Odd flags pass 0 themselves, so it is the HTML runs that show whether the earlier context
  // returns.
  fuzz::Require(TemplateDataProcessor::GetTemplateContext().outputKind == 0,
                "the context is put back");

  UString removed = text;
  RemoveBlocksInString(removed, start, end);
  fuzz::Require(removed.size() <= text.size(), "removing never adds");
  // An empty start mark would be found anywhere, so it is left out. Searching from the first start
  // mark is enough, because an end mark after a later one also comes after the first. A start mark
  // without an end may stay.
  if (!start.empty()) {
    const std::size_t first = removed.find(start.view());
    fuzz::Require(
        first == UString::npos || removed.find(end.view(), first + start.size()) == UString::npos,
        "no complete piece is left");
  }
  UString encoded = text;
  EncodeHtml(encoded);
  fuzz::Require(!encoded.contains("<") || encoded.contains("<br>"), "no markup survives encoding");
  return 0;
}
