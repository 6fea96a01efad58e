/*
 * Times the expansion of a template of 20,000 and then of 200,000 blocks, with the text built
 * outside the clock and a stub answering its keywords.
 */
#include "bench.h"
#include "qelutils/vaziver/template_processor.h"

namespace {

using namespace Zanth::Vaziver;
using Zanth::UString;

class Answers : public IKeywordProcessor {
 public:
  int GetKeywordValue(const QueryRequisition& asking, QueryResult& result) override {
    // The function name round gets the same fixed 42 as count; any other keyword answers 1 and
    // leaves the result untouched.
    if (asking.keyword != "name" && asking.keyword != "count" && asking.keyword != "round")
      return 1;
    result.value = asking.keyword == "name" ? "A<B" : "42";
    result.localized = true;
    return 0;
  }
};

// Keywords, function forms and conditionals side by side, expanded as HTML.
void ExpandBlocks(bench::Timer& timer, std::size_t blocks) {
  UString text;
  for (std::size_t i = 0; i < blocks / 4; ++i) {
    text +=
        "<td>${name}</td>${count}${round(${count}, 2)}${if condition=\"${count} > 1\"}+${endif}";
  }
  TemplateContext context;
  context.outputKind = kTemplateHtmlOutput;
  context.imageDirectory = "/nonexistent";
  Answers answers;
  UString result;
  timer.Measure([&] {
    TemplateDataProcessor::ProcessTemplateData(text, context, nullptr, &answers, &result);
  });
  // One repeat holds four blocks and expands to 20 characters, the less-than sign of the name
  // escaped, so 20,000 blocks make 5,000 repeats and 100,000 characters.
  bench::Require(result.size() == blocks / 4 * std::string_view("<td>A&lt;B</td>4242+").size(),
                 "every block is expanded");
}

const bench::GrowthRow kExpand({.area = bench::Area::kNotificationsAndTemplates,
                                .name = "templates/expand blocks side by side",
                                .run = ExpandBlocks,
                                .size = 20'000,
                                .limit = 25});

}  // namespace
