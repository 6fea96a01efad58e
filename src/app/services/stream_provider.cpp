#include "qelutils/app/stream_provider.h"

#include <climits>
#include <mutex>

#include "debug_trace.h"
#include "korv/debug.h"
#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/library_callbacks.h"
#include "korv/log.h"
#include "qelutils/app/replace.h"

namespace Zanth::System {

/// A file's own lock, with the threads that hold it or wait for it.
struct StreamProvider::FileLock {
  Threading::Mutex mutex;
  int users = 0;  ///< Guarded by the lock table's guard.
};

namespace {

constexpr const char* kDebugToken = "CloudDM_StreamProvider";
// The provider's two reports keep the module name and lines by which they are known.
constexpr const char* kSourceName = "System_StreamProvider";
constexpr int kSaveWithoutStreamLine = 160;
constexpr int kBadChoiceLine = 334;

struct StreamTable {
  std::mutex mutex;
  std::unordered_map<UString, DownloadStreamPtr,
                     decltype([](const UString& text) { return text.hash_value(); })>
      streams;
};

StreamTable& GetStreamTable() {
  static auto* table = new StreamTable;
  return *table;
}

DownloadStreamPtr FindStream(const UString& fileName) {
  StreamTable& table = GetStreamTable();
  const std::lock_guard lock(table.mutex);
  const auto found = table.streams.find(fileName);
  return found != table.streams.end() ? found->second : nullptr;
}

// Called through the registry of replaceable functions, so its parameters are exactly those of
// REPLACE_get_last_modif_date.
REPLACE_return_code_t CloudDataLastModified(char* fileName, int* modifiedSeconds) {
  const DownloadStreamPtr stream = FindStream(fileName);
  if (!stream) return REPLACE_NOT_REPLACED;
  const int state = stream->WaitForNewState(CFI::kDownloadUnknown);
  if (state != CFI::kDownloadInformation && state != CFI::kDownloadFinished) {
    ERROR_lprintf("StreamProvider::GetLastModifiedDate: timeout trying to get information\n");
    return REPLACE_NOT_REPLACED;
  }
  *modifiedSeconds = static_cast<int>(stream->GetModifiedTime() / 1000);
  return REPLACE_REPLACED;
}

const char* InterfaceName() { return LibraryCallbackRegistrant::TypeKey<IStreamProvider>(); }

}  // namespace

StreamProvider* StreamProvider::GetInstance() {
  if (LibraryCallbackRegistrant::GetInterfaceInternal(InterfaceName()) == nullptr) {
    static const bool kOffered = [] {
      auto* provider = new StreamProvider;
      static const LibraryCallbackRegistrant kRegistrant(InterfaceName(),
                                                         static_cast<IStreamProvider*>(provider));
      REPLACE_register(REPLACE_FUNC_GET_LAST_MODIF_DATE, REPLACE_as_generic(CloudDataLastModified),
                       "Cloud Data");
      return true;
    }();
    static_cast<void>(kOffered);
  }
  auto* offered = static_cast<IStreamProvider*>(
      LibraryCallbackRegistrant::GetInterfaceInternal(InterfaceName()));
  return dynamic_cast<StreamProvider*>(offered);
}

void StreamProvider::AddStream(const UString& fileName, const DownloadStreamPtr& downloadStream) {
  StreamTable& table = GetStreamTable();
  const std::lock_guard lock(table.mutex);
  if (downloadStream) {
    table.streams[fileName] = downloadStream;
  } else {
    table.streams.erase(fileName);
  }
}

DownloadStreamPtr StreamProvider::GetStream(const UString& fileName) {
  return FindStream(fileName);
}

bool StreamProvider::Downloading(const UString& fileName) {
  return FindStream(fileName) != nullptr;
}

bool StreamProvider::IsStreaming(const UString& fileName) {
  const std::lock_guard lock(m_stateMutex);
  return Downloading(fileName);
}

void StreamProvider::SetStream(const UString& fileName, const DownloadStreamPtr& downloadStream) {
  const std::lock_guard lock(m_stateMutex);
  AddStream(fileName, downloadStream);
}

void StreamProvider::FinishDownload(const UString& fileName) {
  const std::lock_guard lock(m_downloadedMutex);
  m_downloaded.insert(fileName);
}

bool StreamProvider::Downloaded(const UString& fileName) {
  const std::lock_guard lock(m_downloadedMutex);
  return m_downloaded.contains(fileName);
}

void StreamProvider::ClearDownloaded() {
  const std::lock_guard lock(m_downloadedMutex);
  m_downloaded.clear();
}

void StreamProvider::SaveStream(const UString& fileName) {
  m_threadPool.QueueWorkItem(new Threading::StdFunctionWorkItem([fileName] {
    const DownloadStreamPtr stream = FindStream(fileName);
    if (!Error::Always(stream != nullptr, "!stream.isNull()", kSourceName,
                       kSaveWithoutStreamLine)) {
      return;
    }
    // A flush that raises leaves the file out of the downloaded set, with its stream; the pool
    // logs the error.
    stream->Flush();
    GetInstance()->FinishDownload(fileName);
    GetInstance()->AddStream(fileName, nullptr);
  }));
}

bool StreamProvider::GetStreamedFile(const UString& fileName, bool& streamFailed) {
  streamFailed = false;
  if (const DownloadStreamPtr stream = GetStream(fileName)) {
    stream->WaitForNewState(CFI::kDownloadUnknown);
    if (stream->WaitForNewState(CFI::kDownloadInformation) == CFI::kDownloadFinished) return true;
    streamFailed = true;
    return false;
  }
  const std::lock_guard lock(m_stateMutex);
  return Downloaded(fileName);
}

bool StreamProvider::CheckFileExistence(const UString& fileName, bool& streamFailed) {
  const DownloadStreamPtr stream = GetStream(fileName);
  if (stream) stream->WaitForNewState(CFI::kDownloadUnknown);
  const std::lock_guard lock(m_stateMutex);
  streamFailed = stream && stream->GetDownloadState() == CFI::kDownloadFailed;
  return (stream && !streamFailed) || Downloaded(fileName);
}

int StreamProvider::GetNextFileToLoad(const std::vector<UString>& keys, int startPos,
                                      std::unordered_set<int>& skipIndices) {
  const int count = static_cast<int>(keys.size());
  if (Error::Never(keys.empty() || startPos < 0 || startPos > count - 1,
                   "keys.empty() || startPos < 0 || startPos > keys.size() - 1", kSourceName,
                   kBadChoiceLine)) {
    return -1;
  }
  // Each round that ends in a failed download starts again behind it.
  for (int start = startPos; start < count; ++start) {
    int best = -1;
    std::int64_t bestLeft = INT_MAX;
    for (int i = start; i < count; ++i) {
      if (skipIndices.contains(i)) continue;
      {
        const std::lock_guard lock(m_stateMutex);
        if (Downloaded(keys[i])) {
          App::Trace(kDebugToken, "StreamProvider::GetNextFileToLoad: %s already downloaded\n",
                     keys[i]);
          return i;
        }
      }
      const DownloadStreamPtr stream = GetStream(keys[i]);
      if (!stream) continue;
      std::int64_t left = 0;
      const int status = stream->GetDownloadStatus(left);
      if (status == CFI::kDownloadFailed) {
        skipIndices.insert(i);
      } else if (status == CFI::kDownloadFinished) {
        App::Trace(kDebugToken, "StreamProvider::GetNextFileToLoad: %s finish downloading\n",
                   keys[i]);
        return i;
      } else {
        App::Trace(kDebugToken, "StreamProvider::GetNextFileToLoad: %s left to download %lld\n",
                   keys[i], static_cast<long long>(left));
        if (left >= 0 && left < bestLeft) {
          best = i;
          bestLeft = left;
        }
      }
    }
    if (best != -1) return best;
    // Nothing is ahead of the others: wait for the first file that is not skipped.
    while (start < count && skipIndices.contains(start)) ++start;
    if (start == count) return -1;
    bool failed = false;
    GetStreamedFile(keys[start], failed);
    if (!failed) return start;
    skipIndices.insert(start);
  }
  return -1;
}

bool StreamProvider::LockEraseDownload(const UString& fileName, bool doLock) {
  std::shared_ptr<FileLock> fileLock;
  {
    const std::lock_guard guard(m_lockTableGuard);
    auto found = m_lockTable.find(fileName);
    if (doLock && found == m_lockTable.end()) {
      found = m_lockTable.emplace(fileName, std::make_shared<FileLock>()).first;
    }
    if (found == m_lockTable.end()) return doLock;
    fileLock = found->second;
    if (doLock) ++fileLock->users;
  }
  if (doLock) {
    fileLock->mutex.Lock();
    return doLock;
  }
  fileLock->mutex.Unlock();
  const std::lock_guard guard(m_lockTableGuard);
  --fileLock->users;
  return doLock;
}

void StreamProvider::EraseDownload(const UString& fileName) {
  {
    const std::lock_guard lock(m_downloadedMutex);
    m_downloaded.erase(fileName);
  }
  if (CFI_is_file(fileName.c_str())) {
    std::shared_ptr<FileLock> fileLock;
    {
      const std::lock_guard guard(m_lockTableGuard);
      if (const auto found = m_lockTable.find(fileName); found != m_lockTable.end()) {
        fileLock = found->second;
        ++fileLock->users;
      }
    }
    if (fileLock) {
      // Waits for the holder; the entry goes only when no other thread holds or awaits it.
      fileLock->mutex.Lock();
      fileLock->mutex.Unlock();
      const std::lock_guard guard(m_lockTableGuard);
      const auto found = m_lockTable.find(fileName);
      if (--fileLock->users == 0 && found != m_lockTable.end() && found->second == fileLock) {
        m_lockTable.erase(found);
      }
    }
    CFI_delete_file(fileName.c_str(), 0);
  }
  AddStream(fileName, nullptr);
}

}  // namespace Zanth::System
