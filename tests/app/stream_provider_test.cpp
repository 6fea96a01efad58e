#include "qelutils/app/stream_provider.h"

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "korv/debug.h"
#include "korv/file_system.h"
#include "korv/library_callbacks.h"
#include "qelutils/app/replace.h"
#include "qelutils/app/replace_functions.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using Zanth::UString;
using Zanth::System::DownloadStreamPtr;
using Zanth::System::StreamProvider;
using Zanth::System::CFI::LockBytesWriteStream;

DownloadStreamPtr Stream(const std::string& name) {
  return std::make_shared<LockBytesWriteStream>(test::TempPath(name));
}

/// A stream that is known, with `left` of `size` bytes still to come.
DownloadStreamPtr Announced(const std::string& name, std::int64_t size, std::int64_t left) {
  DownloadStreamPtr stream = Stream(name);
  stream->AnnounceInformation(size, 0);
  stream->WriteBytes(std::string(size - left, 'x').data(), size - left);
  return stream;
}

/// A count that threads wait to see reach zero. Not std::latch: under Wine a waiter of the latch of
/// MinGW's run-time was seen to sleep on after the count had reached zero.
class Countdown {
 public:
  explicit Countdown(int count) : m_count(count) {}

  void count_down() {
    {
      const std::lock_guard lock(m_mutex);
      --m_count;
    }
    m_reachedZero.notify_all();
  }

