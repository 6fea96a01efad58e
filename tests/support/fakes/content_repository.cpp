#include "support/fakes/content_repository.h"

#include "korv/error.h"

namespace test {

namespace {

namespace Repository = Zanth::ContentManager::Repository;
using Zanth::UString;
using Zanth::Memory::SharedPtr;

class Content;

class Property : public Repository::IContentProperty {
 public:
  Property() = default;
  explicit Property(const FakeProperty& property);

  UString GetText() const override { return m_text; }
  int GetKind() const override { return m_kind; }
  bool HasValue() const override { return m_hasValue; }
  std::vector<SharedPtr<Repository::IContent>> GetChildContents() const override {
    return m_children;
  }

 private:
  UString m_text;
  int m_kind = Repository::kKindNone;
  bool m_hasValue = false;
  std::vector<SharedPtr<Repository::IContent>> m_children;
};

class Content : public Repository::IContent {
 public:
  explicit Content(const FakeProperties& properties) {
    for (const auto& [name, property] : properties) {
      m_properties.emplace(name, std::make_shared<Property>(property));
    }
  }

  int GetKind() const override {
    return m_properties.empty() ? Repository::kKindNone : Repository::kKindStructured;
  }
  SharedPtr<Repository::IContentProperty> GetProperty(const UString& name) const override {
    const auto found = m_properties.find(name.str());
    return found != m_properties.end() ? found->second : std::make_shared<Property>();
  }

 private:
  std::map<std::string, SharedPtr<Property>> m_properties;
};

Property::Property(const FakeProperty& property)
    : m_text(property.text), m_kind(property.kind), m_hasValue(true) {
  for (const FakeProperties& child : property.children) {
    m_children.push_back(std::make_shared<Content>(child));
  }
}

class Variant : public Repository::IVariantContent {
 public:
  explicit Variant(SharedPtr<Repository::IContent> content) : m_content(std::move(content)) {}
  SharedPtr<Repository::IContent> GetContent(const UString& key) const override {
    return key.empty() ? m_content : nullptr;
  }

 private:
  SharedPtr<Repository::IContent> m_content;
};

class Package : public Repository::IPackage {
 public:
  Package(std::string name, const FakeProperties& properties, int variants)
      : m_name(std::move(name)) {
    const auto content = std::make_shared<Content>(properties);
    for (int i = 0; i < variants; ++i) m_variants.push_back(std::make_shared<Variant>(content));
  }
  UString GetName() const override { return m_name; }
  std::vector<SharedPtr<Repository::IVariantContent>> GetVariants() const override {
    return m_variants;
  }

 private:
  UString m_name;
  std::vector<SharedPtr<Repository::IVariantContent>> m_variants;
};

class FailingPackage : public Repository::IPackage {
 public:
  FailingPackage(std::string name, bool severe) : m_name(std::move(name)), m_severe(severe) {}
  UString GetName() const override { return m_name; }
  std::vector<SharedPtr<Repository::IVariantContent>> GetVariants() const override {
    constexpr int kBrokenPackage = 1;
    if (m_severe) ERROR_severe(KORV_HERE, kBrokenPackage, "Package %s is damaged", m_name);
    ERROR_raise(KORV_HERE, kBrokenPackage, "Package %s cannot be read", m_name);
  }

 private:
  UString m_name;
  bool m_severe;
};

}  // namespace

void FakeContentRepository::AddFailingPackage(const std::string& name, bool severe) {
  m_packages[name] = std::make_shared<FailingPackage>(name, severe);
}

FakeContentRepository::FakeContentRepository(bool deliverAtOnce)
    : m_deliverAtOnce(deliverAtOnce),
      m_offer(Zanth::System::LibraryCallbackRegistrant::Offer<Repository::IRepositoryBuilder>(
          Repository::IRepositoryBuilder::kLibraryName, this)) {}

void FakeContentRepository::AddPackage(const std::string& name, FakeProperties properties) {
  AddPackage(name, std::move(properties), 1);
}

void FakeContentRepository::AddPackage(const std::string& name, FakeProperties properties,
                                       int variants) {
  m_packages[name] = std::make_shared<Package>(name, properties, variants);
}

void FakeContentRepository::Deliver() {
  if (!m_ready) return;
  const ReadyCallback ready = *m_ready;
  m_ready.reset();
  // The manager keeps the repository for the run; this object outlives no test, so it is shared
  // without ownership.
  ready(
      SharedPtr<Repository::IContentRepository>(SharedPtr<Repository::IContentRepository>(), this));
}

void FakeContentRepository::OnContentRepositoryReady(ReadyCallback ready) {
  m_ready = std::move(ready);
  if (m_deliverAtOnce) Deliver();
}

Repository::PackageMap FakeContentRepository::GetPackages(const UString& templateName, int) const {
  asked.push_back(templateName.str());
  return m_packages;
}

void FakePackageRepository::AddPackage(const std::string& name, FakeProperties properties) {
  m_packages[name] = std::make_shared<Package>(name, properties, 1);
}

Repository::PackageMap FakePackageRepository::GetPackages(const UString&) const {
  return m_packages;
}

SharedPtr<Repository::IContent> MakeContent(FakeProperties properties) {
  return std::make_shared<Content>(properties);
}

}  // namespace test
