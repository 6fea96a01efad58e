#include "qelutils/app/ui_hooks.h"

#include "hooks/hook.h"

using Zanth::App::CallHook;

namespace {

struct Hooks {
  MT_gadget_fp_t activate;
  MT_gadget_ex_fp_t activate_ex;
  MT_gadget_fp_t silently;
  MT_gadget_ex_fp_t silently_ex;
  MT_gadget_fp_t deactivate;
  MT_gadget_fp_t is_activated;
  MT_gadget_fp_t is_available;
  MT_gadget_fp_t is_registered;
  Zanth::OM::Object* (*find)(const char* id);
  bool (*is_oxlar_available)();
  void (*clear_status_area)();
  void (*catch_up)();
  void (*stop_operation)();
};

constinit Hooks g_hooks = {};

}  // namespace

bool MT_activate_gadget(const char* id) { return CallHook(g_hooks.activate, id); }

bool MT_activate_gadget(const char* id, bool flag) {
  return CallHook(g_hooks.activate_ex, id, flag);
}

bool MT_activate_gadget_silently(const char* id) { return CallHook(g_hooks.silently, id); }

bool MT_activate_gadget_silently(const char* id, bool flag) {
  return CallHook(g_hooks.silently_ex, id, flag);
}

bool MT_deactivate_gadget(const char* id) { return CallHook(g_hooks.deactivate, id); }

bool MT_is_gadget_activated(const char* id) { return CallHook(g_hooks.is_activated, id); }

bool MT_is_gadget_available(const char* id) { return CallHook(g_hooks.is_available, id); }

bool MT_is_gadget_registered(const char* id) { return CallHook(g_hooks.is_registered, id); }

Zanth::OM::Object* MT_find_gadget_by_id(const char* id) { return CallHook(g_hooks.find, id); }

bool MT_is_Oxlar_available() { return CallHook(g_hooks.is_oxlar_available); }

void mtClearStatusArea() { CallHook(g_hooks.clear_status_area); }

void cg009() { CallHook(g_hooks.catch_up); }

void s002() { CallHook(g_hooks.stop_operation); }

void gt231() { mtClearStatusArea(); }

void STUB_register_MT_activate_gadget_fp(MT_gadget_fp_t hook) { g_hooks.activate = hook; }

void STUB_register_MT_activate_gadget_ex_fp(MT_gadget_ex_fp_t hook) { g_hooks.activate_ex = hook; }

void STUB_register_MT_activate_gadget_silently_fp(MT_gadget_fp_t hook) { g_hooks.silently = hook; }

void STUB_register_MT_activate_gadget_silently_ex_fp(MT_gadget_ex_fp_t hook) {
  g_hooks.silently_ex = hook;
}

void STUB_register_MT_deactivate_gadget_fp(MT_gadget_fp_t hook) { g_hooks.deactivate = hook; }

void STUB_register_MT_is_gadget_activated_fp(MT_gadget_fp_t hook) { g_hooks.is_activated = hook; }

void STUB_register_MT_is_gadget_available_fp(MT_gadget_fp_t hook) { g_hooks.is_available = hook; }

void STUB_register_MT_is_gadget_registered_fp(MT_gadget_fp_t hook) { g_hooks.is_registered = hook; }

void STUB_register_MT_find_gadget_by_id_fp(Zanth::OM::Object* (*hook)(const char* id)) {
  g_hooks.find = hook;
}

void STUB_register_MT_is_Oxlar_available_fp(bool (*hook)()) { g_hooks.is_oxlar_available = hook; }

void STUB_register_mtClearStatusArea_fp(void (*hook)()) { g_hooks.clear_status_area = hook; }

void STUB_register_cg009_fp(void (*hook)()) { g_hooks.catch_up = hook; }

void STUB_register_s002_fp(void (*hook)()) { g_hooks.stop_operation = hook; }
