/*
 * A stack of fixed-size elements kept in a doubly linked chain of cells, called through a table of
 * functions that all stacks share. `current` is the top cell and `depth` tells whether it holds
 * anything, since an empty stack still has its bottom cell. Pops leave their cells in the chain
 * for later pushes, so cleaning up starts from the topmost cell and not from `current`.
 * STACK_init_class fills the table once, and STACK_create_in_pool calls it before a stack can be
 * used.
 */
#include "containers/object_class.h"
#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "stack";

namespace Zanth::Containers {
namespace {

namespace Class = ObjectClass;

Class::Table<STACK_descriptor_s> g_stack{};

STACK_cell_s* NewCell(STACK_s* stack) {
  return Pool::Allocate<STACK_cell_s>(kSourceName, stack->pool);
}

void Push(STACK_s* stack, void* element) {
  // At depth 0 the current cell is the free bottom one and is used as it stands. Otherwise the
  // stack moves up one cell, and a cell is made only where no earlier push left one.
  if (stack->depth > 0) {
    STACK_cell_s* below = stack->current;
    if (below->above == nullptr) {
      below->above = NewCell(stack);
      below->above->below = below;
    }
    stack->current = below->above;
  }
  ++stack->depth;
  Class::Store(stack, stack->current, element);
}

bool Pop(STACK_s* stack, void* destination) {
  if (stack->depth == 0) return false;
  Class::Load(stack, stack->current, destination);
  // The last pop stays on the bottom cell, so `current` still points to a cell when the depth is
  // 0.
  if (--stack->depth > 0) stack->current = stack->current->below;
  return true;
}

int AskDepth(STACK_s* stack) { return STACK_ask_depth(stack); }

STACK_cell_s* Topmost(STACK_s* stack) {
  STACK_cell_s* cell = stack->current;
  while (cell->above != nullptr) cell = cell->above;
  return cell;
}

void Reset(STACK_s* stack) {
  if (stack->current == nullptr) return;
  STACK_cell_s* cell = Topmost(stack);
  // Ends on the bottom cell, which is not dropped and becomes the current one again. The cells
  // above it stay linked for reuse.
  for (; cell->below != nullptr; cell = cell->below) {
    if (stack->keep_elements == 0) Class::DropElement(stack, cell);
  }
  stack->current = cell;
  stack->depth = 0;
}

void Delete(void* object) {
  auto* stack = static_cast<STACK_s*>(object);
  if (Class::DeleteOwnPool(stack)) return;
  // Reached when the stack has no pool of its own to delete, so the cells go back one by one, with
  // those that pops left above `current` included.
  for (STACK_cell_s* cell = stack->current != nullptr ? Topmost(stack) : nullptr;
       cell != nullptr;) {
    STACK_cell_s* below = cell->below;
    Class::DropElement(stack, cell);
    Pool::Release(kSourceName, cell);
    cell = below;
  }
  OBJECT_ask_descriptor()->delete_object(stack);
}

void Refuse(void*) {
  ERROR_raise(kSourceName, __LINE__, STACK_ERROR_UNIMPLEMENTED, "Unimplemented function");
}

}  // namespace
}  // namespace Zanth::Containers

namespace C = Zanth::Containers;

void STACK_init_class() {
  if (C::g_stack.filled) return;
  STACK_descriptor_s& table = C::g_stack.descriptor;
  // Comes before the assignments, so that they have the last word on the entries they name.
  C::Class::FillCommon<STACK_descriptor_s, STACK_s>(table, STACK_CLASS_NUMBER, C::Refuse);
  table.object.delete_object = C::Delete;
  table.push = C::Push;
  table.pop = C::Pop;
  table.ask_depth = C::AskDepth;
  table.reset = C::Reset;
  C::g_stack.filled = true;
}

STACK_descriptor_s* STACK_ask_descriptor() { return &C::g_stack.descriptor; }

STACK_s* STACK_create_in_pool(int element_size, CMEM_pool_s* pool) {
  if (element_size < 1) {
    ERROR_raise(kSourceName, __LINE__, STACK_ERROR_WRONG_SIZE,
                "Wrong object size for stack creation");
  }
  auto* stack = C::Class::Allocate<STACK_s>(pool, element_size);
  STACK_init_class();
  stack->descriptor = &C::g_stack.descriptor;
  // Push counts on this cell: at depth 0 it stores into `current` without making one.
  stack->current = C::NewCell(stack);
  return stack;
}

STACK_s* STACK_create(int element_size) {
  return C::Class::CreateWithOwnPool("STACK pool", element_size, STACK_create_in_pool);
}

void STACK_push(STACK_s* stack, void* element) { stack->descriptor->push(stack, element); }
bool STACK_pop(STACK_s* stack, void* destination) {
  return stack->descriptor->pop(stack, destination);
}
void STACK_reset(STACK_s* stack) { stack->descriptor->reset(stack); }
void STACK_delete(STACK_s* stack) { stack->descriptor->object.delete_object(stack); }
// Reads the field itself. The table's ask_depth entry leads back to this function, so a call
// through the descriptor would never end.
int STACK_ask_depth(STACK_s* stack) { return stack->depth; }
