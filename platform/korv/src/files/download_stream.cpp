#include "korv/download_stream.h"

#include <algorithm>

#include "korv/error.h"
#include "korv/file_system.h"

namespace Zanth::System::CFI {
namespace {

bool HasEnded(int state) { return state == kDownloadFailed || state == kDownloadFinished; }

}  // namespace

LockBytesWriteStream::LockBytesWriteStream(UString fileName) : m_fileName(std::move(fileName)) {}

int LockBytesWriteStream::GetDownloadState() const {
  const std::lock_guard lock(m_mutex);
  return m_state;
}

int LockBytesWriteStream::WaitForNewState(int state) {
  std::unique_lock lock(m_mutex);
  if (HasEnded(state)) return m_state;
  m_changed.wait(lock, [&] { return m_state != state; });
  return m_state;
}

int LockBytesWriteStream::GetDownloadStatus(std::int64_t& bytesLeft) const {
  const std::lock_guard lock(m_mutex);
  bytesLeft = m_size < 0 ? -1 : std::max<std::int64_t>(m_size - std::ssize(m_bytes), 0);
  return m_state;
}

std::int64_t LockBytesWriteStream::GetModifiedTime() const {
  const std::lock_guard lock(m_mutex);
  return m_modified;
}

void LockBytesWriteStream::Flush() {
  std::string bytes;
  {
    const std::lock_guard lock(m_mutex);
    bytes = m_bytes;
  }
  if (const int code = CFI_write_file(m_fileName.c_str(), bytes)) {
    ERROR_raise(KORV_HERE, code, "Cannot write the downloaded file %s", m_fileName);
  }
}

void LockBytesWriteStream::AnnounceInformation(std::int64_t size,
                                               std::int64_t modifiedMilliseconds) {
  const std::lock_guard lock(m_mutex);
  if (m_state != kDownloadUnknown) return;
  m_size = size;
  m_modified = modifiedMilliseconds;
  m_state = kDownloadInformation;
  m_changed.notify_all();
}

void LockBytesWriteStream::WriteBytes(const void* bytes, std::size_t size) {
  const std::lock_guard lock(m_mutex);
  if (HasEnded(m_state)) return;
  m_bytes.append(static_cast<const char*>(bytes), size);
}

void LockBytesWriteStream::FinishDownload() { MoveTo(kDownloadFinished); }

void LockBytesWriteStream::FailDownload() { MoveTo(kDownloadFailed); }

void LockBytesWriteStream::MoveTo(int state) {
  const std::lock_guard lock(m_mutex);
  if (HasEnded(m_state)) return;
  m_state = state;
  m_changed.notify_all();
}

}  // namespace Zanth::System::CFI
