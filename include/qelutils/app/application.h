// An application as an object: the phases of its life, and what each phase is told.
#pragma once

#include "qelutils/export.h"

namespace Zanth::Vaziver::App {

class QELUTILS_API ContextData {
 public:
  explicit ContextData(bool inUndo) : m_inUndo(inUndo) {}
  ContextData(const ContextData&) = default;
  ContextData& operator=(const ContextData&) = default;
  virtual ~ContextData();

  /// Whether the phase runs as part of an undo.
  bool IsInUndo() const { return m_inUndo; }

 private:
  bool m_inUndo;
};

class QELUTILS_API InitContextData : public ContextData {
 public:
  using ContextData::ContextData;
};

class QELUTILS_API EnterContextData : public ContextData {
 public:
  using ContextData::ContextData;
};

class QELUTILS_API ExitContextData : public ContextData {
 public:
  using ContextData::ContextData;
};

class QELUTILS_API UILauncherContextData : public ContextData {
 public:
  using ContextData::ContextData;
};

class QELUTILS_API InitTaskContextData : public InitContextData {
 public:
  using InitContextData::InitContextData;
};

class QELUTILS_API EnterTaskContextData : public EnterContextData {
 public:
  EnterTaskContextData(bool inUndo, void* clientData)
      : EnterContextData(inUndo), m_clientData(clientData) {}
  virtual void* GetClientData() const;

 private:
  void* m_clientData;
};

class QELUTILS_API ExitTaskContextData : public ExitContextData {
 public:
  ExitTaskContextData(bool inUndo, void* clientData)
      : ExitContextData(inUndo), m_clientData(clientData) {}
  virtual void* GetClientData() const;

 private:
  void* m_clientData;
};

class QELUTILS_API NotifyContextData : public ContextData {
 public:
  /// The UI layer defines the values.
  enum class Reason : int {};

  NotifyContextData(Reason reason, bool inUndo) : ContextData(inUndo), m_reason(reason) {}
  Reason GetReason() const { return m_reason; }

 private:
  Reason m_reason;
};

class QELUTILS_API ChangeAllowedContextData : public ContextData {
 public:
  ChangeAllowedContextData(int oldAppId, int newAppId, bool inUndo, bool fromMenu)
      : ContextData(inUndo), m_oldAppId(oldAppId), m_newAppId(newAppId), m_fromMenu(fromMenu) {}

  int GetOldAppId() const { return m_oldAppId; }
  int GetNewAppId() const { return m_newAppId; }
  bool IsFromMenu() const { return m_fromMenu; }

 private:
  int m_oldAppId;
  int m_newAppId;
  bool m_fromMenu;
};

/// What an application or an add-on implements. The UI layer decides when each phase runs.
class QELUTILS_API IApplication {
 public:
  /// What stands behind a registered application.
  enum class Type : int { Procedures = 0, Objects = 1, TaskProcedures = 2 };

  virtual void Init(const InitContextData& context) = 0;
  virtual void Enter(const EnterContextData& context) = 0;
  virtual void Exit(const ExitContextData& context) = 0;

  virtual void UiInit(const InitContextData&) {}
  virtual void UiEnter(const EnterContextData&) {}
  virtual void UiExit(const ExitContextData&) {}
  virtual void UiLauncher(const UILauncherContextData&) {}
  virtual void Notify(const NotifyContextData&) {}

  virtual Type GetType() { return Type::Procedures; }

  /// An application that refuses may leave the code of its reason in `errorCode`.
  virtual bool IsApplicationChangeAllowed(const ChangeAllowedContextData&, int* /*errorCode*/) {
    return true;
  }
  virtual bool CanRemainInAppAfterPartChange(const ChangeAllowedContextData&) { return true; }

  virtual ~IApplication();
};

/// One phase as an object of the UI layer, such as the wrapper of a script's function.
template <class Context>
class QELUTILS_API IPhaseCallable {
 public:
  virtual ~IPhaseCallable() = default;
  virtual void operator()(const Context& context) = 0;
};

}  // namespace Zanth::Vaziver::App
