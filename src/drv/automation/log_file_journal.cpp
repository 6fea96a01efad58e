// The journalled automation class "VyrnOpen.LogFile".
#include "automation/journal_parts.h"
#include "listing_bodies.h"
#include "qelutils/automation/listing_journal.h"

namespace Zanth::Automation {
namespace {

// The name of the class's calls in the positions of the errors that they trap.
constexpr const char* kSourceName = "ja_log_file_kog";
constexpr const char* kName = "VyrnOpen.LogFile";
constexpr int kLogAttributes = 2;
constexpr int kContentsAttributes = 34;

void Print(void* item, const char* label, int option);

JournalClass g_class{kName, kServiceObject, kSourceName, nullptr, nullptr, Print};

constexpr CallHead kWrite{CallKind::Method,
                          "Write",
                          "System.Void VyrnOpen.LogFile.Write(System.String s)",
                          {"s"},
                          kLogAttributes};
constexpr CallHead kWriteLine{CallKind::Method,
                              "WriteLine",
                              "System.Void VyrnOpen.LogFile.WriteLine(System.String s)",
                              {"s"},
                              kLogAttributes};
constexpr CallHead kGetFileName{CallKind::Get,
                                "FileName",
                                "System.String VyrnOpen.LogFile.GetFileName()",
                                {"name"},
                                kLogAttributes};
constexpr CallHead kGetContents{
    CallKind::Get, "Contents",          "System.String VyrnOpen.LogFile.GetContents()",
    {"log"},       kContentsAttributes, true};

using MWrite = Service<g_class, kWrite, Listing::LogWrite, const char*>;
using MWriteLine = Service<g_class, kWriteLine, Listing::LogWriteLine, const char*>;
using MGetFileName = Service<g_class, kGetFileName, Listing::LogGetFileName, char**>;
using MGetContents = Service<g_class, kGetContents, Listing::LogGetContents, char**>;

constexpr unsigned kCode = 0xF00C2205;

template <Recording R>
class LogFile_Impl final : public LogFile_Interface {
  unsigned GetInterfaceCode() const override { return kCode; }
  int Write(const char* s) override { return Invoke<MWrite, R>(s); }
  int WriteLine(const char* s) override { return Invoke<MWriteLine, R>(s); }
  int GetFileName(char** name) override { return Invoke<MGetFileName, R>(name); }
  int GetContents(char** log) override { return Invoke<MGetContents, R>(log); }
};

using LogFile_JournalledImpl = LogFile_Impl<Recording::Journalled>;
using LogFile_UnjournalledImpl = LogFile_Impl<Recording::Unjournalled>;

constinit LogFile_JournalledImpl g_journalled;
constinit LogFile_UnjournalledImpl g_unjournalled;

/// Prints a text that a getter copies out, and frees it.
template <int (*Read)(char**)>
int PrintText(const char* printName) {
  char* text = nullptr;
  const int code = Read(&text);
  if (code == 0) KOG_test_print_param_string(text, printName, 0);
  SM_free(text);
  return code;
}

const ServiceGetter kGetters[] = {
    {"GetFileName", "name", PrintText<Listing::LogGetFileName>},
    {"GetContents", "log", PrintText<Listing::LogGetContents>},
};

void Print(void* item, const char* label, int option) {
  PrintService(kName, kSourceName, kGetters, item, label, option);
}

}  // namespace

constinit const JournalledClassParts kLogFileParts{&g_journalled, &g_unjournalled,
                                                   [] { InitializeClass(g_class); },
                                                   [] { DestroyClass(g_class); }};

}  // namespace Zanth::Automation

using namespace Zanth::Automation;

int XJA_LOGFILE_write(const char* s) { return MWrite::Entry(s); }
int XJA_LOGFILE_write_line(const char* s) { return MWriteLine::Entry(s); }
int XJA_LOGFILE_get_file_name(char** name) { return MGetFileName::Entry(name); }
int XJA_LOGFILE_get_contents(char** log) { return MGetContents::Entry(log); }
