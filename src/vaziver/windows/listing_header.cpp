// The header of a listing, and the hooks through which the host takes part in listings.
#include "documents/timestamp.h"
#include "korv/l10n.h"
#include "korv/machine.h"
#include "qelutils/vaziver/info_window.h"
#include "windows/device_state.h"

using namespace Zanth;
using namespace Zanth::Vaziver;
using namespace Zanth::Vaziver::Listing;

namespace {

constexpr int kWindowChannel = -1;

BASE_LISTWIN_part_fn_t g_partFn = nullptr;
BASE_LISTWIN_header_fn_t g_headerFn = nullptr;
BASE_LISTWIN_text_fn_t g_textFn = nullptr;

const char* HeaderText(const char* key, const char* defaultText) {
  return System::L10N::Localize("Vaziver_ListingDevice", key, defaultText,
                                "Information window header");
}

Memory::SharedPtr<IRow> AddLabelledRow(ITable& table, const UString& label) {
  auto row = table.AddRow();
  row->AddTextCell(label);
  return row;
}

bool PlainTextReachesFile() { return OpensFileWithCode(Device().code) && Device().CanWriteFile(); }

}  // namespace

void BASE_LISTWIN_write_header() {
  const auto document = InfoWindow::GetDocument();
  const auto table = document->AddTable("", "");
  table->SetId("VyrnInfoHeader");
  AddLabelledRow(*table, HeaderText("InformationWindowTitle", "Information listing created by"))
      ->AddTextCell(MACH_ask_username());
  AddLabelledRow(*table, HeaderText("InformationWindowDate", "Date"))->AddDateTimeCell();
  if (UString name, value; BASE_LISWIN_ask_registered_part_info(name, value)) {
    AddLabelledRow(*table, name)->AddTextCell(value);
  }
  AddLabelledRow(*table, HeaderText("InformationWindowNode", "Node name"))
      ->AddTextCell(MACH_ask_nodename());
  document->AddBreak();
}

char* BASE_LISTWIN_get_clock_time() {
  return SM_string_copy(Timestamp().Text(CLOCK_DATE_LONG, CLOCK_TIME_ISO));
}

void BASE_LISTWIN__register_part_function(BASE_LISTWIN_part_fn_t part_fn) { g_partFn = part_fn; }

bool BASE_LISWIN_ask_registered_part_info(UString& name, UString& value) {
  if (g_partFn == nullptr) return false;
  g_partFn(name, value);
  return true;
}

void BASE_LISTWIN_add_listui_functions(BASE_LISTWIN_header_fn_t header_fn,
                                       BASE_LISTWIN_text_fn_t text_fn) {
  g_headerFn = header_fn;
  g_textFn = text_fn;
}

bool BASE_LISTWIN_write_plain_text_header_to_device() {
  const bool toWindow = g_headerFn != nullptr && ShowsWindow(Device().code);
  if (toWindow) g_headerFn(kWindowChannel);
  const bool toFile = g_headerFn != nullptr && PlainTextReachesFile();
  if (toFile) g_headerFn(Device().channel);
  return toWindow || toFile || Device().code == LISTDEV_NONE;
}

bool BASE_LISTWIN_write_plain_text_to_device(const char* text) {
  if (text == nullptr) text = "";
  const bool toWindow = g_textFn != nullptr && ShowsWindow(Device().code);
  if (toWindow) g_textFn(text);
  const bool toFile = PlainTextReachesFile();
  if (toFile) CFI_write_line(Device().channel, text);
  return toWindow || toFile || Device().code == LISTDEV_NONE;
}
