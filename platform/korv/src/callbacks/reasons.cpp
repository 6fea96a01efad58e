#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "korv/callback.h"

struct CALLBACK_registered_fn_s {
  std::function<void(int, const void*)> function;
  std::atomic<bool> removed = false;
};

namespace {

using FunctionList = std::vector<std::shared_ptr<CALLBACK_registered_fn_s>>;

struct Reasons {
  std::mutex mutex;
  std::map<std::string, int, std::less<>> numbers;
  std::map<int, FunctionList> lists;
};

Reasons& TheReasons() {
  static Reasons& reasons = *new Reasons;
  return reasons;
}

// The copy keeps each function alive while it runs, whatever happens to the list.
FunctionList CopyList(int reason) {
  Reasons& reasons = TheReasons();
  const std::lock_guard lock(reasons.mutex);
  const auto found = reasons.lists.find(reason);
  return found != reasons.lists.end() ? found->second : FunctionList();
}

std::shared_ptr<CALLBACK_registered_fn_s> Unlist(const CALLBACK_registered_fn_s* handle) {
  Reasons& reasons = TheReasons();
  const std::lock_guard lock(reasons.mutex);
  for (auto& [reason, list] : reasons.lists) {
    const auto found =
        std::ranges::find_if(list, [&](const auto& entry) { return entry.get() == handle; });
    if (found == list.end()) continue;
    auto entry = std::move(*found);
    list.erase(found);
    return entry;
  }
  return nullptr;
}

}  // namespace

int CALLBACK_add_reason(const char* name) {
  Reasons& reasons = TheReasons();
  const std::lock_guard lock(reasons.mutex);
  const int next = static_cast<int>(reasons.numbers.size()) + 1;
  const int number = reasons.numbers.try_emplace(name != nullptr ? name : "", next).first->second;
  reasons.lists.try_emplace(number);
  return number;
}

int CALLBACK_ask_reason_number(const char* name) {
  if (name == nullptr) return 0;
  Reasons& reasons = TheReasons();
  const std::lock_guard lock(reasons.mutex);
  const auto found = reasons.numbers.find(name);
  return found != reasons.numbers.end() ? found->second : 0;
}

CALLBACK_registered_fn_s* CALLBACK_add_function(int reason,
                                                std::function<void(int, const void*)> function) {
  Reasons& reasons = TheReasons();
  const std::lock_guard lock(reasons.mutex);
  const auto found = reasons.lists.find(reason);
  if (found == reasons.lists.end() || !function) return nullptr;
  const auto& entry = found->second.emplace_back(std::make_shared<CALLBACK_registered_fn_s>());
  entry->function = std::move(function);
  return entry.get();
}

void CALLBACK_remove_function(CALLBACK_registered_fn_s* handle) {
  if (const auto entry = Unlist(handle)) entry->removed = true;
}

void CALLBACK_call_list(int reason, const void* data) {
  for (const auto& entry : CopyList(reason)) {
    if (!entry->removed) entry->function(reason, data);
  }
}
