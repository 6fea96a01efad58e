// The positioning-group service that another library of the application would register.
#pragma once

#include <functional>
#include <string>

#include "qelutils/automation/service_factory.h"

namespace test {

/// Runs `onNotice` with "created" or "deleted" for each notice.
struct PositioningGroups final : Zanth::DataManagement::Application::IPositioningGroupService {
  void ReservedOperation0() override {}
  void ReservedOperation1() override {}
  void ReservedOperation2() override {}
  void ReservedOperation3() override {}
  void ReservedOperation4() override {}
  void ReservedOperation5() override {}
  void OnDimensionSystemCreated() override { onNotice("created"); }
  void OnDimensionSystemDeleted() override { onNotice("deleted"); }
  void ReservedOperation8() override {}

  std::function<void(const std::string&)> onNotice = [](const std::string&) {};
};

}  // namespace test
