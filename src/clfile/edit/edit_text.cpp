#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "edit/edit_records.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/file_types.h"
#include "korv/legacy_text.h"
#include "qelmath/acom.h"
#include "qelutils/app/registry.h"
#include "text_lines.h"

using namespace Zanth::Edit;

namespace {

constexpr int kSequenceColumns = 8;
constexpr int kListingApplication = 29;
constexpr int kListingModule = 7;

// The file types of the texts that an edit file holds, by its kind of text.
constexpr int kTextTypes[4] = {CFI_TYPE_BINARY_DATA, CFI_TYPE_CLSF, CFI_TYPE_POINT_TEXT,
                               CFI_TYPE_LISTING};

int& Selected() {
  static int selected = 1;
  return selected;
}

int SelectedSlot() { return Selected() == 0 ? 1 : Selected(); }

bool Has(int options, int option) { return (options & option) != 0; }

// -152 for a slot that is not available, -153 for one without a known text, else 0.
int Openable(int state) {
  if (state == kEditUnavailable) return kEditNotAvailable;
  return state < kEditClsf ? kEditNoText : 0;
}

std::string Blanked(std::string_view name) {
  std::string padded(name.substr(0, kEditNameChars));
  padded.resize(kEditNameChars, ' ');
  return padded;
}

std::string Trimmed(const char* name) {
  std::string text(name, kEditNameChars);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The sequence number at the front of a line: blanks, then at least one digit, eight columns.
bool TakeSequence(std::string& line, double* number) {
  if (line.size() < kSequenceColumns) return false;
  const std::string_view columns(line.data(), kSequenceColumns);
  const std::size_t digits = columns.find_first_not_of(' ');
  if (digits == std::string_view::npos) return false;
  if (columns.substr(digits).find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  *number = std::stod(std::string(columns.substr(digits)));
  line.erase(0, kSequenceColumns);
  return true;
}

// An edit file opened for one text-level operation.
struct Opened {
  explicit Opened(int opened_slot) : slot(opened_slot) { ed02(&slot, &state, &header, reals); }
  int Close() {
    int status = 0;
    ed03(&slot, &header, reals, &status);
    return status;
  }

  int slot;
  EDIT_header_s header{};
  double reals[2] = {};
  int state = 0;
};

}  // namespace

void ed2090(const int* slot) { Selected() = *slot; }

void ed2020(const FSPEC* specification, const int* kind, int* status) {
  *status = 0;
  const int slot = SelectedSlot();
  if (*kind < 1 || *kind > 3 || SlotOf(slot) == nullptr) return;
  const int type = kTextTypes[*kind], state = *kind + 2;
  std::string name(kEditNameChars, ' ');
  if (specification->length != 0) {
    FSPEC completed;
    int check = 0;
    fm1830(specification, &type, &completed, &check);
    fm1500(&completed, &check);
    if (check == 0) {
      *status = kEditBadName;
      return;
    }
    name = Blanked(completed.View());
  }
  int written = 0;
  ed01(&slot, name.data(), &state, &written);
  if (written != 0) *status = kEditNotAvailable;
}

void ed2030(const FSPEC* specification, int* status) {
  Opened file(SelectedSlot());
  const int state = file.state;
  if ((*status = Openable(state)) != 0) return;
  // The file type of the text that the slot holds.
  const int type = state == kEditClsf        ? CFI_TYPE_CLSF
                   : state == kEditPointText ? CFI_TYPE_POINT_TEXT
                   : state == kEditListing   ? CFI_TYPE_LISTING
                                             : CFI_TYPE_PLAIN_TEXT;
  FSPEC completed;
  int check = 0;
  fm1830(specification, &type, &completed, &check);
  fm1500(&completed, &check);
  if (check == 0) {
    *status = kEditBadName;
  } else {
    const std::string name = Blanked(completed.View());
    std::memcpy(file.header.name, name.data(), kEditNameChars);
  }
  file.Close();
}

void ed2040(char* name, int* status) {
  Opened file(SelectedSlot());
  if ((*status = Openable(file.state)) != 0) return;
  std::memcpy(name, file.header.name, kEditNameChars);
  file.Close();
  *status = file.state - 2;
}

void ed2000(const FSPEC* specification, const int* file_type, const int* options, int* status) {
  const int slot = SelectedSlot();
  if (SlotOf(slot) == nullptr) return;
  const int kind = (*options & kEditImportKinds) / kEditImportClsf;
  int type = *file_type != 0 ? *file_type : kTextTypes[kind];
  if (APP_ask_current_app_id() == kListingApplication ||
      acom[Zanth::Acom::kRunningModule] == kListingModule) {
    type = CFI_TYPE_LISTING;
  }
  const Zanth::UString path(specification->View());
  int text = 0;
  *status =
      CFI_fold_code(CFI_open_file(path.c_str(), CFI_ACCESS_READ, type, CFI_FORMAT_TEXT, &text));
  if (*status < 0) return;
  const auto close_text = [&] { CFI_close_file(&text, CFI_CLOSE_KEEP); };

  if (!Has(*options, kEditImportIntoOpen)) {
    FSPEC name;
    int asked = 0;
    fm1440(&text, &name, &asked);
    const int state = kind + 2;
    int written = 0;
    if (asked == 0) ed01(&slot, Blanked(name.View()).data(), &state, &written);
    if (asked != 0 || written != 0) {
      *status = kEditNotAvailable;
      close_text();
      return;
    }
  }
  EDIT_header_s header{};
  double reals[2] = {};
  int state = 0;
  ed02(&slot, &state, &header, reals);
  if (state < kEditClsf) {
    *status = state == kEditUnavailable ? kEditNotAvailable : kEditNoText;
    close_text();
    return;
  }
  if (!Has(*options, kEditImportInsert)) ed07(&slot, &header, reals);
  ed11(&slot, &header, reals);

  double counted = 0;
  for (;;) {
    std::string line;
    const int code = Zanth::TextLines::Read(text, line);
    if (code < 0) {
      if (code != FM_END_OF_FILE) *status = code;
      break;
    }
    // A carriage return left at the end (a zero byte after it, or a doubled one before the line
    // end) would be taken for part of the line end when the export is read again.
    line.erase(line.find_last_not_of('\r') + 1);
    double number = 0;
    if (Has(*options, kEditImportSequenced) && !TakeSequence(line, &number)) {
      *status = kEditBadSequence;
      break;
    }
    if (Has(*options, kEditImportCountLines)) number = ++counted;
    const EDIT_line_s stored = Counted(line);
    ed28(&slot, &header, reals, &stored, &number);
  }
  close_text();
  // The chain is closed whatever ended the reading.
  int closed = 0;
  ed05(&slot, &header, reals, &closed);
  if (*status == 0 && closed != 0) *status = kEditNotWritten;
}

void ed2010(const FSPEC* specification, const int* options, int* status) {
  Opened file(SelectedSlot());
  if ((*status = Openable(file.state)) != 0) return;
  const EDIT_header_s& header = file.header;
  const int slot = file.slot;
  const FSPEC stored(Trimmed(header.name));
  const FSPEC* name = Has(*options, kEditExportStoredName) ? &stored : specification;
  const int access = Has(*options, kEditExportAppend)    ? CFI_ACCESS_APPEND
                     : Has(*options, kEditExportReplace) ? CFI_ACCESS_REPLACE
                                                         : CFI_ACCESS_CREATE;
  int text = 0;
  fm1010(name, access, CFI_TYPE_SPECIFICATION, &text);
  if (text < 0) {
    *status = text;
  } else {
    const int unit = SlotOf(slot)->unit;
    Address at = ReadRecord(unit, header.start).next;
    for (LineRecord record = ReadRecord(unit, at.data()); record.kind == kEditText && *status == 0;
         at = record.next, record = ReadRecord(unit, at.data())) {
      std::string line = record.text;
      if (Has(*options, kEditExportWithNumbers)) {
        // No point after the number, which the import would not read as a sequence number.
        char number[8];
        const int width = 8;
        int written = 0;
        xledit(number, "%8.0F", &width, &written, &record.number);
        line = std::string(number, width) + line;
      }
      fm1210(&text, static_cast<int>(line.size()), line.data(), status);
    }
    int closed = 0;
    fm1400(&text, CFI_CLOSE_KEEP, &closed);
    if (*status == 0) *status = closed;
  }
  file.Close();
}

namespace {

// Opens slot 1 when it may be opened, and closes it again.
int ClsfState(std::string* name) {
  Opened file(1);
  if (file.state < kEditClsf) return file.state;
  if (name) *name = Trimmed(file.header.name);
  file.Close();
  return file.state;
}

}  // namespace

bool QELUTILS_clsf_active_check() {
  Selected() = 1;
  return ClsfState(nullptr) == kEditClsf;
}

bool QELUTILS_clsf_exists() { return StateOf(1) == kEditClsf; }

void QELUTILS_clsf_get_name(char* buffer) {
  Selected() = 1;
  buffer[0] = '\0';
  std::string name;
  if (ClsfState(&name) != kEditClsf) return;
  Zanth::UString directory, leaf;
  if (CFI_split_filespec(name.c_str(), CFI_TYPE_UNKNOWN, &directory, &leaf) != 0) return;
  const std::string shown = leaf.str().substr(0, kEditNameChars);
  std::memcpy(buffer, shown.c_str(), shown.size() + 1);
}
