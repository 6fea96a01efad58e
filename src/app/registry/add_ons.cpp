#include "qelutils/app/add_ons.h"

#include <memory>
#include <utility>

#include "korv/clock.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/l10n.h"
#include "korv/loader.h"
#include "korv/log.h"
#include "qelutils/app/dialogs.h"
#include "registry/addon_list.h"
#include "registry/records.h"

using namespace Zanth::Vaziver::App;
using Zanth::UString;
using Zanth::UStringFormatter;
using Zanth::App::Addon;
using Zanth::App::AddonList;
using Zanth::Error::Exception;
using Zanth::System::L10N::Localize;

namespace {

constexpr const char* kSourceName = "app";

using AddonPtr = AddonList::AddonPtr;

AddonList& Addons() { return AddonList::GetInstance(); }

UString HostName(int appId) { return UString(Zanth::App::NameOrNone(appId)); }

template <class... Args>
[[noreturn]] void RaiseLoadFailure(const char* key, const char* text, const Args&... args) {
  const char* format =
      Localize(kSourceName, key, text, "Launching Addon app that is attached to an Application");
  ERROR_raise(kSourceName, __LINE__, LDR_ERROR_LOAD_FAILED, format, args...);
}

void Load(Addon& addon) {
  if (addon.loaded) return;
  LDR_module_s* image = LDR_load_image(addon.library_name.c_str(), 0);
  if (image == nullptr) {
    RaiseLoadFailure("AppAddonLoadFailure",
                     "The add-on application, %s, failed loading %s. This add-on will be removed "
                     "from the session.",
                     addon.name, addon.library_name);
  }
  auto* entry = LDR_find_function<IApplication*()>(image, addon.entry_point.c_str());
  if (entry == nullptr) {
    LDR_UnloadModule(image);
    RaiseLoadFailure("AppAddonLoadFailurNoEntryPt",
                     "The add-on application, %s, failed attempting to locate %s in library %s. "
                     "This add-on will be removed from the session.",
                     addon.name, addon.entry_point, addon.library_name);
  }
  addon.implementation = entry();
  addon.loaded = true;
}

void RethrowUnlessAbsorbable(const Exception& error) {
  if (error.MayBeAbsorbed()) return;
  Addons().Purge();
  error.Rethrow();
}

void Absorb(Exception& error) {
  error.Report();
  error.MarkHandled();
}

UString PhaseFailureMessage(const Addon& addon, const char* phase) {
  if (Zanth::Error::IsChecking()) {
    return UStringFormatter(
        "The add-on application failed. %s failed in the %s entry point. This add-on will be "
        "removed from the session. This should be reported as an error to the add-on application.",
        addon.name, phase);
  }
  return UStringFormatter(
      Localize(kSourceName, "AppAddonFailure",
               "An add-on application failed.  %s (%s) will be removed from the session.",
               "Launching add-on app that is attached to an Application"),
      addon.name, addon.caption);
}

void HandlePhaseFailure(const AddonPtr& addon, const char* phase, Exception error) {
  Addons().QueueRemoval(addon);  // Before the dialog, whose loop may run further phases.
  const UString message = PhaseFailureMessage(*addon, phase);
  const UString title = Localize(kSourceName, "AppAddonFailureTitle", "Add-on error",
                                 "Error message for failure with add-on app.");
  MT_BUTTONS_t buttons = {.show = {true}};
  mtErrorDialog(title, message, true, &buttons);

  RethrowUnlessAbsorbable(error);
  ERROR_assertion_failed(kSourceName, __LINE__, "%s", message);
  Absorb(error);
}

/// Times one phase of one add-on, when APPLICATION_TIMING is enabled.
class PhaseTimer {
 public:
  PhaseTimer() {
    static const bool enabled =
        Zanth::System::EnvironmentVariable("APPLICATION_TIMING").IsEnabled();
    if (enabled) m_timer.reset(CLOCK_create_timer(1));
  }

  void Log(const Addon& addon, const char* phase) const {
    if (m_timer == nullptr) return;
    CLOCK_timer_values_s times;
    CLOCK_read_timer(m_timer.get(), CLOCK_READ_AND_CONTINUE, &times);
    ERROR_lprintf("==== Vyrn Application Time for %s (%s) ====\n", addon.name, phase);
    ERROR_lprintf("     %6.3f, %6.3f (cpu, real)\n", times.cpu_time, times.real_time);
  }

 private:
  std::unique_ptr<CLOCK_timer_s, decltype(&CLOCK_delete_timer)> m_timer{nullptr,
                                                                        CLOCK_delete_timer};
};

template <class Context>
void RunPhase(int appId, const char* phase, void (IApplication::*operation)(const Context&),
              const Context& given) {
  const Context context(given.IsInUndo());
  Addons().ForEachOf(HostName(appId), [&](const AddonPtr& addon) {
    const PhaseTimer timer;
    try {
      if (addon->implementation != nullptr) (addon->implementation->*operation)(context);
    } catch (const std::exception& caught) {
      HandlePhaseFailure(addon, phase, Zanth::Error::Capture(caught, kSourceName, __LINE__));
    }
    timer.Log(*addon, phase);
  });
}

}  // namespace

void APP_register_add_on(UString name, UString caption,
                         const std::vector<UString>& supportedAppNames, const char* libraryName,
                         const char* entryPoint) {
  Addons().Register({.name = std::move(name),
                     .caption = std::move(caption),
                     .library_name = libraryName,
                     .entry_point = entryPoint,
                     .supported_app_names = supportedAppNames});
}

void APP_unregister_add_on(UString name) { Addons().Unregister(name); }

void APP_initialize_add_ons_on_app_entry(int appId) {
  Addons().ForEachOf(HostName(appId), [](const AddonPtr& addon) {
    try {
      Load(*addon);
    } catch (const std::exception& caught) {
      Exception error = Zanth::Error::Capture(caught, kSourceName, __LINE__);
      Addons().QueueRemoval(addon);
      RethrowUnlessAbsorbable(error);
      Absorb(error);
    }
  });
}

void APP_run_init_add_ons(int appId, const InitContextData& context) {
  RunPhase(appId, "Init", &IApplication::Init, context);
}

void APP_run_enter_add_ons(int appId, const EnterContextData& context) {
  RunPhase(appId, "Enter", &IApplication::Enter, context);
}

void APP_run_exit_add_ons(int appId, const ExitContextData& context) {
  RunPhase(appId, "Exit", &IApplication::Exit, context);
}

void APP_run_uiinit_add_ons(int appId, const InitContextData& context) {
  RunPhase(appId, "UiInit", &IApplication::UiInit, context);
}

void APP_run_uiexit_add_ons(int appId, const ExitContextData& context) {
  RunPhase(appId, "UiExit", &IApplication::UiExit, context);
}
