// Growth of the attribute service's main paths, from 5,000 to 50,000 of each.
#include <string>
#include <vector>

#include "bench.h"
#include "korv/om/part.h"
#include "qelutils/attributes/copy.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/key_sets.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/write.h"
#include "support/held_object.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using Zanth::UString;

using test::NewObject;

UString Title(std::size_t i) { return UString("Title" + std::to_string(i)); }

void CreateAndFindDescriptions(bench::Timer& timer, std::size_t count) {
  Zanth::PART_part* part = PART_create();
  A::IDescriptionDepository* depository = part->GetDAttributeDescriptionDepository();
  std::size_t found = 0;
  timer.Measure([&] {
    for (std::size_t i = 0; i < count; ++i)
      A::CreateDescription(A::Desc(Title(i), A::Integer), depository);
    for (std::size_t i = 0; i < count; ++i) {
      found += depository->GetUserAttributeDescription(A::Desc(Title(i), A::Any)) != nullptr;
    }
  });
  bench::Require(found == count, "every description is found");
  PART_close(part);
}

void SetAndReadByTitle(bench::Timer& timer, std::size_t count) {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* object = NewObject(part);
  long long sum = 0;
  timer.Measure([&] {
    for (std::size_t i = 0; i < count; ++i) A::SetUserAttribute(object, Title(i), int(i));
    for (std::size_t i = 0; i < count; ++i) {
      int value = 0;
      if (A::GetUserAttribute(object, Title(i), &value)) sum += value;
    }
  });
  const auto n = static_cast<long long>(count);
  bench::Require(sum == n * (n - 1) / 2, "every value reads back");
  PART_close(part);
}

void FillArrays(OM::MethodicObject* object, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    A::Desc desc(Title(i), A::Integer);
    desc.SetArray(true);
    A::AttrVector values{A::Attr(1), A::Attr(2)};
    values[1].SetIndex(1);
    A::SetUserAttribute(object, desc, values);
  }
}

void VectorWalk(bench::Timer& timer, std::size_t count) {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* object = NewObject(part);
  FillArrays(object, count);
  std::size_t elements = 0;
  timer.Measure([&] {
    A::Iterator it;
    A::Desc desc;
    A::AttrVector values;
    while (it.GetNext(object, &desc, &values)) elements += values.size();
  });
  bench::Require(elements == 2 * count, "every element is walked");
  PART_close(part);
}

void Copy(bench::Timer& timer, std::size_t count) {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* source = NewObject(part);
  OM::TaggedObject* target = NewObject(part);
  for (std::size_t i = 0; i < count; ++i) A::SetUserAttribute(source, Title(i), int(i));
  timer.Measure([&] { A::CopyUserAttributes(source, target, A::CopyUserAttributesOptions()); });
  bench::Require(A::GetUserAttributeCount(target) == static_cast<int>(count), "everything arrives");
  PART_close(part);
}

// Each object has one key identifier of its own, so that every insertion adds.
void InsertIntoKeySet(bench::Timer& timer, std::size_t count) {
  Zanth::PART_part* part = PART_create();
  A::Desc key("Id", A::String);
  key.SetKeyIdentifier(true);
  key.SetPdmBased(true);
  std::vector<OM::TaggedObject*> objects;
  for (std::size_t i = 0; i < count; ++i) {
    objects.push_back(NewObject(part));
    A::SetUserAttribute(objects.back(), key, A::Attr(Title(i)));
  }
  auto* set = A::ObjectByKeyAttributesHashSetFactory::Object(part, 16);
  std::size_t added = 0;
  timer.Measure([&] {
    for (OM::TaggedObject* object : objects) added += set->insert(object) == nullptr;
  });
  bench::Require(added == count && set->size() == static_cast<int>(count), "every object enters");
  PART_close(part);
}

const bench::GrowthRow kDescriptions({.area = bench::Area::kUserAttributes,
                                      .name = "attributes/create and find 5,000 descriptions",
                                      .run = CreateAndFindDescriptions,
                                      .size = 5'000,
                                      .limit = 25});
const bench::GrowthRow kByTitle({.area = bench::Area::kUserAttributes,
                                 .name = "attributes/set and read 5,000 attributes by title",
                                 .run = SetAndReadByTitle,
                                 .size = 5'000,
                                 .limit = 25});
const bench::GrowthRow kVectorWalk({.area = bench::Area::kUserAttributes,
                                    .name = "attributes/vector walk over 5,000 short arrays",
                                    .run = VectorWalk,
                                    .size = 5'000,
                                    .limit = 25});
const bench::GrowthRow kCopy({.area = bench::Area::kUserAttributes,
                              .name = "attributes/copy 5,000 attributes",
                              .run = Copy,
                              .size = 5'000,
                              .limit = 25});
const bench::GrowthRow kKeySet({.area = bench::Area::kUserAttributes,
                                .name = "attributes/insert 5,000 objects into a key set",
                                .run = InsertIntoKeySet,
                                .size = 5'000,
                                .limit = 25});

}  // namespace
