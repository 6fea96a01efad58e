// The interfaces that the sibling libraries implement have their destructors here, so that this
// library holds their tables of virtual functions and exports them: a DLL that implements one, or
// a program that derives from one, finds them here on Windows, where no other library makes them.
#include "korv/content_repository.h"
#include "korv/lib_qelmr.h"
#include "korv/lib_qelui.h"

namespace Zanth::System {

ILibQelui::~ILibQelui() = default;
LibQelmrInterface::~LibQelmrInterface() = default;

}  // namespace Zanth::System

namespace Zanth::ContentManager::Repository {

IContentRepository::~IContentRepository() = default;
IPackageRepository::~IPackageRepository() = default;
IRepositoryBuilder::~IRepositoryBuilder() = default;

}  // namespace Zanth::ContentManager::Repository
