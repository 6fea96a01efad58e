// Rings: doubly linked sequences whose nodes carry a data pointer, keyed application data and, in
// rings of one type, a nested ring.
//
//   RING_header_s* ring = RING_create_in_pool_private(nullptr, RING_PLAIN, pool, __FILE__,
//   __LINE__); RING_insert_after(ring, ring->last, point); for (RING_node_s* node = ring->first;
//   node != nullptr; node = node->next) Draw(node->data);
//
// A ring is *open* until its user links its ends; the operations keep a *closed* one closed. It
// lives in a pool or in persistent storage. **By default it owns its data**: deleting a node or the
// ring frees the data as blocks of cmem.h. Set the delete functions to null when it must not.
// Deleting the pool runs none of them.
//
// Operations that answer `int` give 1 for success. A failure raises in a checking run; otherwise it
// becomes the last error of cerr.h and the answer is 0 or null. One thread at a time may use a
// ring.
#pragma once

#include "qelutils/core/app_data.h"
#include "qelutils/export.h"

struct CMEM_pool_s;

inline constexpr int RING_ERROR_DIFFERENT_POOLS = 955001;
inline constexpr int RING_ERROR_BAD_ARGUMENT = 955002;
inline constexpr int RING_ERROR_CANNOT_DISCONNECT = 955003;
inline constexpr int RING_ERROR_NODE_NOT_FOUND = 955004;
inline constexpr int RING_ERROR_DIFFERENT_TYPES = 955005;
inline constexpr int RING_ERROR_NOT_OPEN = 955006;

/// Any other value makes a ring that leaves the sub-rings of its nodes to the caller.
enum RING_type_t : int {
  RING_PLAIN = 1,
  RING_WITH_SUBRINGS = 2,  ///< Each node may own a ring, which goes wherever the node goes.
};

struct RING_header_s;

struct RING_node_s {
  void* data;
  application* app_data;
  RING_node_s* next;
  RING_node_s* previous;
  RING_header_s* sub_ring;
};

using RING_main_data_delete_fn_t = int (*)(RING_header_s* ring);
using RING_node_data_delete_fn_t = int (*)(RING_header_s* ring, RING_node_s* node);
using RING_sub_ring_delete_fn_t = int (*)(RING_header_s* ring, RING_node_s* node,
                                          RING_header_s* sub_ring);
using RING_app_data_delete_fn_t = int (*)(void* data);

/// A key that has been set up on a ring.
struct RING_key_s {
  APP_DATA_key_e key;
  RING_app_data_delete_fn_t delete_function;  ///< May be null.
  RING_key_s* next;
};

struct RING_header_s {
  void* main_data;
  application* app_data;
  RING_node_s* first;
  RING_node_s* last;
  CMEM_pool_s* pool;      ///< Null for persistent storage.
  RING_node_s* recycled;  ///< Nodes that wait to be used again, chained through `next`.
  RING_type_t type;
  int count;
  RING_main_data_delete_fn_t delete_main_data;
  RING_node_data_delete_fn_t delete_node_data;
  RING_sub_ring_delete_fn_t delete_sub_ring;
  RING_key_s* first_key;
  RING_key_s* last_key;
  char* file;  ///< Where it was created; kept only in a checking run.
  int line;
};

// Creation and deletion

/// An empty ring in `pool`, or in persistent storage when that is null.
QELUTILS_API RING_header_s* RING_create_in_pool_private(void* main_data, RING_type_t type,
                                                        CMEM_pool_s* pool, const char* file,
                                                        int line);
QELUTILS_API RING_header_s* RING_create_private(void* main_data, RING_type_t type, const char* file,
                                                int line);

/// Deletes the nodes, recycled ones too, the main data and the ring. It leaves the header's keyed
/// data alone, and the current ring even when it is this one. Null is ignored.
QELUTILS_API int RING_delete(void* ring);
QELUTILS_API int RING_delete_all_nodes(RING_header_s* ring);
/// Releases the node's data, its data of every set-up key and its sub-ring, and then the node.
QELUTILS_API int RING_delete_node(RING_header_s* ring, RING_node_s* node);
/// Releases the same of every recycled node, which stays on the list without it.
QELUTILS_API int RING_delete_recycled_nodes(RING_header_s* ring);
/// The default way to delete a sub-ring: RING_delete.
QELUTILS_API int RING_delete_subring(RING_header_s* ring, RING_node_s* node,
                                     RING_header_s* sub_ring);

QELUTILS_API int RING_set_main_data_delfunc(RING_header_s* ring,
                                            RING_main_data_delete_fn_t function);
QELUTILS_API int RING_set_node_main_data_delfunc(RING_header_s* ring,
                                                 RING_node_data_delete_fn_t function);
QELUTILS_API int RING_set_sub_ring_delfunc(RING_header_s* ring, RING_sub_ring_delete_fn_t function);

// Insertion and removal. A null `after` means in front of the first node.

