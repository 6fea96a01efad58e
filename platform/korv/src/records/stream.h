// The stream that record files and work files share: bytes in memory and a position in them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zanth::Records {

using Bytes = std::vector<unsigned char>;

/// The most bytes that one stream may hold.
std::int64_t& Limit();

/// A position in some content, which other cursors may share. A position of -1 is a bad address:
/// reads there give zeros and writes fail.
class Cursor {
 public:
  explicit Cursor(std::shared_ptr<Bytes> content) : m_content(std::move(content)) {}

  std::int64_t Position() const { return m_position; }
  void Seek(std::int64_t position) { m_position = position; }
  void SeekEnd() { m_position = static_cast<std::int64_t>(m_content->size()); }

  /// Copies `size` bytes out, zeros where there are none, and moves past them.
  void Read(void* data, std::size_t size);
  /// Answers false, and writes nothing, when the stream would pass its limit or the position is
  /// bad. It moves past the bytes either way.
  bool Write(const void* data, std::size_t size);
  /// Moves on, and grows the stream by zeros to the new position.
  bool Skip(std::size_t size);

 private:
  bool Reserve(std::size_t size);

  std::shared_ptr<Bytes> m_content;
  std::int64_t m_position = 0;
};

/// A count of units as a number of bytes; a negative count is none.
inline std::size_t SizeOf(const int* n, std::size_t unit) {
  return *n > 0 ? static_cast<std::size_t>(*n) * unit : 0;
}

}  // namespace Zanth::Records
