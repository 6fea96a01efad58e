// Zip archives for the tests of packages and managed applications, made and unpacked by real
// programs: zip and unzip, or on Windows the system's own tar, which reads and writes zip too.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "korv/file_names.h"
#include "korv/file_system.h"
#include "support/files.h"
#include "support/process.h"

namespace test {

/// The package extractor setting that unpacks such an archive into the working directory.
inline constexpr const char* kExtractor = kWindows ? "tar -xf" : "unzip -q";

/// Zips what `folder` holds, links as links, into `archive`, replacing it.
inline void ZipFolder(const std::string& folder, const std::string& archive) {
  std::filesystem::create_directories(std::filesystem::path(archive).parent_path());
  std::filesystem::remove(archive);
  if (kWindows) {
    // Wine has no tar of its own: scripts/windows-tools builds it.
    ASSERT_EQ(CFI_spawn("tar", {"--format", "zip", "-cf", archive, "-C", folder, "."}), 0)
        << "tar making " << archive;
    return;
  }
  WriteTempFile("zip.sh", "cd \"$1\" && zip -qry \"$2\" .\n");
  const std::string command = "sh '" + TempPath("zip.sh") + "' '" + folder + "' '" + archive + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

/// An archive at TempPath(`name`) holding the files, each a relative path and its contents.
inline std::string Archive(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& files) {
  const std::string folder = TempPath("staging/" + name);
  std::filesystem::remove_all(folder);
  for (const auto& [path, contents] : files)
    WriteTempFile("staging/" + name + "/" + path, contents);
  const std::string archive = TempPath(name);
  ZipFolder(folder, archive);
  return archive;
}

/// Installs a site's file-name routine that throws an exception of a type of its own, once, at the
/// first use of `directory` after it was made: the unpacking entering it. Later names pass.
inline void ThrowOnceOnEntering(const std::string& directory) {
  static std::string failing;
  failing = directory;
  CFI_install_set_spec_routine([](const char* spec, unsigned, unsigned, char** file, char**) {
    if (!failing.empty() && spec == failing && std::filesystem::exists(spec)) {
      failing.clear();
      throw std::runtime_error("no room");
    }
    return CFI_native_udsetspec(spec, 0, 0, file, nullptr);
  });
}

}  // namespace test