/// Links a recycled or a new node. A recycled one keeps its keyed data and its sub-ring, and also
/// its data when `data` is null.
QELUTILS_API RING_node_s* RING_insert_after(RING_header_s* ring, RING_node_s* after, void* data);
/// Links a node that is in no ring.
QELUTILS_API int RING_connect_node(RING_header_s* ring, RING_node_s* after, RING_node_s* node);
/// Unlinks a node and hands it to the caller with its own links unchanged.
QELUTILS_API int RING_disconnect_node(RING_header_s* ring, const RING_node_s* node);
/// Moves a node between rings of one type and pool. When they differ it fails, and the node is then
/// **in no ring**.
QELUTILS_API int RING_move_node(RING_header_s* to, RING_node_s* after, RING_header_s* from,
                                RING_node_s* node);

// Whole rings

/// Moves the nodes of `ring2` behind those of `ring1`. Both must be open and of one type. The nodes
/// stay in the pool that they were made in.
QELUTILS_API int RING_append_ring(RING_header_s* ring1, RING_header_s* ring2);
/// The same behind `after`; a null `after` answers 0 and records nothing.
QELUTILS_API int RING_append_ring_after(RING_header_s* ring1, RING_node_s* after,
                                        RING_header_s* ring2);
/// Appends to `to` nodes that **share** the data, keyed lists and sub-rings of those of `from`.
/// See to it that only one of the two rings deletes them.
QELUTILS_API int RING_dup_reference(const RING_header_s* from, RING_header_s* to);
QELUTILS_API int RING_reverse(RING_header_s* ring);
/// Makes `node` the first of an open ring. The nodes before it are left to the caller. Changes
/// nothing in a closed ring, or when the node is not in the ring.
QELUTILS_API int RING_set_open_ring_start(RING_header_s* ring, RING_node_s* node);

// Recycling takes nodes out, with all that they carry, and keeps them for later insertions.

QELUTILS_API int RING_recycle_node(RING_header_s* ring, RING_node_s* node);
/// Recycles `node` and those after it.
QELUTILS_API int RING_recycle_node_to_end(RING_header_s* ring, RING_node_s* node);
/// Recycles every node, and first those of their sub-rings.
QELUTILS_API int RING_recycle(RING_header_s* ring);
/// Recycles every node, in constant time, and leaves the sub-rings as they are.
QELUTILS_API int RING_recycle_single(RING_header_s* ring);
QELUTILS_API bool RING_IsRecycledNode(const RING_header_s* ring, const RING_node_s* node);

// Nodes

/// The node's position, counted from 1; 0 when it is not in the ring.
QELUTILS_API int RING_GetNodeIdx(const RING_header_s* ring, const RING_node_s* node);
QELUTILS_API RING_header_s* RING_ask_node_subring(const RING_node_s* node);
QELUTILS_API void RING_set_node_subring(RING_node_s* node, RING_header_s* sub_ring);
QELUTILS_API void RING_swap_node_subring(RING_node_s* a, RING_node_s* b);

// Keyed data. A ring releases the data of those keys that were set up with a delete function.

/// Sets a key up, or replaces its delete function.
QELUTILS_API int RING_set_app_data_key(RING_header_s* ring, APP_DATA_key_e key,
                                       RING_app_data_delete_fn_t delete_function);
/// Sets a key up whose data are blocks of cmem.h.
QELUTILS_API int RING_set_key_having_delete_func(RING_header_s* ring, APP_DATA_key_e key);

/// Adds or replaces data. A key that is not set up is set up without a delete function.
QELUTILS_API int RING_put_header_app_data(RING_header_s* ring, void* data, APP_DATA_key_e key);
QELUTILS_API int RING_put_node_app_data(RING_header_s* ring, RING_node_s* node, void* data,
                                        APP_DATA_key_e key);

/// Each gives the data to the key's delete function and removes the entry: of the header, of a
/// node, or of the header and every node.
QELUTILS_API int RING_delete_app_data_of_header(RING_header_s* ring, APP_DATA_key_e key);
QELUTILS_API int RING_delete_app_data_of_node(const RING_header_s* ring, RING_node_s* node,
                                              APP_DATA_key_e key);
QELUTILS_API int RING_delete_app_data(RING_header_s* ring, APP_DATA_key_e key);
/// The same for every set-up key of one node.
QELUTILS_API int RING_cleanup_app_data_of_node(const RING_header_s* ring, RING_node_s* node);

/// Removes the entries of `key` and frees their data as blocks of cmem.h, whatever was set up.
QELUTILS_API void RING_delete_key_and_associated_data_from_ring_header(RING_header_s* ring,
                                                                       APP_DATA_key_e key);
QELUTILS_API void RING_delete_key_and_associated_data_from_ring_nodes(const RING_header_s* ring,
                                                                      APP_DATA_key_e key);

// The current ring, of which there is one for the process

QELUTILS_API void RING_private_set_current_ring(RING_header_s* ring, char* file, int line);
QELUTILS_API RING_header_s* RING_ask_current_ring();
/// Appends to the current ring.
QELUTILS_API RING_node_s* RING_add_node_to_current(void* data);

// Diagnostics. They need a checking run, and trace under the tokens "cam_ring" and "cam_group".

/// What CMEM_validate_pointer says of the current ring.
QELUTILS_API int RING_check_statics();
/// Traces every record of the ring and its sub-rings that is invalid or outside the ring's pool.
/// `level` labels the traces. Never raises.
QELUTILS_API void RING_validate(RING_header_s* ring, int level, char* file, int line);
