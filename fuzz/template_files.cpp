// Template files of either kind, read from any bytes.
#include "fuzz.h"
#include "qelutils/vaziver/text_templates.h"
#include "support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Zanth::Vaziver;
  fuzz::Input input(data, size);
  // The first byte only picks the kind by its parity and is not part of the file.
  const TemplateType type = input.Byte() % 2 == 0 ? TemplateType::Xml : TemplateType::PlainText;
  const std::string_view contents = input.Rest();
  const std::string file = test::WriteTempFile("fuzz.tpl", contents);
  auto& templates = TextTemplateManager::GetTextTemplateManager();
  templates.AddTemplate(type, file);
  fuzz::Require(templates.IsTemplateExisting(file), "a read file is registered");
  const Zanth::UString data_ = templates.AskTemplateData(file);
  if (type == TemplateType::PlainText) {
    // Empty data passes, and text that holds "<!--" is exempt from the line feed rule.
    fuzz::Require(data_.empty() || data_.ends_with("\n") || data_.contains("<!--"),
                  "each line ends in a line feed");
    // A lone CR is text; only CR LF line ends go.
    if (contents.find('\r') == std::string_view::npos) {
      fuzz::Require(!data_.contains("\r"), "no CR is added");
    }
  }
  // Each run registers the same file name, so the entry has to go before the next input is read
  // under it.
  templates.RemoveTemplate(file);
  return 0;
}
