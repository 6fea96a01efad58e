// Files for tests: a private temporary folder, and the ways to fixtures and plug-ins.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test {

/// A path as the library's UTF-8 text, with '/' between its names, and back; the system's own
/// paths are wide on Windows.
std::string Utf8(const std::filesystem::path& path);
std::filesystem::path PathOf(std::string_view utf8);

/// A path spelt as the system spells paths for its users: '\' between names on Windows; elsewhere
/// the path as it is.
std::string SystemPath(std::string path);

/// `name` inside this process's own temporary folder, which is removed when the test ends.
std::string TempPath(std::string_view name = {});

/// Writes `contents` to TempPath(`name`), making folders as needed, and answers the path.
std::string WriteTempFile(std::string_view name, std::string_view contents);

/// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

/// The lines of `text` without their line ends; a last line needs none.
std::vector<std::string> Lines(std::string_view text);

/// A path below the root of the checkout, such as "data/apt.voc" or "tests/fixtures/a.xml".
std::string SourcePath(std::string_view relative);

/// The folder that holds the built plug-ins and their folders, and the libraries too.
std::string LibraryFolder();

/// The built plug-in `name` of the tests, such as "greeter", in `folder` of LibraryFolder():
/// lib<name> with the system's extension.
std::string PluginPath(std::string_view name, std::string_view folder = {});

/// The built library `name`, such as "korv", where the programs find it.
std::string SharedLibraryPath(std::string_view name);

/// The paths of the other makers' libraries (the compiler's run-time, ICU, ...) that the build put
/// beside the project's own; none where the system holds them.
std::vector<std::string> BundledLibraries();

/// The built program `name`, such as "example_host".
std::string ProgramPath(std::string_view name);

}  // namespace test
