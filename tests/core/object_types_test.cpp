/*
 * Checks sets of object type entries through their public calls: the default list, the growth of
 * the entry array, and who owns the names. Two of the tests note the count of live persistent
 * blocks before they start and compare it at the end, so the sets, entries and names allocated in
 * between must all have been given back. A copied set is altered apart from its source, and then
 * both are deleted.
 */
#include "qelutils/core/object_types.h"

#include <gtest/gtest.h>

#include <string>

#include "pool_support.h"

namespace {

TEST(ObjectTypes, TheDefaultsReplaceWhatASetHeld) {
  OBJTYP_set_s* set = OBJTYP_create_set();
  // The set starts with one entry so that the count of 19 shows the defaults taking its place. Had
  // they been appended, there would be 20.
  OBJTYP_add_entry(OBJTYP_set_entry_values(OBJTYP_create_entry(), 4, 1, 2, true, "Old"), set);
  EXPECT_EQ(OBJTYP_set_default_requested(0xffffffff, set), set);
  ASSERT_EQ(OBJTYP_ask_num_entries(set), 19);
  const struct {
    int n, kind, type;
    bool requested;
    const char* name;
  } cases[] = {
      {0, 1, -23, true, "Expression"}, {1, 3, -22, true, "Feature"},
      {2, 2, -21, true, "Component"},  {3, 4, 64, false, "Reference Set"},
      {13, 4, 2, false, "Point"},      {18, 4, 225, false, "Part Anchor"},
  };
  for (const auto& c : cases) {
    int kind, type, subtype;
    bool requested;
    char* name;
    OBJTYP_ask_entry_values(OBJTYP_ask_nth_entry(set, c.n), &kind, &type, &subtype, &requested,
                            &name);
    EXPECT_EQ(kind, c.kind) << c.n;
    EXPECT_EQ(type, c.type) << c.n;
    EXPECT_EQ(subtype, 0) << c.n;
    EXPECT_EQ(requested, c.requested) << c.n;
    EXPECT_STREQ(name, c.name) << c.n;
  }
  // Valid indices run from 0 to 18, so 19 is the first past the end and gives null.
  EXPECT_EQ(OBJTYP_ask_nth_entry(set, 19), nullptr);
  OBJTYP_delete_set(set);

  // Without a set to fill, the call makes one, and the caller has to delete it.
  OBJTYP_set_s* fresh = OBJTYP_set_default_requested(0, nullptr);
  EXPECT_STREQ(OBJTYP_ask_nth_name(fresh, 8), "View");
  OBJTYP_delete_set(fresh);
}

TEST(ObjectTypes, CapacityGrowsInHundredsAndSurvivesAClear) {
  const std::size_t blocks_before = test::PersistentBlocks();
  OBJTYP_set_s* set = OBJTYP_create_set();
  // One entry more than a hundred, so the array has to grow to its second hundred.
  for (int i = 0; i < 101; ++i) OBJTYP_add_entry(OBJTYP_create_entry(), set);
  EXPECT_EQ(set->capacity, 200);
  // Clearing must keep the array for reuse: the entry added afterwards has to land at this same
  // address, with the capacity still 200.
  OBJTYP_entry_s** const entries = set->entries;
  OBJTYP_clear_set(set);
  EXPECT_EQ(OBJTYP_ask_num_entries(set), 0);
  OBJTYP_add_entry(OBJTYP_create_entry(), set);
  EXPECT_EQ(set->entries, entries);
  EXPECT_EQ(set->capacity, 200);
  OBJTYP_delete_set(set);
  EXPECT_EQ(test::PersistentBlocks(), blocks_before);
}

TEST(ObjectTypes, CopiesOwnTheirNames) {
  const std::size_t blocks_before = test::PersistentBlocks();
  OBJTYP_set_s* set = OBJTYP_set_default_requested(0, nullptr);
  OBJTYP_set_nth_requested(set, 5, true);
  OBJTYP_add_entry(OBJTYP_create_entry(), set);  // a null name stays null
  OBJTYP_set_s* copy = OBJTYP_copy_set(set);
  ASSERT_EQ(OBJTYP_ask_num_entries(copy), 20);
  for (int n = 0; n < 19; ++n) {
    EXPECT_NE(OBJTYP_ask_nth_name(copy, n), OBJTYP_ask_nth_name(set, n));
    EXPECT_STREQ(OBJTYP_ask_nth_name(copy, n), OBJTYP_ask_nth_name(set, n));
    EXPECT_EQ(OBJTYP_ask_nth_requested(copy, n), OBJTYP_ask_nth_requested(set, n));
  }
  EXPECT_TRUE(OBJTYP_ask_nth_requested(copy, 5));
  EXPECT_EQ(OBJTYP_ask_nth_name(copy, 19), nullptr);

  // An entry may be given its own name, also one that grows or shrinks the buffer.
  OBJTYP_entry_s* entry = OBJTYP_ask_nth_entry(copy, 0);
  // The name passed in is the entry's own buffer, so the call may not release or overwrite it
  // before it has read it.
  OBJTYP_set_entry_values(entry, 4, 7, 8, false, OBJTYP_ask_entry_name(entry));
  EXPECT_STREQ(OBJTYP_ask_entry_name(entry), "Expression");
  OBJTYP_set_entry_values(entry, 4, 7, 8, false, "##7A much longer name than before");
  OBJTYP_set_entry_values(entry, 4, 7, 8, false, OBJTYP_ask_entry_name(entry) + 7);
  EXPECT_STREQ(OBJTYP_ask_entry_name(entry), "longer name than before");
  int type, subtype;
  OBJTYP_ask_entry_type(entry, &type, &subtype);
  // Type 7 and subtype 8 give 7 * 10 + 8 = 78, so one comparison covers both; swapped outputs
  // would give 87.
  EXPECT_EQ(type * 10 + subtype, 78);
  OBJTYP_set_entry_requested(entry, true);
  EXPECT_TRUE(OBJTYP_ask_entry_requested(entry));
  EXPECT_EQ(OBJTYP_delete_set(set), nullptr);
  EXPECT_EQ(OBJTYP_delete_set(copy), nullptr);
  OBJTYP_entry_s* blank = OBJTYP_create_entry();
  EXPECT_EQ(OBJTYP_delete_entry(OBJTYP_copy_entry(blank)), nullptr);
  OBJTYP_delete_entry(blank);
  EXPECT_EQ(test::PersistentBlocks(), blocks_before);
}

}  // namespace
