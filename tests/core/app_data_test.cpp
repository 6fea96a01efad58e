#include "qelutils/core/app_data.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <vector>

#include "pool_support.h"

namespace {

using test::NewIn;
using testing::ElementsAre;

constexpr auto kStock = APP_DATA_key_stock;
constexpr auto kDone = APP_DATA_key_done;
constexpr auto kGrid = APP_DATA_key_grid;

std::vector<APP_DATA_key_e> Keys(const application* list) {
  std::vector<APP_DATA_key_e> keys;
  for (; list != nullptr; list = list->next) keys.push_back(list->key);
  return keys;
}

std::string NameOf(int key, int size = 80) {
  char buffer[80];
  APP_DATA_convert_key_to_string(static_cast<APP_DATA_key_e>(key), buffer, size);
  return buffer;
}

TEST(AppData, KeysKeepTheirPlaceAndRecordsTheirPool) {
  const test::Pool pool, other;
  application* list = nullptr;
  int* replacement = NewIn(other, 2);
  APP_DATA__add_data(&list, NewIn(other, 1), kStock, pool);
  APP_DATA__set_app_data(&list, NewIn(other, 3), kDone);
  APP_DATA__set_app_data(&list, NewIn(pool, 4), kGrid);
  APP_DATA__set_app_data(&list, replacement, kStock);
  EXPECT_THAT(Keys(list), ElementsAre(kStock, kDone, kGrid));
  EXPECT_EQ(APP_DATA__ask_app_data(list, kStock), replacement);

  APP_DATA__keep_all_in_pool(&list, pool);
  EXPECT_THAT(Keys(list), ElementsAre(kStock, kGrid));
  EXPECT_EQ(APP_DATA__ask_app_data(list, kDone), nullptr);
}

TEST(AppData, EachWayOfRemovingFreesWhatItSays) {
  const test::Pool pool;
  application* list = nullptr;
  for (const auto key : {kStock, kDone, kGrid})
    APP_DATA__set_app_data(&list, NewIn<int>(pool), key);
  const std::size_t blocks = pool.LiveBlocks();
  for (int repeat = 0; repeat < 2; ++repeat) {
    EXPECT_EQ(APP_DATA__disconnectAppData(&list, kDone), 1);
    EXPECT_EQ(APP_DATA__remove_app_data(&list, kStock), 1);
    EXPECT_EQ(pool.LiveBlocks(), blocks - 1);
  }
  APP_DATA__free_app_data(&list);
  EXPECT_EQ(pool.LiveBlocks(), blocks - 3);
  EXPECT_EQ(list, nullptr);
}

TEST(AppData, DataIsSharedOrCopiedAsAText) {
  struct Owner {
    int id;
    application* list;
  };
  const test::Pool pool, owners_pool;
  auto* text = NewIn(pool, std::to_array("ab\0cd"));
  application* from = nullptr;
  APP_DATA__set_app_data(&from, text, kStock);
  application** to = &NewIn<Owner>(owners_pool)->list;

  EXPECT_EQ(APP_DATA__dup_link(from, to, kDone), nullptr);
  EXPECT_EQ(CERR_ask_error(), 0);
  EXPECT_EQ(APP_DATA__dup_link(from, to, kStock), text);
  const auto* copy = static_cast<char*>(APP_DATA__dup_data(from, to, kStock, nullptr, 6));
  EXPECT_EQ(std::string(copy, 6), std::string("ab\0\0\0\0", 6));
  EXPECT_EQ(SM_ask_area(copy), owners_pool.area());
  EXPECT_EQ((*to)->data, copy);
  const auto tail = [](void* data) -> void* { return static_cast<char*>(data) + 3; };
  EXPECT_EQ(APP_DATA__dup_data(from, to, kStock, tail, 0), text->data() + 3);
}

TEST(AppData, FailuresAreRecordedEvenInACheckingRun) {
  application record{&record, nullptr, kStock};
  application* list = nullptr;
  const std::pair<std::function<bool()>, const char*> cases[] = {
      {[&] { return APP_DATA__add_data(&list, nullptr, kStock, nullptr); }, "Invalid input"},
      {[&] { return APP_DATA__set_app_data(nullptr, &list, kStock); }, "(nothing recorded)"},
      {[&] { return APP_DATA__remove_app_data(nullptr, kStock); }, "Invalid input object"},
      {[&] { return APP_DATA__dup_link(nullptr, &list, kStock); }, "Invalid input"},
      {[&] { return APP_DATA__dup_data(&record, &list, kDone, nullptr, 1); }, "No such data"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::RecordedText([&] { EXPECT_FALSE(c.first()); }), c.second);
  }
  test::LogCapture output;
  APP_DATA__free_app_data(nullptr);
  EXPECT_EQ(output.notes(), "Assertion failed: (object)\n");
}

TEST(AppData, KeysHaveTheirFixedNames) {
  EXPECT_EQ(NameOf(0), "APP_DATA_key_boundary_sample");
  EXPECT_EQ(NameOf(210), "APP_DATA_key_muliple_contact");
  EXPECT_EQ(NameOf(334), " APP_DATA_key_backup_pos");
  EXPECT_EQ(NameOf(342), "APP_DATA_key_NUMBER_OF_KEYS");
  EXPECT_EQ(NameOf(1, 4), "APP");
  std::vector<int> unknown;
  int with_blank = 0;
  for (int key = -1; key <= 343; ++key) {
    if (NameOf(key) == "Unrecognized key") unknown.push_back(key);
    with_blank += NameOf(key).starts_with(" APP");
  }
  EXPECT_THAT(unknown, ElementsAre(-1, 233, 249, 261, 283, 289, 300, 306, 318, 343));
  EXPECT_EQ(with_blank, 35);
}

}  // namespace
