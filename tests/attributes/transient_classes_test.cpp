// The registrations of the attribute layer's transient classes, as the object manager keeps them.
#include <gtest/gtest.h>

#include "korv/om/registration.h"
#include "qelutils/attributes/data_elements.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/key_sets.h"
#include "qelutils/attributes/validation.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;

struct Stored {
  const char* name;
  std::uint32_t number;
  std::uint32_t flags;
  const char* referenced;
};

TEST(TransientClasses, RegisterAsSchemasOfTheirOwnWithTransientAttributes) {
  const struct {
    int classId;
    const char* name;
    const char* parent;
    std::uint32_t number;
    std::vector<Stored> attributes;
  } cases[] = {
      {A::ObjectByKeyAttributesHashSetClassId,
       "Zanth::Attr::ObjectByKeyAttributesHashSet",
       "Zanth::OM::HashSet",
       0x80000001,
       {{"m_setByPointer", 0x80000000, 0x800001, "Zanth::OM::Set"}}},
      {A::ObjectByKeyAttributesWithoutRevHashSetClassId,
       "Zanth::Attr::ObjectByKeyAttributesWithoutRevHashSet",
       "Zanth::Attr::ObjectByKeyAttributesHashSet",
       0x80000000,
       {}},
      {A::TAttributeDescriptionDepositoryCollectorClassId,
       "Zanth::Attr::TAttributeDescriptionDepositoryCollector",
       "Zanth::OM::HashSet",
       0x80000000,
       {}},
      {A::ValidationResultClassId,
       "Zanth::Attr::ValidationResult",
       "Zanth::OM::MethodicObject",
       0x80000004,
       {{"m_attributeOwner", 0x80000000, 0x2404001, "Zanth::OM::Object"},
        {"m_title", 0x80000001, 0x30000201, nullptr},
        {"m_errorCode", 0x80000002, 0x201, nullptr},
        {"m_errorMessage", 0x80000003, 0x30000201, nullptr}}},
  };
  for (const auto& c : cases) {
    const OM::ClassDescription* description = OM::ClassRegistrant::GetDescription(c.classId);
    ASSERT_NE(description, nullptr) << c.name;
    EXPECT_STREQ(description->name, c.name);
    EXPECT_STREQ(description->parent, c.parent) << c.name;
    EXPECT_STREQ(description->schema, c.name);
    EXPECT_EQ(description->number, c.number) << c.name;
    EXPECT_EQ(description->flags, OM::kTransientClass) << c.name;
    EXPECT_EQ(description->schema_version, 0u);
    ASSERT_EQ(description->attributes.size(), c.attributes.size()) << c.name;
    for (std::size_t i = 0; i < c.attributes.size(); ++i) {
      const OM::AttributeInfo& attribute = description->attributes[i];
      EXPECT_STREQ(attribute.name, c.attributes[i].name);
      EXPECT_EQ(attribute.number, c.attributes[i].number) << attribute.name;
      EXPECT_EQ(attribute.flags, c.attributes[i].flags) << attribute.name;
      if (c.attributes[i].referenced != nullptr) {
        EXPECT_STREQ(attribute.referenced_class, c.attributes[i].referenced);
      }
    }
  }
}

TEST(TransientClasses, TakeTheirNumbersInTheLayersOrderBeforeTheExtensionDataSchema) {
  const int inOrder[] = {
      A::ObjectByKeyAttributesHashSet::ThisClassId,
      A::ObjectByKeyAttributesWithoutRevHashSet::ThisClassId,
      A::TAttributeDescriptionDepositoryCollector::ThisClassId,
      A::ValidationResult::ThisClassId,
  };
  for (std::size_t i = 1; i < std::size(inOrder); ++i)
    EXPECT_EQ(inOrder[i], inOrder[0] + static_cast<int>(i));
  EXPECT_GT(Zanth::BaseTypes::BoolArrayElement::ThisClassId, inOrder[3]);
}

}  // namespace
