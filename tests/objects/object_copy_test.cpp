/*
 * Tests copying by registered functions: for the class of a source, one function draws plain data
 * from it, a second builds a new object from that data, and the result maps source to copy. The
 * fixture registers both for integer elements, and the number in the source then picks the
 * outcome: positive is copied, 0 is declined with null and negative throws.
 */
#include "qelutils/attributes/object_copy.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "qelutils/attributes/data_elements.h"
#include "support/errors.h"

namespace {

using namespace Zanth;
using namespace Zanth::BaseTypes;

std::any ValueOf(OM::Object* source) { return OM::Cast<IntElement>(source)->GetValue(); }

OM::Object* Build(const std::any& data) {
  const int value = std::any_cast<int>(data);
  if (value < 0) throw std::runtime_error("negative");
  return value == 0 ? nullptr : IntElementFactory::Create("copy", value);
}

class ObjectCopy : public testing::Test {
 protected:
  // Registers before each test, as one of them takes the data function away again.
  ObjectCopy() {
    CopyRegistrar::RegisterClientDataFunction(IntElementClassId, ValueOf);
    CopyRegistrar::RegisterClientCopyObjectFunction(IntElementClassId, Build);
  }
  test::LogCapture m_log;
};

TEST_F(ObjectCopy, MapsTheSourcesOfRegisteredClassesAndReportsTheOthers) {
  OM::Object* five = IntElementFactory::Create("a", 5);
  OM::Object* refused = IntElementFactory::Create("b", 0);
  OM::Object* unknown = BoolElementFactory::Create("c", true);
  OM::Object* half_known = ByteElementFactory::Create("d", 1);
  // Gives this class a data function but no copy function, so the copy fails at the second lookup.
  CopyRegistrar::RegisterClientDataFunction(ByteElementClassId, [](OM::Object*) { return 1; });
  EXPECT_TRUE(CopyRegistrar::IsObjectClassRegistered(five));
  EXPECT_FALSE(CopyRegistrar::IsObjectClassRegistered(half_known));

  const auto result = CopyManager::Copy({unknown, half_known, nullptr, refused, five});
  EXPECT_NE(result->Find(five), five);
  EXPECT_EQ(OM::Cast<IntElement>(result->Find(five))->GetValue(), 5);
  EXPECT_FALSE(result->Find(refused) || result->Find(unknown) || result->Find(half_known));
  // A source that already has a copy keeps it.
  EXPECT_FALSE(result->Insert(five, unknown));
  // Two lines for two sources: the declined one and the null in the list are passed over without a
  // report.
  EXPECT_EQ(m_log.assertions(),
            "Could not retrieve the GetClientData function.\nCould not retrieve the CopyObject "
            "function.\n");
}

TEST_F(ObjectCopy, AFailureReachesTheCallerAfterPostProcessing) {
  struct Counting : CopyHandler {
    void PostProcessCopy(BaseCopyData&) override { ++calls; }
    int calls = 0;
  } handler;
  // ValueOf accepts -1, so the throw comes from Build, in the middle of the copy.
  CopyData data(IntElementFactory::Create("a", -1));
  const auto error = test::Raised([&] { CopyManager::Copy(data, handler); });
  ASSERT_TRUE(error);
  EXPECT_EQ(handler.calls, 1);
  EXPECT_STREQ(error->what(), "negative");
  EXPECT_EQ(error->GetPositions().back().file, "BaseTypes_BaseCopyHandler");
  EXPECT_EQ(error->GetPositions().back().line, 40);
}

TEST_F(ObjectCopy, TheFirstFunctionStaysUntilItIsUnregistered) {
  MACH__checking_level = 1;
  EXPECT_FALSE(
      CopyRegistrar::RegisterClientDataFunction(IntElementClassId, [](OM::Object*) { return 9; }));
  EXPECT_EQ(m_log.assertions(), "inserted\n");
  const auto first = CopyRegistrar::UnregisterClientDataFunction(IntElementClassId);
  // 5 and not 9 shows that the refused registration left the first function in place.
  EXPECT_EQ(std::any_cast<int>(first(IntElementFactory::Create("a", 5))), 5);
  EXPECT_FALSE(CopyRegistrar::UnregisterClientDataFunction(IntElementClassId));
}

TEST_F(ObjectCopy, NullIsReportedAndCopiesNothing) {
  const auto result = CopyManager::Copy(nullptr);
  EXPECT_EQ(result->Find(nullptr), nullptr);
  EXPECT_FALSE(result->Insert(nullptr, nullptr));
  // One line each from Copy, Find and Insert, in the order of the calls.
  EXPECT_EQ(m_log.assertions(),
            "Always condition false: sourceObject\nAlways condition false: object\nAlways "
            "condition false: source && copy\n");
}

}  // namespace
