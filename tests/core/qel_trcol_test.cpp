/*
 * Tests the collector of transient objects, both through its free functions and as an object made
 * by its factory. It must hold an object once, in the order of addition, follow an undo mark back,
 * and leave the objects it holds alive when it goes. The free functions share one collector, so
 * the tests that use them call QEL_TRCOL_init_module first.
 */
#include "qelutils/core/qel_trcol.h"

#include <gmock/gmock.h>

#include "korv/debug.h"
#include "korv/memory.h"
#include "korv/om/part.h"
#include "korv/om/undo.h"
#include "support/errors.h"

namespace {

using namespace Zanth;
using testing::ElementsAre;
using testing::HasSubstr;

OM::Object* NewObject() { return OM::Create<OM::HostObject>(); }

std::vector<OM::Object*> Held() {
  OM::Object** objects = nullptr;
  const int count = QEL_TRCOL_ask_objects(&objects);
  // The array belongs to the caller, so it is freed here once the vector has copied the pointers
  // out of it.
  const Memory::SMPtr<OM::Object*> owner(objects);
  EXPECT_EQ(objects == nullptr, count == 0);
  return {objects, objects + count};
}

TEST(TransientCollector, HoldsEachObjectOnceInOrderAndRollsBack) {
  QEL_TRCOL_init_module();
  EXPECT_THAT(Held(), ElementsAre());
  OM::Object *a = NewObject(), *b = NewObject(), *c = NewObject();
  for (OM::Object* object : {a, b, a, c}) QEL_TRCOL_add(object);
  // A second initialization must not empty the collector; the lists checked below still hold the
  // objects added before it.
  QEL_TRCOL_init_module();

  const int mark = UNDO_set_mark();
  QEL_TRCOL_remove(a);
  QEL_TRCOL_remove(a);
  EXPECT_FALSE(QEL_TRCOL_is_object_connected(a));
  QEL_TRCOL_add(a);
  OM_delete_object(c);
  // The deleted c leaves a null in its slot, while a, removed and added again, has moved from the
  // front to the end.
  EXPECT_THAT(Held(), ElementsAre(b, nullptr, a));

  // Going back to the mark revives c in its slot and also returns a to its old place at the front.
  UNDO_to_mark(mark);
  EXPECT_THAT(Held(), ElementsAre(a, b, c));
}

TEST(TransientCollector, StartsInSpiteOfAnUndoMarkAndIsSafeOnceUndone) {
  const test::LogCapture log;
  OM::Object* object = NewObject();
  const int mark = UNDO_set_mark();
  QEL_TRCOL_init_module();
  EXPECT_THAT(log.reports(),
              HasSubstr("QEL_TRCOL is being initialized with an existing undo mark"));
  EXPECT_EQ(std::ranges::count(log.reports(), '\n'), 1);
  QEL_TRCOL_add(object);
  EXPECT_TRUE(QEL_TRCOL_is_object_connected(object));

  // The collector was made after the mark, so the undo takes it away. The next query then reports
  // both the missing collector and the null object, and answers false.
  UNDO_to_mark(mark);
  MACH__checking_level = 1;
  EXPECT_FALSE(QEL_TRCOL_is_object_connected(nullptr));
  EXPECT_EQ(log.assertions(), "qelTransCollector != NULL\nobject != NULL\n");
  EXPECT_THAT(log.logFile(), HasSubstr("object != NULL [qel_trcol_definitions:"));
}

TEST(TransientCollector, TakesItsRootObjectWithItButNotWhatItHolds) {
  RDEBUG_set_flag("qel_trcol", 1);
  for (const bool unload : {false, true}) {
    const test::LogCapture log;
    QEL_TRCOL* collector = QEL_TRCOLFactory::object();
    // The root is asked for while the collector is alive, as its pointer is needed afterwards to
    // show that it went too.
    const OM::Object* root = OM_ask_root_object(collector);
    OM::Object* object = NewObject();
    collector->add(object);
    unload ? collector->unload() : OM_delete_object(collector);

    EXPECT_FALSE(OM_valid_pointer(root));
    EXPECT_FALSE(OM_valid_pointer(collector));
    EXPECT_TRUE(OM_valid_pointer(object));
    EXPECT_EQ(log.log(), Format("QEL_TRCOL: creator called. Root object: 0x%p, file head: 0x%p\n",
                                root, collector));
    EXPECT_THAT(log.console(), HasSubstr(unload ? "unload called" : "destroy called"));
  }
}

}  // namespace
