// The small services behind listings: number formats, Base64, bit masks and the call stack.
#include <gmock/gmock.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "korv/base64.h"
#include "korv/bit_mask.h"
#include "korv/call_stack.h"
#include "korv/file_types.h"
#include "korv/memory.h"
#include "tavdef/number_format.h"

namespace {

using Zanth::Memory::SMPtr;

TEST(NumberFormat, ListingFormAlignsOnThePoint) {
  const struct {
    double value;
    const char* text;
    int first, point;
  } cases[] = {
      {-2.5, "             -2.500000", 13, 15},  {9.9999996, "             10.000000", 13, 15},
      {-1e-9, "              0.000000", 14, 15}, {-1e16, "-10000000000000000.000000", 0, 18},
      {-NAN, "            nan", 12, 15},         {-INFINITY, "           -inf", 11, 15},
  };
  for (const auto& c : cases) {
    char buffer[FORMAT_BUFFER_SIZE];
    int first = -1, point = -1;
    FORMAT_real_for_listing(PART_UNITS_METRIC, c.value, buffer, &first, &point);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(point, c.point) << c.text;
  }
}

TEST(NumberFormat, PrecisionIsCappedAndTheLargestValueFits) {
  char buffer[FORMAT_BUFFER_SIZE];
  EXPECT_STREQ(FORMAT_real_for_printf_dp(PART_UNITS_OTHER, 1.26, 1, buffer), "1.3");
  EXPECT_STREQ(FORMAT_real_for_printf_dp(PART_UNITS_OTHER, 1.26, -1, buffer), "1.260000");
  EXPECT_STREQ(FORMAT_real_for_printf_dp(PART_UNITS_OTHER, 0.5, 99, buffer), "0.500000000000000");

  const double values[] = {1, -999.9999999, 20};
  int width = 0, decimals = 0;
  FORMAT_ask_max(PART_UNITS_OTHER, 3, values, &width, &decimals);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(decimals, 6);

  int first = 0, point = 0;
  FORMAT_set_precision_usage(99, 1);
  FORMAT_real_for_listing(PART_UNITS_OTHER, -DBL_MAX, buffer, &first, &point);
  EXPECT_EQ(point, 310);
  EXPECT_EQ(std::strlen(buffer), 326u);
  FORMAT_set_precision_usage(0, 0);
  FORMAT_real_for_listing(PART_UNITS_OTHER, 2.7, buffer, &first, &point);
  EXPECT_STREQ(buffer + first, "3.");
}

TEST(Base64, PadsEveryRemainder) {
  const std::pair<std::string, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xEF\xBE", "/+++"}};
  for (const auto& [bytes, expected] : cases) {
    char* text = nullptr;
    std::size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    ASSERT_EQ(Zanth::System::Base64::Encode(data, bytes.size(), &text, &length), 0);
    EXPECT_STREQ(SMPtr<char>(text).get(), expected);
    EXPECT_EQ(length, std::strlen(expected));
  }
}

TEST(BitMask, NumbersBitsAcrossWordsUpToTheCount) {
  const unsigned bits[] = {0x80000009, 0x3};
  char* text = nullptr;
  BITS_ask_bits_set_string(bits, 33, &text);
  EXPECT_STREQ(SMPtr<char>(text).get(), "0,3,31,32");
}

TEST(CallStack, DescribesAnExportedFunctionWithinItsBuffers) {
  char path[8], module[256], symbol[256];
  int line = -1, offset = -1;
  const auto* code = reinterpret_cast<const char*>(&BITS_ask_bits_set_string);
  ERROR_wnt_get_symbol_info(code + 2, sizeof path, path, sizeof module, module, sizeof symbol,
                            symbol, &line, &offset);
  EXPECT_EQ(std::strlen(path), 7u);
  EXPECT_THAT(module, testing::StartsWith(std::string("libkorv") +
                                          CFI_ask_extension(CFI_TYPE_NATIVE_LIBRARY)));
  EXPECT_THAT(symbol, testing::StartsWith("BITS_ask_bits_set_string("));
  EXPECT_EQ(offset, 2);
  EXPECT_EQ(line, -1);
}

}  // namespace
