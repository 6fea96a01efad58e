// The QA log: a copy of everything that is listed, for automatic tests of the application.
#include "korv/environment.h"
#include "korv/log.h"
#include "korv/scope_exit.h"
#include "qelutils/vaziver/document.h"
#include "qelutils/vaziver/listing_device.h"

using namespace Zanth;
using namespace Zanth::Vaziver;

namespace {

struct QaLog {
  const char* path = nullptr;
  int type = CFI_TYPE_UNKNOWN;  ///< Nothing is written while it is unknown.
};

int AcceptedType(const char* path) {
  const std::string_view name = path;
  const std::size_t dot = name.rfind('.');
  if (dot == name.npos || dot + 1 == name.size()) return CFI_TYPE_UNKNOWN;
  const int type = CFI_ask_type_from_full_extension(path + dot + 1);
  if (type == CFI_TYPE_TEXT || type == CFI_TYPE_HTML) return type;
  ERROR_lprintf(
      "QA_info_dialog_log_file: %s contains an invalid extension.  Please use (.txt, .html or "
      ".htm\n",
      path);
  return CFI_TYPE_UNKNOWN;
}

QaLog ReadSettings() {
  const char* path = ENV_translate_variable("QA_info_dialog_log_file");
  if (path == nullptr) return {};
  ERROR_lprintf("QA_info_dialog_log_file: %s\n", path);
  return {path, AcceptedType(path)};
}

}  // namespace

void BASE_LISTWIN_qa_log(Memory::SharedPtr<IDocumentContext> context) {
  if (!context) return;
  static QaLog log = ReadSettings();
  if (log.type == CFI_TYPE_UNKNOWN) return;

  int channel = 0;
  if (CFI_open_file(log.path, CFI_ACCESS_APPEND, log.type, CFI_FORMAT_TEXT, CFI_ENCODING_UTF8,
                    &channel) != 0) {
    ERROR_lprintf("QA_info_dialog_log_file: Cannot open filename %s\n", log.path);
    log.type = CFI_TYPE_UNKNOWN;
    return;
  }
  const ScopeExit close([&] { CFI_close_file(&channel, CFI_CLOSE_KEEP); });
  CFI_write_line(channel, context->ToString(log.type == CFI_TYPE_HTML ? kFullPage : kPlainText),
                 false);
}
