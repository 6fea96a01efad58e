#include "containers/object_class.h"
#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "queue";

namespace Zanth::Containers {
namespace {

namespace Class = ObjectClass;

Class::Table<QUEUE_descriptor_s> g_queue{};

/// A new cell between `previous` and `next`.
QUEUE_cell_s* NewCellBetween(QUEUE_s* queue, QUEUE_cell_s* previous, QUEUE_cell_s* next) {
  auto* cell = Pool::Allocate<QUEUE_cell_s>(kSourceName, queue->pool);
  cell->previous = previous;
  cell->next = next;
  previous->next = cell;
  next->previous = cell;
  return cell;
}

/// With no cell yet, makes the first, linked to itself; answers whether it did.
bool MakeFirstCell(QUEUE_s* queue) {
  if (queue->head != nullptr) return false;
  auto* cell = Pool::Allocate<QUEUE_cell_s>(kSourceName, queue->pool);
  cell->previous = cell->next = cell;
  queue->head = queue->tail = cell;
  return true;
}

void Put(QUEUE_s* queue, void* element) {
  if (!MakeFirstCell(queue) && queue->length > 0) {
    QUEUE_cell_s* cell = queue->tail->next;
    if (cell == queue->head) cell = NewCellBetween(queue, queue->tail, queue->head);
    queue->tail = cell;
  }
  ++queue->length;
  Class::Store(queue, queue->tail, element);
}

void PutFirst(QUEUE_s* queue, void* element) {
  if (!MakeFirstCell(queue) && queue->length > 0) {
    QUEUE_cell_s* cell = queue->head->previous;
    if (cell == queue->tail) cell = NewCellBetween(queue, queue->tail, queue->head);
    queue->head = cell;
  }
  ++queue->length;
  Class::Store(queue, queue->head, element);
}

bool Get(QUEUE_s* queue, void* destination) {
  if (queue->length == 0) return false;
  Class::Load(queue, queue->head, destination);
  if (--queue->length > 0) queue->head = queue->head->next;
  return true;
}

int AskLength(QUEUE_s* queue) { return QUEUE_ask_length(queue); }

void Reset(QUEUE_s* queue) {
  if (queue->head == nullptr) return;
  for (QUEUE_cell_s* cell = queue->head; cell != queue->tail; cell = cell->next) {
    if (queue->keep_elements == 0) Class::DropElement(queue, cell);
  }
  queue->head = queue->tail;
  queue->length = 0;
}

void Delete(void* object) {
  auto* queue = static_cast<QUEUE_s*>(object);
  if (Class::DeleteOwnPool(queue)) return;
  if (QUEUE_cell_s* cell = queue->head; cell != nullptr) {
    cell->previous->next = nullptr;  // open the ring at the head
    while (cell != nullptr) {
      QUEUE_cell_s* next = cell->next;
      Class::DropElement(queue, cell);
      Pool::Release(kSourceName, cell);
      cell = next;
    }
  }
  OBJECT_ask_descriptor()->delete_object(queue);
}

void Refuse(void*) {
  ERROR_raise(kSourceName, __LINE__, QUEUE_ERROR_UNIMPLEMENTED, "Unimplemented function");
}

}  // namespace
}  // namespace Zanth::Containers

namespace C = Zanth::Containers;

void QUEUE_init_class() {
  if (C::g_queue.filled) return;
  QUEUE_descriptor_s& table = C::g_queue.descriptor;
  C::Class::FillCommon<QUEUE_descriptor_s, QUEUE_s>(table, QUEUE_CLASS_NUMBER, C::Refuse);
  table.object.delete_object = C::Delete;
  table.put = C::Put;
  table.get = C::Get;
  table.ask_length = C::AskLength;
  table.reset = C::Reset;
  table.put_first = C::PutFirst;
  C::g_queue.filled = true;
}

QUEUE_descriptor_s* QUEUE_ask_descriptor() { return &C::g_queue.descriptor; }

QUEUE_s* QUEUE_create_in_pool(int element_size, CMEM_pool_s* pool) {
  if (element_size < 1) {
    ERROR_raise(kSourceName, __LINE__, QUEUE_ERROR_WRONG_SIZE,
                "Wrong object size for queue creation");
  }
  auto* queue = C::Class::Allocate<QUEUE_s>(pool, element_size);
  QUEUE_init_class();
  queue->descriptor = &C::g_queue.descriptor;
  return queue;
}

QUEUE_s* QUEUE_create(int element_size) {
  return C::Class::CreateWithOwnPool("QUEUE pool", element_size, QUEUE_create_in_pool);
}

void QUEUE_put(QUEUE_s* queue, void* element) { queue->descriptor->put(queue, element); }
bool QUEUE_get(QUEUE_s* queue, void* destination) {
  return queue->descriptor->get(queue, destination);
}
void QUEUE_reset(QUEUE_s* queue) { queue->descriptor->reset(queue); }
void QUEUE_delete(QUEUE_s* queue) { queue->descriptor->object.delete_object(queue); }
int QUEUE_ask_length(QUEUE_s* queue) { return queue->length; }
