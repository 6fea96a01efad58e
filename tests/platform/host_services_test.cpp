// What the platform layer offers the host to describe the machine: the installer's products, the
// loaded libraries, the program and kit folders, and the streams of downloads.
#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "korv/call_stack.h"
#include "korv/configuration.h"
#include "korv/download_stream.h"
#include "korv/file_errors.h"
#include "korv/file_names.h"
#include "korv/search_services.h"
#include "korv/windows.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using namespace Zanth::Windows;
using Zanth::System::CFI::LockBytesWriteStream;
namespace CFI = Zanth::System::CFI;

constexpr const char* kProduct = "{11111111-2222-3333-4444-555555555555}";

TEST(Installer, AnswersTheLengthThenTheValueOfAProperty) {
  test::SetInstalledProduct(kProduct, "InstallLocation", "C:\\Vyrn\\");
  unsigned length = 0;
  ASSERT_EQ(MsiGetProductInfoA(kProduct, "InstallLocation", nullptr, &length), kSuccess);
  EXPECT_EQ(length, 8U);
  std::array<char, 9> buffer{};
  length = 8;
  EXPECT_EQ(MsiGetProductInfoA(kProduct, "InstallLocation", buffer.data(), &length),
            kErrorMoreData);
  length = 9;
  ASSERT_EQ(MsiGetProductInfoA(kProduct, "InstallLocation", buffer.data(), &length), kSuccess);
  EXPECT_STREQ(buffer.data(), "C:\\Vyrn\\");
  EXPECT_EQ(length, 8U);
}

TEST(Installer, NamesWhatIsMissingAndFailsTheReadThatTheHostChooses) {
  test::SetInstalledProduct(kProduct, "InstallLocation", "/opt/vyrn/");
  unsigned length = 0;
  EXPECT_EQ(MsiGetProductInfoA("{00000000-0000-0000-0000-000000000000}", "InstallLocation", nullptr,
                               &length),
            kErrorUnknownProduct);
  // Not a property that the installer knows: Windows answers an empty text for one that it knows
  // but the product lacks.
  EXPECT_EQ(MsiGetProductInfoA(kProduct, "NoSuchProperty", nullptr, &length),
            kErrorUnknownProperty);
  EXPECT_EQ(MsiGetProductInfoA(nullptr, "Version", nullptr, &length), kErrorInvalidParameter);

  // The table keeps a copy of the function, so the count lives outside it.
  auto reads = std::make_shared<int>(0);
  SetFault(Call::MsiGetProductInfo, [reads] { return ++*reads == 2 ? 1610 : 0; });
  std::array<char, 16> buffer{};
  EXPECT_EQ(MsiGetProductInfoA(kProduct, "InstallLocation", nullptr, &length), kSuccess);
  length = buffer.size();
  EXPECT_EQ(MsiGetProductInfoA(kProduct, "InstallLocation", buffer.data(), &length), 1610U);
}

std::vector<std::string> LoadedLibraryPaths() {
  std::vector<std::string> paths;
  std::array<char, CFI_MAX_PATH_BYTES> path{};
  for (int index = 1;; ++index) {
    void* start = nullptr;
    void* end = nullptr;
    if (!ERROR_get_shared_library_range(index, &start, &end, path.data(), path.size())) break;
    EXPECT_LT(start, end) << path.data();
    paths.emplace_back(path.data());
  }
  return paths;
}

TEST(LoadedLibraries, ListsResolvedLibraryFilesButNotTheProgram) {
  const std::vector<std::string> paths = LoadedLibraryPaths();
  ASSERT_FALSE(paths.empty());
  // The file layer answers '/' on Windows too.
  const auto resolved = [](const std::string& path) {
    return std::filesystem::canonical(test::PathOf(path)).generic_string();
  };
  EXPECT_THAT(paths, testing::Contains(resolved(test::SharedLibraryPath("korv"))));
  const std::string program = resolved(test::ProgramPath("test_platform"));
  for (const std::string& path : paths) {
    EXPECT_EQ(path, resolved(path));
    EXPECT_NE(path, program);
  }
  EXPECT_FALSE(ERROR_get_shared_library_range(0, nullptr, nullptr, nullptr, 0));
  EXPECT_FALSE(ERROR_get_shared_library_range(static_cast<int>(paths.size()) + 1, nullptr, nullptr,
                                              nullptr, 0));
}