  void wait() {
    std::unique_lock lock(m_mutex);
    m_reachedZero.wait(lock, [this] { return m_count <= 0; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_reachedZero;
  int m_count;
};

template <class Condition>
void WaitUntil(Condition condition) {
  while (!condition()) std::this_thread::yield();
}

TEST(StreamProviderThread, ChoosesTheShortestStreamAndSavesAFinishedOne) {
  StreamProvider* provider = StreamProvider::GetInstance();
  ASSERT_NE(provider, nullptr);
  const std::vector<UString> keys = {test::TempPath("a.prt"), test::TempPath("b.prt"),
                                     test::TempPath("c.prt")};
  std::vector<DownloadStreamPtr> streams;
  for (const UString& key : keys) {
    streams.push_back(std::make_shared<LockBytesWriteStream>(key));
    provider->SetStream(key, streams.back());
  }
  Countdown started(3);
  Countdown resume(1);
  const auto feed = [&](int index, std::int64_t size, std::int64_t first) {
    DownloadStreamPtr& stream = streams[index];
    stream->AnnounceInformation(size, 1'700'000'999'999);
    if (size < 0) {
      stream->FailDownload();
      started.count_down();
      return;
    }
    stream->WriteBytes(std::string(first, 'a' + index).data(), first);
    started.count_down();
    resume.wait();
    stream->WriteBytes(std::string(size - first, 'a' + index).data(), size - first);
    stream->FinishDownload();
  };
  std::thread producers[] = {std::thread(feed, 0, 10, 2), std::thread(feed, 1, 6, 1),
                             std::thread(feed, 2, -1, 0)};
  started.wait();

  std::unordered_set<int> skip;
  EXPECT_EQ(provider->GetNextFileToLoad(keys, 0, skip), 1);
  EXPECT_EQ(skip, std::unordered_set<int>{2});
  int seconds = 0;
  std::string name = keys[0].c_str();
  EXPECT_EQ(REPLACE_get_last_modif_date(name.data(), &seconds), REPLACE_REPLACED);
  EXPECT_EQ(seconds, 1'700'000'999);

  resume.count_down();
  for (std::thread& producer : producers) producer.join();
  EXPECT_EQ(provider->GetNextFileToLoad(keys, 0, skip), 0);
  provider->SaveStream(keys[0]);
  // A save marks the file downloaded and then lets its stream go, which ends it.
  WaitUntil([&] { return !provider->IsStreaming(keys[0]); });
  EXPECT_TRUE(provider->Downloaded(keys[0]));
  EXPECT_EQ(test::ReadFile(keys[0].c_str()), "aaaaaaaaaa");
  bool failed = true;
  EXPECT_TRUE(provider->GetStreamedFile(keys[0], failed));
  EXPECT_FALSE(failed);
  EXPECT_FALSE(provider->GetStreamedFile(keys[2], failed));
  EXPECT_TRUE(failed);
}

TEST(StreamProviderThread, ErasingADownloadWaitsForTheHolderOfItsLock) {
  StreamProvider* provider = StreamProvider::GetInstance();
  const UString file = test::WriteTempFile("held.prt", "bytes");
  provider->FinishDownload(file);
  Countdown locked(1);
  std::atomic<bool> released = false;
  std::thread holder([&] {
    provider->LockEraseDownload(file, true);
    locked.count_down();
    // The eraser forgets the download before it waits for the lock.
    WaitUntil([&] { return !provider->Downloaded(file); });
    released = true;
    provider->LockEraseDownload(file, false);
  });
  locked.wait();
  provider->EraseDownload(file);
  EXPECT_TRUE(released);
  EXPECT_FALSE(CFI_is_file(file.c_str()));
  holder.join();
  // The lock went with the entry; a new one can be taken and given back.
  EXPECT_TRUE(provider->LockEraseDownload(file, true));
  EXPECT_FALSE(provider->LockEraseDownload(file, false));
  EXPECT_FALSE(provider->LockEraseDownload(test::TempPath("never.prt"), false));
}

// An eraser and a thread that waits for the same lock both get it in turn, whichever comes first,
// and the file goes; the sanitizers watch the lock that they share.
TEST(StreamProviderThread, AnEraserLeavesTheLockToThoseWhoStillWaitForIt) {
  StreamProvider* provider = StreamProvider::GetInstance();
  for (int round = 0; round < 50; ++round) {
    const UString file = test::WriteTempFile("contended.prt", "bytes");
    provider->FinishDownload(file);
    provider->LockEraseDownload(file, true);
    std::thread eraser([&] { provider->EraseDownload(file); });
    std::thread waiter([&] {
      provider->LockEraseDownload(file, true);
      provider->LockEraseDownload(file, false);
    });
    WaitUntil([&] { return !provider->Downloaded(file); });
    provider->LockEraseDownload(file, false);
    eraser.join();
    waiter.join();
    EXPECT_FALSE(CFI_is_file(file.c_str()));
  }
}

// The lock is recursive, so its holder may erase the file itself; the lock stays its holder's.
TEST(StreamProviderThread, ErasingUnderOnesOwnLockKeepsOthersOutUntilItIsGivenBack) {
  if (!test::CanTellSleep()) GTEST_SKIP() << test::kCannotTellSleepReason;
  StreamProvider* provider = StreamProvider::GetInstance();
  const UString file = test::WriteTempFile("own.prt", "bytes");
  provider->LockEraseDownload(file, true);
  provider->EraseDownload(file);
  EXPECT_FALSE(CFI_is_file(file.c_str()));
  std::atomic<test::ThreadId> contender = 0;
  std::atomic<bool> acquired = false;
  std::thread other([&] {
    contender = test::CurrentThreadId();
    provider->LockEraseDownload(file, true);
    acquired = true;
    provider->LockEraseDownload(file, false);
  });
  while (contender == 0) std::this_thread::yield();
  while (!acquired && !test::IsAsleep(contender)) std::this_thread::yield();
  EXPECT_FALSE(acquired);
  provider->LockEraseDownload(file, false);
  other.join();
  EXPECT_TRUE(acquired);
}

TEST(StreamProviderThread, AFlushThatFailsKeepsTheStreamAndASaveWithoutOneIsReported) {
  test::LogCapture log;
  StreamProvider* provider = StreamProvider::GetInstance();
  const UString folder = test::TempPath("folder");
  std::filesystem::create_directories(folder.c_str());
  DownloadStreamPtr stream = std::make_shared<LockBytesWriteStream>(folder);
  stream->FinishDownload();
  provider->SetStream(folder, stream);
  provider->SaveStream(folder);
  provider->SaveStream(test::TempPath("nothing.prt"));
  WaitUntil([&] { return log.assertions().find("!stream.isNull()") != std::string::npos; });
  WaitUntil([&] { return log.reports().find(folder.c_str()) != std::string::npos; });
  EXPECT_THAT(log.logFile(), testing::HasSubstr("Always condition false: !stream.isNull() "
                                                "[System_StreamProvider:160]"));
  EXPECT_FALSE(provider->Downloaded(folder));
  EXPECT_TRUE(provider->IsStreaming(folder));
}

TEST(StreamProvider, PrefersFinishedFilesThenTheFewestBytesLeft) {
  StreamProvider* provider = StreamProvider::GetInstance();
  const std::vector<UString> keys = {"ten", "five", "also five", "done", "saved"};
  provider->SetStream("ten", Announced("ten", 20, 10));
  provider->SetStream("five", Announced("five", 5, 5));
  provider->SetStream("also five", Announced("also five", 9, 5));
  std::unordered_set<int> skip;
  EXPECT_EQ(provider->GetNextFileToLoad(keys, 0, skip), 1);
  EXPECT_EQ(provider->GetNextFileToLoad(keys, 2, skip), 2);
  DownloadStreamPtr done = Announced("done", 1, 0);
  done->FinishDownload();
  provider->SetStream("done", done);
  EXPECT_EQ(provider->GetNextFileToLoad(keys, 0, skip), 3);
  provider->FinishDownload("saved");
  provider->SetStream("done", nullptr);
  EXPECT_FALSE(provider->IsStreaming("done"));
  EXPECT_EQ(provider->GetNextFileToLoad(keys, 0, skip), 4);
  EXPECT_TRUE(skip.empty());

  test::LogCapture log;
  RDEBUG_set_flag("CloudDM_StreamProvider", 1);
  EXPECT_EQ(provider->GetNextFileToLoad(keys, 0, skip), 4);
  EXPECT_THAT(log.log(), testing::HasSubstr("StreamProvider::GetNextFileToLoad: ten left to "
                                            "download 10\n\nStreamProvider::GetNextFileToLoad: "
                                            "five left to download 5\n\n"));
  EXPECT_THAT(log.log(),
              testing::EndsWith("StreamProvider::GetNextFileToLoad: saved already downloaded\n\n"));
}

TEST(StreamProvider, FailedStreamsAreSkippedAndTheFallbackPassesOverSkippedFiles) {
  test::LogCapture log;
  StreamProvider* provider = StreamProvider::GetInstance();
  const std::vector<UString> keys = {"first", "second", "third"};
  for (const UString& key : keys) {
    DownloadStreamPtr stream = Stream(key.c_str());
    stream->FailDownload();
    provider->SetStream(key, stream);
  }
  std::unordered_set<int> skip;
  EXPECT_EQ(provider->GetNextFileToLoad(keys, 0, skip), -1);
  EXPECT_EQ(skip, (std::unordered_set<int>{0, 1, 2}));

  // The caller skips the first; the second has no stream and is answered by the fallback.
  provider->SetStream("second", nullptr);
  skip = {0};
  EXPECT_EQ(provider->GetNextFileToLoad(keys, 0, skip), 1);
  EXPECT_EQ(skip, (std::unordered_set<int>{0, 2}));

  EXPECT_EQ(log.assertions(), "");
  EXPECT_EQ(provider->GetNextFileToLoad({}, 0, skip), -1);
  EXPECT_EQ(provider->GetNextFileToLoad(keys, 3, skip), -1);
  EXPECT_EQ(provider->GetNextFileToLoad(keys, -1, skip), -1);
  EXPECT_THAT(log.logFile(),
              testing::HasSubstr("Never condition true: keys.empty() || startPos < 0 || startPos "
                                 "> keys.size() - 1 [System_StreamProvider:334]"));
}

TEST(StreamProvider, ExistenceAndTheModifiedDateFollowTheStreamsState) {
  REPLACE_register(REPLACE_FUNC_GET_LAST_MODIF_DATE,
                   REPLACE_as_generic(+[](char*, int*) { return REPLACE_ANSWERED; }), "Site");
  StreamProvider* provider = StreamProvider::GetInstance();
  test::LogCapture log;
  DownloadStreamPtr failed = Stream("failed");
  failed->FailDownload();
  provider->SetStream("failed", failed);
  bool streamFailed = false;
  EXPECT_FALSE(provider->CheckFileExistence("failed", streamFailed));
  EXPECT_TRUE(streamFailed);
  char name[] = "failed";
  int seconds = 7;
  EXPECT_EQ(REPLACE_get_last_modif_date(name, &seconds), REPLACE_NOT_REPLACED);
  EXPECT_EQ(seconds, 7);
  EXPECT_EQ(log.log(), "StreamProvider::GetLastModifiedDate: timeout trying to get information\n");
  char other[] = "other";
  EXPECT_EQ(REPLACE_get_last_modif_date(other, &seconds), REPLACE_NOT_REPLACED);

  provider->FinishDownload("failed");
  EXPECT_TRUE(provider->CheckFileExistence("failed", streamFailed));
  EXPECT_TRUE(streamFailed);
  provider->SetStream("going", Announced("going", 4, 2));
  EXPECT_TRUE(provider->CheckFileExistence("going", streamFailed));
  EXPECT_FALSE(streamFailed);
  EXPECT_FALSE(provider->CheckFileExistence("absent", streamFailed));
  EXPECT_FALSE(streamFailed);

  // Erasing a file that is not on disk still forgets it.
  provider->EraseDownload("failed");
  EXPECT_FALSE(provider->Downloaded("failed"));
  EXPECT_FALSE(provider->IsStreaming("failed"));
  provider->FinishDownload("going");
  provider->ClearDownloaded();
  EXPECT_FALSE(provider->Downloaded("going"));
}

class OtherProvider final : public Zanth::System::IStreamProvider {
 public:
  bool IsStreaming(const UString&) override { return false; }
  DownloadStreamPtr GetStream(const UString&) override { return nullptr; }
  void SetStream(const UString&, const DownloadStreamPtr&) override {}
  bool GetStreamedFile(const UString&, bool&) override { return false; }
  bool CheckFileExistence(const UString&, bool&) override { return false; }
  int GetNextFileToLoad(const std::vector<UString>&, int, std::unordered_set<int>&) override {
    return -1;
  }
};

TEST(StreamProvider, AnotherProviderOfferedUnderTheNameIsNoStreamProvider) {
  using Zanth::System::LibraryCallbackRegistrant;
  OtherProvider other;
  const LibraryCallbackRegistrant offer(
      LibraryCallbackRegistrant::TypeKey<Zanth::System::IStreamProvider>(),
      static_cast<Zanth::System::IStreamProvider*>(&other));
  EXPECT_EQ(StreamProvider::GetInstance(), nullptr);
  EXPECT_EQ(REPLACE_ask_registered_function(REPLACE_FUNC_GET_LAST_MODIF_DATE), nullptr);
}

}  // namespace
