/*
 * Reads, writes, flushes and closes through a C stream, and lets an installed fault function make
 * a flush or close report failure. Write marks the file as unflushed; Flush and Close consult the
 * fault only while that mark is set.
 */
#include "os/file.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "korv/file_errors.h"
#include "os/file_system.h"

// What the C library's streams do alike on every system.
namespace Zanth::Os {
namespace {

struct Fault {
  std::mutex mutex;
  std::function<int()> fault;
};

Fault& TheWriteFault() {
  // Never destroyed, so files closed by static destructors can still lock the mutex.
  static auto* fault = new Fault;
  return *fault;
}

}  // namespace

void SetWriteFault(std::function<int()> fault) {
  Fault& write = TheWriteFault();
  const std::lock_guard lock(write.mutex);
  write.fault.swap(fault);
}

int WriteFault() {
  Fault& write = TheWriteFault();
  std::function<int()> fault;
  {
    const std::lock_guard lock(write.mutex);
    // Copied under the lock but called outside it, so the function may itself call SetWriteFault
    // without a deadlock.
    fault = write.fault;
  }
  return fault ? fault() : 0;
}

File::~File() {
  Close();
  std::free(m_line);
}

int File::Close() {
  if (m_stream == nullptr) return 0;
  const int fault = std::exchange(m_unflushed, false) ? WriteFault() : 0;
  // The stream is forgotten before the result is known, because fclose ends its life even when it
  // fails.
  if (std::fclose(std::exchange(m_stream, nullptr)) != 0)
    return CodeOfErrno(errno, CFI_ERROR_WRITE);
  return fault;
}

int File::ReadFailure() {
  const bool atEnd = std::feof(m_stream) != 0 && std::ferror(m_stream) == 0;
  return atEnd ? CFI_ERROR_END_OF_FILE : CFI_ERROR_READ;
}

int File::Read(void* bytes, std::size_t size) {
  return size == 0 || std::fread(bytes, 1, size, m_stream) == size ? 0 : ReadFailure();
}

int File::ReadRest(std::string& bytes) {
  char block[16 * 1024];
  while (const std::size_t size = std::fread(block, 1, sizeof block, m_stream)) {
    bytes.append(block, size);
  }
  return std::ferror(m_stream) != 0 ? CFI_ERROR_READ : 0;
}

int File::Write(std::string_view bytes) {
  if (bytes.empty()) return 0;
  // Set before writing, since a failed fwrite may still have buffered part of the bytes.
  m_unflushed = true;
  if (std::fwrite(bytes.data(), bytes.size(), 1, m_stream) == 1) return 0;
  return CodeOfErrno(errno, CFI_ERROR_WRITE);
}

int File::Flush() {
  if (m_unflushed) {
    if (const int fault = WriteFault()) return fault;
  }
  if (std::fflush(m_stream) != 0) return CodeOfErrno(errno, CFI_ERROR_WRITE);
  m_unflushed = false;
  return 0;
}

}  // namespace Zanth::Os
