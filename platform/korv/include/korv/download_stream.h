// The bytes of a file that another component is downloading, handed from the downloading thread
// to those that wait for the file.
//
//   auto stream = std::make_shared<CFI::LockBytesWriteStream>("/tmp/parts/bracket.prt");
//   // The downloader's thread:
//   stream->AnnounceInformation(total_bytes, modified_milliseconds);
//   stream->WriteBytes(chunk.data(), chunk.size());
//   stream->FinishDownload();              // or FailDownload()
//   // Any other thread:
//   if (stream->WaitForNewState(CFI::kDownloadUnknown) == CFI::kDownloadInformation) ...
//   stream->Flush();                        // the bytes are in the file now
//
// The stream fetches nothing itself. Its state only moves forward, from 0 to 1 and then to 2 or
// 3 (a download may also end at once, from 0). Every operation may be called from any thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "korv/export.h"
#include "korv/ustring.h"

namespace Zanth::System::CFI {

enum DownloadState : int {
  kDownloadUnknown = 0,      ///< Nothing is known of the file yet.
  kDownloadInformation = 1,  ///< Size and modified time are known; bytes are arriving.
  kDownloadFailed = 2,       ///< The download ended without the file.
  kDownloadFinished = 3,     ///< Every byte has arrived.
};

class KORV_API LockBytesWriteStream {
 public:
  /// A stream whose bytes Flush writes to the file `fileName`.
  explicit LockBytesWriteStream(UString fileName);
  LockBytesWriteStream(const LockBytesWriteStream&) = delete;
  LockBytesWriteStream& operator=(const LockBytesWriteStream&) = delete;

  const UString& GetFileName() const { return m_fileName; }

  int GetDownloadState() const;
  /// Blocks until the state differs from `state`, and answers the new one. A state that is 2 or 3
  /// never changes, so waiting on it would block for ever: it is answered at once.
  int WaitForNewState(int state);
  /// Answers the state. `bytesLeft` becomes the bytes still to come, or -1 while the size is not
  /// known.
  int GetDownloadStatus(std::int64_t& bytesLeft) const;
  /// The file's modified time in milliseconds from 1970, as announced; 0 before.
  std::int64_t GetModifiedTime() const;

  /// Writes the bytes received so far to the file, replacing what it held; raises the file layer's
  /// error when it cannot, and the file then keeps its old contents.
  void Flush();

  // For the downloader.

  /// Makes the size and modified time known and moves the state from 0 to 1.
  void AnnounceInformation(std::int64_t size, std::int64_t modifiedMilliseconds);
  /// Appends bytes. Bytes after the end of the download are ignored.
  void WriteBytes(const void* bytes, std::size_t size);
  /// Ends the download with every byte (state 3) or without the file (state 2). Only the first
  /// end counts.
  void FinishDownload();
  void FailDownload();

 private:
  void MoveTo(int state);

  const UString m_fileName;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_state = kDownloadUnknown;
  std::int64_t m_size = -1;
  std::int64_t m_modified = 0;
  std::string m_bytes;
};

}  // namespace Zanth::System::CFI
