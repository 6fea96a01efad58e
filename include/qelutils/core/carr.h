// Three growable arrays: of elements copied in by value, of pointers, and a paged *maparray* of
// either, whose pages never move.
//
//   CARR_array_t_tag* depths = CARR_create_pool_array(sizeof(double), 16, 16, pool);
//   const double depth = 2.5;
//   CARR_append_to_array(depths, &depth);
//   const double first = static_cast<double*>(depths->data)[0];
//
// An array lives in a pool, or in persistent storage until it is freed. It never owns what its
// elements point to. A full array grows by its grow step, which may move its storage.
//
// Operations that answer `int` give 1, or 0 for a failure. A failure (a null argument, an index out
// of range) changes nothing, and records 1 as the last error of cerr.h. Asking a length, growing,
// deleting, resetting, sorting and copying record 0. One thread at a time may use an array.
#pragma once

#include <cstddef>

#include "qelutils/export.h"

struct CMEM_pool_s;

struct CARR_array_t_tag {
  void* data;
  std::size_t element_size;
  int length;
  int capacity;
  int max_length;  ///< The greatest length since the creation or the last reset.
  int grow_step;
  CMEM_pool_s* pool;  ///< Null for persistent storage.
  /// The owner may set it. Appending, and the growth that comes with it, then copy through it.
  void (*copy_function)(const void* source, void* destination);
};

struct CARR_ptrarray_t_tag {
  void** data;
  int length;
  int capacity;
  int max_length;
  int grow_step;
  CMEM_pool_s* pool;
};

enum maparray_datatype_t : int {
  CARR_MAPARRAY_ELEMENTS = 0,  ///< Pages are CARR_array_t_tag.
  CARR_MAPARRAY_POINTERS = 1,  ///< Pages are CARR_ptrarray_t_tag.
};

/// The element size that a maparray of pointers must be created with, although it holds them whole.
inline constexpr std::size_t CARR_MAPARRAY_POINTER_SIZE = 4;

struct CARR_maparray_t_tag {
  CARR_ptrarray_t_tag* pages;  ///< Those at the end may be empty.
  int element_size;
  int page_size;
  int length;
  int capacity;
  maparray_datatype_t kind;
  int max_length;  ///< Raised only by an insertion before the end.
  CMEM_pool_s* pool;
};

using CARR_compare_fn_t = int (*)(const void* a, const void* b);

// Arrays of elements

/// An empty array; null for a capacity or element size below 1. A grow step below 1 means 5.
QELUTILS_API CARR_array_t_tag* CARR_create_array(std::size_t element_size, int capacity,
                                                 int grow_step);
/// The same in a pool, which must be given.
QELUTILS_API CARR_array_t_tag* CARR_create_pool_array(std::size_t element_size, int capacity,
                                                      int grow_step, CMEM_pool_s* pool);
QELUTILS_API void CARR_free_array(CARR_array_t_tag* array);

QELUTILS_API int CARR_ask_array_length(CARR_array_t_tag* array, int* length);
/// `element` may be one of the array's own.
QELUTILS_API int CARR_append_to_array(CARR_array_t_tag* array, void* element);
/// At an index from 0 to the length.
QELUTILS_API int CARR_insert_into_array(CARR_array_t_tag* array, void* element, int index);
/// Closes the gap and clears the slot that falls free.
QELUTILS_API int CARR_delete_from_array(CARR_array_t_tag* array, int index);
/// Empties the array and clears its storage.
QELUTILS_API int CARR_reset_array(CARR_array_t_tag* array);
/// Empties the array and leaves its storage as it is.
QELUTILS_API int CARR_reset_array_length(CARR_array_t_tag* array);

QELUTILS_API int CARR_swap_array_elements(CARR_array_t_tag* array, int first, int second);
QELUTILS_API int CARR_reverse_array(CARR_array_t_tag* array);
/// Sorts as qsort does.
QELUTILS_API int CARR_sort_array(CARR_array_t_tag* array, CARR_compare_fn_t compare);

/// A byte copy in the same pool, without the copy function.
QELUTILS_API int CARR_copy_array(CARR_array_t_tag* array, CARR_array_t_tag** copy);
/// Moves the elements of `source`, another array of the same element size, behind those of
/// `target`. It copies bytes and leaves `source` empty.
QELUTILS_API int CARR_merge_arrays(CARR_array_t_tag* target, CARR_array_t_tag* source);

// Arrays of pointers. They behave like the above, but refuse a null pointer.

QELUTILS_API CARR_ptrarray_t_tag* CARR_create_ptrarray(int capacity, int grow_step);
QELUTILS_API CARR_ptrarray_t_tag* CARR_create_pool_ptrarray(int capacity, int grow_step,
                                                            CMEM_pool_s* pool);
QELUTILS_API void CARR_free_ptrarray(CARR_ptrarray_t_tag* array);

QELUTILS_API int CARR_ask_ptrarray_length(CARR_ptrarray_t_tag* array, int* length);
QELUTILS_API int CARR_append_to_ptrarray(CARR_ptrarray_t_tag* array, void* pointer);
QELUTILS_API int CARR_insert_into_ptrarray(CARR_ptrarray_t_tag* array, void* pointer, int index);
QELUTILS_API int CARR_delete_from_ptrarray(CARR_ptrarray_t_tag* array, int index);
QELUTILS_API int CARR_reset_ptrarray(CARR_ptrarray_t_tag* array);
QELUTILS_API int CARR_reset_ptrarray_length(CARR_ptrarray_t_tag* array);
QELUTILS_API int CARR_reverse_ptrarray(CARR_ptrarray_t_tag* array);
/// `compare` receives the addresses of two slots, not the pointers in them.
QELUTILS_API int CARR_sort_ptrarray(CARR_ptrarray_t_tag* array, CARR_compare_fn_t compare);

// Maparrays. `element` is the pointer to store, or the address of the bytes to copy, by kind.

/// A page holds the greater of `capacity` and `grow_step` elements. `pool` may be null.
QELUTILS_API CARR_maparray_t_tag* CARR_create_maparray(std::size_t element_size, int capacity,
                                                       int grow_step, maparray_datatype_t kind,
                                                       CMEM_pool_s* pool);
QELUTILS_API void CARR_free_maparray(CARR_maparray_t_tag* array);

QELUTILS_API int CARR_ask_maparray_length(CARR_maparray_t_tag* array, int* length);
/// The stored pointer, or the element's address, which appending leaves valid; null on failure.
QELUTILS_API void* CARR_ask_maparray_element(CARR_maparray_t_tag* array, int index);
QELUTILS_API int CARR_append_to_maparray(CARR_maparray_t_tag* array, void* element);
QELUTILS_API int CARR_insert_into_maparray(CARR_maparray_t_tag* array, void* element, int index);
QELUTILS_API int CARR_delete_from_maparray(CARR_maparray_t_tag* array, int index);
/// Both resets keep the pages.
QELUTILS_API int CARR_reset_maparray(CARR_maparray_t_tag* array);
QELUTILS_API int CARR_reset_maparray_length(CARR_maparray_t_tag* array);

/// The page and slot of an index. The page is null when it has not been added yet.
QELUTILS_API int CARR__resolve_maparray_index(CARR_maparray_t_tag* array, int index, void** page,
                                              int* slot);
/// The number of pages.
QELUTILS_API int CARR__ask_num_arrays(CARR_maparray_t_tag* array);
