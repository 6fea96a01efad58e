// Zip archives for the tests of packages and managed applications, made with the real zip.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/files.h"

namespace test {

/// Zips what `folder` holds, links as links, into `archive`, replacing it.
inline void ZipFolder(const std::string& folder, const std::string& archive) {
  std::filesystem::create_directories(std::filesystem::path(archive).parent_path());
  std::filesystem::remove(archive);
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

}  // namespace test
