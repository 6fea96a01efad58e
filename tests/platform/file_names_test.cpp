/*
 * Tests the handling of names as text: spelling, comparing, joining, splitting, typing and
 * expanding paths, and checking their limits. Tables of cases drive most of it, and test::kWindows
 * picks the expected answer where the systems differ. Many of the calls return 0 or an error code
 * and put their answer in an output argument, so both are checked. A few tests also write files or
 * change the working directory, which the whole process shares.
 */
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/storage.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/process.h"

namespace {

using Zanth::UString;

TEST(FileNames, APathHasOneSpelling) {
  // Separators become single '/' and "." folders vanish, but ".." stays, since a link may make
  // "a/../b" a different place from "b". Two leading separators name a computer and are kept;
  // three collapse into one.
  const std::pair<const char*, const char*> cases[] = {
      {"a\\b//c/", "a/b/c"},
      {"./a/./b", "a/b"},
      {"a/../b", "a/../b"},
      {"./", "."},
      {"/", "/"},
      {"///a", "/a"},
      {"\\\\host\\x", "//host/x"},
      {"", ""},
  };
  for (const auto& [given, spelt] : cases) EXPECT_EQ(CFI_normalize_path(given), spelt) << given;
  // On Windows "\\.\" leads to the system's devices; without its dot it would name a computer
  // of the network ("//pipe/x"). Behind "\\?\" a drive or a volume with its delimiter is its root
  // folder, without it the volume itself. Elsewhere these are folders like others.
  const struct {
    // The second column is the answer elsewhere, where the "." is dropped like any other such
    // folder.
    const char *given, *spelt, *onWindows;
  } prefixed[] = {
      {"//.", "/", "//."},
      {"\\\\.\\pipe\\x", "//pipe/x", "//./pipe/x"},
      {"//./NUL/", "//NUL", "//./NUL"},
      {"\\\\.host\\x", "//.host/x", "//.host/x"},
      {"\\\\?\\C:\\a\\.\\b", "//?/C:/a/b", "//?/C:/a/b"},
      {"\\\\?\\C:\\", "//?/C:", "//?/C:/"},
      {"//?/c:", "//?/c:", "//?/c:"},
      {"\\\\?\\Volume{0}\\", "//?/Volume{0}", "//?/Volume{0}/"},
  };
  for (const auto& [given, spelt, onWindows] : prefixed) {
    EXPECT_EQ(CFI_normalize_path(given), test::kWindows ? onWindows : spelt) << given;
  }
  // The name already ends in a delimiter, so none is added; the existing one is only respelt.
  EXPECT_EQ(CFI_append_delimiter("a\\"), "a/");
  // Empty entries are dropped, but the others come back as written, with their blanks and
  // backslashes.
  EXPECT_THAT(CFI_ask_tokens_in_path(";a\\b;; c;"), testing::ElementsAre("a\\b", " c"));
}

TEST(FileNames, PathsCompareAsTheSystemComparesThem) {
  const struct {
    const char *path, *other;
    // The two columns differ only in rows where the letter case differs. Separators, "." folders
    // and a trailing delimiter never matter.
    bool same, sameOnWindows;
  } cases[] = {
      {"C:\\wrp\\libdir", "C:/wrp/libdir/", true, true},
      {"c:\\WRP\\LIBDIR\\", "C:/wrp/libdir", false, true},
      {"/opt//Vyrn/./bin", "/opt/Vyrn/bin", true, true},
      {"/opt/vyrn", "/opt/Vyrn", false, true},
      {"/opt/vyrn", "/opt/vyrn2", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CFI_is_same_path(c.path, c.other), test::kWindows ? c.sameOnWindows : c.same)
        << c.path << " and " << c.other;
  }
  // Only separators change, and only on Windows; the trailing one is kept.
  EXPECT_EQ(CFI_system_path("C:/wrp\\libdir/"),
            test::kWindows ? "C:\\wrp\\libdir\\" : "C:/wrp\\libdir/");
}

TEST(FileNames, AMergeStaysBelowTheDirectoryAndForcesNoExtension) {
  // The type's extension is added only if the name has none, and neither the dot in "icons.d" nor
  // the leading dot of ".hidden" counts as one. A null name gives the directory alone. A delimiter
  // at the start of the name does not lead out of the directory: "/opt" and "\etc" give
  // "/opt/etc".
  const struct {
    const char *directory, *name;
    int type;
    const char* merged;
  } cases[] = {
      {"icons.d\\", "open", CFI_TYPE_PNG, "icons.d/open.png"},
      {"icons", "open.bmp", CFI_TYPE_PNG, "icons/open.bmp"},
      {"icons", ".hidden", CFI_TYPE_PNG, "icons/.hidden.png"},
      {"icons", nullptr, CFI_TYPE_PNG, "icons"},
      {"/", "/etc", CFI_TYPE_DIRECTORY, "/etc"},
      {"/opt", "\\etc", CFI_TYPE_ANY, "/opt/etc"},
      {"", "/etc/*", CFI_TYPE_UNKNOWN, "/etc/*"},
  };
  UString path;
  for (const auto& c : cases) {
    EXPECT_EQ(CFI_merge_filespec(c.directory, c.name, c.type, &path), 0);
    EXPECT_EQ(path, c.merged);
  }
  EXPECT_EQ(CFI_merge_filespec("", nullptr, 0, &path), CFI_ERROR_BAD_NAME);
  const std::string half(CFI_MAX_PATH_CHARS / 2, 'x');
  // Each half fits by itself; it is the joined path that is too long.
  EXPECT_EQ(CFI_merge_filespec(half.c_str(), half.c_str(), 0, &path), CFI_ERROR_NAME_TOO_LONG);
}

TEST(FileNames, SplitsIntoDirectoryAndName) {
  // The extension is removed only when it belongs to the given type, whatever its case: as text,
  // "c.TXT" becomes "c" but "c.log" stays whole. A file directly under the root keeps "/" as its
  // directory, and a bare name has an empty one.
  const struct {
    const char* path;
    int type;
    const char *directory, *name;
  } cases[] = {
      {"a\\b\\c.txt", CFI_TYPE_ANY, "a/b", "c.txt"},
      {"/a/b.d/", CFI_TYPE_DIRECTORY, "/a", "b.d"},
      {"/c.TXT", CFI_TYPE_TEXT, "/", "c"},
      {"c.log", CFI_TYPE_TEXT, "", "c.log"},
      // Only where libraries carry their version after the extension does it go with it.
      {"/lib/libm.so.6.1", CFI_TYPE_NATIVE_LIBRARY, "/lib",
       test::kWindows ? "libm.so.6.1" : "libm"},
      {test::kWindows ? "/lib/libm.dll" : "/lib/libm.so", CFI_TYPE_NATIVE_LIBRARY, "/lib", "libm"},
  };
  UString directory, name;
  for (const auto& c : cases) {
    EXPECT_EQ(CFI_split_filespec(c.path, c.type, &directory, &name), 0);
    EXPECT_EQ(directory, c.directory);
    EXPECT_EQ(name, c.name);
  }
  // The root has no last part that could serve as a name.
  EXPECT_EQ(CFI_get_simple_name("/", &name), CFI_ERROR_BAD_NAME);
}

TEST(FileNames, TheTypeComesFromTheNameUnlessTheFileIsExamined) {
  // The last extension decides, so "a.so.txt" counts as text, and a dot in a folder's name or at
  // the start of the name does not count. "tb366" carries its type number in the extension itself,
  // but "tb36" is not accepted. Unknown names give 0 without an error.
  const std::pair<const char*, int> cases[] = {
      {"a.so", 115},        {"a.dll", test::kWindows ? 115 : 129},
      {"a.dylib", 229},     {"a.so.1.2", test::kWindows ? 0 : 115},
      {"a.so.txt", 79},     {"a.so/b", 0},
      {".txt", 0},          {"a.zzz", 0},
      {"tab.Gallery", 276}, {"tab.tb366", 366},
      {"tab.tb36", 0},
  };
  // Starts at a value that no row expects, so a call that leaves it alone is noticed.
  int type = -1;
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(CFI_get_file_type(name, false, &type), 0);
    EXPECT_EQ(type, expected) << name;
  }
  // Writing a file inside it makes "folder.txt" a directory, which examination must report in
  // spite of the extension.
  test::WriteTempFile("folder.txt/a", "");
  EXPECT_EQ(CFI_get_file_type(test::TempPath("folder.txt").c_str(), true, &type), 0);
  EXPECT_EQ(type, CFI_TYPE_DIRECTORY);
  EXPECT_EQ(CFI_get_file_type(test::TempPath("none.txt").c_str(), true, &type), CFI_ERROR_NO_FILE);
}

