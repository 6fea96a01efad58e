// The bookkeeper of files that are downloaded from cloud storage while the application already
// works with them: which file has a download stream, which have finished, which of several to
// load next, and the saving of a finished stream to disk.
//
//   auto* provider = Zanth::System::StreamProvider::GetInstance();
//   provider->SetStream(name, stream);          // the downloader's thread
//   bool failed = false;
//   if (provider->GetStreamedFile(name, failed)) LoadPart(name);   // waits for the download
//   provider->SaveStream(name);                 // flushed on the provider's own threads
//
// The downloads are the host's: other components make the streams and feed them
// (korv/download_stream.h). The provider also answers the replaceable function of the last
// modified date for files that stream. Every operation may be called from any thread; those that
// wait for a stream hold no lock while they wait.
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "korv/download_stream.h"
#include "korv/memory.h"
#include "korv/thread_pool.h"
#include "korv/threading.h"
#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth {

/// A base of objects that belong to one place for their whole life.
class INonTransferable {
 public:
  virtual ~INonTransferable() = default;
};

}  // namespace Zanth

namespace Zanth::System {

using DownloadStreamPtr = Memory::SharedPtr<CFI::LockBytesWriteStream>;

class IStreamProvider {
 public:
  virtual bool IsStreaming(const UString& fileName) = 0;
  /// The stream, or null.
  virtual DownloadStreamPtr GetStream(const UString& fileName) = 0;
  /// A null stream forgets the file's stream.
  virtual void SetStream(const UString& fileName, const DownloadStreamPtr& downloadStream) = 0;
  virtual bool GetStreamedFile(const UString& fileName, bool& streamFailed) = 0;
  virtual bool CheckFileExistence(const UString& fileName, bool& streamFailed) = 0;
  virtual int GetNextFileToLoad(const std::vector<UString>& keys, int startPos,
                                std::unordered_set<int>& skipIndices) = 0;

 protected:
  ~IStreamProvider() = default;
};

class QELUTILS_API StreamProvider final : public IStreamProvider, public INonTransferable {
 public:
  /// The provider offered under the type name of IStreamProvider, made and offered by the first
  /// call if none is, which also registers the replaceable function of the last modified date.
  /// Null when another class is offered under that name.
  static StreamProvider* GetInstance();

  bool IsStreaming(const UString& fileName) override;
  DownloadStreamPtr GetStream(const UString& fileName) override;
  void SetStream(const UString& fileName, const DownloadStreamPtr& downloadStream) override;
  /// Waits for the end of the file's download, and answers whether it brought the file; a failed
  /// one sets `streamFailed`. Without a stream: whether the file has finished downloading.
  bool GetStreamedFile(const UString& fileName, bool& streamFailed) override;
  /// Waits until the stream's information is known; true while it has not failed, or when the
  /// file has finished downloading.
  bool CheckFileExistence(const UString& fileName, bool& streamFailed) override;
  /// The index of `keys`, from `startPos`, to load next: a file that has finished, else the stream
  /// with the fewest bytes left, else the first file not skipped once its download has ended well.
  /// Indices of failed downloads join `skipIndices`. -1 when none is left, and for bad arguments,
  /// which are reported.
  int GetNextFileToLoad(const std::vector<UString>& keys, int startPos,
                        std::unordered_set<int>& skipIndices) override;

  /// Sets the file's stream; a null one removes it.
  void AddStream(const UString& fileName, const DownloadStreamPtr& downloadStream);
  /// Whether the file has a stream.
  bool Downloading(const UString& fileName);

  void FinishDownload(const UString& fileName);
  bool Downloaded(const UString& fileName);
  void ClearDownloaded();

  /// On one of the provider's threads: flushes the file's stream to disk, marks the file as
  /// downloaded and forgets the stream. A failed flush is logged, and the file keeps its stream.
  void SaveStream(const UString& fileName);

  /// Locks or unlocks the file's own lock, which EraseDownload waits for. Answers `doLock`.
  bool LockEraseDownload(const UString& fileName, bool doLock);
  /// Forgets the file and deletes it from disk, after waiting for a holder of its lock.
  void EraseDownload(const UString& fileName);

 private:
  struct FileLock;
  struct UStringHash {
    std::size_t operator()(const UString& text) const { return text.hash_value(); }
  };

  Threading::Mutex m_stateMutex;
  Threading::ThreadPool m_threadPool;
  Threading::Mutex m_downloadedMutex;
  std::unordered_set<UString, UStringHash> m_downloaded;
  std::unordered_map<UString, std::shared_ptr<FileLock>, UStringHash> m_lockTable;
  std::mutex m_lockTableGuard;
};

}  // namespace Zanth::System
