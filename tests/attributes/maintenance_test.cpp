/*
 * Checks the upkeep of attributes on whole objects: cutting the link to a source, collecting the
 * tags of expressions, moving attributes to another object, and the trace written when a link is
 * cut. The fixture holds a source and an object in one part, and Inherit links them so that the
 * object has one attribute of its own and one cached from the source. The tests then read back
 * what the object holds, or the text in the log.
 */
#include "qelutils/attributes/maintenance.h"

#include <gmock/gmock.h>

#include "korv/debug.h"
#include "korv/om/part.h"
#include "korv/om/registration.h"
#include "korv/storage.h"
#include "qelutils/attributes/caches.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/write.h"
#include "support/errors.h"
#include "support/held_object.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;

inline int NamedObjectClassId = OM::kNoClass;

// An object whose debug name is longer than the trace keeps.
class NamedObject : public OM::TaggedObject {
  KORV_OM_CLASS(NamedObject, OM::TaggedObject);

 public:
  // The accented letter takes bytes 1023 and 1024 of the name, so a cut after 1023 bytes would
  // split it. The std::string ends with the statement, which is why a copy is returned.
  char* ask_debug_object_name() const override {
    return SM_string_copy(std::string(1022, 'n') + "\xC3\xA9tail");
  }
};

const OM::ClassRegistrant NamedObject::kRegistrant =
    OM::Register<NamedObject>({.name = "Test::NamedObject", .parent = "Zanth::OM::TaggedObject"});

// Members are initialized in the order of their declaration, so the part has to stand before the
// two objects that Make puts into it.
struct Maintenance : testing::Test {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* source = Make();
  OM::TaggedObject* object = Make();

  OM::TaggedObject* Make() {
    auto* made = test::NewObject(part);
    return made;
  }
  // Mass is set on the source before the caching, which copies what the source has at that moment.
  // Afterwards the object holds Own and a cached Mass.
  void Inherit() {
    A::SetUserAttribute(source, "Mass", 2.0);
    A::SetUserAttribute(object, "Own", 1);
    object->SetUserAttributeSource(source);
    A::CacheUserAttributes(object, source, A::CacheUserAttributesOptions(), nullptr);
  }
  // Counts what the object itself holds, cached values included: with the unknown update type
  // below, where the cache stays, the result is 2.
  int OwnCount() {
    A::Iterator own;
    own.SetBasicSearch(true);
    return A::GetUserAttributeCount(object, own);
  }
};

// After Inherit the object holds one own value and one cache. RemoveCache leaves 1, and
// ConvertCache leaves 2 with no cache among them. A type outside the enumeration touches neither,
// yet the source link is cut all the same.
TEST_F(Maintenance, CuttingTheSourceDoesWhatTheTypeSays) {
  const struct {
    A::AttrUpdateType type;
    int own;
    bool cacheLeft;
  } cases[] = {
      {A::RemoveAll, 0, false},
      {A::RemoveCache, 1, false},
      {A::ConvertCache, 2, false},
      {static_cast<A::AttrUpdateType>(9), 2, true},
  };
  for (const auto& c : cases) {
    // Clears what the previous case left behind, since the cases share one object.
    A::RemoveUserAttributes(object);
    Inherit();
    A::RemoveUserAttributeSourceReference(object->GetTag(), c.type);
    EXPECT_EQ(object->GetUserAttributeSource(), nullptr) << c.type;
    EXPECT_EQ(OwnCount(), c.own) << c.type;
    A::Iterator caches;
    caches.SetIncludeOnlyCaches(true);
    EXPECT_EQ(A::HasUserAttribute(object, caches), c.cacheLeft) << c.type;
  }
  double mass = 0;
  A::RemoveUserAttributes(object);
  Inherit();
  A::RemoveUserAttributeSourceReference(object->GetTag(), A::ConvertCache);
  EXPECT_TRUE(A::GetUserAttribute(object, "Mass", &mass) && mass == 2.0)
      << "converted caches are the object's own";
}

TEST_F(Maintenance, ExpressionsAreCollectedByTag) {
  std::set<unsigned int> tags;
  A::SetUserAttribute(object, "Plain", 1);
  EXPECT_FALSE(A::CollectAttributeExpressionsOnObject(object, &tags));
  A::Attr driven(4);
  // An object serves as the expression here, and its tag is what the collection receives. The
  // answer is true when the object had an expression to add.
  driven.SetExpression(source);
  A::SetUserAttribute(object, A::Desc("Driven", A::Integer), driven);
  EXPECT_TRUE(A::CollectAttributeExpressionsOnObject(object, &tags));
  EXPECT_THAT(tags, testing::ElementsAre(source->GetTag()));
  EXPECT_FALSE(A::CollectAttributeExpressionsOnObject(nullptr, &tags));
}

TEST_F(Maintenance, AttributesMoveToAnotherObject) {
  A::SetUserAttribute(source, "Mass", 2.0);
  A::MoveAllAttributesOrHandles(source, object);
  EXPECT_FALSE(A::IsUserAttribute(source));
  EXPECT_TRUE(A::HasUserAttribute(object, "Mass", A::Number));
}

// An object without a name of its own is traced by class name and tag. The second half uses a name
// that is too long, and expects the trace to keep its first 1022 bytes.
TEST_F(Maintenance, TheExtensiveTraceNamesTheObjectWithinItsBuffer) {
  RDEBUG_set_flag("Attr_Update_Extensive", 1);
  test::LogCapture log;
  A::RemoveUserAttributeSourceReference(object->GetTag(), A::ConvertCache);
  const std::string tag = std::to_string(object->GetTag());
  EXPECT_THAT(log.log(),
              testing::HasSubstr("\nRemoveUserAttributeSourceReference: T " + tag + " (&"));
  EXPECT_THAT(log.log(),
              testing::HasSubstr("; Zanth::OM::TaggedObject [Zanth::OM::TaggedObject " + tag +
                                 "])\n\tAttribute Update Type = 3 (Convert Cache)\n"));

  auto* named = OM::Create<NamedObject>();
  part->Hold(named);
  // Drops the first trace, so that the search below sees the text of the second call alone.
  log.Clear();
  A::RemoveUserAttributeSourceReference(named->GetTag(), A::RemoveAll);
  EXPECT_THAT(log.log(), testing::HasSubstr("[" + std::string(1022, 'n') + "])"))
      << "the cut falls before a character that does not fit whole";
}

}  // namespace
