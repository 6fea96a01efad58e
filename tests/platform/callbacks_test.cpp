#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "korv/callback.h"
#include "korv/devlog.h"
#include "korv/event_source.h"
#include "support/errors.h"

namespace {

using Zanth::System::EventSource;

TEST(Callbacks, ReasonsHaveStableNumbersAboveZero) {
  EXPECT_EQ(CALLBACK_ask_reason_number("saved"), 0);
  const int saved = CALLBACK_add_reason("saved");
  EXPECT_GT(saved, 0);
  EXPECT_NE(CALLBACK_add_reason("closed"), saved);
  EXPECT_EQ(CALLBACK_add_reason("saved"), saved);
  EXPECT_EQ(CALLBACK_ask_reason_number("saved"), saved);

  const auto add = +[](int, const int* data, void* sum) { *static_cast<int*>(sum) += *data; };
  int sum = 0;
  const int amount = 5;
  EXPECT_EQ(CALLBACK_add_function(0, add, &sum), nullptr);
  CALLBACK_add_function(saved, add, &sum);
  CALLBACK_call_list(0, &amount);
  CALLBACK_call_list(saved, &amount);
  EXPECT_EQ(sum, 5);
}

TEST(Callbacks, AFunctionMayChangeItsListAndCallItAgain) {
  const int reason = CALLBACK_add_reason("saved");
  std::string calls;
  CALLBACK_registered_fn_s* first = nullptr;
  CALLBACK_registered_fn_s* second = nullptr;
  first = CALLBACK_add_function(reason, [&, name = std::string(40, 'a')](int, const void*) {
    CALLBACK_remove_function(first);
    CALLBACK_remove_function(second);
    CALLBACK_add_function(reason, [&](int, const void*) { calls += 'd'; });
    CALLBACK_call_list(reason, nullptr);
    calls += name[0];
  });
  second = CALLBACK_add_function(reason, [&](int, const void*) { calls += 'b'; });
  CALLBACK_add_function(reason, [&](int, const void*) { calls += 'c'; });

  CALLBACK_call_list(reason, nullptr);
  EXPECT_EQ(calls, "cdac");
}

TEST(EventSource, AHandlerAddedWhileFiringRunsAtOnceUnlessFiredOnACopy) {
  for (const bool on_copy : {false, true}) {
    EventSource<void(char)> source;
    std::string calls;
    const auto adder = [&](char) {
      source.Add([&](char event) { calls += event; });
      source.Remove(1);
    };
    EXPECT_EQ(source.Add(adder), 1);
    on_copy ? source.FireOnCopy('x') : source.Fire('x');
    source.Fire('y');
    EXPECT_EQ(calls, on_copy ? "y" : "xy");
    EXPECT_EQ(source.GetCount(), 1U);
  }
}

TEST(EventSource, ARemovedHandlerLivesUntilTheOutermostFiringEnds) {
  EventSource<void(int)> source;
  const auto token = std::make_shared<int>();
  source.Add([&, token](int depth) {
    if (depth == 1) {
      EXPECT_TRUE(source.Remove(1));
      return;
    }
    source.Fire(1);
    EXPECT_EQ(token.use_count(), 2);
    throw std::runtime_error("failed");
  });
  EXPECT_THROW(source.Fire(0), std::runtime_error);
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_FALSE(source.Remove(1));
}

TEST(EventSource, AHandlerMayDestroyTheSource) {
  auto source = std::make_unique<EventSource<void()>>();
  source->Add([&] { source.reset(); });
  source->Add([] { ADD_FAILURE() << "called after its source was gone"; });
  source->Fire();
  EXPECT_EQ(source, nullptr);
}

TEST(CallbackException, TheFirstErrorIsThrownOnce) {
  using Zanth::Error::Exception;
  Exception::setCallbackException(Exception(KORV_HERE, 11, "first"));
  Exception::setCallbackException(Exception(KORV_HERE, 12, "second"));
  EXPECT_TRUE(Exception::hasCallbackException());
  EXPECT_EQ(test::RaisedCode(Exception::throwCallbackException), 11);
  EXPECT_EQ(test::RaisedCode(Exception::throwCallbackException), 0);
}

// Each thread parks its own error, and a thread may end with one still parked: it goes with the
// thread, while the others throw theirs.
TEST(CallbackExceptionThread, EachThreadParksItsOwnAndMayEndWithItParked) {
  using Zanth::Error::Exception;
  constexpr int kThreads = 8;
  std::atomic<int> wrong = 0;
  for (int round = 0; round < 10; ++round) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([t, &wrong] {
        if (Exception::hasCallbackException()) ++wrong;
        const std::string text = "an error parked by thread " + std::to_string(t) + " at its end";
        Exception::setCallbackException(Exception(KORV_HERE, 100 + t, text.c_str()));
        if (!Exception::hasCallbackException()) ++wrong;
        if (t % 2 == 0 && test::RaisedCode(Exception::throwCallbackException) != 100 + t) ++wrong;
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_FALSE(Exception::hasCallbackException());
}

TEST(DevLog, AStatementReachesTheLog) {
  test::LogCapture log;
  Zanth::devlog << "Worker " << 12345 << std::endl;
  EXPECT_EQ(log.log(), "Worker 12345\n");
}

}  // namespace
