/*
 * Forwards the query to the run mode, keeping no state here.
 */
#include "qelmath/batch.h"

#include "korv/run_mode.h"

bool ZOLP_in_batch() { return RTENV_is_batch(); }
