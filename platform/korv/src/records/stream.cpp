/*
 * Moves bytes between callers and the content that cursors share. Reads leave the content's size
 * alone, while writes and skips first go through Reserve, which checks the limit and extends the
 * content with zeros. Unless the position is negative, it then advances by the full size, even
 * after a failure.
 */
#include "records/stream.h"

#include <cstring>

namespace Zanth::Records {

std::int64_t& Limit() {
  static std::int64_t limit = std::int64_t{256} << 20;
  return limit;
}

void Cursor::Read(void* data, std::size_t size) {
  auto* out = static_cast<unsigned char*>(data);
  std::memset(out, 0, size);
  const auto end = static_cast<std::int64_t>(m_content->size());
  if (m_position >= 0 && m_position < end) {
    const auto available = static_cast<std::size_t>(end - m_position);
    // With 10 bytes of content and the position at 6, a read of 8 copies 4 and leaves the last 4
    // zero.
    std::memcpy(out, m_content->data() + m_position, std::min(size, available));
  }
  if (m_position >= 0) m_position += static_cast<std::int64_t>(size);
}

bool Cursor::Reserve(std::size_t size) {
  if (m_position < 0) return false;
  // Beyond the limit the right side is negative, so even a size of 0 fails there.
  if (static_cast<std::int64_t>(size) > Limit() - m_position) return false;
  const auto end = static_cast<std::size_t>(m_position) + size;
  if (end > m_content->size()) m_content->resize(end, 0);
  return true;
}

bool Cursor::Write(const void* data, std::size_t size) {
  const bool written = Reserve(size);
  if (written && size > 0) std::memcpy(m_content->data() + m_position, data, size);
  if (m_position >= 0) m_position += static_cast<std::int64_t>(size);
  return written;
}

bool Cursor::Skip(std::size_t size) {
  const bool grown = Reserve(size);
  if (m_position >= 0) m_position += static_cast<std::int64_t>(size);
  return grown;
}

}  // namespace Zanth::Records
