// What fuzz targets share. A target defines libFuzzer's entry, and runs with a private temporary
// folder and profile (see support/files.h):
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//     fuzz::Input input(data, size);
//     const std::string pattern(input.Until('\n')), subject(input.Rest());
//     fuzz::Require(Ours(pattern, subject) == Peer(pattern, subject), "agrees with the peer");
//     return 0;
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

/// Ends the run as a failure unless `holds`.
void Require(bool holds, const char* what = "the condition holds",
             std::source_location where = std::source_location::current());

/// Hands out an input piece by piece. Once it is used up, every piece is empty or zero.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : m_rest(reinterpret_cast<const char*>(data), size) {}

  bool IsEmpty() const { return m_rest.empty(); }

  std::uint8_t Byte();
  /// At most `count` bytes.
  std::string_view Bytes(std::size_t count);
  /// The bytes before the next `separator`, which is dropped; all that is left when there is none.
  std::string_view Until(char separator);
  std::string_view Rest() { return Bytes(m_rest.size()); }

 private:
  std::string_view m_rest;
};

}  // namespace fuzz
