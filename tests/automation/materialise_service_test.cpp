#include "qelutils/automation/materialise_service.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>

#include "automation/directory_checks.h"
#include "automation/fixture_libraries.h"
#include "korv/file_system.h"
#include "korv/loader.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using testing::HasSubstr;

class Journal final : public Zanth::MaterialiseService {
 public:
  void InitializeKernel() override {}
  using MaterialiseService::LoadLibrary;
};

// The constants by value: a user of the DLL on Windows finds a member constant there only when the
// library itself takes its address.
constexpr int kKernelUnavailable = Journal::kKernelUnavailable;

MTLS_Context* const kContext = reinterpret_cast<MTLS_Context*>(16);

std::string KernelCalls() {
  return test::FixtureFunction<const char*()>("mtlskernel", "MTLS_fixture_calls")();
}

bool KernelWrites(const char* name, const char* text) {
  return test::FixtureFunction<bool(const char*, const char*)>("mtlskernel", "MTLS_fixture_write")(
      name, text);
}

TEST(MaterialiseService, AnUnloadedServiceHasNoJournaling) {
  Journal journal;
  EXPECT_THROW(journal.EnableJournaling(kContext), std::bad_function_call);
  EXPECT_THROW(journal.SetJournalingFolder(kContext, "JOURNALS"), std::bad_function_call);
}

TEST(MaterialiseService, AMissingKernelRaises) {
  test::LogCapture log;
  Journal journal;
  EXPECT_EQ(test::RaisedMessage([&] { journal.LoadLibrary(); }),
            "Cannot find the folder of mtlskernel.dll\n.");
  EXPECT_EQ(test::RaisedCode([&] { journal.LoadLibrary(); }), kKernelUnavailable);
  EXPECT_THAT(log.assertions(), HasSubstr("!libName.empty()"));
}

TEST(MaterialiseService, AKernelThatCannotBeLoadedIsNotedAndRaises) {
  const std::string folder = test::TempPath("broken");
  ASSERT_EQ(CFI_create_directory(folder.c_str()), 0);
  ASSERT_EQ(CFI_write_file((folder + "/" + test::NativeLibrary("libmtlskernel")).c_str(),
                           "not a library"),
            0);
  LDR_add_search_folder(folder.c_str());
  test::LogCapture log;
  Journal journal;
  const auto error = test::Raised([&] { journal.LoadLibrary(); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->GetCode(), kKernelUnavailable);
  EXPECT_EQ(error->GetMessage(), "Materialise Kernel library could not be loaded.");
  ASSERT_FALSE(error->GetPositions().empty());
  EXPECT_EQ(error->GetPositions().front().file, "Materialise_Service");
  EXPECT_THAT(log.notes(), HasSubstr("Cannot load library mtlskernel\n"));
  EXPECT_THROW(journal.EnableJournaling(kContext), std::bad_function_call);
}

TEST(MaterialiseService, TheKernelJournalsIntoTheFolderOfAVariable) {
  test::UseAutomationFixtures();
  Journal loaded;
  const Zanth::System::Loader::Module* kernel = loaded.LoadLibrary();
  ASSERT_NE(kernel, nullptr);
  Journal journal;
  journal = loaded;
  journal.EnableJournaling(kContext);
  journal.DisableJournaling(nullptr);
  test::SetVariable("JOURNALS", test::TempPath().c_str());
  journal.SetJournalingFolder(kContext, "JOURNALS");
  EXPECT_TRUE(KernelWrites("step1", "0123456789"));
  EXPECT_EQ(test::ReadFile(test::TempPath("step1.bin")), "0123456789");
  journal.SetJournalingFolder(kContext, "UNSET_JOURNALS");
  EXPECT_FALSE(KernelWrites("step1", "0123456789"));
  EXPECT_EQ(KernelCalls(), "activate context on\nactivate null off\noptions " + test::TempPath() +
                               "\noptions null\n");
}

TEST(MaterialiseService, AJournalThatCannotBeWrittenIsAFailure) {
  test::UseAutomationFixtures();
  Journal journal;
  journal.LoadLibrary();
  test::SetVariable("JOURNALS", test::TempPath("missing").c_str());
  journal.SetJournalingFolder(kContext, "JOURNALS");
  EXPECT_FALSE(KernelWrites("step1", "0123456789"));
  // A journal on a full disk fails at the latest when it is closed. Windows has no device that is
  // always full: there the fault seam fails the journal's writes as a full volume would.
  const std::string devices = test::TempPath("devices");
  ASSERT_EQ(CFI_create_directory(devices.c_str()), 0);
  std::optional<test::FullDevice> full;
  if (test::kWindows) {
    full.emplace();
  } else if (!test::MakeFullDeviceLink(devices + "/full.bin")) {
    GTEST_SKIP() << "the system has no device that is always full";
  }
  test::SetVariable("JOURNALS", devices.c_str());
  journal.SetJournalingFolder(kContext, "JOURNALS");
  EXPECT_FALSE(KernelWrites("full", "0123456789"));
}

TEST(MaterialiseService, AKernelWithoutActivationStillTakesOptions) {
  LDR_add_search_folder(
      (test::LibraryFolder() + "/" QEL_AUTOMATION_FIXTURE_FOLDER "/partial").c_str());
  Journal journal;
  ASSERT_NE(journal.LoadLibrary(), nullptr);
  journal.SetJournalingFolder(kContext, "JOURNALS");
  EXPECT_THROW(journal.EnableJournaling(kContext), std::bad_function_call);
}

}  // namespace