TEST(SearchServices, AnswersTheFoldersThatTheHostSet) {
  using namespace Zanth::System::SearchServices;
  EXPECT_EQ(LocateBinDirectory(), "");
  EXPECT_EQ(LocateKitDirectory("debug", false), "");
  SetBinDirectory("C:\\vyrn\\vyrnbin");
  EXPECT_EQ(LocateBinDirectory(), "C:/vyrn/vyrnbin");

  const std::string kits = test::TempPath("kits");
  test::WriteTempFile("kits/debug/list.txt", "");
  SetKitsDirectory(kits);
  EXPECT_EQ(LocateKitDirectory("debug", true), kits + "/debug");
  EXPECT_EQ(LocateKitDirectory("cam", true), "");
  EXPECT_EQ(LocateKitDirectory("cam", false), kits + "/cam");
}

TEST(Configuration, KeepsTheStartupLibrariesThatTheHostSet) {
  using Zanth::System::ConfigurationManager;
  EXPECT_TRUE(ConfigurationManager::GetApplicationStartupLibraries().empty());
  ConfigurationManager::SetApplicationStartupLibraries({"libqelutils", "LibKorv"});
  EXPECT_THAT(ConfigurationManager::GetApplicationStartupLibraries(),
              testing::ElementsAre("libqelutils", "LibKorv"));
}

TEST(DownloadStreamThread, AWaiterSeesEachStateThatTheDownloaderReaches) {
  LockBytesWriteStream stream(test::TempPath("part.prt"));
  std::int64_t left = 0;
  EXPECT_EQ(stream.GetDownloadStatus(left), CFI::kDownloadUnknown);
  EXPECT_EQ(left, -1);

  std::thread downloader([&] {
    stream.AnnounceInformation(6, 1'700'000'123'456);
    stream.WriteBytes("abc", 3);
    stream.WriteBytes("def", 3);
    stream.FinishDownload();
    stream.WriteBytes("late", 4);
    stream.FailDownload();
  });
  EXPECT_NE(stream.WaitForNewState(CFI::kDownloadUnknown), CFI::kDownloadUnknown);
  EXPECT_EQ(stream.GetModifiedTime(), 1'700'000'123'456);
  int state = stream.GetDownloadState();
  while (state == CFI::kDownloadInformation) state = stream.WaitForNewState(state);
  downloader.join();
  EXPECT_EQ(state, CFI::kDownloadFinished);
  EXPECT_EQ(stream.WaitForNewState(CFI::kDownloadFinished), CFI::kDownloadFinished);
  EXPECT_EQ(stream.GetDownloadStatus(left), CFI::kDownloadFinished);
  EXPECT_EQ(left, 0);

  stream.Flush();
  EXPECT_EQ(test::ReadFile(test::TempPath("part.prt")), "abcdef");
}

TEST(DownloadStream, AFlushThatCannotWriteRaisesAndKeepsTheBytes) {
  const std::string folder = test::TempPath("blocked");
  test::WriteTempFile("blocked/inside.txt", "");
  LockBytesWriteStream stream(folder);
  stream.AnnounceInformation(10, 0);
  stream.WriteBytes("0123", 4);
  std::int64_t left = 0;
  EXPECT_EQ(stream.GetDownloadStatus(left), CFI::kDownloadInformation);
  EXPECT_EQ(left, 6);
  EXPECT_NE(test::RaisedCode([&] { stream.Flush(); }), 0);

  LockBytesWriteStream failed(test::TempPath("failed.prt"));
  failed.FailDownload();
  failed.FinishDownload();
  EXPECT_EQ(failed.GetDownloadState(), CFI::kDownloadFailed);
}

}  // namespace
