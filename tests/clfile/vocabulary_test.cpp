#include "qelutils/clfile/vocabulary.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/format.h"
#include "support/files.h"

namespace {

int Lookup(int kind, std::string_view word) {
  char text[6] = {' ', ' ', ' ', ' ', ' ', ' '};
  word.copy(text, std::min<std::size_t>(word.size(), 6));
  return CLF_vocsch(&kind, reinterpret_cast<const int*>(text));
}

TEST(Vocabulary, WordCodesSumPowersOfTheCharacters) {
  const struct {
    const char* word;
    int code;
  } cases[] = {
      {"GOTO", 8 + 16 * 16 + 21 * 21 * 21 + 16 * 16 * 16 * 16},
      {"", 0},
      {"ABCDEFG", -1},  // longer than six
      {"zzzzzz", -1},   // beyond the range of int
      {"\xC0", 127},    // a signed byte: |-64 - 63|
  };
  for (const auto& c : cases) EXPECT_EQ(CLF_voc_word_code(c.word), c.code) << c.word;
}

TEST(Vocabulary, EveryShippedWordLooksUpToItsOwnNumber) {
  const struct {
    int kind;
    const char* variable;
    const char* file;
  } kinds[] = {{CLF_VOC_APT, "RIZED_APT_VOC", "data/apt.voc"},
               {CLF_VOC_BCL, "RIZED_BCL_VOC", "data/bcl.voc"},
               {CLF_VOC_ISO, "RIZED_ISO_VOC", "data/iso.voc"}};
  for (const auto& kind : kinds) {
    ENV_set_variable(kind.variable, test::SourcePath(kind.file).c_str());
    std::istringstream lines(test::ReadFile(test::SourcePath(kind.file)));
    int words = 0;
    for (std::string line; std::getline(lines, line); ++words) {
      ASSERT_EQ(line.size(), 11u) << line;
      EXPECT_EQ(Lookup(kind.kind, line.substr(0, 6)), std::stoi(line.substr(6))) << line;
    }
    EXPECT_GT(words, 32) << kind.file;
    EXPECT_EQ(Lookup(kind.kind, "goto/"), 4001);
  }
}

TEST(Vocabulary, BuiltInWordsWinAndLongWordsAreNeverFound) {
  const std::string path = test::WriteTempFile("words.voc", "GOTO   5555\n  LONGWRD  12\nFoo 7\n");
  ENV_set_variable("RIZED_BCL_VOC", path.c_str());
  EXPECT_EQ(Lookup(CLF_VOC_BCL, "GOTO"), 4001);
  EXPECT_EQ(Lookup(CLF_VOC_BCL, "LONGWRD"), -1);
  EXPECT_EQ(Lookup(CLF_VOC_BCL, "Foo"), -1);  // stored as written, sought upper-cased
  EXPECT_EQ(Lookup(CLF_VOC_BCL, "12$..."), -1);
  EXPECT_EQ(Lookup(CLF_VOC_BCL, "TRANSL"), 29);

  // Asking for another kind replaces the vocabulary, and a lookup of the first reloads it.
  const std::string other = test::WriteTempFile("other.voc", "FOO 7\n");
  ENV_set_variable("RIZED_APT_VOC", other.c_str());
  EXPECT_EQ(Lookup(CLF_VOC_APT, "foo"), 7);
  test::WriteTempFile("words.voc", "FOO 8\n");
  EXPECT_EQ(Lookup(CLF_VOC_BCL, "foo"), 8);
}

TEST(Vocabulary, AKindWithoutAFileLeavesTheLoadedOneInPlace) {
  ENV_set_variable("RIZED_APT_VOC", test::WriteTempFile("apt.voc", "FOO 7\n").c_str());
  EXPECT_EQ(Lookup(CLF_VOC_APT, "FOO"), 7);
  ENV_set_variable("RIZED_ISO_VOC", nullptr);
  EXPECT_EQ(Lookup(CLF_VOC_ISO, "GOTO"), -1);
  ENV_set_variable("RIZED_APT_VOC", nullptr);
  EXPECT_EQ(Lookup(CLF_VOC_APT, "FOO"), 7);
  EXPECT_EQ(Lookup(3, "GOTO"), -1);
}

TEST(Vocabulary, WhileCheckingTheFileUsedIsNamedAndAMissingOneAlways) {
  MACH__checking_level = 1;
  const std::string file = test::WriteTempFile("apt.voc", "FOO 7\n");
  ENV_set_variable("RIZED_APT_VOC", file.c_str());
  ENV_set_variable("RIZED_ISO_VOC", nullptr);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Lookup(CLF_VOC_APT, "FOO"), 7);
  EXPECT_EQ(Lookup(CLF_VOC_ISO, "GOTO"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            Zanth::Format("*** voc file used: %s\n", file) + "*** voc file not found ***\n");
}

TEST(Vocabulary, TheShippedFileIsFoundBesideTheOtherAuxiliaryFiles) {
  ENV_set_variable("RIZED_APT_VOC", nullptr);
  const std::string data = test::SourcePath("data");
  ENV_set_variable("RIZED_CAM_AUXILIARY_DIR", data.c_str());
  EXPECT_EQ(Lookup(CLF_VOC_APT, "FEDRAT"), 1150);
}

}  // namespace
