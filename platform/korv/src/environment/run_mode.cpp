/*
 * Holds two independent process-wide settings; constinit gives both their values before any static
 * constructor can ask.
 */
#include "korv/run_mode.h"

#include <atomic>

namespace {

constinit std::atomic<RTENV_ENV_e> g_kind = RTENV_ENV_INTERACTIVE;
constinit std::atomic<bool> g_batch = false;

}  // namespace

RTENV_ENV_e RTENV_ask_env() { return g_kind; }
void RTENV_set_env(RTENV_ENV_e kind) { g_kind = kind; }

bool RTENV_is_batch() { return g_batch; }
void RTENV_set_batch(bool batch) { g_batch = batch; }
