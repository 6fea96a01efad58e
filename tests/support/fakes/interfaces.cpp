#include "support/fakes/interfaces.h"

#include <string_view>
#include <utility>

#include "qelutils/app/interfaces.h"

namespace test {
namespace {

void* SearchInterfaceList(const char* name) {
  for (UIP_interface_s* entry = UIP_ask_interface_list(); entry != nullptr; entry = entry->next) {
    if (std::string_view(entry->name) == name) return entry->pointer;
  }
  return nullptr;
}

}  // namespace

void PublishInterface(const char* name, void* pointer) {
  static bool installed = false;
  if (!std::exchange(installed, true)) UIP_set_query_interface(SearchInterfaceList);
  UIP_register_interface(name, pointer);
}

}  // namespace test
