// Keyed application data: extra pointers that any module can hang on a record, each under one key
// of a fixed enumeration. The record keeps an `application*`, null while the list is empty.
//
//   APP_DATA__add_data(&region->app_data, stock, APP_DATA_key_stock, region);
//   auto* stock = static_cast<Stock*>(APP_DATA__ask_app_data(region->app_data,
//   APP_DATA_key_stock));
//
// A list owns its records; what becomes of the data is for its owner to decide. Operations that
// answer `int` give 1, or 0 for a null argument, which also records 1 as the last error of cerr.h.
// They raise only what the pools raise, as for a record to be placed beside a transient block.
#pragma once

#include <cstdint>

#include "qelutils/export.h"

enum APP_DATA_key_e : int {
#define APP_DATA_KEY(name, value) name = value,
#include "qelutils/core/app_data_keys.inc"
#undef APP_DATA_KEY
};

/// One record of a list. A key occurs once, at the place where it first arrived.
struct application {
  void* data;  ///< Never null.
  application* next;
  APP_DATA_key_e key;
};

/// Sets the data of `key`. A new record goes into the pool that holds `same_pool_as`, or into
/// persistent storage when no pool does.
QELUTILS_API int APP_DATA__add_data(application** list, void* data, APP_DATA_key_e key,
                                    const void* same_pool_as);
/// The same, with a new record in the pool of `data`. A failure is not recorded.
QELUTILS_API int APP_DATA__set_app_data(application** list, void* data, APP_DATA_key_e key);

/// Null when the list does not have the key.
QELUTILS_API void* APP_DATA__ask_app_data(const application* list, APP_DATA_key_e key);

/// Frees the record of `key`, if there is one, but not its data.
QELUTILS_API int APP_DATA__remove_app_data(application** list, APP_DATA_key_e key);
/// Only unlinks the record, and leaves it to its pool.
QELUTILS_API int APP_DATA__disconnectAppData(application** list, APP_DATA_key_e key);
/// Frees every record **and its data**, which must be blocks of cmem.h.
QELUTILS_API int APP_DATA__free_app_data(application** list);
/// Frees the records, not the data, that lie outside the pool of `pool_object`.
QELUTILS_API int APP_DATA__keep_all_in_pool(application** list, const void* pool_object);

/// Lets `to` share the data of `key`, and answers it; null when `from` has none.
QELUTILS_API void* APP_DATA__dup_link(const application* from, application** to,
                                      APP_DATA_key_e key);
/// Gives `to` a copy of the data of `key`, and answers it; it is a failure when `from` has none.
/// Without a copy function the data is **a terminated text**, which is copied into a block of
/// `size` bytes in the pool that holds the pointer `*to`.
QELUTILS_API void* APP_DATA__dup_data(const application* from, application** to, APP_DATA_key_e key,
                                      void* (*copy_function)(void* data), std::uint64_t size);

/// Writes the key's name, or "Unrecognized key", cut to fit `size` bytes. Some names come with a
/// leading blank.
QELUTILS_API void APP_DATA_convert_key_to_string(APP_DATA_key_e key, char* buffer, int size);
