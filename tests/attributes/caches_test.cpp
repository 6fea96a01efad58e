#include "qelutils/attributes/caches.h"

#include <gmock/gmock.h>

#include "korv/om/part.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/write.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using A::Attr;
using A::Desc;

OM::TaggedObject* NewObject(Zanth::PART_part* part) {
  auto* object = OM::Create<OM::TaggedObject>();
  part->Hold(object);
  return object;
}

TEST(AttrCaches, AutomaticAssignmentFillsTheMarkedDescriptions) {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* object = NewObject(part);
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
  OM::TaggedObject* source = NewObject(part);
  OM::TaggedObject* object = NewObject(part);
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
  OM::TaggedObject* source = NewObject(part);
  OM::TaggedObject* object = NewObject(part);
  A::SetUserAttributeSourceReference(object->GetTag(), object->GetTag(), "same");
  EXPECT_EQ(object->GetUserAttributeSource(), nullptr);
  A::SetUserAttributeSourceReference(0xFFFFFFu, source->GetTag(), "no target");
  A::SetUserAttributeSourceReference(object->GetTag(), source->GetTag(), "placed");
  EXPECT_EQ(object->GetUserAttributeSource(), source);
  A::SetUserAttribute(source, "Material", "Steel");
  EXPECT_TRUE(A::HasUserAttribute(object, "Material", A::String));
}

}  // namespace
