#include "qelutils/core/app_data.h"

#include <algorithm>
#include <new>
#include <source_location>
#include <utility>

#include "containers/outcome.h"
#include "korv/error.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "pool_blocks.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "app_data";

using Zanth::Containers::Fail;
using Zanth::Containers::FailWithNull;
using Zanth::Pool::Release;

namespace {

constexpr char kInvalidInput[] = "Invalid input";
constexpr char kInvalidObject[] = "Invalid input object";

/// Answers `condition`; in a checking run, notes `text` when it is false.
bool Holds(bool condition, const char* text,
           std::source_location where = std::source_location::current()) {
  if (!condition && Zanth::Error::IsChecking()) {
    ERROR_note(kSourceName, static_cast<int>(where.line()), "Assertion failed: %s", text);
  }
  return condition;
}

/// The link that leads to the record of `key`, or else the null one that ends the list.
application*& LinkTo(application** list, APP_DATA_key_e key) {
  while (*list != nullptr && (*list)->key != key) list = &(*list)->next;
  return *list;
}

application* Unlink(application*& link) {
  return link != nullptr ? std::exchange(link, link->next) : nullptr;
}

void FreeRecord(application*& link) {
  application* record = Unlink(link);
  Release(kSourceName, record);
}

const char* NameOf(APP_DATA_key_e key) {
  switch (key) {
#define APP_DATA_KEY(name, value) \
  case name:                      \
    return #name;
#include "qelutils/core/app_data_keys.inc"

#undef APP_DATA_KEY
  }
  return "Unrecognized key";
}

// Callers have always been given these names with a blank in front.
bool HasLeadingBlank(int key) {
  constexpr std::pair<int, int> kRanges[] = {{298, 298}, {301, 305}, {307, 307},
                                             {310, 317}, {319, 328}, {330, 339}};
  return std::ranges::any_of(
      kRanges, [key](const auto& range) { return range.first <= key && key <= range.second; });
}

}  // namespace

int APP_DATA__add_data(application** list, void* data, APP_DATA_key_e key,
                       const void* same_pool_as) {
  if (!Holds(list != nullptr && data != nullptr, "(object && data)"))
    return Fail(kSourceName, kInvalidInput);
  application*& link = LinkTo(list, key);
  if (link == nullptr) {
    link = new (CMEM_private_alloc_in_same_pool(same_pool_as, 1, sizeof(application), __LINE__,
                                                kSourceName)) application{.key = key};
  }
  link->data = data;
  return 1;
}

int APP_DATA__set_app_data(application** list, void* data, APP_DATA_key_e key) {
  if (!Holds(list != nullptr && data != nullptr, "(object && data)")) return 0;
  return APP_DATA__add_data(list, data, key, data);
}

void* APP_DATA__ask_app_data(const application* list, APP_DATA_key_e key) {
  while (list != nullptr && list->key != key) list = list->next;
  return list != nullptr ? list->data : nullptr;
}

int APP_DATA__remove_app_data(application** list, APP_DATA_key_e key) {
  if (!Holds(list != nullptr, "(object)")) return Fail(kSourceName, kInvalidObject);
  FreeRecord(LinkTo(list, key));
  return 1;
}

int APP_DATA__disconnectAppData(application** list, APP_DATA_key_e key) {
  if (!Holds(list != nullptr, "(object)")) return Fail(kSourceName, kInvalidObject);
  Unlink(LinkTo(list, key));
  return 1;
}

int APP_DATA__free_app_data(application** list) {
  if (!Holds(list != nullptr, "(object)")) return Fail(kSourceName, kInvalidObject);
  while (*list != nullptr) {
    Release(kSourceName, (*list)->data);
    FreeRecord(*list);
  }
  return 1;
}

int APP_DATA__keep_all_in_pool(application** list, const void* pool_object) {
  if (!Holds(list != nullptr, "(object)")) return Fail(kSourceName, kInvalidObject);
  const int area = SM_ask_area(pool_object);
  while (*list != nullptr) {
    if (SM_ask_area(*list) == area) {
      list = &(*list)->next;
    } else {
      FreeRecord(*list);
    }
  }
  return 1;
}

void* APP_DATA__dup_link(const application* from, application** to, APP_DATA_key_e key) {
  if (!Holds(from != nullptr && to != nullptr, "(ap1 && ap2)"))
    return FailWithNull(kSourceName, kInvalidInput);
  void* data = APP_DATA__ask_app_data(from, key);
  if (data != nullptr) APP_DATA__set_app_data(to, data, key);
  return data;
}

void* APP_DATA__dup_data(const application* from, application** to, APP_DATA_key_e key,
                         void* (*copy_function)(void*), std::uint64_t size) {
  if (!Holds(from != nullptr && to != nullptr, "(ap1 && ap2)"))
    return FailWithNull(kSourceName, kInvalidInput);
  void* data = APP_DATA__ask_app_data(from, key);
  if (!Holds(data != nullptr, "(data1)")) return FailWithNull(kSourceName, "No such data");

  void* copy = copy_function != nullptr
                   ? copy_function(data)
                   : CMEM_private_alloc_in_same_pool(to, 1, size, __LINE__, kSourceName);
  if (copy_function == nullptr) STR_copy(static_cast<char*>(data), size, static_cast<char*>(copy));
  APP_DATA__set_app_data(to, copy, key);
  return copy;
}

void APP_DATA_convert_key_to_string(APP_DATA_key_e key, char* buffer, int size) {
  STR_snprintf(buffer, std::max(size, 0), HasLeadingBlank(key) ? " %s" : "%s", NameOf(key));
}
