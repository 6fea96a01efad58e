// Registers an application that saves on a timeout, enters it as the UI layer would and lets the
// loop's clock run for two minutes; the host leaves it when it shuts down.
#include <cstddef>
#include <cstdio>
#include <memory>

#include "qelutils/app/add_ons.h"
#include "qelutils/app/registry.h"
#include "qelutils/app/timeouts.h"
#include "scenes.h"
#include "support/fakes/event_loop.h"

namespace {

using namespace Zanth::Vaziver::App;

constexpr unsigned kAutosaveInterval = 60'000;

// Saves once a minute for as long as it is the current application.
class Nesting final : public IApplication {
 public:
  void Init(const InitContextData&) override { std::puts("Nesting is initialised"); }

  void Enter(const EnterContextData&) override {
    m_autosave = EVT_add_timeout([this] { return Save(); }, kAutosaveInterval);
  }

  void Exit(const ExitContextData&) override { EVT_remove_timeout(m_autosave); }

  int GetSaveCount() const { return m_saveCount; }

 private:
  unsigned Save() {
    std::printf("Autosave %d\n", ++m_saveCount);
    return kAutosaveInterval;
  }

  EVT_registered_timeout_s* m_autosave = nullptr;
  int m_saveCount = 0;
};

}  // namespace

void ApplicationScene() {
  // The UI layer's loop, which the host installed at start-up, runs on a virtual clock.
  test::FakeEventLoop& loop = test::FakeEventLoop::Install();

  const auto nesting = std::make_shared<Nesting>();
  APP_application_data_t data{.name = "EXAMPLE_APP_NESTING", .application = nesting};
  const int id = APP_register_application(&data);

  // Switching is the UI layer's job: it runs the phases and then tells the registry.
  const auto application = APP_get_iapp_from_app_data(APP_ask_application_data_ptr(id));
  application->Init(InitContextData(false));
  application->Enter(EnterContextData(false));
  APP_run_enter_add_ons(id, EnterContextData(false));
  APP__set_current_app_id(id, true);
  std::printf("Entered %s, id %d\n", APP_ask_current_app_name().c_str(), id);

  loop.Advance(2 * kAutosaveInterval);
  Require(nesting->GetSaveCount() == 2);
  // The application stays current until the host shuts down.
}

void LeaveApplication() {
  const int id = APP_ask_current_app_id();
  if (id == 0) return;
  const Zanth::UString name = APP_ask_current_app_name();
  test::FakeEventLoop& loop = test::FakeEventLoop::Install();
  const std::size_t armed = loop.armed_timers();
  APP_run_exit_add_ons(id, ExitContextData(false));
  APP_run_uiexit_add_ons(id, ExitContextData(false));
  APP_get_iapp_from_app_data(APP_ask_application_data_ptr(id))->Exit(ExitContextData(false));
  APP__set_current_app_id(0, true);
  std::printf("Left %s\n", name.c_str());
  Require(loop.armed_timers() == armed - 1);  // the autosave's timeout is gone
}
