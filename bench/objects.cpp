// The object manager has no peer; its rows show that nothing grows much faster than the objects.
#include <vector>

#include "bench.h"
#include "korv/om/graph.h"
#include "korv/om/part.h"
#include "korv/om/undo.h"
#include "support/files.h"

namespace {

using namespace Zanth;
using bench::Require;
using bench::Timer;

constexpr std::size_t kObjects = 100'000;
// Over ten times the objects, linear growth takes about 10 times as long and quadratic growth
// about 100, so 25 leaves room for noise but not for a scan per object.
constexpr double kNearLinear = 25;
constexpr bench::Area kArea = bench::Area::kObjects;
constexpr int kLookups = 1'000'000;

/// A part in which each object refers to the one before it.
class Chain {
 public:
  ~Chain() { PART_close(m_part); }

  void Fill(std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      OM::HostObject* object = m_part->CreateHostObject();
      // The first object gets a null reference, so that every object has exactly one entry.
      object->AddReference(objects.empty() ? nullptr : objects.back());
      objects.push_back(object);
    }
  }
  // `objects` keeps its pointers after this; they may be used again only once the deletions are
  // undone.
  void DeleteEach() const {
    for (const OM::Object* object : objects) OM_delete_object(object);
  }
  PART_part* part() const { return m_part; }

  std::vector<OM::HostObject*> objects;

 private:
  PART_part* m_part = PART_create();
};

void Create(Timer& timer, std::size_t size) {
  Chain chain;
  timer.Measure([&] { chain.Fill(size); });
  // Only the second object refers to the first, so `size` must be at least 2.
  Require(OM_find_referencers(chain.objects[0]).size() == 1, "the objects are linked");
}

void Append(Timer& timer, std::size_t size) {
  Chain chain;
  chain.Fill(size);
  OM::HostObject* holder = chain.part()->CreateHostObject();
  // The chain and the holder are made before the mark, so that only the appended references are
  // recorded under it.
  const int mark = UNDO_set_mark();
  timer.Measure([&] {
    for (const OM::Object* object : chain.objects) holder->AddReference(object);
  });
  UNDO_drop_mark(mark);
  Require(holder->GetReferences()[static_cast<int>(size) - 1] == chain.objects.back(),
          "all are appended");
}

void Delete(Timer& timer, std::size_t size) {
  Chain chain;
  chain.Fill(size);
  timer.Measure([&] { chain.DeleteEach(); });
  // The part keeps the slot of a deleted object and answers null for it.
  Require(chain.part()->GetObjects()[0] == nullptr, "the objects are gone");
}

void Undo(Timer& timer, std::size_t size) {
  Chain chain;
  chain.Fill(size);
  // The mark must precede the deletions, which are left untimed, or there would be nothing to undo
  // back to it.
  const int mark = UNDO_set_mark();
  chain.DeleteEach();
  timer.Measure([&] { UNDO_to_mark(mark); });
  UNDO_drop_mark(mark);
  // The check uses the pointers from before the deletion, so it also relies on undo bringing
  // objects back at their old addresses.
  Require(chain.objects[1]->GetReferences()[0] == chain.objects[0], "the objects are back");
}

// Loading needs the file that saving has just written, so both steps always run, and Save and Load
// each pass a spare timer for the half they do not report.
void SaveAndLoad(Timer& saving, Timer& loading, std::size_t size) {
  const UString path = test::TempPath("chain.prt");
  Chain chain;
  chain.Fill(size);
  saving.Measure([&] { PART_save(chain.part(), path); });
  PART_part* loaded = nullptr;
  loading.Measure([&] { loaded = PART_load(path); });
  // The part holds nothing but the chain, so the counts must match exactly.
  Require(loaded->GetObjects().size() == static_cast<int>(size), "every object is loaded");
  PART_close(loaded);
}

void Save(Timer& timer, std::size_t size) {
  Timer untimed;
  SaveAndLoad(timer, untimed, size);
}

void Load(Timer& timer, std::size_t size) {
  Timer untimed;
  SaveAndLoad(untimed, timer, size);
}

// The same lookups, spread over ten times the objects: a scan would take ten times as long.
void LookUp(Timer& timer, std::size_t size) {
  Chain chain;
  chain.Fill(size);
  std::vector<unsigned int> tags;
  // Takes 1,000 tags at either size: every 100th of 100,000 objects or every 1,000th of 1,000,000.
  // `size` must be at least 1,000, since a smaller one makes the step 0.
  for (std::size_t i = 0; i < size; i += size / 1000) tags.push_back(chain.objects[i]->GetTag());
  int found = 0;
  timer.Measure([&] {
    // Goes round the 1,000 tags 1,000 times, so the number of lookups does not depend on `size`.
    for (int i = 0; i < kLookups; ++i)
      found += OM_valid_pointer(OM::FromTag<OM::HostObject>(tags[i % tags.size()]));
  });
  Require(found == kLookups, "every tag is found");
}

const bench::GrowthRow kCreate({kArea, "objects/create", Create, kObjects, kNearLinear});
const bench::GrowthRow kAppend({kArea, "objects/append to an array under a mark", Append, kObjects,
                                kNearLinear});
const bench::GrowthRow kDelete({kArea, "objects/delete", Delete, kObjects, kNearLinear});
const bench::GrowthRow kUndo({kArea, "objects/undo deletions", Undo, kObjects, kNearLinear});
const bench::GrowthRow kSave({kArea, "objects/save", Save, kObjects, kNearLinear});
const bench::GrowthRow kLoad({kArea, "objects/load", Load, kObjects, kNearLinear});
// The work is the same at both sizes, so the limit is far below the near-linear one.
const bench::GrowthRow kLookUp({kArea, "objects/a million tag lookups and pointer tests", LookUp,
                                kObjects, 3});

}  // namespace
