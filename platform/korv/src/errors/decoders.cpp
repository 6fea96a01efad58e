/*
 * Finds the text for an error code by asking decoders registered for ranges of codes.
 * ERROR_register_decoder_fn files each range under its first code, and ERROR_decode tries the
 * ranges from the nearest start downwards until one supplies a text. The registered `data` pointer
 * is handed back to the decoder, so it must remain usable for as long as codes are decoded.
 */
#include <cstdint>
#include <map>
#include <mutex>

#include "korv/error.h"

namespace {

struct Range {
  int count;
  ERROR_decoder_fn_t decoder;
  const void* data;
};

struct Decoders {
  std::recursive_mutex mutex;  // A decoder may decode, or register, in its turn.
  // Descending order makes lower_bound return the largest first code that is not above the one
  // sought.
  std::map<int, Range, std::greater<>> by_first_code;
};

Decoders& TheDecoders() {
  static Decoders& decoders = *new Decoders;
  return decoders;
}

}  // namespace

const char* ERROR_decode_in_table(int code, const void* table) {
  // Code 0 ends the table, so a row for 0 cannot exist.
  for (auto* row = static_cast<const ERROR_table_s*>(table); row != nullptr && row->code != 0;
       ++row) {
    if (row->code == code) return row->text;
  }
  return nullptr;
}

void ERROR_register_decoder_fn(int first_code, int count, ERROR_decoder_fn_t decoder,
                               const void* data) {
  if (decoder == nullptr) return;
  Decoders& decoders = TheDecoders();
  const std::lock_guard lock(decoders.mutex);
  // A second registration with the same first code replaces the earlier one.
  decoders.by_first_code[first_code] = {count, decoder, data};
}

const char* ERROR_decode(int code) {
  Decoders& decoders = TheDecoders();
  const std::lock_guard lock(decoders.mutex);
  // Ranges may overlap; the one that starts nearest below the code is asked first.
  for (auto at = decoders.by_first_code.lower_bound(code); at != decoders.by_first_code.end();
       ++at) {
    const auto& [first_code, range] = *at;
    // A miss moves on, since a longer range may start lower: with 110 (count 5) and 100 (count
    // 50), code 120 skips the first and reaches the second. The subtraction is done in 64 bits
    // because a negative first code could overflow an int.
    if (std::int64_t{code} - first_code >= range.count) continue;
    if (const char* text = range.decoder(code, range.data)) return text;
  }
  return nullptr;
}

std::string ERROR_ask_fail_message(int code) {
  const char* text = ERROR_decode(code);
  return text != nullptr ? text : Zanth::Format("Error %d", code);
}
