// The texts of the toolbar error codes, and the dialogs that the UI layer raises for them.
#include <initializer_list>
#include <string>
#include <vector>

#include "definitions/toolbar_internals.h"
#include "korv/error.h"
#include "korv/file_errors.h"
#include "korv/file_names.h"
#include "korv/format.h"
#include "korv/l10n.h"
#include "korv/storage.h"
#include "qelutils/app/dialogs.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "tbr_errors";

namespace Zanth::Toolbars {
namespace {

// Both limits go to Cut for the lines that carry formatted or file error text.
constexpr std::size_t kLineBytes = 397;
constexpr std::size_t kLineChars = 132;
// Only quoted in the dialog text; changing it here moves no limit.
constexpr int kMaxToolbars = 70;

// Lookups get no row count, so the row with 0 and a null text must remain the last.
constexpr ERROR_table_s kErrors[] = {
    {TBR_ERROR_INTERNAL, "Internal TBR Error"},
    {TBR_ERROR_INSUFFICIENT_DATA, "Insufficient data to build Toolbar in file"},
    {TBR_ERROR_FILENAME_TOO_LONG, "Filename too long"},
    {TBR_ERROR_SYNTAX, "A syntax error was found in Toolbar file"},
    {TBR_ERROR_ALREADY_LOADED, "Application Toolbar is already loaded by  another application"},
    {TBR_ERROR_NOT_FOUND, "Application Toolbar could not be found"},
    {TBR_ERROR_TOO_MANY, "Too many active toolbars"},
    {0, nullptr},
};

std::string TextOf(int code) {
  // A code without a row gives an empty line, as a std::string cannot be made from null.
  const char* text = ERROR_decode_in_table(code, kErrors);
  return text != nullptr ? text : "";
}

template <class... Args>
std::string Line(const char* format, const Args&... args) {
  // The format passes through nat110 before the arguments are filled in, so nat110 gets the fixed
  // wording and not, say, a file name.
  return Cut(Format(nat110(format), args...), kLineBytes, kLineChars);
}

std::string FileErrorText(int code) {
  char* text = CFI_get_error_text(code);
  // The text is copied before it is freed. When there is none for the code, ERROR_ask_fail_message
  // supplies the wording.
  std::string answer = text != nullptr ? text : ERROR_ask_fail_message(code);
  SM_free(text);
  return answer;
}

}  // namespace

void ShowDialog(const char* title, const std::vector<std::string>& lines) {
  // These pointers lead into the strings of lines, which stay alive until mtErrorDialog returns.
  std::vector<const char*> texts;
  for (const std::string& line : lines) texts.push_back(line.c_str());
  mtErrorDialog(title, texts.data(), static_cast<int>(texts.size()), true, nullptr);
}

}  // namespace Zanth::Toolbars

using namespace Zanth::Toolbars;

void TBR__init_error_table() {
  // Registers the same table that TextOf reads, so both give the same wording for a code.
  ERROR_register_decoder_fn(TBR_ERROR_INTERNAL, Zanth::Error::kModuleCodeCount,
                            ERROR_decode_in_table, kErrors);
}

// Each code in kErrors has a case here. One added there needs a case too, or it ends up with the
// unknown and file codes at the bottom. A null file is shown as an empty name.
void TBR__interactive_error(int code, char* file, char* /*ignored*/) {
  const std::string name = file != nullptr ? file : "";
  switch (code) {
    case TBR_ERROR_INSUFFICIENT_DATA:
      return ShowDialog("Toolbar Build Error", {TextOf(code), name});
    case TBR_ERROR_FILENAME_TOO_LONG:
      return ShowDialog("Toolbar Load Error",
                        {"File Error", name, "",
                         Line("%s, maximum %d characters", TextOf(code), CFI_MAX_PATH_CHARS)});
    case TBR_ERROR_ALREADY_LOADED:
    case TBR_ERROR_NOT_FOUND:
      return ShowDialog("Toolbar Load Error", {TextOf(code), name});
    case TBR_ERROR_TOO_MANY:
      return ShowDialog("Too many toolbars", {TextOf(code), Line("Could not load %s ", name),
                                              Line("Max number is %d ", kMaxToolbars)});
    case TBR_ERROR_INTERNAL:
    case TBR_ERROR_SYNTAX:
      return ShowDialog("Toolbar Error", {TextOf(code)});
    default:
      break;
  }
  // Only negative codes are taken for file errors. Whatever else is left over is raised as
  // TBR_ERROR_INTERNAL and gets no dialog from here.
  if (code >= 0)
    ERROR_raise(kSourceName, __LINE__, TBR_ERROR_INTERNAL, "Unknown error code %d", code);
  ShowDialog("Toolbar Load Error",
             {"File Error", name, "", Cut(FileErrorText(code), kLineBytes, kLineChars)});
}
