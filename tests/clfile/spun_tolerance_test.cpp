/*
 * Checks where the spun outline tolerance comes from: real parameter 18003 of the part when it is
 * set, otherwise the customer default for the units, also after the part has been saved and loaded
 * again.
 */
#include <gmock/gmock.h>

#include "korv/om/part.h"
#include "qelutils/clfile/decimal_place.h"
#include "support/files.h"
#include "tavdef/tool_defaults.h"

namespace {

TEST(SpunOutlineTolerance, ThePartsParameterOrTheCustomerDefault) {
  Zanth::PART_part* part = PART_create();
  const unsigned int tag = part->GetTag();
  EXPECT_EQ(CP_ask_qelutils_spun_outline_tolerance(tag, PART_UNITS_ENGLISH), 0.001);
  CCD_set_spun_outline_tolerance(PART_UNITS_METRIC, 0.05);
  // Tag 0 names no part, so the default just set is the answer.
  EXPECT_EQ(CP_ask_qelutils_spun_outline_tolerance(0, PART_UNITS_METRIC), 0.05);

  part->SetRealParameter(18002, 7);
  part->SetRealParameter(18003, 0.2);
  // A second value for a number replaces the first.
  part->SetRealParameter(18003, 0.3);
  EXPECT_EQ(CP_ask_qelutils_spun_outline_tolerance(tag, PART_UNITS_METRIC), 0.3);

  // The parameter is stored with the part.
  const std::string path = test::TempPath("spun.prt");
  PART_save(part, Zanth::UString(path));
  PART_close(part);
  Zanth::PART_part* loaded = PART_load(Zanth::UString(path));
  double value = 0;
  ASSERT_TRUE(loaded->AskRealParameter(18003, &value));
  EXPECT_EQ(value, 0.3);
  ASSERT_TRUE(loaded->AskRealParameter(18002, &value));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(loaded->AskRealParameter(1, &value));
  EXPECT_EQ(CP_ask_qelutils_spun_outline_tolerance(loaded->GetTag(), PART_UNITS_METRIC), 0.3);
}

}  // namespace
