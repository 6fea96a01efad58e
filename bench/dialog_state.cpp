#include <vector>

#include "bench.h"
#include "korv/om/undo.h"
#include "qelutils/app/state_manager.h"
#include "qelutils/app/stored_state_manager.h"

namespace {

class CountingNotifier : public Zanth::State::INotifier {
 public:
  void OnStateChanged(int, int, bool, void*) override { ++reports; }
  std::size_t reports = 0;
};

void RefreshInMemory(bench::Timer& timer, std::size_t states) {
  CountingNotifier notifier;
  Zanth::State::Manager manager(&notifier);
  std::vector<char> responders(states);
  for (std::size_t i = 0; i < states; ++i) {
    const int id = 500 + static_cast<int>(i);
    manager.AddState(id, nullptr);
    manager.BindStateToResponder(id, &responders[i], Zanth::State::kVisibilityOff);
    manager.SetState(id, i % 2 == 0, false);
  }
  notifier.reports = 0;
  timer.Measure([&] { manager.Refresh(); });
  bench::Require(notifier.reports == 2 * states, "every responder is told both its actions");
}

void AddStoredStates(bench::Timer& timer, std::size_t states) {
  Zanth::State::OManager* manager = Zanth::State::OManagerFactory::Create(nullptr);
  const int mark = UNDO_set_mark();
  timer.Measure([&] {
    for (std::size_t i = 0; i < states; ++i) manager->AddState(500 + static_cast<int>(i), "Mode");
  });
  Zanth::State::IdVector ids;
  bench::Require(manager->AskAllStates(ids) == static_cast<int>(states), "every state is added");
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  bench::Require(!manager->Exists(500), "the undo takes them back");
}

const bench::GrowthRow kStoredAdd({.area = bench::Area::kStateTables,
                                   .name = "app/AddState on a stored dialog state table, undoable",
                                   .run = AddStoredStates,
                                   .size = 1'000,
                                   .limit = 25});
const bench::GrowthRow kRefresh({.area = bench::Area::kStateTables,
                                 .name = "app/Refresh of an in-memory dialog state table",
                                 .run = RefreshInMemory,
                                 .size = 1'000,
                                 .limit = 25});

}  // namespace
