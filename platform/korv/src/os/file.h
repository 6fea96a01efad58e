// An open file. Operations answer 0 or a code of korv/file_errors.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "os/platform.h"

namespace Zanth::Os {

/// The name under which the process's terminal opens as a file: writes go to it and reads come
/// from it. On Windows that is the console, whose two sides the open picks by the mode.
inline constexpr const char* kTerminalName = kWindows ? "CONOUT$" : "/dev/tty";

class File {
 public:
  enum class Mode { Read, CreateNew, Replace, Append };

  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  int Open(const char* path, Mode mode);
  /// Harmless when nothing is open.
  int Close();

  /// The next line with its line end, valid until the next call.
  int ReadLine(std::string_view& line);
  /// Exactly `size` bytes, or CFI_ERROR_END_OF_FILE.
  int Read(void* bytes, std::size_t size);
  /// Appends everything up to the end of the file.
  int ReadRest(std::string& bytes);

  int Write(std::string_view bytes);
  int Flush();

  int Tell(std::int64_t& position);
  int Seek(std::int64_t position);
  int SeekToEnd();

 private:
  int ReadFailure();

  std::FILE* m_stream = nullptr;
  bool m_unflushed = false;  ///< Whether bytes written may still wait for the system.
  char* m_line = nullptr;
  std::size_t m_lineCapacity = 0;
};

/// Gives the file new contents through a temporary file beside it, so that a failure leaves the
/// old.
int ReplaceContents(const char* path, std::string_view bytes);

/// Runs before each write that hands bytes to the system (a flush or a close after a write, the
/// contents of a replacement): 0, or a code of korv/file_errors.h with which that write is
/// reported as failed, as if the system had refused it (a close still hands its bytes on). Tests
/// use it where the system has no device that is full. An empty function removes it.
void SetWriteFault(std::function<int()> fault);
int WriteFault();

}  // namespace Zanth::Os
