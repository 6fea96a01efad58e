// A keyword processor with fixed answers that records what it is asked.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qelutils/vaziver/template_processor.h"

namespace test {

using namespace Zanth::Vaziver;
using Zanth::UString;

/// The URL of a file by its absolute path: "file:///tmp/a.png", and on Windows
/// "file:///C:/data/a.png", with the third slash before the drive.
inline std::string FileUrl(const std::string& path) {
  return (path.starts_with('/') ? "file://" : "file:///") + path;
}

class Keywords : public IKeywordProcessor {
 public:
  /// Called instead of the answers when set; answers as GetKeywordValue does.
  std::function<int(const QueryRequisition&, QueryResult&)> hook;
  std::map<std::string, QueryResult> answers;
  /// "keyword" or "keyword(argument|argument)".
  std::vector<std::string> asked;

  Keywords& Answer(const std::string& keyword, const char* value, bool raw = false) {
    answers[keyword].value = value;
    answers[keyword].rawHtml = raw;
    return *this;
  }
  Keywords& AnswerValues(const std::string& keyword, std::vector<UString> values) {
    answers[keyword].values = std::move(values);
    return *this;
  }

  int GetKeywordValue(const QueryRequisition& asking, QueryResult& result) override {
    std::string call = asking.keyword.str();
    for (std::size_t i = 0; i < asking.arguments.size(); ++i) {
      call += (i == 0 ? "(" : "|") + asking.arguments[i].str();
    }
    if (!asking.arguments.empty()) call += ")";
    asked.push_back(call);
    if (hook) return hook(asking, result);
    const auto found = answers.find(call);
    if (found == answers.end()) return 1;
    result = found->second;
    return 0;
  }
};

inline std::string Expand(const std::string& text, Keywords& keywords, int outputKind = 0,
                          TemplateContext context = {}) {
  context.outputKind = outputKind;
  UString result;
  TemplateDataProcessor::ProcessTemplateData(text, context, nullptr, &keywords, &result);
  return result.str();
}

}  // namespace test
