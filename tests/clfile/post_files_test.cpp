/*
 * Checks how pp02 turns a specification into the path of an existing file, how l2002 and l2002a
 * complete one for a file type, how fm1861 splits one, and how a variable is copied into a field
 * of limited room. Translate and Complete wrap the pointer interface and hand back status and name
 * together. The searches are steered through environment variables, the default directory of a
 * type and the working directory. These belong to the process and only PATH is put back, so a
 * setting of one test is still there for the next.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "korv/environment.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/numbered_files.h"
#include "qelutils/clfile/file_routines.h"
#include "support/files.h"

namespace {

// What pp02 answers is spelt as the system spells paths.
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

// Both folders hold a file of the same name, so the folder in the answer proves which variable the
// prefix chose: "$" takes RIZED_LIB1 and "!" takes RIZED_LIB2.
TEST(PostFiles, PrefixesNameTheLibraryFolders) {
  const std::string first = test::WriteTempFile("lib1/post.tcl", "");
  const std::string second = test::WriteTempFile("lib2/post.tcl", "");
  ENV_set_variable("RIZED_LIB1", test::TempPath("lib1").c_str());
  ENV_set_variable("RIZED_LIB2", test::TempPath("lib2").c_str());
  EXPECT_EQ(Translate("$post.tcl").name, test::SystemPath(first));
  EXPECT_EQ(Translate("!post.tcl").name, test::SystemPath(second));
  EXPECT_EQ(Translate("$post.tcl").status, kPostFileFound);
  // Only the file part after the last colon carries the prefix.
  EXPECT_EQ(Translate("node:disk:$post.tcl").name, test::SystemPath(first));
  EXPECT_EQ(Translate("a$b:!post.tcl").name, test::SystemPath(second));

  // Variables are expanded after the prefix is taken, so a leading "$" is no variable.
  ENV_set_variable("POST_FOLDER", test::TempPath("lib2").c_str());
  EXPECT_EQ(Translate("%POST_FOLDER%/post.tcl").name, test::SystemPath(second));

  // Nothing is left as a file name in these: the empty text, a prefix alone, and a folder ending
  // in either kind of slash.
  for (const char* nothing : {"", "$", "folder/", "folder\\"}) {
    EXPECT_EQ(Translate(nothing).status, kPostFileNoName) << nothing;
  }
  EXPECT_EQ(Translate("missing.tcl").status, kPostFileMissing);
  EXPECT_EQ(Translate("missing.tcl").name, "");
}

// A file that is not found as named is sought again by its name alone, in a folder that depends on
// its kind: "elsewhere/mill.mdf" is found in RIZED_MDF_DIR. Vocabularies are expected in "mach"
// below RIZED_BASE_DIR, the programs in RIZED_CAM_AUXILIARY_DIR.
TEST(PostFiles, FilesThatAreNotWhereNamedAreSoughtByKind) {
  const std::string machine = test::WriteTempFile("mdf/mill.mdf", "");
  const std::string vocabulary = test::WriteTempFile("base/mach/iso.voc", "");
  const std::string program = test::WriteTempFile("auxiliary/postproc.exe", "");
  ENV_set_variable("RIZED_MDF_DIR", test::TempPath("mdf").c_str());
  ENV_set_variable("RIZED_BASE_DIR", test::TempPath("base").c_str());
  ENV_set_variable("RIZED_CAM_AUXILIARY_DIR", test::TempPath("auxiliary").c_str());
  EXPECT_EQ(Translate("elsewhere/mill.mdf").name, test::SystemPath(machine));
  EXPECT_EQ(Translate("iso.voc").name, test::SystemPath(vocabulary));
  EXPECT_EQ(Translate("postproc").name, test::SystemPath(program));  // with ".exe" added
  // The spelling counts: "Postproc" is not taken for the program, while "postproc" above and the
  // capitals of "CLPOST" below are found.
  EXPECT_EQ(Translate("Postproc").status, kPostFileMissing);
  EXPECT_EQ(Translate("mill.txt").status, kPostFileMissing);
  const std::string upper = test::WriteTempFile("mdf/LATHE.MDF", "");
  EXPECT_EQ(Translate("LATHE.MDF").name, test::SystemPath(upper));
  const std::string shouting = test::WriteTempFile("auxiliary/CLPOST", "");
  EXPECT_EQ(Translate("CLPOST").name, test::SystemPath(shouting));
  // The auxiliary folder comes before the one of the installation.
  const std::string auxiliary = test::WriteTempFile("auxiliary/apt.voc", "");
  test::WriteTempFile("base/mach/apt.voc", "");
  EXPECT_EQ(Translate("apt.voc").name, test::SystemPath(auxiliary));
  // Only vocabularies and the programs are sought there.
  test::WriteTempFile("auxiliary/notes.tcl", "");
  EXPECT_EQ(Translate("notes.tcl").status, kPostFileMissing);
}

TEST(PostFiles, ThenTheDefaultDirectoryOfTheTypeTheConfigurationAndThePrograms) {
  const std::string defaults = test::TempPath("defaults");
  const std::string path = test::WriteTempFile("defaults/path.cls", "");
  FM_set_default_directory(CFI_TYPE_CLSF, defaults.c_str());
  EXPECT_EQ(Translate("elsewhere/path.cls").name, test::SystemPath(path));

  const std::string configured = test::WriteTempFile("config/rized/post.def", "");
  ENV_set_variable("RIZED_CONFIG_PATH", test::TempPath("config").c_str());
  EXPECT_EQ(Translate("post.def").name, test::SystemPath(configured));

  // With the system's extension of programs, which a search on Windows adds.
  const std::string program = test::WriteTempFile(
      "bin/runpost" + test::Utf8(test::PathOf(test::ProgramPath("runpost")).extension()),
      "#!/bin/sh\n");
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  // Copied into a string, so that the old value outlives the change of PATH below. A PATH that was
  // not set comes back as an empty one.
  const std::string kept_path =
      ENV_translate_variable("PATH") ? ENV_translate_variable("PATH") : "";
  ENV_set_variable("PATH", test::TempPath("bin").c_str());
  const Translated run = Translate("runpost");
  ENV_set_variable("PATH", kept_path.c_str());
  EXPECT_EQ(run.name, test::SystemPath(program));
  EXPECT_EQ(run.status, kPostFileFound);
}

// The option is read once per process, so this runs in a fresh one: it holds whatever ran before.
TEST(PostFiles, OptionsChooseOtherPrefixes) {
  // The threadsafe style starts the test program anew for the child; a mere fork would inherit an
  // option that an earlier test had already caused to be read.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Failed expectations in the child do not count in the parent, so the checks are gathered in
  // `holds` and leave as the exit code. With "prefix=@%" the "@" leads to RIZED_LIB1, and "$a.tcl"
  // is an ordinary name that is not found.
  EXPECT_EXIT(
      {
        ENV_set_variable("RIZED_OPTION", "trace,prefix=@%");
        const std::string first = test::WriteTempFile("lib1/a.tcl", "");
        ENV_set_variable("RIZED_LIB1", test::TempPath("lib1").c_str());
        bool holds = Translate("@a.tcl").name == test::SystemPath(first) &&
                     Translate("$a.tcl").status == kPostFileMissing;
        // The option is read on the first call only.
        ENV_set_variable("RIZED_OPTION", "prefix=$!");
        holds = holds && Translate("@a.tcl").name == test::SystemPath(first) &&
                Translate("$a.tcl").status == kPostFileMissing;
        std::exit(holds ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

struct Completed {
  int status;
  std::string name;
  bool operator==(const Completed&) const = default;
};

void PrintTo(const Completed& c, std::ostream* os) { *os << c.status << " " << c.name; }

using Completer = void (*)(const FSPEC*, const int*, FSPEC*, int*);

Completed Complete(const std::string& specification, Completer complete = l2002) {
  const FSPEC given(specification);
  FSPEC result;
  // 99 is none of the answers expected below, so a call that leaves the status unwritten shows up.
  // Those are 1 for a file found where the routine looks, 0 for a name that was only completed,
  // and a negative number for a refusal.
  int status = 99;
  const int type = CFI_TYPE_CLSF;
  complete(&given, &type, &result, &status);
  return {status, std::string(result.View())};
}

TEST(CompleteSpecification, ByTheFileAndTheDefaultDirectoryOfItsType) {
  const std::string here = test::TempPath("here"), defaults = test::TempPath("defaults");
  test::WriteTempFile("here/drill.cls", "GOTO/1,2,3\n");
  test::WriteTempFile("defaults/drill.cls", "GOTO/1,2,3\n");
  test::WriteTempFile("here/mill.cls", "GOTO/1,2,3\n");
  FM_set_default_directory(49, defaults.c_str());
  ASSERT_EQ(CFI_set_working_directory(here.c_str()), 0);
  EXPECT_EQ(Complete(here + "/mill.cls"), (Completed{1, here + "/mill.cls"}));
  // The working directory holds "drill.cls" too, yet the default directory wins. For "mill.cls",
  // which is in the working directory but not in the default one, the answer is still the path in
  // the default directory, with 0.
  EXPECT_EQ(Complete("drill.cls"), (Completed{1, defaults + "/drill.cls"}));
  EXPECT_EQ(Complete("mill.cls"), (Completed{0, defaults + "/mill.cls"}));
  EXPECT_EQ(Complete(here + "/new"), (Completed{0, here + "/new.cls"}));
  EXPECT_LT(Complete(here + "/").status, 0);

  // The variant that prefers the default directory: there first, then the name as given.
  EXPECT_EQ(Complete(here + "/drill.cls", l2002a), (Completed{1, defaults + "/drill.cls"}));
  EXPECT_EQ(Complete("drill", l2002a), (Completed{1, defaults + "/drill.cls"}));
  // Here 0 comes back although the file exists: with l2002a, 1 tells that the default directory
  // had it.
  EXPECT_EQ(Complete(here + "/mill.cls", l2002a), (Completed{0, here + "/mill.cls"}));
  EXPECT_EQ(Complete("elsewhere/new", l2002a), (Completed{0, "elsewhere/new.cls"}));
  EXPECT_EQ(Complete("new", l2002a), (Completed{0, "new.cls"}));
  for (const std::string& bad : {std::string(), here + "/"}) {
    const Completed refused = Complete(bad, l2002a);
    EXPECT_LT(refused.status, 0) << bad;
    EXPECT_EQ(refused.name, "") << bad;
  }

  FSPEC directory, name;
  int status = -1;
  const FSPEC full(here + "/mill.cls");
  fm1861(&full, &directory, &name, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(directory.View(), here);
  EXPECT_EQ(name.View(), "mill.cls");
}

TEST(EnvironmentVariables, AreTranslatedIntoAFieldThatTheyFit) {
  ENV_set_variable("QEL_FIELD_TEST", "value");
  char value[8];
  int length = -1, status = -1;
  const int name_length = 14, room = 8, small = 3;
  // The name counts by its length, 14, so the "xyz" behind it is not part of it.
  env_ftn_translate_variable("QEL_FIELD_TESTxyz", &name_length, value, &room, &length, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::string(value, length), "value");
  // Room for 3 characters cuts "value" to "val"; status 2 tells of the cut, and the length is that
  // of the stored part.
  env_ftn_translate_variable("QEL_FIELD_TEST", &name_length, value, &small, &length, &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(std::string(value, length), "val");
  const int shorter = 13;
  env_ftn_translate_variable("QEL_FIELD_TES", &shorter, value, &room, &length, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(length, 0);
}

}  // namespace
