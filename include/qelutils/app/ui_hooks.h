// The UI layer's gadgets, status area and control of the running operation. As with the dialogs,
// each call goes to the hook that its STUB_register_ function installed; without one it does
// nothing and answers false or null. All of it belongs to the UI thread.
#pragma once

#include "qelutils/export.h"

namespace Zanth::OM {
class Object;
}

QELUTILS_API bool MT_activate_gadget(const char* id);
QELUTILS_API bool MT_activate_gadget(const char* id, bool flag);
QELUTILS_API bool MT_activate_gadget_silently(const char* id);
QELUTILS_API bool MT_activate_gadget_silently(const char* id, bool flag);
QELUTILS_API bool MT_deactivate_gadget(const char* id);
QELUTILS_API bool MT_is_gadget_activated(const char* id);
QELUTILS_API bool MT_is_gadget_available(const char* id);
QELUTILS_API bool MT_is_gadget_registered(const char* id);
QELUTILS_API Zanth::OM::Object* MT_find_gadget_by_id(const char* id);
QELUTILS_API bool MT_is_Oxlar_available();

QELUTILS_API void mtClearStatusArea();
/// The older name of mtClearStatusArea.
QELUTILS_API void gt231();

/// Lets the UI catch up, as before an abort or after temporary display.
QELUTILS_API void cg009();
/// Stops the current operation.
QELUTILS_API void s002();

using MT_gadget_fp_t = bool (*)(const char* id);
using MT_gadget_ex_fp_t = bool (*)(const char* id, bool flag);

QELUTILS_API void STUB_register_MT_activate_gadget_fp(MT_gadget_fp_t hook);
QELUTILS_API void STUB_register_MT_activate_gadget_ex_fp(MT_gadget_ex_fp_t hook);
QELUTILS_API void STUB_register_MT_activate_gadget_silently_fp(MT_gadget_fp_t hook);
QELUTILS_API void STUB_register_MT_activate_gadget_silently_ex_fp(MT_gadget_ex_fp_t hook);
QELUTILS_API void STUB_register_MT_deactivate_gadget_fp(MT_gadget_fp_t hook);
QELUTILS_API void STUB_register_MT_is_gadget_activated_fp(MT_gadget_fp_t hook);
QELUTILS_API void STUB_register_MT_is_gadget_available_fp(MT_gadget_fp_t hook);
QELUTILS_API void STUB_register_MT_is_gadget_registered_fp(MT_gadget_fp_t hook);
QELUTILS_API void STUB_register_MT_find_gadget_by_id_fp(Zanth::OM::Object* (*hook)(const char* id));
QELUTILS_API void STUB_register_MT_is_Oxlar_available_fp(bool (*hook)());
QELUTILS_API void STUB_register_mtClearStatusArea_fp(void (*hook)());
QELUTILS_API void STUB_register_cg009_fp(void (*hook)());
QELUTILS_API void STUB_register_s002_fp(void (*hook)());
