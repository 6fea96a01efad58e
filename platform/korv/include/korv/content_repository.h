// The content repository of the application's content library, which offers its builder with the
// LibraryCallbackRegistrant under the library name "libdravel". Contents are grouped in packages
// made from a content template; a package holds variants, and a variant gives a content, whose
// named properties hold texts or child contents.
//
//   auto* builder = LibraryCallbackRegistrant::GetInterface<IRepositoryBuilder>("libdravel");
//   builder->OnContentRepositoryReady([](SharedPtr<IContentRepository> repository) {
//     for (const auto& [name, package] : repository->GetPackages("Lessons.contentTemplate", 1))
//       Show(package->GetVariants().front()->GetContent("")->GetProperty("cue|title")->GetText());
//   });
//
// Only the operations that the library's users call are here. Everything belongs to the UI thread.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "korv/export.h"
#include "korv/memory.h"
#include "korv/ustring.h"

namespace Zanth::ContentManager::Repository {

class IContent;

/// The kinds of contents and properties that callers tell apart.
inline constexpr int kKindNone = 0;        ///< Holds nothing.
inline constexpr int kKindText = 5;        ///< A text value.
inline constexpr int kKindStructured = 7;  ///< A structured value, read by its own readers.

/// One named property of a content.
class KORV_API IContentProperty {
 public:
  virtual ~IContentProperty() = default;
  /// Empty when the property has no text.
  virtual UString GetText() const = 0;
  virtual int GetKind() const = 0;
  virtual bool HasValue() const = 0;
  /// The contents that the property holds as a list, in their order.
  virtual std::vector<Memory::SharedPtr<IContent>> GetChildContents() const = 0;
};

class KORV_API IContent {
 public:
  virtual ~IContent() = default;
  /// kKindNone for a content that holds nothing.
  virtual int GetKind() const = 0;
  /// Never null: a name that the content lacks answers an empty property.
  virtual Memory::SharedPtr<IContentProperty> GetProperty(const UString& name) const = 0;
};

/// One variant of a package, such as a language.
class KORV_API IVariantContent {
 public:
  virtual ~IVariantContent() = default;
  /// The content of the variant for the key; the empty key names the default. May be null.
  virtual Memory::SharedPtr<IContent> GetContent(const UString& variantKey) const = 0;
};

class KORV_API IPackage {
 public:
  virtual ~IPackage() = default;
  virtual UString GetName() const = 0;
  virtual std::vector<Memory::SharedPtr<IVariantContent>> GetVariants() const = 0;
};

/// Packages by name.
using PackageMap = std::map<UString, Memory::SharedPtr<IPackage>>;

class KORV_API IContentRepository {
 public:
  virtual ~IContentRepository();
  /// The packages made from the template. `flag` is the repository's own.
  virtual PackageMap GetPackages(const UString& templateName, int flag) const = 0;
};

/// A repository of packages that the application sets up itself, in place of the library's.
class KORV_API IPackageRepository {
 public:
  virtual ~IPackageRepository();
  virtual PackageMap GetPackages(const UString& templateName) const = 0;
};

class KORV_API IRepositoryBuilder {
 public:
  static constexpr const char* kLibraryName = "libdravel";

  using ReadyCallback = std::function<void(Memory::SharedPtr<IContentRepository>)>;

  virtual ~IRepositoryBuilder();
  /// `ready` receives the content repository once it is built: during this call or later.
  virtual void OnContentRepositoryReady(ReadyCallback ready) = 0;
};

}  // namespace Zanth::ContentManager::Repository
