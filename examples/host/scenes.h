// The scenes of the example host. Each is short, stands alone and can be copied from.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

/// Ends the scene, and the program with a failure, unless `holds`.
void Require(bool holds, std::source_location where = std::source_location::current());
/// The path of `name` in the run's temporary folder, which only this user can enter.
std::string TemporaryPath(std::string_view name);
/// The whole of the file at `path`, which must be there.
std::string ReadWholeFile(const std::string& path);

void ErrorsScene();
void ContainersScene();
void DialogScene();
void ApplicationScene();
/// Leaves the application that ApplicationScene entered, as the host does when it shuts down.
void LeaveApplication();
void DocumentsScene();
void NotificationsScene();
void DiscoveryScene();
void ObjectsScene();
void AttributesScene();
void SolversScene();
void UnitsScene();
void AutomationScene();
void OptionsScene();
void ClfileScene();
void NavigatorScene();
void DirectoriesScene();
void ToolbarsScene();
