/*
 * Checks when CERR records, prints or raises an error, and on which threads a pending interrupt is
 * acted upon. Output is captured and compared as text, and raised errors are reduced to their
 * code, with 0 for none. The interrupt cases depend on order, since raising uses up the interrupt
 * set before it.
 */
#include "qelutils/core/cerr.h"

#include <gtest/gtest.h>

#include <thread>

#include "pool_support.h"
#include "qelutils/app/abort.h"
#include "qelutils/app/ui_hooks.h"

namespace {

using test::RaisedCode;

// A plain int is enough, because workers are joined before it is read.
int g_hook_calls = 0;

void CountHookCalls() {
  STUB_register_cg009_fp([] { ++g_hook_calls; });
}

// Catches the error inside the worker, since an exception that leaves a thread's function ends the
// program.
template <class Body>
int RaisedOnWorker(Body body) {
  int code = 0;
  std::thread([&] { code = RaisedCode(body); }).join();
  return code;
}

TEST(Cerr, OnlyFailuresWithATextAreTraced) {
  test::Traces traces;
  CERR__set_error_code(5, "switched off", 1, "a.c");
  CERR_set_error_debug_status(1);
  CERR__set_error_code(0, "success", 1, "a.c");
  CERR__set_error_code(6, nullptr, 1, "a.c");
  // A failure without a text prints nothing but is still stored.
  EXPECT_EQ(CERR_ask_error(), 6);
  CERR__set_error_code(7, "100%s", 2, "a.c");
  EXPECT_EQ(traces.Take(), "->Error from file a.c line 2:\n  Error code 7\n: 100%s\n");
  CERR_reset_error();
  EXPECT_EQ(CERR_ask_error(), 0);
}

TEST(Cerr, WarningsNeedACheckingRunButNoToken) {
  test::LogCapture output;
  // Ignored, because checking is not yet on; the switch has to be set again afterwards.
  CERR_set_warning_debug_status(1);
  MACH__checking_level = 1;
  CERR__display_warning_msg("set too early", 1, "a.c");
  CERR_set_warning_debug_status(1);
  CERR__display_warning_msg(nullptr, 1, "a.c");
  CERR__display_warning_msg("thin wall", 2, "a.c");
  EXPECT_EQ(output.console(), "Warning: thin wall\nWarning from file a.c line 2\n");
  EXPECT_EQ(output.log(), output.console());
}

TEST(Cerr, APendingInterruptBecomesUserAbortOnce) {
  LIBINIT_CERR_init_module();
  CountHookCalls();
  ABORT_set_abort();
  const auto error = test::Raised(CERR_raise_on_abort);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetCode(), CERR_USER_ABORT);
  EXPECT_STREQ(error->what(), "User Abort");
  // The first call used up the interrupt, so the second neither raises nor calls the hook.
  EXPECT_EQ(RaisedCode(CERR_raise_on_abort), 0);
  EXPECT_EQ(g_hook_calls, 1);
}

TEST(Cerr, AnErrorAbortIsLoggedOnlyInACheckingRun) {
  test::LogCapture output;
  EXPECT_EQ(test::RaisedMessage([] { CERR_error_abort(42, "100%s"); }), "100%s");
  EXPECT_EQ(output.reports(), "");
  MACH__checking_level = 1;
  EXPECT_EQ(RaisedCode([] { CERR_error_abort(42); }), 42);
  EXPECT_NE(output.reports(), "");
}

TEST(CerrThreads, WorkersCanBeToldToLeaveAnInterruptAlone) {
  CERR_set_abort_on_worker_threads(false);
  ABORT_set_abort();
  EXPECT_EQ(RaisedOnWorker(CERR_raise_on_abort), 0);
  // The worker left the interrupt pending, so the main thread still finds it.
  EXPECT_EQ(RaisedCode(CERR_raise_on_abort), CERR_USER_ABORT);
  ABORT_set_abort();
  EXPECT_EQ(RaisedOnWorker(CERR_raise_on_abort_regardless_thread_type), CERR_USER_ABORT);
  CERR_set_abort_on_worker_threads(true);
  ABORT_set_abort();
  EXPECT_EQ(RaisedOnWorker(CERR_raise_on_abort), CERR_USER_ABORT);
}

TEST(CerrThreads, OnlyAProcessorAbortCallsTheHookOnAWorker) {
  CountHookCalls();
  EXPECT_EQ(RaisedOnWorker([] { CERR_error_abort(42); }), 42);
  EXPECT_EQ(g_hook_calls, 0);
  EXPECT_EQ(RaisedOnWorker([] { CERR_processor_abort(43); }), 43);
  EXPECT_EQ(RaisedCode([] { CERR_error_abort(42); }), 42);
  // One call came from the worker's processor abort, the other from the error abort on the main
  // thread.
  EXPECT_EQ(g_hook_calls, 2);
}

}  // namespace
