// The managed-applications list, with records, revisions and downloaded names that a
// data-management system answers, on any bytes. The input is the list file, a NUL, and then one
// answer a line, taken in turn by each question of the build: a registry record
// ("revision;directory"), an item's revision (empty: no item) and a download (names separated by
// ';'). Whatever the names are, nothing outside the managed-applications directory changes.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fuzz.h"
#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/lib_qelmr.h"
#include "korv/library_callbacks.h"
#include "korv/storage.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/automation/directories.h"
#include "qelutils/automation/packages.h"
#include "support/files.h"
#include "yoxt/preferences.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Require;
using Zanth::System::LibQelmrInterface;

// The answers of the current run and the index of the next one, shared by all the callbacks below.
// Which question gets which line depends only on the order in which the build asks.
std::vector<std::string> g_answers;
std::size_t g_next = 0;

// Once the lines run out, each further answer is empty: no item, an empty revision and directory,
// or a single empty name.
std::string NextAnswer() { return g_next < g_answers.size() ? g_answers[g_next++] : ""; }

// Strings handed out through the interface are allocated with SM_string_copy; the class keeps no
// pointer to them.
char* Copy(const std::string& text) { return SM_string_copy(text.c_str()); }

std::string Managed() { return test::TempPath("site/managed"); }

// Tells whether a name stays directly inside the directory it is appended to.
bool IsPlain(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Answers from the input; a plain downloaded name is also made as a file.
class AnsweringQelmr final : public LibQelmrInterface {
  int DownloadItemFiles(const char*, char*** files, int* count) override {
    std::vector<std::string> names;
    const std::string answer = NextAnswer();
    // `start` may equal the size, so an empty answer still gives one empty name and "a;" gives "a"
    // and an empty one. For "a;b" the starts are 0 and 2, and 4 ends the loop. At most four names
    // are taken.
    for (std::size_t start = 0; start <= answer.size() && names.size() < 4;) {
      const std::size_t end = std::min(answer.find(';', start), answer.size());
      names.push_back(answer.substr(start, end - start));
      start = end + 1;
    }
    *files = static_cast<char**>(SM_alloc(names.size() * sizeof(char*)));
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string path = Managed() + "/" + names[i];
      // A name such as "../x" is still answered as a path but never created here, so this class
      // itself writes nothing outside the managed directory.
      if (IsPlain(names[i])) test::WriteTempFile("site/managed/" + names[i], "archive");
      (*files)[i] = Copy(path);
    }
    *count = static_cast<int>(names.size());
    return 0;
  }
  int UpdateRegistryEntry(const char*, const char*, const char*, const char*) override { return 0; }
  int ReadRegistryEntry(const char*, const char*, char** revision, char** directory) override {
    const std::string answer = NextAnswer();
    // Without a ';' the whole answer is the revision and the directory is empty. The second `min`
    // matters then, since `substr` throws when it starts beyond the end. "r1;d" splits at 2 into
    // "r1" and "d".
    const std::size_t separator = std::min(answer.find(';'), answer.size());
    *revision = Copy(answer.substr(0, separator));
    *directory = Copy(answer.substr(std::min(separator + 1, answer.size())));
    return 0;
  }
  bool FindItemRevision(const char*, char** revision) override {
    const std::string answer = NextAnswer();
    *revision = Copy(answer);
    // The revision is set even when no item is found, then as an empty string.
    return !answer.empty();
  }
  int Reserved4() override { return 0; }
  // From here on the questions take no line of the input: they clear their results and answer 1.
  int FindSpecItem(const char*, unsigned int* item) override {
    *item = 0;
    return 1;
  }
  int AskItemRevision(unsigned int, unsigned int* revision) override {
    *revision = 0;
    return 1;
  }
  int AskRevisionId(unsigned int, char* buffer) override {
    *buffer = '\0';
    return 1;
  }
  int ListDatasetFiles(const char*, const char*, const char*, const char*, int* count,
                       char*** names) override {
    *count = 0;
    *names = nullptr;
    return 1;
  }
  int ExportDatasetFile(const char*, const char*, const char*, const char*, const char*,
                        const char*, const char*, int* status, char** path) override {
    *status = 1;
    *path = nullptr;
    return 1;
  }
};

// Lives as long as the program, because the registration below is given its address.
AnsweringQelmr g_qelmr;
const auto kOffer = Zanth::System::LibraryCallbackRegistrant::Offer<LibQelmrInterface>(
    LibQelmrInterface::kLibraryName, &g_qelmr);

// Every path below the site folder outside the managed-applications directory.
std::set<std::string> OutsideManaged() {
  std::set<std::string> paths;
  const std::string managed = Managed();
  for (const auto& entry : fs::recursive_directory_iterator(test::TempPath("site"))) {
    const std::string path = entry.path().string();
    // The added slash keeps a sibling such as "managed2" among the outside paths.
    if (path != managed && !path.starts_with(managed + "/")) paths.insert(path);
  }
  return paths;
}

void SetUpOnce() {
  // The static initializer runs on the first call only; the files, variables and options it sets
  // hold for all later runs.
  static const bool done = [] {
    test::WriteTempFile("site/keep.txt", "keep");
    test::WriteTempFile("site/other/kept.zip", "keep");
    fs::create_directories(Managed());
    setenv("RIZED_MANAGED_APPS_DIR", Managed().c_str(), 1);
    setenv("RIZED_MANAGED_APPS_LIST", test::TempPath("site/apps.txt").c_str(), 1);
    YOXT_set_string("QEL_kf_ApplicationPackageExtractor", "true");
    RTENV_set_qelmanager_active(true);
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  fuzz::Input input(data, size);
  test::WriteTempFile("site/apps.txt", input.Until('\0'));
  g_answers.clear();
  // Without this reset a run would start at the index where the last one stopped and miss its
  // first answers.
  g_next = 0;
  while (!input.IsEmpty()) g_answers.emplace_back(input.Until('\n'));
  // Taken after apps.txt is written, because that file lies outside the managed directory and
  // would otherwise count as a change on the first run.
  const std::set<std::string> before = OutsideManaged();
  QELOPEN_reset_directories();
  try {
    QELOPEN_process_sub_directory("startup", [](char*) { return false; });
  } catch (const Zanth::Error::Exception& error) {
    // After an accepted refusal control goes on to the checks below, so a refused archive must
    // leave the outside paths alone as well.
    Require(error.GetCode() == QELOPEN_PACKAGE_NOT_LOADED, "only a refused archive raises");
  }
  Require(OutsideManaged() == before, "nothing outside the managed directory changes");
  Require(CFI_ask_directory_exist(Managed().c_str()) == 0, "the managed directory stays");
  CFI_delete_tree(Managed().c_str());
  return 0;
}
