/*
 * Builds small BCL files word by word, has the lister bcl00 turn them into text and compares that
 * with the expected lines. Write puts the packed 32-bit words in a temporary file and List returns
 * the body of its listing. globap.bcl_scale is global and outlasts a listing, so a test that
 * relies on it sets it first.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "korv/environment.h"
#include "listing.h"
#include "qelutils/clfile/decimal_place.h"
#include "qelutils/clfile/listers.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/files.h"

namespace {

// Sets the top bit, then the code from bit 16 and the number in the low half: Header(5129, 1)
// gives 0x94090001. A negative Value has the top bit set too.
std::uint32_t Header(int code, int number) {
  return 0x80000000u | static_cast<std::uint32_t>(code) << 16 | static_cast<std::uint32_t>(number);
}
std::uint32_t Minor(int number) { return 0x7FFFu << 16 | static_cast<std::uint32_t>(number); }
// The first character takes the highest byte, so "HELL" is 0x48454C4C. Casting through unsigned
// char keeps a character above 0x7F from spreading sign bits over the others.
std::uint32_t Text(const char (&four)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(four[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(four[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(four[2])) << 8 |
         static_cast<unsigned char>(four[3]);
}
std::uint32_t Value(int value) { return static_cast<std::uint32_t>(value); }

std::string Write(const std::string& name, const std::vector<std::uint32_t>& words) {
  std::string bytes;
  for (const std::uint32_t word : words) bytes.append(reinterpret_cast<const char*>(&word), 4);
  return test::WriteTempFile(name, bytes);
}

// The listing without its five heading lines.
std::string List(const std::string& path) {
  int answer = -1;
  std::string text = test::ListFile(bcl00, path, &answer);
  EXPECT_EQ(answer, 0);
  // With no line end left, find gives npos and npos + 1 wraps to 0, so nothing is erased and the
  // loop still ends.
  for (int i = 0; i < 5 && !text.empty(); ++i) text.erase(0, text.find('\n') + 1);
  return text;
}

class BclLister : public testing::Test {
 protected:
  void SetUp() override {
    ENV_set_variable("RIZED_BCL_VOC", test::SourcePath("data/bcl.voc").c_str());
  }
};

TEST_F(BclLister, RecordsListWithScaledValuesAndNamedWords) {
  // Lengths are divided by 10000, so 12345 lists as 1.234, while axis components count in units of
  // 1 << 30. Record 5 has a zero axis, which the listing omits; record 6 shows its axis.
  const std::string path =
      Write("every.bcl",
            {Header(5129, 1), Minor(303),  // lengths in 1/10000
             Header(1044, 2), Text("HELL"),    Text("O WO"),       Text("RLD!"),  // text
             Header(4098, 3), Value(10000),    Value(-20000),      Value(5000),   // two points
             Value(0),        Value(0),        Value(12345),       Header(4352, 4), Value(10000),
             Value(0),        Value(0),  // an arc
             Value(0),        Value(0),        Value(1 << 30),     Value(0),        Value(10000),
             Value(0),        Header(4609, 5), Value(10000),       Value(20000),    Value(30000),
             Value(0),        Value(0),        Value(0),           Header(4609, 6), Value(10000),
             Value(20000),    Value(30000),    Value(0),           Value(0),        Value(1 << 30),
             Header(1, 7),                                          // the end word
             Header(4500, 8), Text("ab\0c"),   Value(0xC0000001u),  // unknown
             Header(5129, 9), Minor(49),       Value(1000),        Minor(25),       Value(2500),
             Value(2500),     Header(0, 10)});
  CP_set_clsf_decimal_place(3);
  // Record numbers stand in columns 2 to 6, words from column 9, values from column 16; the
  // unknown record shows its header's bytes and a negative word's, with zero bytes as blanks.
  EXPECT_EQ(List(path),
            "     1  UNITS   INCH   \n"
            "     2  PPRINT HELLO WORLD!\n"
            "     3  Goto   1.000,-2.000,0.500\n"
            "     3  Goto   0.000,0.000,1.234\n"
            "     4  Arc    1.000,0.000,0.000\n"
            "               0.000,0.000,1.000\n"
            "        Goto   0.000,1.000,0.000\n"
            "     5  Goto   1.000,2.000,3.000\n"
            "     6  Goto   1.000,2.000,3.000,0.000,0.000,1.000\n"
            "     7  End    \n"
            "\x11\x94 \bab c\xC0  \x01\n"
            "     9  UNITS   SCALE  1000.000  NOSCAL 2500.000    2.500 \n"
            "    10  End-OF-FILE \n");
  // Record 9 set it: the value after SCALE becomes the divisor, the one straight after NOSCAL
  // lists unscaled and the next 2500 lists as 2.500.
  EXPECT_EQ(globap.bcl_scale, 1000);  // the scale outlives the listing
}

TEST_F(BclLister, ARecordWithAnUnknownWordIsLeftOutWhole) {
  globap.bcl_scale = 1;
  const std::string path =
      Write("unknown.bcl", {Header(777, 1), Value(0), Value(5),               // no such major word
                            Header(5129, 2), Value(7), Minor(777), Value(8),  // no such minor word
                            Header(4096, 3),                                  // no points
                            Header(4097, 4), Value(3)});                      // cut short
  // Code 4098 carried two points in the test above, so 4097 wants one point of three numbers and
  // finds a single word.
  EXPECT_EQ(List(path), "");
}

}  // namespace
