#include <gmock/gmock.h>

#include <string>

#include "korv/environment.h"
#include "qelutils/clfile/file_routines.h"
#include "support/files.h"

namespace {

struct Translated {
  int status;
  std::string name;
};

Translated Translate(const std::string& specification) {
  const FSPEC given(specification);
  FSPEC result;
  int status = 99;
  pp02(&given, &result, &status);
  return {status, std::string(result.View())};
}

TEST(PostFiles, PrefixesNameTheLibraryFolders) {
  const std::string first = test::WriteTempFile("lib1/post.tcl", "");
  const std::string second = test::WriteTempFile("lib2/post.tcl", "");
  ENV_set_variable("RIZED_LIB1", test::TempPath("lib1").c_str());
  ENV_set_variable("RIZED_LIB2", test::TempPath("lib2").c_str());
  EXPECT_EQ(Translate("$post.tcl").name, first);
  EXPECT_EQ(Translate("!post.tcl").name, second);
  EXPECT_EQ(Translate("$post.tcl").status, kPostFileFound);

  // Variables are expanded after the prefix is taken, so a leading "$" is no variable.
  ENV_set_variable("POST_FOLDER", test::TempPath("lib2").c_str());
  EXPECT_EQ(Translate("%POST_FOLDER%/post.tcl").name, second);

  for (const char* nothing : {"", "$", "folder/", "folder\\"}) {
    EXPECT_EQ(Translate(nothing).status, kPostFileNoName) << nothing;
  }
  EXPECT_EQ(Translate("missing.tcl").status, kPostFileMissing);
  EXPECT_EQ(Translate("missing.tcl").name, "");
}

TEST(PostFiles, FilesThatAreNotWhereNamedAreSoughtByKind) {
  const std::string machine = test::WriteTempFile("mdf/mill.mdf", "");
  const std::string vocabulary = test::WriteTempFile("base/mach/iso.voc", "");
  const std::string program = test::WriteTempFile("aux/postproc.exe", "");
  ENV_set_variable("RIZED_MDF_DIR", test::TempPath("mdf").c_str());
  ENV_set_variable("RIZED_BASE_DIR", test::TempPath("base").c_str());
  ENV_set_variable("RIZED_CAM_AUXILIARY_DIR", test::TempPath("aux").c_str());
  EXPECT_EQ(Translate("elsewhere/mill.mdf").name, machine);
  EXPECT_EQ(Translate("iso.voc").name, vocabulary);
  EXPECT_EQ(Translate("postproc").name, program);  // with ".exe" added
  EXPECT_EQ(Translate("Postproc").status, kPostFileMissing);
  EXPECT_EQ(Translate("mill.txt").status, kPostFileMissing);
}

TEST(PostFiles, OptionsChooseOtherPrefixes) {
  ENV_set_variable("RIZED_OPTION", "trace,prefix=@%");
  const std::string first = test::WriteTempFile("lib1/a.tcl", "");
  ENV_set_variable("RIZED_LIB1", test::TempPath("lib1").c_str());
  EXPECT_EQ(Translate("@a.tcl").name, first);
  EXPECT_EQ(Translate("$a.tcl").status, kPostFileMissing);
}

}  // namespace
