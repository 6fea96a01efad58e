#include "qelutils/app/event_callbacks.h"

#include "bench.h"

namespace {

const void* g_last = nullptr;

// The last one handles the event, so that slots left over from a larger run are not scanned.
bool Count(void* calls) {
  ++*static_cast<std::size_t*>(calls);
  return calls == g_last;
}

// A single dispatch is too short for the clock, so each size takes the same number of them.
void Dispatch(bench::Timer& timer, std::size_t callback_count) {
  constexpr std::size_t kDispatches = 2000;
  std::vector<std::size_t> calls(callback_count);
  for (std::size_t& counter : calls) {
    EVT_attribute_t attributes;
    EVT_init_attributes(Count, &counter, EVT_BEFORE_DISPATCH, &attributes);
    EVT_add_event_cb(&attributes);
  }
  g_last = &calls.back();
  timer.Measure([] {
    for (std::size_t i = 0; i < kDispatches; ++i)
      EVT__dispatch_event_cbs(EVT_BEFORE_DISPATCH, false);
  });
  EVT_remove_if_event_cb(Count);
  bench::Require(calls == std::vector(callback_count, kDispatches), "every callback ran each time");
}

const bench::GrowthRow kDispatch({.area = bench::Area::kStartUpAndEvents,
                                  .name = "app/one dispatch over 1,000 callbacks",
                                  .run = Dispatch,
                                  .size = 100,
                                  .limit = 25});

}  // namespace
