// Files for tests: a private temporary folder, and the ways to fixtures and plug-ins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test {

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

/// The folder that holds the built libraries and plug-ins.
std::string LibraryFolder();

}  // namespace test
