#include "qelutils/automation/poly_container.h"

#include <cstdlib>
#include <utility>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/loader.h"
#include "korv/memory.h"
#include "korv/storage.h"

poly_vtbl_t poly_vtbl{};

namespace {

constexpr const char* kSourceName = "poly_load";

using Zanth::Memory::CppMemory;

constexpr const char* kLibrary = "vevevidozirozovi";
constexpr double kRequiredVersion = 0.75;

struct Binding {
  int index;
  const char* name;
};

constexpr Binding kBindings[] = {
#define QEL_POLY_ENTRY(index, name) {index, #name},
#include "qelutils/automation/poly_entries.inc"
#undef QEL_POLY_ENTRY
};

bool g_loaded = false;

template <class Function>
Function* EntryOf(int index) {
  return reinterpret_cast<Function*>(poly_vtbl.entries[index]);
}

template <class Function, class... Args>
auto Forward(int index, Args... args) {
  QELUTILS_loadPolyModule();
  return EntryOf<Function>(index)(args...);
}

void* AllocateCpp(std::size_t size) { return CppMemory::allocate(size == 0 ? 1 : size); }
void FreeCpp(void* block) { CppMemory::free(block); }
void* AllocateStorage(std::size_t size) { return SM_alloc(size); }
void FreeStorage(void* block) { SM_free(block); }
void* AllocateHeap(std::size_t size) { return std::malloc(size); }
void FreeHeap(void* block) { std::free(block); }

}  // namespace

void QELUTILS_loadPolyModule() {
  if (g_loaded) return;
  LDR_module_s* module = LDR_load_image(kLibrary, 0);
  if (module == nullptr) {
    ERROR_raise(kSourceName, __LINE__, POLY_ERROR_UNAVAILABLE, "Unable to load %s: %s", kLibrary,
                LDR_AskErrorMessage().c_str());
  }
  for (const Binding& binding : kBindings) {
    poly_vtbl.entries[binding.index] = LDR_find_symbol(module, binding.name);
  }
  EntryOf<void()>(QELUTILS_ENTRY_QELUTILS_InitPolyContainer)();
  double found = 0.0;
  int supported = 0;
  EntryOf<void(double, double*, int*)>(QELUTILS_ENTRY_QELUTILS_Version)(kRequiredVersion, &found,
                                                                        &supported);
  if (supported == 0) {
    ERROR_raise(kSourceName, __LINE__, POLY_ERROR_UNAVAILABLE,
                "Version (%lf) of %s found.  Does not support requested version %lf", found,
                kLibrary, kRequiredVersion);
  }
  g_loaded = true;
}

bool QELUTILS_PolyModuleLoaded() { return g_loaded; }

void QELUTILS_unloadPolyModule() {
  if (!g_loaded) return;
  ldr_unload_module(kLibrary);
  g_loaded = false;
}

int QELUTILS_CreateContainer(int* container) {
  return Forward<int(int*)>(QELUTILS_ENTRY_QELUTILS_CreateContainer, container);
}

int QELUTILS_CreateParabolicPolyContainer(int* container) {
  return Forward<int(int*)>(QELUTILS_ENTRY_QELUTILS_CreateParabolicPolyContainer, container);
}

int QELUTILS_NewCrvGroup(int group) {
  return Forward<int(int)>(QELUTILS_ENTRY_POLYUTILS_NewCrvGroup, group);
}

Zanth::PolyContainer::IAbsPolyContainerAccess* QELUTILS_GetInstanceIAbsPolyContainerAccess() {
  return Forward<Zanth::PolyContainer::IAbsPolyContainerAccess*()>(
      QELUTILS_ENTRY_QELUTILS_GetInstancePolyContainerAccess);
}

void QELUTILS_ReleaseInstanceIAbsPolyContainerAccess() {
  QELUTILS_loadPolyModule();
  if (auto* release = EntryOf<void()>(QELUTILS_ENTRY_ReleaseInstancePolyContainerAccess)) {
    release();
  }
}

namespace Zanth::PolyContainer {

AllocatorPair::AllocatorPair(const Functions& functions) : m_functions(functions) {}
AllocatorPair::AllocatorPair(const AllocatorPair& other) = default;
AllocatorPair& AllocatorPair::operator=(const AllocatorPair& other) = default;
AllocatorPair::~AllocatorPair() { m_functions = {}; }

void* AllocatorPair::Alloc(std::size_t size) { return m_functions.allocate(size); }

void AllocatorPair::Free(void* block) { m_functions.free(block); }

}  // namespace Zanth::PolyContainer

namespace Zanth::PolyContainer::CaePoly {

MemoryManager* MemoryManager::spInstance = nullptr;
MemoryManager* MemoryManagerRegister::spmm = nullptr;

MemoryManager::MemoryManager() : AllocatorPair({&AllocateCpp, &FreeCpp}) {}
MemoryManager::MemoryManager(const MemoryManager& other) = default;
MemoryManager& MemoryManager::operator=(const MemoryManager& other) = default;
MemoryManager::~MemoryManager() = default;

MemoryManager* MemoryManager::CreateInstance() {
  if (spInstance == nullptr) spInstance = new MemoryManager;
  return spInstance;
}

void MemoryManager::DeleteInstance() {
  // The register must not keep answering the freed instance.
  if (MemoryManagerRegister::spmm == spInstance) MemoryManagerRegister::spmm = nullptr;
  delete std::exchange(spInstance, nullptr);
}

void MemoryManagerRegister::Register(MemoryManager* manager) {
  if (spmm == nullptr) spmm = manager;
}

MemoryManager* MemoryManagerRegister::Retrieve() { return spmm; }

}  // namespace Zanth::PolyContainer::CaePoly

namespace Zanth::SamPc {

namespace {

// The allocator's mode: 1 plus the variable's number once it is read. A number of -1 leaves the
// mode unread, so that the variable is read again at the next choice.
constexpr int kUnread = 0;
constexpr int kHeap = 1;
constexpr int kCppMemory = 2;
constexpr int kStorageManager = 3;

int g_mode = kUnread;

// The variable's leading number, with its sign; 0 when it starts with none. A number beyond
// the range of an int selects the heap like any other unknown one.
int ReadMode() {
  const char* value = ENV_translate_variable("RIZED_SAM_MEMORY_CALLBACK");
  if (value == nullptr) return kHeap;
  const long number = std::strtol(value, nullptr, 10);
  return number >= kCppMemory - 1 && number <= kStorageManager - 1 ? static_cast<int>(1 + number)
         : number == -1                                            ? kUnread
                                                                   : kHeap;
}

PolyContainer::AllocatorPair::Functions ChosenFunctions() {
  if (g_mode == kUnread) g_mode = ReadMode();
  switch (g_mode) {
    case kCppMemory:
      return {&AllocateCpp, &FreeCpp};
    case kStorageManager:
      return {&AllocateStorage, &FreeStorage};
    default:
      return {&AllocateHeap, &FreeHeap};
  }
}

}  // namespace

MemoryManager* MemoryManager::spInstance = nullptr;

MemoryManager::MemoryManager() : AllocatorPair(ChosenFunctions()) {}
MemoryManager::MemoryManager(const MemoryManager& other) = default;
MemoryManager& MemoryManager::operator=(const MemoryManager& other) = default;
MemoryManager::~MemoryManager() = default;

MemoryManager* MemoryManager::CreateInstance() {
  if (spInstance == nullptr) spInstance = new MemoryManager;
  return spInstance;
}

void MemoryManager::DeleteInstance() { delete std::exchange(spInstance, nullptr); }

}  // namespace Zanth::SamPc
