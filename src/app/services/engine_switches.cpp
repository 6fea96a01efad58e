/*
 * Holds process-wide switches for the checking engines and for debugging, mostly as plain values
 * with a getter and a setter. Some are also steered by environment variables, which are read at
 * the first question and kept for the rest of the run. Where both exist, the code decides per
 * switch which wins: the journaling, dump and folder variables override the setters, while an
 * explicit checker type overrides the variables.
 */
#include "qelutils/app/engine_switches.h"

#include <cstdlib>

#include "korv/environment.h"

using Zanth::System::EnvironmentVariable;

namespace {

/// The checker types that the start-up settles on.
constexpr OPR_check_types_t kToolPathGougeCheck{32};
constexpr OPR_check_types_t kQvmGougeCheck{4};

/// Tool-path gouge checking for the operation navigator and for the processors.
constexpr int kActiveForOnt = 1;
constexpr int kActiveForProcessors = 2;

int g_ipwLogState = 0;
double g_ipwBoxScale = 1.0;
int g_collisionLogState = 0;
YVTK_MergeType_e g_mergeType{2};
OPR_check_types_t g_checkerType{};
bool g_checkerTypeSettled = false;
bool g_journaling = false;
bool g_frlDump = false;
Zanth::UString g_journalDir;

int ToolPathFlags() {
  static const int flags = [] {
    const EnvironmentVariable exact("RIZED_CAM_GC_USE_EXACT");
    // Base 0 lets the value be decimal, octal or hexadecimal: 2 or 0x2 enables the processors
    // only. Text without a number gives 0 and turns both off; no value gives 1 | 2 = 3, both on.
    return exact.HasNonEmptyValue() ? static_cast<int>(std::strtol(exact.GetValue(), nullptr, 0))
                                    : kActiveForOnt | kActiveForProcessors;
  }();
  return flags;
}

}  // namespace

int IPW_ENGINE_ask_log_state() { return g_ipwLogState; }
void IPW_ENGINE_set_log_state(int state) { g_ipwLogState = state; }
double IPW_ENGINE_ask_box_scale() { return g_ipwBoxScale; }
void IPW_ENGINE_set_box_scale(double scale) { g_ipwBoxScale = scale; }
int COLLISION_CHECK_ENGINE_ask_log_state() { return g_collisionLogState; }
void COLLISION_CHECK_ENGINE_set_log_state(int state) { g_collisionLogState = state; }
YVTK_MergeType_e FRINGEPLOT_MERGE_ENGINE_ask_merge_type() { return g_mergeType; }
void FRINGEPLOT_MERGE_ENGINE_set_merge_type(YVTK_MergeType_e type) { g_mergeType = type; }

OPR_check_types_t GOUGE_CHECK_ENGINE_ask_checker_type() {
  if (!g_checkerTypeSettled) {
    static const bool useQvm = EnvironmentVariable("RIZED_CAM_GC_USE_QVM").IsEnabled();
    if (CAM_isTpGcActiveForOnt()) g_checkerType = kToolPathGougeCheck;
    // Assigned last so that it wins over the tool-path checker. If neither applies, the
    // zero-initialised type stays.
    if (useQvm) g_checkerType = kQvmGougeCheck;
    g_checkerTypeSettled = true;
  }
  return g_checkerType;
}

void GOUGE_CHECK_ENGINE_set_checker_type(OPR_check_types_t type) {
  g_checkerType = type;
  // Marks the type as settled, so that a later question does not replace it from the environment.
  g_checkerTypeSettled = true;
}

bool QRMTK_DEBUG_DoJournaling() {
  static const bool forced = EnvironmentVariable("OSTRIM_DO_JOURNALING").IsSet();
  // Repeated on each call, so SetJournal(false) cannot switch off a forced journal.
  if (forced) g_journaling = true;
  return g_journaling;
}

void QRMTK_DEBUG_SetJournal(bool journal) { g_journaling = journal; }

bool QRMTK_DEBUG_DoFrlDump() {
  static const bool forced = EnvironmentVariable("OSTRIM_DO_XMIT").IsSet();
  if (forced) g_frlDump = true;
  return g_frlDump;
}

void QRMTK_DEBUG_SetFrlDump(bool dump) { g_frlDump = dump; }

const char* QRMTK_DEBUG_GetJournalDir() {
  static const EnvironmentVariable folder("OSTRIM_JOURNAL_DIR");
  if (folder.IsSet()) g_journalDir = folder.GetValue();
  // The text belongs to g_journalDir, so a caller should copy it before the folder is set again.
  return g_journalDir.empty() ? nullptr : g_journalDir.c_str();
}

void QRMTK_DEBUG_SetJournalDir(const Zanth::UString& folder) { g_journalDir = folder; }

bool CAM_isTpGcActiveForOnt() { return (ToolPathFlags() & kActiveForOnt) != 0; }

bool CAM_isTpGcActiveForProcessors() { return (ToolPathFlags() & kActiveForProcessors) != 0; }
