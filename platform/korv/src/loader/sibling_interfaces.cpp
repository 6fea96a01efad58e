// The interfaces that the sibling libraries implement have their destructors here, so that this
// library holds their tables of virtual functions and exports them: a DLL that implements one, or
// a program that derives from one, finds them here on Windows, where no other library makes them.
#include "korv/content_repository.h"
#include "korv/lib_qelmr.h"
#include "korv/lib_qelui.h"

namespace Zanth::System {

ILibQelui::~ILibQelui() = default;
LibQelmrInterface::~LibQelmrInterface() = default;

// Defined here as well, so that the DLL exports them for programs that take their addresses.
constexpr const char* ILibQelui::kLibraryName;
constexpr const char* ILibQelui::kTypeName;
constexpr const char* LibQelmrInterface::kLibraryName;
constexpr const char* LibQelmrInterface::kTypeName;

}  // namespace Zanth::System

namespace Zanth::ContentManager::Repository {

IContentRepository::~IContentRepository() = default;
IPackageRepository::~IPackageRepository() = default;
IRepositoryBuilder::~IRepositoryBuilder() = default;

// Defined here as well, so that the DLL exports it for programs that take its address.
constexpr const char* IRepositoryBuilder::kLibraryName;

}  // namespace Zanth::ContentManager::Repository
