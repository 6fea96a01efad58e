// Templates: text with blocks between "${" and "}" that are expanded for one persistent object,
// and the text helpers that go with them.
//
//   TemplateContext context;
//   context.outputKind = kTemplateHtmlOutput;    // values are HTML-encoded
//   UString page;
//   TemplateDataProcessor::ProcessTemplateData("<b>${name}</b> ${if condition=\"${count} > 1\"}"
//                                              "(${count} items)${endif}",
//                                              context, tool, &keywords, &page);
//
// The blocks:
//
//   ${name}                       a keyword, answered by the keyword processor
//   ${round(${diameter}, 2)}      a function form; arguments are plain, "quoted" or ${blocks}
//   ${'text'}                     a literal
//   ${if condition="a = b"}...${endif}     also !=, <, <=, >, >= (those compare integers); nests
//   ${for times="n"}...${endfor}           repeats for the values of the keywords inside
//   ${link url="u"}...${endlink}           dropped when u is answered empty
//   ${image icon='name'}  ${image file='img/a.png'}   the file URL of an icon or an image
//
// A block that cannot be answered stays in the output as written. A "${" without "}" leaves the
// rest literal; a conditional, repeated or link block without its end stops the expansion there.
// Bodies and function arguments nest at most kMaxTemplateNesting deep.
//
// Expansion belongs to the UI thread. A keyword processor may expand another template from inside
// GetKeywordValue: the inner expansion installs its own context and puts the outer one back, also
// when it throws.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "korv/attr/value.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/vaziver/keyword_processor.h"

namespace Zanth::OM {
class Object;
}

namespace Zanth::Vaziver::MFW {
class Node;
}

namespace Zanth::Vaziver {

/// The output kind whose values are HTML-encoded.
inline constexpr int kTemplateHtmlOutput = 1;
inline constexpr int kMaxTemplateNesting = 100;

struct TemplateContext {
  /// Image files named relative to the template are looked for beside it.
  UString templatePath;
  int outputKind = 0;
  /// Where icon images are written; empty for the temporary directory.
  UString imageDirectory;
  /// Lower-case keywords that stand for themselves, unasked.
  std::unordered_set<UString> keywords;
  /// While above 0, values are not encoded. Keyword processors raise and lower it; the processor
  /// only restores it after each expansion.
  int encodingSuspension = 0;
};

/// What the processor asks a keyword processor.
struct QueryRequisition {
  const OM::Object* object = nullptr;
  UString keyword;  ///< For a function form, the function's name.
  std::vector<UString> arguments;
  TemplateContext* context = nullptr;  ///< The context of the expansion under way.
};

/// What a keyword processor answers.
struct QueryResult {
  UString value;
  std::vector<UString> values;  ///< For repeated blocks.
  UString secondText;
  bool localized = false;  ///< Already translated: not passed through the message lookup again.
  bool rawHtml = false;    ///< Markup: never encoded.
  Attr::Attr attribute;
  Attr::AttrVector attributes;
};

class QELUTILS_API TemplateDataProcessor {
 public:
  /// Expands `text` into `*result`. What cannot be expanded is kept or dropped as the header says;
  /// nothing is reported.
  static void ProcessTemplateData(const UString& text, const TemplateContext& context,
                                  const OM::Object* object, IKeywordProcessor* processor,
                                  UString* result);

  /// The context of the expansion under way; empty between expansions.
  static const TemplateContext& GetTemplateContext() { return m_templateContext; }

 private:
  friend class TemplateExpansion;
  static TemplateContext m_templateContext;
};

/// Encodes & < > / \ : " and turns line feeds into "<br>".
QELUTILS_API void EncodeHtml(UString& text);
/// "file:///C:/a.png", "file:///tmp/a.png" or "file://server/a.png" for a path, made absolute;
/// empty when it cannot be expanded. Nothing is percent-encoded.
QELUTILS_API UString GenerateUrlPath(const UString& path);
/// The snippets of the constructs "if", "for", "imagefile" and "imageicon", for editors.
QELUTILS_API std::unordered_map<UString, const char*> GetCodeSnipMap();
/// Null for any other name; names are case-sensitive.
QELUTILS_API const char* GetCodeSnip(const char* name);
QELUTILS_API std::vector<const char*> GetReservedKeywordNames();
/// Erases every piece from `start` through the first `end` after it. With both empty, nothing.
QELUTILS_API void RemoveBlocksInString(UString& text, const UString& start, const UString& end);

}  // namespace Zanth::Vaziver

/// Removes the attributes href, src, background and action, as written in lower case with a
/// double-quoted value. It is no sanitiser: other spellings and other attributes stay.
QELUTILS_API void QelUtils_remove_URL_html_attributes(Zanth::UString& html,
                                                      Zanth::Vaziver::MFW::Node* node);
/// OLMIRA_IS_RUNNING is set, or an automatic test is being recorded or played.
QELUTILS_API bool QelUtils_is_in_autotest();
