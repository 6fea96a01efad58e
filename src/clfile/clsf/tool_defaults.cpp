#include <algorithm>
#include <string>
#include <vector>

#include "clsf/cl_values.h"
#include "clsf/tool_block.h"
#include "edit/edit_records.h"
#include "edit/tool_path_walk.h"
#include "korv/file_errors.h"
#include "korv/file_system.h"
#include "korv/ustring.h"
#include "qelutils/clfile/clsf_checks.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/clfile/tool_paths.h"
#include "tavdef/tool_defaults.h"

using namespace Zanth::Edit;

namespace {

using Zanth::Clsf::kRadiansPerDegree;

constexpr double kLargestInInches = 10.0;

// Where the tool block keeps the tool's kind, subtype and side.
enum ToolBlockInteger : int { kBlockKind = 1, kBlockSubtype = 6, kBlockSide = 9 };

void SetToolBlock(int kind, int subtype, int side, const double* parameters) {
  Zanth::Clsf::ResetToolBlock(kind, subtype, side);
  std::copy(parameters, parameters + 12, mdcmt.reals);
}

}  // namespace

void Zanth::Clsf::ResetToolBlock(int kind, int subtype, int side) {
  std::fill(std::begin(mdcmt.reals), std::end(mdcmt.reals), kClsfUnset);
  std::fill(std::begin(mdcmt.integers), std::end(mdcmt.integers), kClsfUnsetInteger);
  mdcmt.integers[kBlockKind] = kind;
  mdcmt.integers[kBlockSubtype] = subtype;
  mdcmt.integers[kBlockSide] = side;
}

void ed262(const int* slot, EDIT_header_s* header, double* /*reals*/, int* status, int* tool,
           double* parameters, const double* size) {
  *status = 0;
  const int units = *size <= kLargestInInches ? 1 : 0;
  double diameter = 0, radius = 0, length = 0, taper = 0;
  ccd_ftn_ask_tl_mlg_dia(&units, &diameter);
  ccd_ftn_ask_tl_mlg_lwr_rad(&units, &radius);
  ccd_ftn_ask_tl_mlg_lng(&units, &length);
  ccd_ftn_ask_tl_mlg_tap_ang(&units, &taper);
  const double defaults[12] = {diameter,   radius,     length,     taper * kRadiansPerDegree,
                               0.0,        kClsfUnset, kClsfUnset, *size,
                               kClsfUnset, kClsfUnset, kClsfUnset, kClsfUnset};
  std::copy(defaults, defaults + 12, parameters);
  tool[0] = kToolMill;
  std::fill(tool + 1, tool + 5, kClsfUnsetInteger);
  SetToolBlock(kToolMill, kClsfUnsetInteger, kClsfUnsetInteger, parameters);
  lathcs.y_flag = -1;
  if (SlotOf(*slot) == nullptr) return;
  const int unit = SlotOf(*slot)->unit;
  if (ReadRecord(unit, header->current).kind == kEditStart) return;

  for (Address at = AddressAt(header->current);; at = ReadRecord(unit, at.data()).next) {
    const LineRecord record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return;
    if (!OpensToolPath(KindOf(record))) continue;
    const int older = kLineToolPathOlder;
    double values[11];
    char name[kToolPathNameChars];
    int name_length = 0, result = 0;
    ed221(slot, at.data(), &older, values, name, &name_length, &result);
    if (result != 1) return;
    tool[0] = edit.tool[0];
    tool[1] = edit.tool[1];
    std::copy(edit.tool + 2, edit.tool + 5, tool + 2);
    std::copy(edit.tool_numbers, edit.tool_numbers + 12, parameters);
    SetToolBlock(edit.tool[0], edit.tool[18], edit.tool[1], parameters);
    return;
  }
}

void ed503(const C_MSG_PTR* specification, const int* /*unused1*/, const int* /*unused2*/,
           int* status) {
  const std::string argument(specification->view());
  fm2310();
  // The program gets a plain string: a NUL would cut it short, so such a name is refused.
  int code = argument.find('\0') == std::string::npos ? CFI_add_argument(argument.c_str())
                                                      : CFI_ERROR_BAD_NAME;
  Zanth::UString program;
  if (code == 0) code = CFI_spawn_format_program_name("", CFI_PROGRAM_FILE_TOOL, true, &program);
  CFI_process_s run;
  if (code == 0) {
    code = CFI_spawn(program.c_str(), CFI_SPAWN_ARGUMENTS | CFI_SPAWN_CLEAR_ARGUMENTS, &run);
  }
  if (code == 0) code = fm2301(&run);
  // The file layer's code in the negative form that numbered routines answer; a number beyond its
  // codes still counts as a failure.
  code = CFI_fold_code(code);
  *status = code <= 0 ? code : CFI_fold_code(CFI_ERROR_PROGRAM_FAILED);
}