TEST(FileNames, ExpandsOnlyRelativePaths) {
  std::filesystem::current_path("/usr");
  // On Windows the working directory has a drive too.
  const std::string usr = std::filesystem::current_path().generic_string();
  // A path with a drive or a computer counts as complete on every system and is only respelt.
  const std::pair<const char*, std::string> cases[] = {{"img\\a.png", usr + "/img/a.png"},
                                                       {"C:\\a", "C:/a"},
                                                       {"\\\\host\\a", "//host/a"},
                                                       {".", usr}};
  for (const auto& [given, full] : cases) {
    UString path;
    EXPECT_EQ(CFI_expand_filename(given, &path), 0);
    EXPECT_EQ(path, full);
  }
}

TEST(FileNames, ADriveAndAShareKeepTheirRoots) {
  // "C:/" keeps its delimiter because "C:" means something else, and "C:a" must not gain one.
  const std::pair<const char*, const char*> spelt[] = {{"C:\\", "C:/"},
                                                       {"c:/.", "c:/"},
                                                       {"C:", "C:"},
                                                       {"C:a\\", "C:a"},
                                                       {"\\\\host\\share\\", "//host/share"}};
  for (const auto& [given, answer] : spelt) EXPECT_EQ(CFI_normalize_path(given), answer) << given;
  const std::pair<const char*, const char*> parents[] = {
      {"C:\\Vyrn", "C:/"}, {"C:/Vyrn/bin/", "C:/Vyrn"}, {"\\\\host\\share\\a.txt", "//host/share"}};
  for (const auto& [path, parent] : parents) {
    UString directory;
    EXPECT_EQ(CFI_ask_directory(path, &directory), 0);
    EXPECT_EQ(directory, parent) << path;
  }
  UString path;
  // The root already ends in a delimiter and the name begins with one, yet the result has a single
  // '/'.
  EXPECT_EQ(CFI_merge_filespec("C:\\", "\\Vyrn", CFI_TYPE_ANY, &path), 0);
  EXPECT_EQ(path, "C:/Vyrn");
  if (!test::kWindows) return;

  // "C:" alone is the working directory on that drive, not its root.
  ASSERT_EQ(CFI_set_working_directory("C:\\windows"), 0);
  UString root;
  ASSERT_EQ(CFI_ask_directory("C:\\windows", &root), 0);
  // Goes back through the answer just received: had it been "C:", the working directory would have
  // stayed at C:\windows and the comparison below would fail.
  ASSERT_EQ(CFI_set_working_directory(root.c_str()), 0);
  char* working = nullptr;
  ASSERT_EQ(CFI_get_default_directory(CFI_DEFAULT_DIRECTORY_WORKING, &working), 0);
  EXPECT_STREQ(working, "C:/");
  // The text was allocated for the caller, who releases it with SM_free.
  SM_free(working);
}

TEST(FileNames, LimitsCountBytesAndCharacters) {
  // Each of the three letters takes two bytes in UTF-8, which makes 6 bytes and 3 characters. Both
  // limits must hold, and a name exactly at them passes.
  EXPECT_TRUE(CFI_is_name_length_valid("äöü", 6, 3));
  EXPECT_FALSE(CFI_is_name_length_valid("äöü", 5, 3));
  EXPECT_FALSE(CFI_is_name_length_valid("äöü", 6, 2));
  // A directory may end in a delimiter; the same text is refused as a file below.
  EXPECT_EQ(CFI_validate_directory_specification("a/b/", 100), 0);
  for (const char* bad : {"", "a/b/", "a/..", "a*", "a\tb"}) {
    EXPECT_EQ(CFI_validate_file_specification(bad), CFI_ERROR_BAD_NAME) << bad;
  }
}

}  // namespace
