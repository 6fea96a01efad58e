// The list encoding both ways. Any text either decodes or is refused, and what decodes encodes
// back to the same text; any items, split from the input at zero bytes, encode to a text that
// decodes to the same items.
#include <string>
#include <vector>

#include "fuzz.h"
#include "korv/storage.h"
#include "yoxt/string_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string whole(reinterpret_cast<const char*>(data), size);
  const std::string text = whole.substr(0, whole.find('\0'));

  int count = 0;
  char** items = nullptr;
  if (YOXT_decode_string_list(text.c_str(), &count, &items)) {
    char* again = YOXT_encode_string_list(count, items);
    fuzz::Require(text == again, "a decoded list encodes back to its text");
    SM_free(again);
  } else {
    fuzz::Require(count == 0 && items == nullptr, "a refused text gives nothing");
  }
  YOXT_free_string_list(count, items);

  std::vector<std::string> given;
  for (std::size_t start = 0; start <= whole.size();) {
    const std::size_t end = std::min(whole.find('\0', start), whole.size());
    given.push_back(whole.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> pointers;
  for (const std::string& item : given) pointers.push_back(item.c_str());
  char* encoded = YOXT_encode_string_list(static_cast<int>(pointers.size()), pointers.data());
  fuzz::Require(YOXT_decode_string_list(encoded, &count, &items), "an encoded list decodes");
  fuzz::Require(count == static_cast<int>(given.size()), "every item comes back");
  for (int i = 0; i < count; ++i) fuzz::Require(given[i] == items[i], "each item is unchanged");
  YOXT_free_string_list(count, items);
  SM_free(encoded);
  return 0;
}
