#include "qelutils/clfile/clsf_checks.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

int Check(const std::string& statement) {
  std::vector<char> message(sizeof(std::int32_t) + statement.size());
  const auto length = static_cast<std::int32_t>(statement.size());
  std::memcpy(message.data(), &length, sizeof length);
  std::memcpy(message.data() + sizeof length, statement.data(), statement.size());
  int invalid = -1;
  EXPECT_EQ(
      CLSF_check_tool_path_statement(reinterpret_cast<const C_MSG_PTR*>(message.data()), &invalid),
      0);
  return invalid;
}

std::string FourByteLetters(int count) {
  std::string letters;
  for (int i = 0; i < count; ++i) letters += "\xF0\xA0\x80\x80";  // U+20000, a letter
  return letters;
}

TEST(ToolPathCheck, StatementsAreValidOnlyInTheirOneForm) {
  const struct {
    std::string statement;
    int invalid;
  } cases[] = {
      {"TOOL PATH/A,TOOL,B", 0},  // 18 characters
      {"TOOL PATH/POCKET_1,TOOL,MILL", 0},
      {"TOOL PATH/POCKET,TOOL,", 0},       // an empty rest passes
      {"TOOL PATH/,TOOL,MILL", 1},         // no name
      {"TOOL PATH/POCKET,MILL,B", 1},      // no ",TOOL,"
      {"TOOL PATH/POCKET TOOL MILL", 1},   // no comma
      {"TOOL PATH/1POCKET,TOOL,MILL", 1},  // a name that begins with a digit
      {"TOOL PATH/PO$KET,TOOL,MILL", 1},
      {"TOOL PATH/POCKET,TOOL,1MILL", 1},
      {"tool path/POCKET,TOOL,MILL", 1},
      {"TOOL PATH/A,TOOL,", 1},                          // 17 characters
      {"TOOL PATH/A,TOOL," + std::string(116, 'B'), 0},  // 133
      {"TOOL PATH/A,TOOL," + std::string(117, 'B'), 1},
      // A name holds at most 385 bytes: letters of four bytes reach that within the length.
      {"TOOL PATH/" + FourByteLetters(96) + "A,TOOL,B", 0},
      {"TOOL PATH/" + FourByteLetters(96) + "AB,TOOL,B", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.statement), c.invalid) << c.statement;

  int invalid = -1;
  EXPECT_NE(CLSF_check_tool_path_statement(nullptr, &invalid), 0);
  EXPECT_EQ(invalid, -1);
}

}  // namespace
