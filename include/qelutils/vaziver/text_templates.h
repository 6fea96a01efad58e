// The registry of named text templates, read from files when they are registered.
//
//   auto& templates = Zanth::Vaziver::TextTemplateManager::GetTextTemplateManager();
//   templates.AddTemplate(Zanth::Vaziver::TemplateType::PlainText, "/site/tool.tpl");
//   TemplateDataProcessor::ProcessTemplateData(templates.AskTemplateData("/site/tool.tpl"), ...);
//
// A plain-text template is read line by line (a byte-order mark and CR LF line ends are dropped),
// each line ending in a line feed, and its "<!-- ... -->" comments removed. An XML template is
// either <Object Version="..."><Description>text</Description></Object>, whose text loses its line
// feeds, or <Description><any>text</any></Description>, whose text loses each line feed with the
// blanks after it and is trimmed. The registry belongs to the UI thread.
#pragma once

#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::Vaziver {

enum class TemplateType : int {
  Reset = -1,
  Xml = 0,
  PlainText = 1,
};

struct TemplateSpec {
  UString version;  ///< Of an XML template: "1.0" when the file gives none.
  TemplateType type = TemplateType::Reset;
  UString file;
  UString data;  ///< The template text.
};

/// Empties the texts and makes the type Reset.
QELUTILS_API void ResetTemplateSpec(TemplateSpec& spec);

class QELUTILS_API TextTemplateManager {
 public:
  static TextTemplateManager& GetTextTemplateManager();
  /// Empties the registry.
  virtual ~TextTemplateManager();

  /// Replaces an entry of that name.
  void AddTemplate(const UString& name, const TemplateSpec& spec);
  /// Reads the file and registers it under its path; a file that cannot be read has empty data.
  void AddTemplate(TemplateType type, const UString& file);
  /// Empty for a name that is not registered.
  UString AskTemplateData(const UString& name) const;
  /// Type, file and data, without the version; a reset specification for an unknown name.
  TemplateSpec GetTemplateSpec(const UString& name) const;
  bool IsTemplateExisting(const UString& name) const;
  /// Whether a template has the same type, and the same file and data ignoring case.
  bool IsTemplateExisting(const TemplateSpec& spec) const;
  void RemoveTemplate(const UString& name);

 protected:
  TextTemplateManager() = default;
  /// Reads the file into the data (and the version of an XML template). Answers 0, or the code of
  /// the failed existence test, which leaves the template's record as it was.
  static int LoadTemplateData(TemplateSpec& spec);
};

}  // namespace Zanth::Vaziver
