#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "korv/error.h"
#include "qelutils/units/kernel_factors.h"
#include "support/errors.h"

namespace Zanth::Part {
namespace {

using Factors = ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors;

void ExpectInactive() {
  EXPECT_FALSE(Factors::IsUsingTemporaryFerrolithToAndFromWorkPartConversionFactors());
  const struct {
    double (*factor)();
    const char* complaint;
  } getters[] = {
      {Factors::GetTemporaryFerrolithToWorkPartConversionFactor,
       "Trying to get temporary Ferrolith to work part conversion factor but it's not set. This "
       "class should not exist. Please work to obsolete it instead of reusing it"},
      {Factors::GetTemporaryWorkPartToFerrolithConversionFactor,
       "Trying to get temporary work part to Ferrolith conversion factor but it's not set. This "
       "class should not exist. Please work to obsolete it instead of reusing it"},
  };
  for (const auto& getter : getters) {
    const auto raised = test::Raised(getter.factor);
    ASSERT_TRUE(raised.has_value()) << getter.complaint;
    EXPECT_EQ(raised->GetCode(), Error::kInternalError);
    EXPECT_STREQ(raised->what(), getter.complaint);
  }
}

TEST(KernelFactors, TakeOneOfFourReverseFactors) {
  const struct {
    double factor, reverse;
  } cases[] = {{1000.0, 0.001},   {39.37007874015748, 0.0254},
               {99.0, 0.0254},    {99.5, 0.01},
               {999.0, 0.01},     {9999.0, 0.001},
               {10000.0, 0.0001}, {std::numeric_limits<double>::quiet_NaN(), 0.0254}};
  for (const auto& c : cases) {
    const Factors factors(c.factor);
    EXPECT_TRUE(Factors::IsUsingTemporaryFerrolithToAndFromWorkPartConversionFactors());
    if (!std::isnan(c.factor)) {
      EXPECT_EQ(Factors::GetTemporaryFerrolithToWorkPartConversionFactor(), c.factor);
    }
    EXPECT_EQ(Factors::GetTemporaryWorkPartToFerrolithConversionFactor(), c.reverse) << c.factor;
  }
}

TEST(KernelFactors, NestAndUnwindInReverseOrder) {
  test::LogCapture log;
  ExpectInactive();
  {
    const Factors outer(100.0);
    {
      const Factors inner(1000.0);
      EXPECT_EQ(Factors::GetTemporaryWorkPartToFerrolithConversionFactor(), 0.001);
    }
    EXPECT_EQ(Factors::GetTemporaryFerrolithToWorkPartConversionFactor(), 100.0);
    EXPECT_EQ(Factors::GetTemporaryWorkPartToFerrolithConversionFactor(), 0.01);
    Factors::SetInactive();
    ExpectInactive();
  }
  ExpectInactive();
  const Factors again(1000.0);
  EXPECT_EQ(Factors::GetTemporaryWorkPartToFerrolithConversionFactor(), 0.001);
}

}  // namespace
}  // namespace Zanth::Part
