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
  EXPECT_EQ(test::RaisedCode([] { Factors::GetTemporaryFerrolithToWorkPartConversionFactor(); }),
            Error::kInternalError);
  EXPECT_EQ(test::RaisedCode([] { Factors::GetTemporaryWorkPartToFerrolithConversionFactor(); }),
            Error::kInternalError);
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
