#include "qelutils/attributes/caches.h"

#include <gmock/gmock.h>

#include "korv/debug.h"
#include "korv/om/part.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/write.h"
#include "support/errors.h"
#include "support/held_object.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using A::Attr;
using A::Desc;

TEST(AttrCaches, AutomaticAssignmentFillsTheMarkedDescriptions) {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* object = test::NewObject(part);
  A::IService* service = A::IService::GetServiceInstance();
  A::IDescriptionDepository* depository = service->GetDAttributeDescriptionDepository(object);
  Desc marked("Finish", A::String);
  marked.SetDefaultValue(Attr("matt"));
  marked.SetAutoAssign(true);
  Desc plain("Grade", A::Integer);
  plain.SetDefaultValue(Attr(2));
  ASSERT_TRUE(service->CreateDescription(marked, depository));
  ASSERT_TRUE(service->CreateDescription(plain, depository));

  EXPECT_TRUE(A::AutoAssignUserAttributes(object).IsAssigned());
  Zanth::UString finish;
  EXPECT_TRUE(A::GetUserAttribute(object, Zanth::UString("Finish"), &finish));
  EXPECT_EQ(finish, "matt");
  EXPECT_FALSE(A::HasUserAttribute(object, "Grade", A::Integer));
  EXPECT_TRUE(A::AutoAssignUserAttribute(object, Desc("Nothing", A::Null)).IsEmpty());
}

TEST(AttrCaches, UncachingKeepsPlainCachesAndDropsShadowedOnes) {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* source = test::NewObject(part);
  OM::TaggedObject* object = test::NewObject(part);
  A::SetUserAttribute(source, "Mass", 2.0);
  A::SetUserAttribute(source, "Colour", "red");
  A::CacheUserAttributes(object, source, false, true, true, nullptr);
  A::SetUserAttribute(object, "Mass", 3.0);
  EXPECT_TRUE(A::UncacheUserAttributes(object, true));

  A::Iterator caches;
  caches.SetIncludeOnlyCaches(true);
  EXPECT_EQ(A::GetUserAttributeCount(object, caches), 0);
  double mass = 0;
  Zanth::UString colour;
  EXPECT_TRUE(A::GetUserAttribute(object, "Mass", &mass));
  EXPECT_EQ(mass, 3.0);
  EXPECT_TRUE(A::GetUserAttribute(object, Zanth::UString("Colour"), &colour));
  EXPECT_EQ(colour, "red");
  A::Iterator own;
  own.SetBasicSearch(true);
  EXPECT_EQ(A::GetUserAttributeCount(object, own), 2);
}

TEST(AttrCaches, ASourceReferenceNeedsTwoDifferentObjects) {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* source = test::NewObject(part);
  OM::TaggedObject* object = test::NewObject(part);
  A::SetUserAttributeSourceReference(object->GetTag(), object->GetTag(), "same");
  EXPECT_EQ(object->GetUserAttributeSource(), nullptr);
  A::SetUserAttributeSourceReference(0xFFFFFFu, source->GetTag(), "no target");
  A::SetUserAttributeSourceReference(object->GetTag(), source->GetTag(), "placed");
  EXPECT_EQ(object->GetUserAttributeSource(), source);
  A::SetUserAttribute(source, "Material", "Steel");
  EXPECT_TRUE(A::HasUserAttribute(object, "Material", A::String));
}

TEST(AttrCaches, HandlesAndCachesTellWhenTheirValuesHaveGone) {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* source = test::NewObject(part);
  OM::TaggedObject* object = test::NewObject(part);
  A::SetUserAttribute(source, "Mass", 2.0);
  A::SetUserAttribute(object, "Probe", 4);
  A::Handle* handle = A::GetUserAttributeHandle(object, "Probe", A::Integer);
  ASSERT_NE(handle, nullptr);
  const unsigned handleTag = OM_ask_object_tag(handle->GetBaseOMObject());
  EXPECT_FALSE(A::IsHandleOutOfDate(handle));
  EXPECT_FALSE(A::IsAttributeHandleReferenced(handleTag)) << "nothing refers to the handle";
  A::RemoveUserAttribute(object, "Probe", A::Integer);
  EXPECT_TRUE(A::IsHandleOutOfDate(handle));
  EXPECT_TRUE(A::IsHandleOutOfDate(handleTag));

  A::CacheUserAttributes(object, source, false, true, true, nullptr);
  A::Iterator caches;
  caches.SetIncludeOnlyCaches(true);
  ASSERT_EQ(A::GetUserAttributeCount(object, caches), 1);
  A::RemoveOutOfDateCaches(object);
  EXPECT_EQ(A::GetUserAttributeCount(object, caches), 1) << "a fresh cache stays";
  EXPECT_TRUE(A::SetCachesOutOfDate(object->GetTag()));
  EXPECT_TRUE(A::RemoveOutOfDateCaches(object->GetTag()));
  EXPECT_EQ(A::GetUserAttributeCount(object, caches), 0);
  EXPECT_FALSE(A::SetCachesOutOfDate(0u));
}

TEST(AttrCaches, TheDebugListingAndTheSourceTraceNameTheObjects) {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* source = test::NewObject(part);
  OM::TaggedObject* object = test::NewObject(part);
  A::SetUserAttribute(object, "Count", 3);
  test::LogCapture log;
  A::DebugPrintAttributes(object->GetTag());
  EXPECT_THAT(log.log(), testing::HasSubstr("Atttributes from " + std::to_string(object->GetTag()) +
                                            " of class Zanth::OM::TaggedObject \n"
                                            "\t title = 'Count'; value = '3' \n"));
  log.Clear();
  A::DebugPrintAttributes(0u);
  A::SetUserAttributeSourceReference(object->GetTag(), source->GetTag(), "quiet");
  EXPECT_EQ(log.log(), "") << "no object prints nothing, and the trace waits for its token";

  RDEBUG__enabled = true;
  RDEBUG_set_flag("Attr_Update", 1);
  A::SetUserAttributeSourceReference(object->GetTag(), source->GetTag(), "traced");
  EXPECT_THAT(log.log(), testing::HasSubstr("\nSetUserAttributeSourceReference: Target " +
                                            std::to_string(object->GetTag()) + " (&"));
  EXPECT_THAT(log.log(), testing::HasSubstr(") (traced)\n"));
}

}  // namespace
