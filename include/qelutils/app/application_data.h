// The records of the application registry: what a caller registers, and what the registry keeps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/app/application.h"

inline constexpr std::size_t APP_MAX_NAME_LENGTH = 384;  ///< In bytes.

inline constexpr unsigned APP_FLAG_MULTIPLE_DISPLAYED_PARTS = 0x100;
inline constexpr unsigned APP_FLAG_DESIGN_REVIEW_STATE = 0x1000;
inline constexpr unsigned APP_FLAG_FULL_REENTRY = 0x8000;

using APP_proc_t = void (*)();
using APP_task_proc_t = void (*)(void* client_data);

/// Describes an application or a task environment. It is run through `application` if that is set;
/// else through its three procedures, its three objects or its two task procedures. The reserved
/// fields are the UI layer's: the registry copies them and never reads them.
struct APP_application_data_t {
  template <class Context>
  using Callable = Zanth::Vaziver::App::IPhaseCallable<Context>;

  std::int32_t id = 0;  ///< 0 or less: the registry assigns one.
  APP_proc_t init_proc = nullptr;
  APP_proc_t ui_init_proc = nullptr;
  APP_proc_t enter_proc = nullptr;
  APP_proc_t ui_enter_proc = nullptr;
  APP_proc_t ui_exit_proc = nullptr;
  APP_proc_t exit_proc = nullptr;
  bool is_task = false;
  APP_task_proc_t task_enter_proc = nullptr;
  APP_task_proc_t task_exit_proc = nullptr;
  void* reserved_pointers[3] = {};
  char name[APP_MAX_NAME_LENGTH + 1] = {};
  char reserved_name[APP_MAX_NAME_LENGTH + 1] = {};
  std::uint32_t flags = 0;  ///< The APP_FLAG_ bits.
  std::uint64_t reserved_wide = 0;
  const char* text = nullptr;  ///< Optional; the registry keeps a copy for the run.
  std::int32_t reserved_number = 0;
  /// Registered by the system itself, and refused silently when the package does not offer it.
  bool is_standard = false;
  void* reserved_further_pointers[2] = {};
  Callable<Zanth::Vaziver::App::InitContextData>* init_object = nullptr;
  Callable<Zanth::Vaziver::App::ExitContextData>* exit_object = nullptr;
  Callable<Zanth::Vaziver::App::EnterContextData>* enter_object = nullptr;
  Zanth::Memory::SharedPtr<Zanth::Vaziver::App::IApplication> application;
};

/// The UI layer may use further values.
enum APP_initialization_status_t : int {
  APP_STATUS_NONE = 0,  ///< There is no such record.
  APP_STATUS_REGISTERED = 1,
  APP_STATUS_REFRESHABLE = 2,  ///< The id may be registered again, with new data.
  APP_STATUS_IN_LIBRARY = 3,   ///< Registered with a library or a button.
};

/// A function in a library that the UI layer loads when it needs it.
struct APP_library_s {
  bool reserved_flag;
  std::int32_t reserved_number;
  const char* library_name;
  const char* function_name;
};

namespace Zanth::UITools::APP {

/// The registry's record of one id. It keeps its address for the run.
struct APP_application_s {
  struct ReservedList {
    std::int32_t count = 0;
    void* items = nullptr;
  };

  APP_initialization_status_t initStatus = APP_STATUS_REGISTERED;
  APP_application_data_t appData;
  std::int32_t numLibraries = 0;
  APP_library_s* libraries = nullptr;  ///< Moves when a library is added.
  std::int32_t maxLibraries = 0;
  APP_library_s* callbackMenuHandler = nullptr;
  ReservedList reservedLists[3];
  std::int32_t* buttonStates = nullptr;  ///< Ends with 0.
  void* reservedPointer = nullptr;
  UString te_update_mark_name;
  UString te_enter_mark_name;
  UString te_collapsed_mark_name;
};

/// What the registry asks of the UI layer.
class QELUTILS_API IUIApp {
 public:
  virtual ~IUIApp() = default;
  virtual bool HasPendingApplicationChange() = 0;
};

}  // namespace Zanth::UITools::APP
