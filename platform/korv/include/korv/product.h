// Which product this is: its release, and the package of applications that it was sold with.
//
//   Package::SetCurrent({.name = "Machining", .applications = {{"APP_GATEWAY", "APP_CAM"}}});
//   VersionInformation::SetCurrent({.channelType = "Beta"});
//
// The host sets both before it starts the library; any thread may ask. An object that was handed
// out stays valid for the run, also after it has been replaced.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "korv/export.h"
#include "korv/ustring.h"

namespace Zanth::System {

class KORV_API Package {
 public:
  struct Description {
    UString name = "Complete";
    std::optional<std::vector<UString>> applications;  ///< Without a list: every application.
    std::vector<UString> addOnApplications;            ///< Licensed on top of the package.
    UString menuDirectory;
    bool vzEditing = false;
  };

  static const Package& GetCurrent();
  static void SetCurrent(Description description);

  explicit Package(Description description) : m_description(std::move(description)) {}

  const UString& GetName() const { return m_description.name; }
  bool OffersApplication(std::string_view name) const;
  bool OffersAddOnApplication(std::string_view name) const;
  /// Empty when the package has no menus of its own.
  const UString& GetMenuDirectory() const { return m_description.menuDirectory; }
  bool IsVzEditingActive() const { return m_description.vzEditing; }

 private:
  Description m_description;
};

class KORV_API VersionInformation {
 public:
  struct Description {
    UString productName = "Vyrn";
    UString displayName = "Vyrn 2206";
    int releaseVersion = 2206;
    UString buildString = "2206.1700";
    UString channelType = "Release";  ///< Or "Beta", "Evaluation", "Deferred", "Hotfix".
    int compilersLastChangedIn = 2206;
  };

  static const VersionInformation& GetInstance();
  static void SetCurrent(Description description);

  explicit VersionInformation(Description description) : m_description(std::move(description)) {}

  const UString& GetProductName() const { return m_description.productName; }
  const UString& GetProductReleaseDisplayName() const { return m_description.displayName; }
  int GetReleaseVersion() const { return m_description.releaseVersion; }
  const UString& GetReleaseVersionBuildString() const { return m_description.buildString; }
  const UString& GetReleaseChannelType() const { return m_description.channelType; }
  /// The release since which automation libraries are built with the present compilers.
  int GetReleaseVyrnOpenCompilersLastChangedIn() const {
    return m_description.compilersLastChangedIn;
  }

 private:
  Description m_description;
};

}  // namespace Zanth::System
