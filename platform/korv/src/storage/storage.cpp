#include "korv/storage.h"

#include <cstring>
#include <limits>
#include <new>

#include "korv/compiler.h"
#include "korv/error.h"
#include "korv/memory.h"
#include "storage/area_table.h"

using Zanth::Storage::Area;
using Zanth::Storage::AreaTable;
using Zanth::Storage::Chunk;

namespace {

template <class Allocation>
auto OrOutOfMemory(std::size_t size, Allocation allocate) {
  try {
    return allocate();
  } catch (const std::bad_alloc&) {
    ERROR_severe(KORV_HERE, Zanth::Error::kOutOfMemory, "Out of memory: %zu bytes wanted", size);
  }
}

[[noreturn]] void RaiseBadArea(int number) {
  ERROR_raise(KORV_HERE, SM_ERROR_BAD_AREA, "Invalid storage area %d", number);
}

Area& LiveArea(int number) {
  Area* area = AreaTable::Find(number);
  if (area == nullptr) RaiseBadArea(number);
  return *area;
}

Chunk& ChunkOfLiveBlock(const void* block) {
  Chunk* chunk = Zanth::Storage::FindChunkOfBlock(block);
  if (chunk == nullptr) {
    ERROR_raise(KORV_HERE, SM_ERROR_BAD_POINTER, "%p is not a live block of storage", block);
  }
  return *chunk;
}

std::byte* Bytes(const void* block) { return static_cast<std::byte*>(const_cast<void*>(block)); }

KORV_NOINLINE void* AllocateInArea(int area, std::size_t size) {
  return OrOutOfMemory(size, [&] { return LiveArea(area).Allocate(size); });
}

KORV_NOINLINE void* AllocateClearedInArea(int area, std::size_t size) {
  return OrOutOfMemory(size, [&] { return LiveArea(area).AllocateCleared(size); });
}

char* CopyText(int area, std::string_view text) {
  auto* copy = static_cast<char*>(SM_alloc_in_area(area, text.size() + 1));
  copy[text.copy(copy, text.size())] = '\0';
  return copy;
}

}  // namespace

int SM_create_area(const char* name, std::size_t size_hint) {
  return OrOutOfMemory(sizeof(Area),
                       [&] { return AreaTable::Get().Add(name ? name : "", size_hint); });
}

void SM_enable_multithreading(int area) { LiveArea(area).EnableMultithreading(); }

void SM_free_area(int area) {
  if (area < SM_FIRST_NAMED_AREA || !AreaTable::Get().Remove(area)) RaiseBadArea(area);
}

const char* SM_ask_area_name(int area) {
  const Area* found = AreaTable::Find(area);
  return found != nullptr ? found->Name() : nullptr;
}

int SM_next_area(int area) {
  return AreaTable::Get().NumberAfter(area).value_or(SM_AREA_ITERATION_END);
}

// The common case, where the area's shortcut leads to it and the area can give a small block at
// once, calls nothing but the clearing and needs no frame of its own; every other case begins
// again out of line.
void* SM_alloc_in_area(int area, std::size_t size) {
  if (Area* found = AreaTable::FindByShortcut(area)) [[likely]] {
    if (std::byte* block = found->TryAllocateSmall(size)) [[likely]]
      return block;
  }
  return AllocateInArea(area, size);
}

void* SM_calloc_in_area(int area, std::size_t count, std::size_t size) {
  std::size_t bytes;
  if (Zanth::MultiplyOverflows(count, size, bytes)) bytes = std::numeric_limits<std::size_t>::max();
  if (Area* found = AreaTable::FindByShortcut(area)) [[likely]] {
    if (std::byte* block = found->TryAllocateSmall(bytes)) [[likely]]
      return std::memset(block, 0, bytes);
  }
  return AllocateClearedInArea(area, bytes);
}

void* SM_realloc_in_area(int area, void* block, std::size_t size) {
  if (block == nullptr) return SM_alloc_in_area(area, size);
  Chunk& chunk = ChunkOfLiveBlock(block);
  return OrOutOfMemory(size, [&] { return chunk.owner->Resize(chunk, Bytes(block), size); });
}

void* SM_alloc(std::size_t size) { return SM_alloc_in_area(SM_TRANSIENT_AREA, size); }

void* SM_calloc(std::size_t count, std::size_t size) {
  return SM_calloc_in_area(SM_TRANSIENT_AREA, count, size);
}

void* SM_realloc(void* block, std::size_t size) {
  return SM_realloc_in_area(SM_TRANSIENT_AREA, block, size);
}

void* SM_alloc_persistent(std::size_t size) { return SM_alloc_in_area(SM_PERSISTENT_AREA, size); }

void* SM_calloc_persistent(std::size_t count, std::size_t size) {
  return SM_calloc_in_area(SM_PERSISTENT_AREA, count, size);
}

void* SM_realloc_persistent(void* block, std::size_t size) {
  return SM_realloc_in_area(SM_PERSISTENT_AREA, block, size);
}

void SM_free(const void* block) {
  if (block == nullptr) return;
  Chunk& chunk = ChunkOfLiveBlock(block);
  chunk.owner->Free(chunk, Bytes(block));
}

void SM_free_texts(int count, char* const* texts) {
  if (texts == nullptr) return;
  for (int i = 0; i < count; ++i) SM_free(texts[i]);
  SM_free(texts);
}

char* SM_string_copy(std::string_view text) { return CopyText(SM_TRANSIENT_AREA, text); }

char* SM_string_copy(const char* text) {
  return text != nullptr ? CopyText(SM_TRANSIENT_AREA, text) : nullptr;
}

char* SM_string_copy_persistent(std::string_view text) {
  return CopyText(SM_PERSISTENT_AREA, text);
}

char* SM_string_copy_persistent(const char* text) {
  return text != nullptr ? CopyText(SM_PERSISTENT_AREA, text) : nullptr;
}

int SM_ask_area(const void* pointer) { return Zanth::Storage::FindAreaNumber(pointer); }

void SM_validate(const void* pointer) {
  if (SM_ask_area(pointer) == SM_NO_AREA) {
    ERROR_exception(KORV_HERE, SM_ERROR_BAD_POINTER, "%p points into no live block", pointer);
  }
}

void SM_validate_all() {
  if (const auto damaged = AreaTable::Get().FindDamagedArea()) {
    ERROR_raise(KORV_HERE, SM_ERROR_CORRUPTED, "Storage area %d is corrupted", *damaged);
  }
}

void SM_ask_area_statistics(int area, SM_statistics_s* statistics) {
  *statistics = {};
  (area == SM_TRANSIENT_AREA ? statistics->transient : statistics->persistent) =
      AreaTable::Get().UsageOf(area);
}

std::size_t SM_ask_live_blocks(int area) {
  const SM_usage_s usage = AreaTable::Get().UsageOf(area);
  return usage.allocs - usage.frees;
}

namespace Zanth::Memory {

void* CppMemory::allocate(std::size_t size) {
  return OrOutOfMemory(size, [&] { return ::operator new(size); });
}

void CppMemory::free(void* block) noexcept { ::operator delete(block); }

}  // namespace Zanth::Memory
