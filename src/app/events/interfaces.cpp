#include "qelutils/app/interfaces.h"

#include "hooks/hook.h"
#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "uip_client";

using Zanth::Error::Check;

namespace {

UIP_query_fn_t g_query = nullptr;
UIP_interface_s* g_newest = nullptr;

}  // namespace

void UIP_set_query_interface(UIP_query_fn_t query) {
  Check(g_query == nullptr, "query_interface == 0", kSourceName, __LINE__);
  g_query = query;
}

void* UIP_query_interface(const char* name) {
  Check(g_query != nullptr, "query_interface != 0", kSourceName, __LINE__);
  void* found = Zanth::App::CallHook(g_query, name);
  if (found == nullptr) ERROR_internal(kSourceName, __LINE__, "failed to find interface %s", name);
  return found;
}

void UIP_register_interface(const char* name, void* pointer) {
  g_newest = new UIP_interface_s{g_newest, name, pointer};
}

UIP_interface_s* UIP_ask_interface_list() { return g_newest; }
