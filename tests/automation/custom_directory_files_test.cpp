#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "korv/file_system.h"
#include "qelutils/automation/directories.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string MakeDirectory(const std::string& name) {
  const std::string path = test::TempPath(name);
  EXPECT_EQ(CFI_create_directory(path.c_str()), 0);
  return path;
}

// An include's name ends at the first blank, and the temporary folder's path may hold blanks: the
// tests name included files through a variable, which is expanded after the name is taken.
std::string Variable(const char* name, const std::string& value) {
  test::SetVariable(name, value.c_str());
  return std::string("${") + name + "}";
}

// The directories of the custom directory file `contents`, spelt as the system spells paths, as
// are the includes that it names.
std::vector<std::string> Read(const std::string& contents) {
  test::SetVariable("RIZED_CUSTOM_DIRECTORY_FILE",
                    test::WriteTempFile("dirs.txt", contents).c_str());
  int count = 0;
  char** directories = nullptr;
  QELOPEN_ask_directories_in_custom_file(&count, &directories);
  return {directories, directories + count};
}

TEST(CustomDirectoryFiles, ReadLinesIncludesAndVariablesInOrderWithoutRepeats) {
  const std::string a = MakeDirectory("roots/a"), b = MakeDirectory("roots/b");
  const std::string c = MakeDirectory("c"), tabbed = MakeDirectory("tabbed");
  test::SetVariable("TWO_ROOTS", (a + ";" + b).c_str());
  test::WriteTempFile("more.txt", c + "\n" + test::TempPath("ROOTS/A") + "\n" + a + "\n");
  test::WriteTempFile("ignored.txt", test::TempPath("roots") + "\n");
  const std::string file =
      "# site directories\r\n"
      "  ${TWO_ROOTS}\r\n" +
      test::TempPath("missing") +
      "\r\n"
      "#include" +
      Variable("MORE", test::TempPath("more.txt")) +
      "\r\n"
      "# include " +
      test::TempPath("ignored.txt") + "\r\n" + tabbed + "\ta remark\r\n";
  EXPECT_THAT(Read(file), ElementsAre(test::SystemPath(a), test::SystemPath(b), test::SystemPath(c),
                                      test::SystemPath(tabbed)));
}

TEST(CustomDirectoryFiles, BackslashesAndAnIncludeWithBlanksWork) {
  const std::string a = MakeDirectory("x/y");
  std::string backslashed = a;
  for (char& c : backslashed) c = c == '/' ? '\\' : c;
  test::WriteTempFile("inner.txt", backslashed + "\n");
  EXPECT_THAT(
      Read("#include   " + Variable("INNER", test::TempPath("inner.txt")) + "   trailing\n"),
      ElementsAre(test::SystemPath(a)));
}

TEST(CustomDirectoryFiles, ALongLineIsReadAsSeveral) {
  const std::string root = test::TempPath();
  // The second chunk of 232 characters is a directory of its own.
  const std::string second = root + "/" + std::string(231 - root.size(), 'd');
  ASSERT_EQ(second.size(), 232u);
  ASSERT_EQ(CFI_create_directory(second.c_str()), 0);
  const std::string first = "/no/such/dir" + std::string(768 - 12, ' ');
  EXPECT_THAT(Read(first + second + "\n"), ElementsAre(test::SystemPath(second)));
}

TEST(CustomDirectoryFiles, TrailingBlanksStay) {
  const std::string a = MakeDirectory("a");
  // The blanks are part of the name, so no directory has it: elsewhere none was made with it, and
  // Windows, which would look the name up as "a", has the file layer refuse it.
  EXPECT_EQ(Read(a + "  \n"), std::vector<std::string>{});
}

TEST(CustomDirectoryFiles, ASelfIncludeStopsAfterTenLevelsAndTheNextReadStartsAfresh) {
  const std::string self = test::TempPath("dirs.txt");
  EXPECT_EQ(test::RaisedMessage([&] { Read("#include " + Variable("SELF", self) + "\n"); }),
            "A recursive #include was found in the custom directory file " +
                test::SystemPath(self) + " \n");
  const std::string a = MakeDirectory("a");
  EXPECT_THAT(Read(a + "\n"), ElementsAre(test::SystemPath(a)));
}

TEST(CustomDirectoryFiles, WhatDoesNotExpandRaises) {
  test::UnsetVariable("NO_SUCH_VARIABLE");
  EXPECT_EQ(test::RaisedCode([] { Read("first\n$NO_SUCH_VARIABLE/apps\n"); }), 1035000);
  EXPECT_THAT(test::RaisedMessage([] { Read("first\n$NO_SUCH_VARIABLE/apps\n"); }),
              HasSubstr("Line 2 of file "));
  EXPECT_EQ(test::RaisedCode([] { Read("#include $NO_SUCH_VARIABLE\n"); }), 1035005);
}

TEST(CustomDirectoryFiles, AMissingIncludeIsLoggedAndSkipped) {
  const std::string a = MakeDirectory("a");
  test::LogCapture log;
  EXPECT_THAT(Read("#include " + Variable("NONE", test::TempPath("none.txt")) + "\n" + a + "\n"),
              ElementsAre(test::SystemPath(a)));
  EXPECT_THAT(log.log(), HasSubstr("QELOPEN:: Include file " +
                                   test::SystemPath(test::TempPath("none.txt")) + " not found\n"));
}

TEST(CustomDirectoryFiles, WithoutAFileThereIsNothing) {
  int count = 7;
  char** directories = reinterpret_cast<char**>(&count);
  QELOPEN_ask_directories_in_custom_file(&count, &directories);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(directories, nullptr);
  test::SetVariable("RIZED_CUSTOM_DIRECTORY_FILE", test::TempPath("none.txt").c_str());
  QELOPEN_ask_directories_in_custom_file(&count, &directories);
  EXPECT_EQ(count, 0);
}

TEST(CustomDirectoryFiles, DefaultMenuDirectoriesAreAppended) {
  std::vector<Zanth::UString> directories = {"first"};
  EXPECT_EQ(QELOPEN_ask_default_menu_dirs(directories), 1);
  test::SetVariable("RIZED_DEFAULT_MENU_DIR", "/a/menus;/b/menus");
  EXPECT_EQ(QELOPEN_ask_default_menu_dirs(directories), 3);
  EXPECT_EQ(directories[2], Zanth::UString("/b/menus"));
}

}  // namespace
