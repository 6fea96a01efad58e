#include "qelutils/app/application.h"

#include "korv/error.h"
#include "qelutils/app/registry.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "app";

namespace Zanth::Vaziver::App {

ContextData::~ContextData() = default;
void* EnterTaskContextData::GetClientData() const { return m_clientData; }
void* ExitTaskContextData::GetClientData() const { return m_clientData; }
IApplication::~IApplication() = default;

namespace {

template <class Target, class... Args>
void Call(Target* target, const Args&... args) {
  if (target != nullptr) (*target)(args...);
}

template <class TaskContext>
void* ClientDataOf(const ContextData& context) {
  const auto* task = dynamic_cast<const TaskContext*>(&context);
  return task != nullptr ? task->GetClientData() : nullptr;
}

/// A registration record as an IApplication. It reads the record afresh at every call.
class CurrentRegisteredApp final : public IApplication {
 public:
  explicit CurrentRegisteredApp(const APP_application_data_t& appData)
      : m_type(ChooseType(appData)), m_data(appData) {}

  void Init(const InitContextData& context) override {
    m_type == Type::Objects ? Call(m_data.init_object, context) : Call(m_data.init_proc);
  }

  void Enter(const EnterContextData& context) override {
    switch (m_type) {
      case Type::Procedures:
        return Call(m_data.enter_proc);
      case Type::Objects:
        return Call(m_data.enter_object, context);
      case Type::TaskProcedures:
        return Call(m_data.task_enter_proc, ClientDataOf<EnterTaskContextData>(context));
    }
  }

  void Exit(const ExitContextData& context) override {
    switch (m_type) {
      case Type::Procedures:
        return Call(m_data.exit_proc);
      case Type::Objects:
        return Call(m_data.exit_object, context);
      case Type::TaskProcedures:
        return Call(m_data.task_exit_proc, ClientDataOf<ExitTaskContextData>(context));
    }
  }

  void UiInit(const InitContextData&) override { Call(m_data.ui_init_proc); }
  void UiEnter(const EnterContextData&) override { Call(m_data.ui_enter_proc); }
  void UiExit(const ExitContextData&) override { Call(m_data.ui_exit_proc); }
  Type GetType() override { return m_type; }

 private:
  static Type ChooseType(const APP_application_data_t& data) {
    if (data.init_proc && data.enter_proc && data.exit_proc) return Type::Procedures;
    if (data.init_object && data.enter_object && data.exit_object) return Type::Objects;
    if (data.task_enter_proc && data.task_exit_proc) return Type::TaskProcedures;
    ERROR_assertion_failed(kSourceName, __LINE__,
                           "Failed to register proc for application in CurrentRegisteredApp");
    return Type::Procedures;
  }

  const Type m_type;
  const APP_application_data_t& m_data;
};

}  // namespace
}  // namespace Zanth::Vaziver::App

Zanth::Memory::SharedPtr<Zanth::Vaziver::App::IApplication> APP_get_iapp_from_app_data(
    APP_application_data_t* data) {
  if (data == nullptr) return nullptr;
  if (data->application != nullptr) return data->application;
  return std::make_shared<Zanth::Vaziver::App::CurrentRegisteredApp>(*data);
}
