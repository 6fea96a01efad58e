// A content repository in memory, offered as the content library's builder under "libdravel".
//
//   test::FakeContentRepository repository;  // offered while it lives
//   repository.AddPackage("Tips.Hole", {{"category", "tip"}, {"cue|title", "Holes"}});
//   DiscoveryManager::Init();                // the manager's load receives it at once
//
// Every property name answers an object; an unknown one is empty. Properties hold a text of kind
// 5, a structured value of kind 7, or a list of child contents.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "korv/content_repository.h"
#include "korv/library_callbacks.h"

namespace test {

class FakeContent;

struct FakeProperty {
  FakeProperty(const char* text) : text(text) {}  // NOLINT: a text property
  FakeProperty(std::string text, int kind) : text(std::move(text)), kind(kind) {}
  explicit FakeProperty(std::vector<std::map<std::string, FakeProperty>> children)
      : kind(Zanth::ContentManager::Repository::kKindStructured), children(std::move(children)) {}

  std::string text;
  int kind = Zanth::ContentManager::Repository::kKindText;
  std::vector<std::map<std::string, FakeProperty>> children;
};

using FakeProperties = std::map<std::string, FakeProperty>;

class FakeContentRepository : public Zanth::ContentManager::Repository::IRepositoryBuilder,
                              public Zanth::ContentManager::Repository::IContentRepository {
 public:
  /// With `deliverAtOnce` false the repository reaches the manager only at Deliver.
  explicit FakeContentRepository(bool deliverAtOnce = true);

  /// A package of one variant; without properties its content holds nothing.
  void AddPackage(const std::string& name, FakeProperties properties);
  /// A package with these many variants, each the same content.
  void AddPackage(const std::string& name, FakeProperties properties, int variants);
  /// A package whose variants cannot be listed: it raises an ordinary error, or a severe one.
  void AddFailingPackage(const std::string& name, bool severe);
  /// Calls the waiting callback, if any.
  void Deliver();

  void OnContentRepositoryReady(ReadyCallback ready) override;
  Zanth::ContentManager::Repository::PackageMap GetPackages(const Zanth::UString& templateName,
                                                            int flag) const override;

  /// The template names asked for.
  mutable std::vector<std::string> asked;

 private:
  bool m_deliverAtOnce;
  std::optional<ReadyCallback> m_ready;
  Zanth::ContentManager::Repository::PackageMap m_packages;
  Zanth::System::LibraryCallbackRegistrant m_offer;
};

/// A package repository that the application sets itself.
class FakePackageRepository : public Zanth::ContentManager::Repository::IPackageRepository {
 public:
  void AddPackage(const std::string& name, FakeProperties properties);
  Zanth::ContentManager::Repository::PackageMap GetPackages(
      const Zanth::UString& templateName) const override;

 private:
  Zanth::ContentManager::Repository::PackageMap m_packages;
};

/// A repository content by itself, as LoadContent takes it.
Zanth::Memory::SharedPtr<Zanth::ContentManager::Repository::IContent> MakeContent(
    FakeProperties properties);

}  // namespace test
