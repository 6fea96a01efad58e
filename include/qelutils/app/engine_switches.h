// Process-wide switches of the computation engines, some taken from the environment. The engines
// read them; nothing in this library acts on them. They belong to the thread that runs the
// engines.
#pragma once

#include "korv/ustring.h"
#include "qelutils/export.h"

/// The kind of gouge check; its values are the engine's.
enum OPR_check_types_t : int {};
/// How fringe plots merge; its values are the engine's.
enum YVTK_MergeType_e : int {};

QELUTILS_API int IPW_ENGINE_ask_log_state();  ///< 0 at start.
QELUTILS_API void IPW_ENGINE_set_log_state(int state);
QELUTILS_API double IPW_ENGINE_ask_box_scale();  ///< 1.0 at start.
QELUTILS_API void IPW_ENGINE_set_box_scale(double scale);
QELUTILS_API int COLLISION_CHECK_ENGINE_ask_log_state();  ///< 0 at start.
QELUTILS_API void COLLISION_CHECK_ENGINE_set_log_state(int state);
QELUTILS_API YVTK_MergeType_e FRINGEPLOT_MERGE_ENGINE_ask_merge_type();  ///< 2 at start.
QELUTILS_API void FRINGEPLOT_MERGE_ENGINE_set_merge_type(YVTK_MergeType_e type);

/// Settled by the first read unless set before: 32 when tool-path gouge checking is active for
/// the operation navigator, then 4 when RIZED_CAM_GC_USE_QVM is enabled; else 0.
QELUTILS_API OPR_check_types_t GOUGE_CHECK_ENGINE_ask_checker_type();
QELUTILS_API void GOUGE_CHECK_ENGINE_set_checker_type(OPR_check_types_t type);

/// True for the rest of the run once OSTRIM_DO_JOURNALING is set; else as last set.
QELUTILS_API bool QRMTK_DEBUG_DoJournaling();
QELUTILS_API void QRMTK_DEBUG_SetJournal(bool journal);
/// True for the rest of the run once OSTRIM_DO_XMIT is set; else as last set.
QELUTILS_API bool QRMTK_DEBUG_DoFrlDump();
QELUTILS_API void QRMTK_DEBUG_SetFrlDump(bool dump);
/// OSTRIM_JOURNAL_DIR when it is set, else the folder last set; null while it is empty. The
/// text lasts until the next call of either.
QELUTILS_API const char* QRMTK_DEBUG_GetJournalDir();
QELUTILS_API void QRMTK_DEBUG_SetJournalDir(const Zanth::UString& folder);

/// Bits 0 and 1 of RIZED_CAM_GC_USE_EXACT (decimal, octal from a leading 0, hexadecimal from 0x),
/// read once; both are on when it is unset or empty.
QELUTILS_API bool CAM_isTpGcActiveForOnt();
QELUTILS_API bool CAM_isTpGcActiveForProcessors();
