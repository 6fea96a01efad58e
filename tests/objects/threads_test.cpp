// Separate parts on separate threads: each thread creates, changes, undoes and deletes objects of
// its own part only, while the others do the same with theirs and all refer to shared objects.
#include <gmock/gmock.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "korv/om/graph.h"
#include "korv/om/part.h"
#include "korv/om/undo.h"
#include "korv/thread_storage.h"
#include "qelhost/parts.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/module.h"
#include "qelutils/units/root_objects.h"
#include "support/undo_round.h"

namespace {

using namespace Zanth;

constexpr int kThreads = 4;

/// Runs `work(thread number)` on each of the threads at once, and counts the failures it answers.
template <class Work>
int FailuresOnThreads(Work work) {
  std::atomic<int> failures = 0;
  std::atomic<int> waiting = kThreads;
  std::vector<std::thread> threads;
  for (int number = 0; number < kThreads; ++number) {
    threads.emplace_back([&, number] {
      // Started together, so that the threads really overlap.
      for (--waiting; waiting > 0;) std::this_thread::yield();
      try {
        failures += work(number);
      } catch (...) {
        ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return failures;
}

// One round in a thread's own part: objects made under a mark, linked to each other and to a shared
// object, found by tag and pointer, then deleted; the undo brings the deleted back and unmakes the
// made. Answers the number of wrong answers.
int RoundInOwnPart(PART_part* part, OM::HostObject* shared, int round) {
  int wrong = 0;
  const int mark = UNDO_set_mark();
  std::vector<OM::HostObject*> made;
  for (int i = 0; i < 40; ++i) {
    OM::HostObject* object = part->CreateHostObject();
    object->AddReference(shared);
    if (!made.empty()) object->AddReference(made.back());
    made.push_back(object);
  }
  part->SetRealParameter(1, round);
  for (OM::HostObject* object : made) {
    wrong += OM::FromTag<OM::HostObject>(object->GetTag()) != object;
    wrong += !OM::IsAliveOfClass(object, OM::HostObjectClassId);
  }
  for (std::size_t i = 0; i < made.size(); i += 2) OM_delete_object(made[i]);
  for (std::size_t i = 0; i < made.size(); ++i) wrong += OM_valid_pointer(made[i]) == (i % 2 == 0);
  // Another thread may make an object at a freed address at once, so the address alone cannot tell
  // whether the undo unmade this thread's objects.
  const std::vector<OM::WeakPointer> unmade(made.begin(), made.end());
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  for (const OM::WeakPointer& object : unmade) wrong += object.get() != nullptr;
  double parameter = -1;
  wrong += !part->AskRealParameter(1, &parameter) || parameter != round - 1;
  return wrong;
}

TEST(ObjectsThread, SeparatePartsChangeAndUndoOnSeparateThreadsAtOnce) {
  PART_part* common = PART_create();
  OM::HostObject* shared = common->CreateHostObject();
  std::vector<PART_part*> parts;
  for (int number = 0; number < kThreads; ++number) {
    parts.push_back(PART_create());
    parts.back()->SetRealParameter(1, -1);
  }
  const int failures = FailuresOnThreads([&](int number) {
    int wrong = 0;
    for (int round = 0; round < 300; ++round) {
      wrong += RoundInOwnPart(parts[number], shared, round);
      parts[number]->SetRealParameter(1, round);
    }
    return wrong;
  });
  EXPECT_EQ(failures, 0);
  // Every link to the shared object was taken back with its holder.
  EXPECT_THAT(OM_find_referencers(shared), testing::IsEmpty());
  for (PART_part* part : parts) PART_close(part);
  PART_close(common);
}

// A part made on one thread and then worked with on another: the other thread undoes its changes,
// whichever steps of undo each thread has come to. Each part is made, and changed, in a step of
// its own on the first thread.
TEST(ObjectsThread, APartMadeOnOneThreadHasItsChangesUndoneOnAnother) {
  std::vector<PART_part*> parts;
  for (int number = 0; number < 40; ++number) {
    const int mark = UNDO_set_mark();
    parts.push_back(PART_create());
    parts.back()->SetRealParameter(1, -1);
    UNDO_drop_mark(mark);
  }
  int wrong = 0;
  std::thread([&] {
    for (int round = 0; round < 40; ++round) {
      const int mark = UNDO_set_mark();
      for (PART_part* part : parts) part->SetRealParameter(1, round);
      UNDO_to_mark(mark);
      UNDO_drop_mark(mark);
      for (PART_part* part : parts) {
        double parameter = 0;
        wrong += !part->AskRealParameter(1, &parameter) || parameter != -1;
      }
    }
  }).join();
  EXPECT_EQ(wrong, 0);
  for (PART_part* part : parts) PART_close(part);
}

// A library loaded on one thread may add hooks of parts while parts close on another: each part
// that closes after a hook was added runs it.
TEST(ObjectsThread, HooksAreAddedWhileAnotherThreadClosesParts) {
  static std::atomic<int> closed = 0;
  static int added = 0;  // hooks stay for the run, also that of a repeated test
  constexpr int kHooks = 300;
  std::thread closing([] {
    for (int round = 0; round < kHooks; ++round) PART_close(PART_create());
  });
  for (int hook = 0; hook < kHooks; ++hook, ++added) {
    PART_add_hooks({.before_close = [](PART_part*) { ++closed; }});
  }
  closing.join();
  const int before = closed;
  PART_close(PART_create());
  EXPECT_EQ(closed - before, added);
}

// A thread may end with a mark still set and flags still on: its log goes with it, and the release
// functions of its records run on it as it ends, while the other threads end at the same time.
TEST(ObjectsThread, ThreadsThatEndWithAnOpenMarkReleaseTheirRecords) {
  std::vector<PART_part*> parts;
  for (int number = 0; number < kThreads; ++number) parts.push_back(PART_create());
  std::atomic<int> released = 0;
  constexpr int kRecords = 50;
  const int failures = FailuresOnThreads([&](int number) {
    UNDO_set_mark();
    for (int i = 0; i < kRecords; ++i) {
      OM::HostObject* object = parts[number]->CreateHostObject();
      OM_set_traversal_flag(object);
      UNDO_set_handler(nullptr, nullptr, [&](void*) { ++released; });
    }
    return 0;
  });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(released, kThreads * kRecords);
  for (PART_part* part : parts) PART_close(part);
}

// Undo works as a thread ends as it does before: in the destructor of one of its thread_local
// objects, and in work left for its end before its log was made, which runs after that log is
// destroyed and so gets a log of its own. Every record left under an open mark is released once,
// also those of that later log, and a release that undoes on its own finds a log that is whole.
struct UndoesAtItsEnd {
  // Shared, not members: with the MinGW run-time a thread_local object's own storage may be freed
  // before its destructor runs.
  static inline std::atomic<int> wrong{0};
  static inline std::atomic<int> left{0};
  static inline std::atomic<int> released{0};

  static void Round(void* = nullptr) {
    const bool right = test::UndoOnceAndLeaveAMark([](void*) {
      UNDO_drop_mark(UNDO_set_mark());
      ++released;
    });
    if (!right) ++wrong;
    ++left;
  }

  ~UndoesAtItsEnd() { Round(); }
};

TEST(ObjectsThread, ThreadsUndoAsTheyEndAndReleaseWhatTheyLeft) {
  const int failures = FailuresOnThreads([](int) {
    // Left before the thread's log is made, so it runs after the log is destroyed.
    Zanth::System::Threading::AtThisThreadsEnd(UndoesAtItsEnd::Round, nullptr);
    [[maybe_unused]] thread_local UndoesAtItsEnd ending;
    for (int i = 0; i < 20; ++i) UndoesAtItsEnd::Round();
    return 0;
  });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(UndoesAtItsEnd::wrong.load(), 0);
  EXPECT_EQ(UndoesAtItsEnd::left.load(), kThreads * 22);
  EXPECT_EQ(UndoesAtItsEnd::released.load(), UndoesAtItsEnd::left.load());
}

// The units model in the same way: each thread makes custom length types in its own part, converts
// through them, changes their factors and converts again. A metric part measures length in
// millimetres.
TEST(ObjectsThread, EachThreadMakesChangesAndConvertsCustomTypesInItsOwnPart) {
  Part::Unit::InitModule();
  std::vector<PART_part*> parts;
  for (int number = 0; number < kThreads; ++number) parts.push_back(Host::CreatePart());
  const int failures = FailuresOnThreads([&](int number) {
    using namespace Part::Unit;
    const MeasureRef length(parts[number], QF_MEASURE_LENGTH);
    const TypeRef millimetre = GetTypeWithName(length, "MilliMeter");
    int wrong = 0;
    for (int round = 0; round < 200; ++round) {
      const UString name = UString("Cold") + std::to_string(number) + "_" + std::to_string(round);
      CustomType* type = CustomTypeFactory::CreateCustomType(length.GetMeasure(), name, name, "",
                                                             {2, 0}, true, false, false);
      length.GetMeasure()->AddType(type);
      wrong += Convert(TypeRef(type), millimetre, 7.0) != 14.0;
      type->SetConversionData({3, 0});
      wrong += Convert(TypeRef(type), millimetre, 7.0) != 21.0;
      wrong += Convert(millimetre, TypeRef(type), 21.0) != 7.0;
    }
    return wrong;
  });
  EXPECT_EQ(failures, 0);
}

}  // namespace
