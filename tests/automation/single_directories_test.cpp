/*
 * Checks the helpers that work on one directory at a time: finding a file by name and type,
 * listing or walking the entries, and joining a sub-directory to its parent. Paths and lists come
 * back through output pointers, which the tests hand to `Take` and `SM_free`. When a lookup finds
 * nothing, its output must be null. The last test covers the message helper and the extension of
 * loadable modules.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "automation/directory_checks.h"
#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/storage.h"
#include "korv/unicode.h"
#include "qelutils/automation/directories.h"
#include "support/errors.h"
#include "support/files.h"

namespace {

using test::Take;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Changes ASCII letters only and ignores the locale, which is enough to spell a file extension in
// another case.
std::string Upper(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](char c) { return Zanth::Unicode::AsciiToUpper(c); });
  return text;
}

TEST(SingleDirectories, AFileIsFoundWithTheExtensionOfItsType) {
  const std::string folder = test::TempPath("app");
  const std::string library = test::NativeLibrary("App_v2.tool");
  test::WriteTempFile("app/" + library, "");
  test::WriteTempFile("app/plain", "");
  const std::string extension = CFI_ask_extension(CFI_TYPE_NATIVE_LIBRARY);
  const std::string plug = "plug" + extension;
  test::WriteTempFile("app/" + plug, "");
  // "App_v2.tool" shows that a dot in a name is not taken for the library's extension: the native
  // extension is added after ".tool". With the unknown type nothing is added, so only the exact
  // name "plain" matches. The names built on "plug" must all lead to the same file and not to one
  // with a doubled extension.
  const struct {
    std::string name;
    int type;
    bool found;
    std::string leaf;
  } cases[] = {
      {"App_v2.tool", CFI_TYPE_NATIVE_LIBRARY, true, library},
      {library, CFI_TYPE_NATIVE_LIBRARY, true, library},
      {"App_v2.tool", CFI_TYPE_UNKNOWN, false, ""},
      {"plain", CFI_TYPE_UNKNOWN, true, "plain"},
      {"plain", CFI_TYPE_NATIVE_LIBRARY, false, ""},
      // The extension of the type is taken off first, also as another case or a version spells it.
      {"plug" + Upper(extension), CFI_TYPE_NATIVE_LIBRARY, true, plug},
      {"plug", CFI_TYPE_NATIVE_LIBRARY, true, plug},
      {plug, CFI_TYPE_NATIVE_LIBRARY, true, plug},
  };
  for (const auto& c : cases) {
    char* path = nullptr;
    EXPECT_EQ(QELOPEN_find_file_in_dir(folder.c_str(), c.name.c_str(), c.type, &path), c.found)
        << c.name;
    // The returned path carries the name as it is on disk, not as it was asked for. A failed
    // search leaves a null pointer, which `Take` shows as "(null)".
    EXPECT_EQ(Take(path), c.found ? folder + "/" + c.leaf : "(null)") << c.name;
  }
#ifndef _WIN32
  // Tried only off Windows, where a shared library may carry its version after the extension.
  char* path = nullptr;
  EXPECT_TRUE(QELOPEN_find_file_in_dir(folder.c_str(), (plug + ".1").c_str(),
                                       CFI_TYPE_NATIVE_LIBRARY, &path));
  EXPECT_EQ(Take(path), folder + "/" + plug) << "a versioned name stands for its library";
#endif
}

TEST(SingleDirectories, ListingsHandOutSubDirectoriesOrEveryEntry) {
  for (const char* name : {"apps/acme", "apps/acme_tools", "apps/other"}) {
    ASSERT_EQ(CFI_create_directory(test::TempPath(name).c_str()), 0);
  }
  test::WriteTempFile("apps/acme.txt", "");
  char** directories = nullptr;
  // The directory has four entries, but acme.txt is a file and is left out, which makes three.
  ASSERT_EQ(QELOPEN_ask_directories(test::TempPath("apps").c_str(), &directories), 3);
  std::vector<std::string> found;
  for (int i = 0; i < 3; ++i) found.push_back(Take(directories[i]));
  SM_free(directories);
  // Compared without regard to order, as the file system decides the order of a listing.
  EXPECT_THAT(found,
              UnorderedElementsAre(test::TempPath("apps/acme"), test::TempPath("apps/acme_tools"),
                                   test::TempPath("apps/other")));
  // The last part of the path may be a pattern. Here it matches acme, acme_tools and acme.txt, and
  // leaving out the file gives two.
  ASSERT_EQ(QELOPEN_ask_directories(test::TempPath("apps/acme*").c_str(), &directories), 2);
  Take(directories[0]);
  Take(directories[1]);
  SM_free(directories);

  // Static because the callback has no captures and could not reach an ordinary local variable.
  static std::vector<std::string> walked;
  QELOPEN_walk_directory(
      test::TempPath("apps").c_str(),
      [](const char* path, const char* data) {
        walked.push_back(std::string(data) + path);
        return true;  // does not stop the walk
      },
      "+");
  // Unlike the listing, the walk also reports files: three directories and acme.txt make four. The
  // leading plus shows that the data argument reaches the callback.
  EXPECT_EQ(walked.size(), 4u);
  EXPECT_EQ(walked.front().front(), '+');
}

TEST(SingleDirectories, AMissingDirectoryListsNothing) {
  // Starts as a non-null pointer, so the check below proves that the call cleared it.
  char** directories = reinterpret_cast<char**>(&directories);
  EXPECT_EQ(QELOPEN_ask_directories(test::TempPath("none").c_str(), &directories), 0);
  EXPECT_EQ(directories, nullptr);
}

TEST(SingleDirectories, MergingChecksTheSubDirectoryAndReportsAnInvalidDirectoryOnce) {
  ASSERT_EQ(CFI_create_directory(test::TempPath("root/startup").c_str()), 0);
  const std::string root = test::TempPath("root");
  char* path = nullptr;
  EXPECT_TRUE(QELOPEN_merge_sub_directory(root.c_str(), "startup", &path));
  EXPECT_EQ(Take(path), root + "/startup");
  // The answer tells whether the directory exists, but the joined path is handed out either way,
  // so a false result still leaves a string to release.
  EXPECT_FALSE(QELOPEN_merge_sub_directory(root.c_str(), "udo", &path));
  EXPECT_EQ(Take(path), root + "/udo");
  // An empty sub-directory stands for the parent itself, with no separator added at the end.
  EXPECT_TRUE(QELOPEN_merge_sub_directory(root.c_str(), "", &path));
  EXPECT_EQ(Take(path), root);
  EXPECT_FALSE(QELOPEN_merge_sub_directory(nullptr, "startup", &path));
  test::LogCapture log;
  // A pattern cannot serve as a parent directory. The second, identical call fails too but adds
  // nothing to the log, which is why a single newline is expected. Here the path is null, unlike
  // the merely missing directory above.
  EXPECT_FALSE(QELOPEN_merge_sub_directory("/apps/*", "startup", &path));
  EXPECT_FALSE(QELOPEN_merge_sub_directory("/apps/*", "startup", &path));
  EXPECT_EQ(path, nullptr);
  const std::string text = log.log();
  EXPECT_THAT(text, testing::StartsWith("Directory specified by /apps/* is invalid.  "));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(SingleDirectories, MessagesAndExtensions) {
  EXPECT_EQ(Take(QELOPEN_make_message("Cannot load ", "acme")), "Cannot load acme");
  test::LogCapture log;
  MACH__checking_level = 1;
  // A null part gives a null message, not a partial one. The assertion is seen because the
  // checking level was raised first.
  EXPECT_EQ(QELOPEN_make_message(nullptr, "acme"), nullptr);
  EXPECT_THAT(log.assertions(), testing::HasSubstr("msg1 != 0 && msg2 != 0"));
  std::vector<Zanth::UString> extensions;
  EXPECT_EQ(QELOPEN_get_loadable_module_extensions(extensions), 1);
  // The system's own extension, as the file layer names it.
  const char* native = CFI_ask_extension(CFI_TYPE_NATIVE_LIBRARY);
  EXPECT_THAT(extensions, ElementsAre(Zanth::UString(native)));
  EXPECT_STREQ(QELOPEN_get_native_shared_library_ext(), native);
}

}  // namespace
