// The text form of list options.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "korv/storage.h"
#include "yoxt/string_lists.h"

namespace {

std::string Encode(const std::vector<const char*>& items) {
  char* encoded = YOXT_encode_string_list(static_cast<int>(items.size()), items.data());
  std::string text = encoded;
  SM_free(encoded);
  return text;
}

std::optional<std::vector<std::string>> Decode(const char* encoded) {
  // Starts at a value that no result has, so a refusal must be seen to set the count to 0.
  int count = -1;
  char** items = nullptr;
  if (!YOXT_decode_string_list(encoded, &count, &items)) {
    EXPECT_TRUE(count == 0 && items == nullptr) << encoded;
    return std::nullopt;
  }
  std::vector<std::string> decoded(items, items + count);
  // The strings were copied above, so the list can be released by the library's own routine.
  YOXT_free_string_list(count, items);
  return decoded;
}

TEST(StringLists, AnyItemsRoundTripAlsoEmptyOnes) {
  const struct {
    std::vector<const char*> items;
    const char* encoded;
  } cases[] = {
      {{}, ""},
      {{""}, R"("")"},
      {{"", ""}, R"("","")"},
      {{"hole", "say \"hi\"", "C:\\cam\\"}, R"("hole","say \"hi\"","C:\\cam\\")"},
      {{"a,b", "Größe:1"}, R"("a,b","Größe:1")"},
      {{nullptr}, R"("")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encode(c.items), c.encoded);
    const auto decoded = Decode(c.encoded);
    ASSERT_TRUE(decoded) << c.encoded;
    ASSERT_EQ(decoded->size(), c.items.size()) << c.encoded;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      // A null item is written as an empty one and comes back as an empty text, so the difference
      // is lost.
      EXPECT_EQ((*decoded)[i], c.items[i] != nullptr ? c.items[i] : "") << c.encoded;
    }
  }
}

TEST(StringLists, TextsOfAnotherFormAreRefused) {
  // Refused in turn: no quotes, no closing quote, a comma at the end, a missing comma, a space
  // between items, a closing quote that is escaped, an escape of another letter, and a comma at
  // the start.
  for (const char* text : {"plain", R"("open)", R"("a",)", R"("a""b")", R"("a" ,"b")", R"("a\)",
                           R"("\op")", R"(,"a")"}) {
    EXPECT_EQ(Decode(text), std::nullopt) << text;
  }
  EXPECT_EQ(Decode(nullptr), std::nullopt);
}

TEST(StringLists, ReadAsOneTextTheListLosesItsQuotesAndBackslashes) {
  char* read = YOXT__remove_quotes_and_backslash(R"("a\"b","c\\d")");
  // Escaped quotes and backslashes are dropped too, while the comma stays, so this cannot be
  // turned back into the list.
  EXPECT_STREQ(read, "ab,cd");
  SM_free(read);
  EXPECT_EQ(YOXT__remove_quotes_and_backslash(nullptr), nullptr);
}

}  // namespace
