/*
 * Checks the tool that ed262 reports for a place in an edit file, either from the path's own line
 * or from the customer's defaults, and the handing of a file to an outside program by ed503.
 * ToolAt positions slot 6, which must be loaded before, and collects the answer, parts of which
 * ed262 also leaves in the shared blocks that the first test reads. Script writes a small program
 * that notes its argument or fails, and CFI_set_kind_program puts it in place.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "korv/environment.h"
#include "korv/file_errors.h"
#include "korv/file_system.h"
#include "qelutils/clfile/clsf_checks.h"
#include "qelutils/clfile/shared_blocks.h"
#include "slot_text.h"
#include "support/files.h"
#include "tavdef/tool_defaults.h"

namespace {

using testing::ElementsAre;

/// A script that the system runs as a program: one that writes its first argument to the file
/// `seen`, or one that fails with 3.
std::string Script(const char* name, const std::string& seen, bool fails) {
#if defined(_WIN32)
  // A batch file, which Windows runs through its command interpreter.
  const std::string body =
      fails ? "@exit /b 3\r\n" : "@echo off\r\n<nul set /p \"=%~1\" > \"" + seen + "\"\r\n";
  const std::string program = test::WriteTempFile(std::string(name) + ".cmd", body);
#else
  // printf adds no newline, so the file holds the argument exactly as it was passed.
  const std::string body =
      fails ? "#!/bin/sh\nexit 3\n" : "#!/bin/sh\nprintf '%s' \"$1\" > '" + seen + "'\n";
  const std::string program = test::WriteTempFile(std::string(name) + ".sh", body);
#endif
  chmod(program.c_str(), 0755);
  return program;
}

struct Answer {
  int tool[5];
  double parameters[12];
};

// ed262 from the line numbered `from` (0: the start record) of slot 6.
Answer ToolAt(double from, double size) {
  const int slot = 6;
  int state = 0, status = -1;
  EDIT_header_s header;
  double reals[2];
  ed02(&slot, &state, &header, reals);
  // ed31 turns the line number into an address, and ed09 makes that record current.
  if (from > 0) {
    int address[2], flag = 0;
    const int one = 1;
    ed31(&slot, &header, reals, &one, &from, address, &flag);
    ed09(&slot, &header, reals, address, &from);
  }
  Answer answer{};
  ed262(&slot, &header, reals, &status, answer.tool, answer.parameters, &size);
  EXPECT_EQ(status, 0);
  return answer;
}

TEST(ToolDefaults, ACustomerMillingToolUnlessThePathCarriesItsTool) {
  ENV_set_variable("RIZED_APT_VOC", test::SourcePath("data/apt.voc").c_str());
  // The customer values return for size 20, the angle of 5 degrees in radians, about 0.0873. Size
  // 2 gets the inch tool, with 0.5 and 3, which this call leaves alone.
  CCD_set_milling_tool_defaults(0, 12, 1, 80, 5);
  test::LoadSlot({"TOOL PATH/P1,TOOL,MILL", "GOTO/1,2,3", "END-OF-PATH",
                  "TOOL PATH/T2,TURN,RIGHT,OUTSIDE,Y,10,2,30,40,6,FINISH", "END-OF-PATH"},
                 6);
  const Answer inches = ToolAt(0, 2);
  EXPECT_THAT(inches.tool, ElementsAre(1, -939, -939, -939, -939));
  EXPECT_THAT(inches.parameters,
              ElementsAre(0.5, 0, 3, 0, 0, -939, -939, 2, -939, -939, -939, -939));
  EXPECT_EQ(lathcs.y_flag, -1);
  EXPECT_EQ(mdcmt.integers[1], 1);
  EXPECT_EQ(mdcmt.reals[7], 2);

  // The form with ",TOOL," carries no tool.
  const Answer millimetres = ToolAt(10, 20);
  EXPECT_THAT(std::vector<double>(millimetres.parameters, millimetres.parameters + 4),
              ElementsAre(12, 1, 80, 5 * 0.01745329251994328));

  const Answer turning = ToolAt(30, 20);
  EXPECT_THAT(turning.tool, ElementsAre(3, 2, 2, -939, 2));
  EXPECT_THAT(std::vector<double>(turning.parameters, turning.parameters + 6),
              ElementsAre(10, 2, 30, 40, 6, 270));
  EXPECT_EQ(mdcmt.integers[1], 3);
  EXPECT_EQ(mdcmt.integers[9], 2);
}

TEST(ToolDefaults, AFileGoesToTheProgramNamedForWorkOnFiles) {
  // The blank shows that the name travels as one argument: split, the script would note just
  // "part".
  const Zanth::CountedString file("part 1.cls");
  int status = 0;
  ed503(&file, nullptr, nullptr, &status);
  EXPECT_EQ(status, -1);

  const std::string seen = test::TempPath("seen.txt");
  CFI_set_kind_program(CFI_PROGRAM_FILE_TOOL, Script("take", seen, false).c_str());
  ed503(&file, nullptr, nullptr, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::ReadFile(seen), "part 1.cls");

  // Faults come back in the folded form of the file layer's codes.
  CFI_set_kind_program(CFI_PROGRAM_FILE_TOOL, Script("fail", seen, true).c_str());
  ed503(&file, nullptr, nullptr, &status);
  EXPECT_EQ(status, CFI_fold_code(CFI_ERROR_PROGRAM_FAILED));
  CFI_set_kind_program(CFI_PROGRAM_FILE_TOOL, test::TempPath("none.sh").c_str());
  ed503(&file, nullptr, nullptr, &status);
  EXPECT_EQ(status, CFI_fold_code(CFI_ERROR_NO_FILE));
  Zanth::CountedString<16> cut;
  // The length 9 keeps the zero character, at which a plain C string would end. The program named
  // is still the one that does not exist, so the name is checked first.
  cut.Assign(std::string_view("part\0.cls", 9));
  ed503(&cut, nullptr, nullptr, &status);
  EXPECT_EQ(status, CFI_fold_code(CFI_ERROR_BAD_NAME));
}

}  // namespace
