#include <gmock/gmock.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "korv/environment.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/format.h"
#include "korv/loader.h"
#include "korv/memory.h"
#include "korv/numbered_files.h"
#include "korv/search_services.h"
#include "korv/storage.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempPath;
using test::WriteTempFile;
using testing::ElementsAre;
using Zanth::UString;

int Open(const std::string& path, int access, int type = CFI_TYPE_ANY) {
  int channel = 0;
  EXPECT_EQ(CFI_open_file(path.c_str(), access, type, CFI_FORMAT_TEXT, &channel), 0) << path;
  return channel;
}

std::vector<UString> ReadLines(int channel) {
  std::vector<UString> lines;
  UString line;
  int code = 0;
  while ((code = CFI_read_line(channel, line)) == 0) lines.push_back(line);
  EXPECT_EQ(CFI_fold_code(code), -23);
  return lines;
}

TEST(Files, LinesComeWithoutMarkOrLineEndToEitherFamily) {
  const std::string longLine(100000, 'x');
  const FSPEC name(WriteTempFile("a.txt", "\xEF\xBB\xBFone\r\n\n" + longLine + "\nla\rst"));
  int channel = 0;
  int status = 1;
  fm1010(&name, CFI_ACCESS_READ, CFI_TYPE_TEXT, &channel);
  ASSERT_GT(channel, 0);
  EXPECT_THAT(ReadLines(channel), ElementsAre("one", "", longLine, "la\rst"));

  fm1320(&channel, &status);
  char* line = nullptr;
  EXPECT_EQ(CFI_read_line(channel, &line), 0);
  EXPECT_STREQ(line, "one");
  SM_free(line);
  EXPECT_EQ(CFI_write_line(channel, "x"), CFI_ERROR_BAD_ACCESS);

  fm1400(&channel, CFI_CLOSE_KEEP, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(CFI_read_line(channel, &line), CFI_ERROR_BAD_CHANNEL);
  EXPECT_EQ(line, nullptr);
}

TEST(Files, AFirstLineThatBeginsWithAMarkReadsBackWhole) {
  const std::string line = "\xEF\xBB\xBFone";
  int channel = Open(TempPath("lines.txt"), CFI_ACCESS_REPLACE);
  EXPECT_EQ(CFI_write_line(channel, line), 0);
  EXPECT_EQ(CFI_write_line(channel, line), 0);
  EXPECT_EQ(CFI_close_file(&channel, CFI_CLOSE_KEEP), 0);
  channel = Open(TempPath("bytes.txt"), CFI_ACCESS_REPLACE);
  EXPECT_EQ(CFI_write_bytes(channel, line.data(), line.size()), 0);
  EXPECT_EQ(CFI_close_file(&channel, CFI_CLOSE_KEEP), 0);
  EXPECT_THAT(ReadLines(Open(TempPath("lines.txt"), CFI_ACCESS_READ)), ElementsAre(line, line));
  EXPECT_THAT(ReadLines(Open(TempPath("bytes.txt"), CFI_ACCESS_READ)), ElementsAre(line));
  EXPECT_EQ(ReadFile(TempPath("bytes.txt")), "\xEF\xBB\xBF" + line);
}

TEST(Files, AFailedReadIsNotTheEndOfTheFile) {
  UString line;
  EXPECT_EQ(CFI_read_line(Open("/proc/self/mem", CFI_ACCESS_READ), line), CFI_ERROR_READ);
}

TEST(Files, EachAccessTreatsAnExistingFileItsOwnWay) {
  const struct {
    int access;
    const char* written;
    bool survivesAbandoning;
  } cases[] = {{3, "new\n", false}, {4, "old\nnew\n", true}, {6, "old\nnew\n", true}};
  for (const auto& c : cases) {
    const std::string path = WriteTempFile("listing", "old\n");
    int channel = Open(path, c.access, CFI_TYPE_LISTING);
    EXPECT_EQ(CFI_write_line(channel, "ne", false), 0);
    EXPECT_EQ(CFI_write_line(channel, "w"), 0);
    EXPECT_EQ(ReadFile(path), c.written);
    EXPECT_EQ(CFI_close_file(&channel, CFI_CLOSE_ABANDON), 0);
    EXPECT_EQ(CFI_is_file(path.c_str()), c.survivesAbandoning) << c.access;
  }

  WriteTempFile("notes.txt", "text");
  int channel = Open(TempPath("notes"), CFI_ACCESS_READ, CFI_TYPE_TEXT);
  EXPECT_EQ(CFI_close_file(&channel, CFI_CLOSE_ABANDON), 0);
  EXPECT_EQ(ReadFile(TempPath("notes.txt")), "text");
}

TEST(Files, AFailedOpenSaysWhy) {
  const struct {
    std::string path;
    int access, code;
  } cases[] = {
      {WriteTempFile("here", ""), CFI_ACCESS_CREATE, CFI_ERROR_EXISTS},
      {TempPath("absent"), CFI_ACCESS_READ, CFI_ERROR_NO_FILE},
      {TempPath("absent/a"), CFI_ACCESS_REPLACE, CFI_ERROR_NO_DIRECTORY},
      {TempPath(), CFI_ACCESS_READ, CFI_ERROR_IS_DIRECTORY},
      {TempPath("here"), 5, CFI_ERROR_BAD_ACCESS},
      {std::string(5000, 'x'), CFI_ACCESS_REPLACE, CFI_ERROR_BAD_NAME},
  };
  for (const auto& c : cases) {
    const FSPEC name(c.path);
    int result = 0;
    fm1010(&name, c.access, CFI_TYPE_UNKNOWN, &result);
    EXPECT_EQ(result, CFI_ERROR_BASE - c.code) << c.path;
    EXPECT_STREQ(Zanth::Memory::SMPtr<char>(CFI_get_error_text(result)).get(),
                 ERROR_decode(c.code));
  }
  EXPECT_EQ(CFI_get_error_text(-188), nullptr);
}

TEST(Files, AWriteToAFullDeviceFailsAtFlushAndAgainAtClose) {
  const test::FullDevice device;
  const std::string& full = device.path();
  int channel = Open(full, CFI_ACCESS_APPEND);
  int status = 1;
  fm1210(&channel, 4, "line", &status);
  EXPECT_EQ(status, 0);
  fm1211(&channel, &status);
  EXPECT_EQ(status, CFI_fold_code(CFI_ERROR_DEVICE_FULL));
  EXPECT_EQ(CFI_write_bytes(channel, "", 0), CFI_ERROR_DEVICE_FULL);
  EXPECT_EQ(CFI_close_file(&channel, CFI_CLOSE_KEEP), CFI_ERROR_DEVICE_FULL);

  channel = Open(full, CFI_ACCESS_REPLACE);
  EXPECT_EQ(CFI_write_bytes(channel, "x", 1), 0);
  EXPECT_EQ(CFI_close_file(&channel, CFI_CLOSE_KEEP), CFI_ERROR_DEVICE_FULL);
  EXPECT_EQ(CFI_write_file(full.c_str(), "x"), CFI_ERROR_DEVICE_FULL);
}

TEST(Files, BinaryReadsAreExactAndCanBeRepeated) {
  const int channel = Open(WriteTempFile("data", "abcdef"), CFI_ACCESS_READ);
  char word[5] = {};
  std::int64_t position = 0;
  EXPECT_EQ(CFI_read_bytes(channel, word, 4), 0);
  EXPECT_EQ(CFI_ask_position(channel, &position), 0);
  EXPECT_EQ(CFI_read_bytes(channel, word, 4), CFI_ERROR_END_OF_FILE);
  EXPECT_EQ(CFI_set_position(channel, position - 2), 0);
  EXPECT_EQ(CFI_read_bytes(channel, word, 4), 0);
  EXPECT_STREQ(word, "cdef");
}

TEST(Files, ReplacingContentsIsAllOrNothing) {
  const std::string path = WriteTempFile("store/a", "old");
  // Windows keeps no such rights, and puts no limit on the size of the files that a process
  // writes: there the fault seam fails the new contents' write as a full volume would.
  if (!test::kWindows) fs::permissions(path, fs::perms(0660));
#if defined(_WIN32)
  {
    const test::FullDevice full;
    EXPECT_EQ(CFI_write_file(path.c_str(), std::string(2000, 'x')), CFI_ERROR_DEVICE_FULL);
  }
#else
  test::InNewProcess([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(CFI_write_file(path.c_str(), std::string(2000, 'x')), CFI_ERROR_WRITE);
  });
#endif
  EXPECT_EQ(ReadFile(path), "old");
  const auto expect_replaced = [&](const std::string& name, const std::string& contents) {
    EXPECT_EQ(CFI_write_file(name.c_str(), contents), 0);
    EXPECT_EQ(ReadFile(path), contents);
    if (!test::kWindows) {
      EXPECT_EQ(fs::status(path).permissions(), fs::perms(0660));
    }
    std::vector<UString> left;
    CFI_list_directory(TempPath("store").c_str(), &left);
    EXPECT_THAT(left, ElementsAre(path));
  };
  expect_replaced(path, "new");

  // Through a link it is the file that is replaced, not the link.
  const std::string link = TempPath("link");
  if (!test::MakeLink(path, link)) GTEST_SKIP() << test::kNoLinkReason;
  expect_replaced(link, "newer");
  EXPECT_TRUE(CFI_is_symbolic_link(link.c_str()));
}

TEST(Files, AListingIsASortedSnapshot) {
  // Upper case sorts first; "C" and not "B", which Windows takes for the same name as "b".
  for (const char* name : {"d/b", "d/ab/x", "d/C", "d/a", "d/..\\evil"}) WriteTempFile(name, "");
  int channel = 0;
  ASSERT_EQ(CFI_open_directory(TempPath("d\\").c_str(), &channel), 0);
  EXPECT_EQ(CFI_rename_file(TempPath("d/b").c_str(), TempPath("d/a").c_str()), CFI_ERROR_EXISTS);
  EXPECT_EQ(CFI_rename_file(TempPath("d/b").c_str(), TempPath("d/aa").c_str()), 0);
  UString path;
  for (const char* name : {"d/C", "d/a", "d/ab", "d/b"}) {
    EXPECT_EQ(CFI_read_next_directory_entry(channel, &path), 0);
    EXPECT_EQ(path, TempPath(name));
  }
  EXPECT_EQ(CFI_read_next_directory_entry(channel, &path), 1);
  EXPECT_EQ(CFI_close_file(&channel, CFI_CLOSE_KEEP), 0);

  std::vector<UString> paths;
  EXPECT_EQ(CFI_list_directory(TempPath("d/a*").c_str(), &paths), 0);
  EXPECT_THAT(paths, ElementsAre(TempPath("d/a"), TempPath("d/aa"), TempPath("d/ab")));
  EXPECT_EQ(CFI_list_directory(TempPath("none/*").c_str(), &paths), CFI_ERROR_NO_DIRECTORY);

  // Empty is what holds nothing to list: a missing name and a file too.
  fs::create_directories(TempPath("empty"));
  EXPECT_FALSE(CFI_ask_directory_empty(TempPath("d").c_str()));
  for (const char* name : {"empty", "none", "d/a"}) {
    EXPECT_TRUE(CFI_ask_directory_empty(TempPath(name).c_str())) << name;
  }
}

TEST(Files, TheTemporaryDirectoryIsPrivateEvenWhenItsNameIsTaken) {
  UString usual, other, again;
  ASSERT_EQ(CFI_ask_temporary_directory(&usual), 0);
  // Windows keeps the folder to its user by its access list, not by these rights.
  if (!test::kWindows) {
    EXPECT_EQ(fs::status(usual.str()).permissions(), fs::perms::owner_all);
  }

  // The name taken by a link to anyone's folder, or where the system lets this user make no link,
  // by a file.
  fs::remove(usual.str());
  if (!test::MakeLink(TempPath(), usual.str())) std::ofstream(test::PathOf(usual.str())) << "";
  ASSERT_EQ(CFI_ask_temporary_directory(&other), 0);
  EXPECT_NE(other, usual);
  EXPECT_TRUE(fs::is_directory(test::PathOf(other.str())));
  if (!test::kWindows) {
    EXPECT_EQ(fs::symlink_status(other.str()).permissions(), fs::perms::owner_all);
  }
  CFI_ask_temporary_directory(&again);
  EXPECT_EQ(again, other);
}

TEST(Files, SpawnUsesNoShellAndReportsTheOutcome) {
  // A name that a shell would split and expand. Windows allows no '*' in a name; its shell expands
  // %...% and runs what follows '&'. It has no touch and no false either: its registry tool writes
  // the file that it is given, and fails for a key that is not there.
  struct Command {
    const char* program;
    std::vector<UString> arguments;
  };
  const std::string odd = TempPath(test::kWindows ? "a b; %PATH% & x" : "a b; $HOME *");
  const Command make = test::kWindows ? Command{"reg", {"export", "HKCU\\Software", odd, "/y"}}
                                      : Command{"touch", {odd}};
  const Command fail =
      test::kWindows ? Command{"reg", {"query", "HKCU\\No such key"}} : Command{"false", {}};
  EXPECT_EQ(CFI_spawn(make.program, make.arguments), 0);
  EXPECT_TRUE(fs::exists(test::PathOf(odd)));
  EXPECT_EQ(CFI_spawn(fail.program, fail.arguments), CFI_ERROR_PROGRAM_FAILED);
  EXPECT_NE(CFI_spawn((std::string("./") + make.program).c_str(), make.arguments), 0);
}

// A script that writes each argument it receives beside itself, each followed by a line end on
// Windows, by a NUL elsewhere: on Windows a batch file, which the system runs through its command
// interpreter, and which writes each word as the interpreter gives it, in its quotes if it has
// them.
std::string WriteArgumentsScript() {
  const std::string batch =
      "@echo off\r\n"
      ":next\r\n"
      "if [%1]==[] goto :eof\r\n"
      ">>\"%~dp0arrived.txt\" echo.%1\r\n"
      "shift\r\n"
      "goto next\r\n";
  const std::string shell =
      "#!/bin/sh\n"
      "for word; do printf '%s\\0' \"$word\"; done >>\"$(dirname \"$0\")/arrived.txt\"\n";
  const std::string script = WriteTempFile(
      test::kWindows ? "tool & kit/args.bat" : "tool & kit/args", test::kWindows ? batch : shell);
  fs::permissions(test::PathOf(script), fs::perms::owner_all);
  return TempPath("tool & kit/args");  // found by its extension on Windows
}

// The words that the script wrote, as a batch file takes its arguments ("%~1"): without the quotes
// around them.
std::vector<std::string> Arrived(const std::string& path) {
  const std::string text = ReadFile(path);
  const std::string end = test::kWindows ? "\r\n" : std::string(1, '\0');
  std::vector<std::string> words;
  for (std::size_t start = 0, next = 0; (next = text.find(end, start)) != std::string::npos;
       start = next + end.size()) {
    std::string word = text.substr(start, next - start);
    if (test::kWindows && word.size() >= 2 && word.front() == '"' && word.back() == '"') {
      word = word.substr(1, word.size() - 2);
    }
    words.push_back(word);
  }
  return words;
}

TEST(Files, AScriptReceivesEachArgumentAsItStandsOrNothingRuns) {
  const std::string program = WriteArgumentsScript();
  const std::string arrived = TempPath("tool & kit/arrived.txt");
  // A command that the interpreter would run if a word escaped its quoting.
  std::string marker = TempPath("ran");
  if (test::kWindows) std::replace(marker.begin(), marker.end(), '/', '\\');
  const std::string injected = "type nul>" + marker;
  // The words that the interpreter cannot be told to take as they stand: there, the whole call is
  // refused. Elsewhere no interpreter is involved and they arrive unchanged.
  const std::vector<UString> unsafeOnWindows = {
      "say \"hi\"", "\"", "%PATH%", "50%", "line\nbreak", "carriage\rreturn",
  };
  std::vector<UString> words = {
      "plain",        "two words", "",           "a&" + injected, "b|" + injected,
      "c" + injected, "<in>",      "^",          "a^b^^",         "trailing\\",
      "dir\\ x\\\\",  "(paren)",   "!PATH!",     "a,b;c=d",       "\ttab",
      "  ",           "'single'",  "-- /c \\\\",
  };
  if (!test::kWindows) words.insert(words.end(), unsafeOnWindows.begin(), unsafeOnWindows.end());
  std::vector<std::string> expected;
  for (const UString& word : words) expected.push_back(word.str());

  EXPECT_EQ(CFI_spawn(program.c_str(), words), 0);
  EXPECT_THAT(Arrived(arrived), testing::ElementsAreArray(expected));
  EXPECT_FALSE(fs::exists(test::PathOf(marker)));

  std::vector<UString> refused = {std::string("nul\0byte", 8)};
  if (test::kWindows) refused.insert(refused.end(), unsafeOnWindows.begin(), unsafeOnWindows.end());
  for (const UString& word : refused) {
    fs::remove(test::PathOf(arrived));
    EXPECT_EQ(CFI_spawn(program.c_str(), {"plain", word}), CFI_ERROR_BAD_NAME) << word.str();
    EXPECT_FALSE(fs::exists(test::PathOf(arrived))) << word.str();
  }
}

TEST(Files, SpawnInStepsNamesTheProgramByKindAndHandsTheOutcomeOn) {
  UString program;
  EXPECT_EQ(CFI_spawn_format_program_name("", CFI_PROGRAM_FILE_TOOL, true, &program),
            CFI_ERROR_NO_FILE);
  EXPECT_EQ(CFI_set_kind_program(CFI_PROGRAM_KIND_COUNT, "x"), CFI_ERROR_BAD_NAME);
  EXPECT_EQ(CFI_spawn_format_program_name("tool", -1, true, &program), CFI_ERROR_BAD_NAME);
  const std::string script = WriteArgumentsScript();
  ASSERT_EQ(CFI_set_kind_program(CFI_PROGRAM_FILE_TOOL, script.c_str()), 0);
  // Without the flag an empty name names nothing; a name stands for itself with any kind.
  EXPECT_EQ(CFI_spawn_format_program_name("", CFI_PROGRAM_FILE_TOOL, false, &program),
            CFI_ERROR_NO_FILE);
  EXPECT_EQ(program, "");
  ASSERT_EQ(CFI_spawn_format_program_name("other", CFI_PROGRAM_FILE_TOOL, true, &program), 0);
  EXPECT_EQ(program, "other");
  ASSERT_EQ(CFI_spawn_format_program_name("", CFI_PROGRAM_FILE_TOOL, true, &program), 0);
  EXPECT_EQ(program, script);

  const std::string arrived = TempPath("tool & kit/arrived.txt");
  CFI_add_argument("stale");
  fm2310();
  EXPECT_EQ(CFI_add_argument(nullptr), CFI_ERROR_BAD_NAME);
  CFI_add_argument("part 1.cls");
  CFI_add_argument("");
  CFI_process_s run;
  ASSERT_EQ(CFI_spawn(program.c_str(), CFI_SPAWN_ARGUMENTS, &run), 0);
  EXPECT_EQ(fm2301(&run), 0);
  EXPECT_THAT(Arrived(arrived), ElementsAre("part 1.cls", ""));
  // The list stays without the clearing flag, and goes with it.
  fs::remove(test::PathOf(arrived));
  ASSERT_EQ(CFI_spawn(program.c_str(), CFI_SPAWN_ARGUMENTS | CFI_SPAWN_CLEAR_ARGUMENTS, &run), 0);
  EXPECT_THAT(Arrived(arrived), ElementsAre("part 1.cls", ""));
  fs::remove(test::PathOf(arrived));
  CFI_add_argument("alone");
  ASSERT_EQ(CFI_spawn(program.c_str(), CFI_SPAWN_ARGUMENTS, &run), 0);
  EXPECT_THAT(Arrived(arrived), ElementsAre("alone"));

  // A program that ran and failed, and one that could not run.
  const char* failing = test::kWindows ? "reg" : "false";
  fm2310();
  if (test::kWindows) {
    CFI_add_argument("query");
    CFI_add_argument("HKCU\\No such key");
  }
  ASSERT_EQ(CFI_spawn(failing, CFI_SPAWN_ARGUMENTS, &run), 0);
  EXPECT_EQ(fm2301(&run), CFI_ERROR_PROGRAM_FAILED);
  EXPECT_EQ(CFI_spawn(TempPath("none").c_str(), 0, &run), CFI_ERROR_NO_FILE);
  EXPECT_EQ(fm2301(nullptr), CFI_ERROR_PROGRAM_FAILED);
}

TEST(FilesThread, EachThreadBuildsItsOwnArgumentListWhileKindsChange) {
  constexpr int kThreads = 8;
  std::vector<std::thread> threads;
  std::atomic<int> mismatches = 0;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &mismatches] {
      const std::string own = "tool" + std::to_string(t);
      for (int round = 0; round < 200; ++round) {
        fm2310();
        CFI_add_argument(own.c_str());
        CFI_set_kind_program(t, own.c_str());
        UString program;
        if (CFI_spawn_format_program_name("", t, true, &program) != 0 || program != own) {
          ++mismatches;
        }
        CFI_spawn_format_program_name("", (t + 1) % kThreads, true, &program);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, 0);
}

// Threads that end with arguments left in their lists, cleared or not, free them as they end, and
// a thread that comes after them starts with a list of its own.
TEST(FilesThread, ThreadsThatEndWithArgumentsLeftFreeTheirLists) {
  constexpr int kThreads = 8;
  for (int round = 0; round < 10; ++round) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([t] {
        if (t % 2 == 0) fm2310();
        for (int i = 0; i < 100; ++i) {
          CFI_add_argument(
              ("an argument long enough to be held apart " + std::to_string(i)).c_str());
        }
        if (t % 4 == 1) fm2310();
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  const std::string program = WriteArgumentsScript();
  const std::string arrived = TempPath("tool & kit/arrived.txt");
  fs::remove(test::PathOf(arrived));
  int code = -1;
  std::thread([&] {
    CFI_add_argument("only");
    CFI_process_s run;
    code = CFI_spawn(program.c_str(), CFI_SPAWN_ARGUMENTS, &run);
  }).join();
  ASSERT_EQ(code, 0);
  EXPECT_THAT(Arrived(arrived), ElementsAre("only"));
}

TEST(Files, ATreeIsDeletedByItsNamesOnDiskWithoutFollowingLinks) {
  WriteTempFile("outside/kept.txt", "kept");
  WriteTempFile("tree/a/b/c.txt", "");
  // Elsewhere a backslash is a letter of a name; on Windows it is a separator.
  WriteTempFile("tree/odd\\name.so", "");
  std::vector<std::string> expected = {"/a/b/c.txt", "dir /a/b", "dir /a"};
  if (test::kWindows) {
    expected.insert(expected.end(), {"/odd/name.so", "dir /odd"});
  } else {
    expected.emplace_back("/odd\\name.so");
  }
  const bool links = test::MakeLink(TempPath("outside"), TempPath("tree/a/linked")) &&
                     test::MakeLink(TempPath("outside/kept.txt"), TempPath("tree/file_link"));
  if (links) expected.insert(expected.end(), {"/a/linked", "/file_link"});
  std::vector<std::string> deleted;
  EXPECT_EQ(CFI_delete_tree(TempPath("tree").c_str(),
                            [&](const UString& path, bool directory) {
                              deleted.push_back((directory ? "dir " : "") +
                                                path.str().substr(TempPath("tree").size()));
                            }),
            0);
  EXPECT_THAT(deleted, testing::UnorderedElementsAreArray(expected));
  EXPECT_LT(std::ranges::find(deleted, "/a/b/c.txt"), std::ranges::find(deleted, "dir /a/b"));
  EXPECT_TRUE(fs::is_directory(TempPath("tree")));
  EXPECT_EQ(ReadFile(TempPath("outside/kept.txt")), "kept");
  EXPECT_EQ(CFI_delete_directory(TempPath("tree").c_str()), 0);

  if (!links || !test::MakeLink(TempPath("outside"), TempPath("link"))) {
    GTEST_SKIP() << test::kNoLinkReason;
  }
  EXPECT_TRUE(CFI_is_symbolic_link(TempPath("link").c_str()));
  EXPECT_FALSE(CFI_is_symbolic_link(TempPath("outside").c_str()));
  EXPECT_EQ(CFI_delete_tree(TempPath("link").c_str()), CFI_ERROR_NO_DIRECTORY);
  EXPECT_EQ(CFI_delete_directory(TempPath("link").c_str()), CFI_ERROR_NO_DIRECTORY);
  EXPECT_EQ(CFI_delete_directory(TempPath("outside").c_str()), CFI_ERROR_NOT_EMPTY);
  EXPECT_EQ(ReadFile(TempPath("outside/kept.txt")), "kept");
}

TEST(Files, RelativeNamesFollowTheWorkingDirectory) {
  WriteTempFile("work/here.txt", "here");
  char* before = nullptr;
  ASSERT_EQ(CFI_get_default_directory(CFI_DEFAULT_DIRECTORY_WORKING, &before), 0);
  ASSERT_EQ(CFI_set_working_directory(TempPath("work").c_str()), 0);
  EXPECT_EQ(CFI_ask_file_exist("here.txt"), 0);
  EXPECT_EQ(CFI_set_working_directory(TempPath("none").c_str()), CFI_ERROR_NO_DIRECTORY);
  EXPECT_EQ(CFI_set_working_directory(before), 0);
  SM_free(before);
}

// Names that Windows would take for another file, for a device or for no file at all: there each
// routine refuses them before the system sees them, and nothing on disk changes. Elsewhere each is
// a file of its own.
TEST(Files, NamesThatWindowsWouldMistakeAreRefusedThereAndDistinctElsewhere) {
  const std::string folder = TempPath("names");
  WriteTempFile("names/td.txt", "ORIGINAL");
  WriteTempFile("names/source.txt", "SOURCE");
  constexpr const char* kNotUtf8 = "not valid UTF-8";
  constexpr const char* kDevice = "that of a device";
  constexpr const char* kDropped = "ends in a dot or a blank";
  constexpr const char* kStream = "a stream of a file";
  const struct {
    std::string name;
    const char* reason;
  } cases[] = {
      {"inv\xFF.txt", kNotUtf8},
      {"inv\xFE.txt", kNotUtf8},
      {"cut\xC3(.txt", kNotUtf8},
      {"half\xED\xA0\x80.txt", kNotUtf8},
      {"NUL", kDevice},
      {"nul.txt", kDevice},
      {"AUX", kDevice},
      {"COM1", kDevice},
      {"COM1.dat", kDevice},
      {"lpt9", kDevice},
      {"Con.tar.gz", kDevice},
      {"Prn .log", kDevice},
      {"aux:x", kDevice},
      {"nul.d/inner.txt", kDevice},
      {"com3.d/inner.txt", kDevice},
      {"CONIN$", kDevice},
      {"conout$.txt", kDevice},
      {"COM\u00b9", kDevice},
      {"lpt\u00b3.txt", kDevice},
      {"td.txt::$DATA", kStream},
      {"td.txt:alt", kStream},
      {"stream:d/inner.txt", kStream},
      {"td.txt.", kDropped},
      {"td.txt ", kDropped},
      {"td.txt...", kDropped},
      {"...", kDropped},
      {"trail./inner.txt", kDropped},
      {"blank /inner.txt", kDropped},
  };
  const auto refuse = [&](const std::string& path, const char* reason) {
    std::string bytes;
    int channel = 0;
    UString real;
    EXPECT_EQ(CFI_write_file(path.c_str(), "NEW"), CFI_ERROR_BAD_NAME);
    EXPECT_EQ(CFI_ask_file_exist(path.c_str()), CFI_ERROR_NO_FILE);
    EXPECT_EQ(CFI_read_file(path.c_str(), &bytes), CFI_ERROR_BAD_NAME);
    EXPECT_EQ(CFI_open_file(path.c_str(), CFI_ACCESS_READ, CFI_TYPE_ANY, CFI_FORMAT_TEXT, &channel),
              CFI_ERROR_BAD_NAME);
    EXPECT_EQ(
        CFI_open_file(path.c_str(), CFI_ACCESS_APPEND, CFI_TYPE_ANY, CFI_FORMAT_TEXT, &channel),
        CFI_ERROR_BAD_NAME);
    EXPECT_EQ(CFI_delete_file(path.c_str()), CFI_ERROR_BAD_NAME);
    EXPECT_EQ(CFI_create_directory(path.c_str()), CFI_ERROR_BAD_NAME);
    EXPECT_EQ(CFI_delete_directory(path.c_str()), CFI_ERROR_BAD_NAME);
    EXPECT_EQ(CFI_rename_file((folder + "/source.txt").c_str(), path.c_str()), CFI_ERROR_BAD_NAME);
    EXPECT_EQ(CFI_ask_real_path(path.c_str(), &real), CFI_ERROR_BAD_NAME);
    EXPECT_EQ(CFI_set_working_directory(path.c_str()), CFI_ERROR_BAD_NAME);
    EXPECT_EQ(LDR_load_image(path.c_str(), 0), nullptr);
    EXPECT_THAT(LDR_AskErrorMessage().str(), testing::HasSubstr(reason));
  };
  for (const auto& [name, reason] : cases) {
    const std::string path = folder + "/" + name;
    SCOPED_TRACE(path);
    if (test::kWindows) {
      refuse(path, reason);
    } else {
      UString directory;
      ASSERT_EQ(CFI_ask_directory(path.c_str(), &directory), 0);
      EXPECT_EQ(CFI_create_directory(directory.c_str()), 0);
      EXPECT_EQ(CFI_write_file(path.c_str(), name), 0);
    }
  }
  if (test::kWindows) {
    // The system's own prefixes reach devices and pipes unless a drive, a share or a volume
    // follows; before a drive a long name is a file like another.
    // So does "\??\" at the start, which the system passes on as it stands; without a delimiter
    // after it, a drive or a volume is the volume itself and "UNC" the network's redirector; and
    // a computer's share "pipe" or "mailslot" holds its pipes and mail slots.
    const std::string system = CFI_system_path(folder).str();
    const std::string drive = folder.substr(0, 2);
    const std::string devices[] = {"\\\\.\\NUL",
                                   "//./COM1",
                                   "\\\\.\\" + system + "\\td.txt",
                                   "\\\\?\\GLOBALROOT\\Device\\Null",
                                   "\\\\?\\pipe\\probe",
                                   "\\??\\GLOBALROOT\\Device\\Null",
                                   "/?"
                                   "?/GLOBALROOT/Device/Null",
                                   "\\??\\" + system + "\\td.txt",
                                   "\\\\?\\" + drive,
                                   "//?/Volume{00000000-0000-0000-0000-000000000000}",
                                   "\\\\?\\UNC",
                                   "\\\\localhost\\pipe\\probe",
                                   "//server/MailSlot/probe",
                                   "\\\\?\\UNC\\localhost\\PIPE\\probe",
                                   "\\\\.\\",
                                   "//?"};
    for (const std::string& path : devices) {
      SCOPED_TRACE(path);
      refuse(path, "namespace of devices");
    }
    const std::string longName = "\\\\?\\" + system + "\\long.txt";
    std::string bytes;
    EXPECT_EQ(CFI_write_file(longName.c_str(), "LONG"), 0);
    EXPECT_EQ(CFI_read_file(longName.c_str(), &bytes), 0);
    EXPECT_EQ(bytes, "LONG");
    EXPECT_EQ(CFI_delete_file(longName.c_str()), 0);
    // With its delimiter, a drive behind the prefix is its root folder.
    EXPECT_EQ(CFI_ask_file_exist(("\\\\?\\" + drive + "\\").c_str()), 0);
  }
  // Nothing was written over: each file holds what was written to it alone.
  EXPECT_EQ(ReadFile(folder + "/td.txt"), "ORIGINAL");
  std::vector<UString> paths;
  EXPECT_EQ(CFI_list_directory(folder.c_str(), &paths), 0);
  if (test::kWindows) {
    EXPECT_THAT(paths, ElementsAre(folder + "/source.txt", folder + "/td.txt"));
    return;
  }
  for (const auto& c : cases) EXPECT_EQ(ReadFile(folder + "/" + c.name), c.name) << c.name;
}

// A program named without a folder comes from the absolute folders of PATH alone: an empty or a
// relative entry would take it from wherever the working directory happens to be.
TEST(Files, SpawnSeeksABareNameInTheAbsoluteFoldersOfPathAlone) {
  const std::string work = TempPath("work");
  const std::string program =
      WriteTempFile(test::kWindows ? "work/bin/probe.bat" : "work/bin/probe",
                    test::kWindows ? "@exit /b 0\r\n" : "#!/bin/sh\nexit 0\n");
  fs::permissions(test::PathOf(program), fs::perms::owner_all);
  fs::copy_file(test::PathOf(program),
                test::PathOf(work + (test::kWindows ? "/probe.bat" : "/probe")));
  ASSERT_EQ(CFI_set_working_directory(work.c_str()), 0);
  const char* system = ENV_translate_variable("PATH");
  const std::string usual = system != nullptr ? system : "";
  const char separator = test::kWindows ? ';' : ':';
  const auto with = [&](const std::string& entry) { return entry + separator + usual; };
  std::vector<std::string> relative = {
      with(""), usual + separator, with("."), with("bin"), with("./bin"), with("../work/bin"),
  };
  // On the working directory's drive, whichever that is.
  if (test::kWindows) relative.push_back(with(work.substr(2) + "/bin"));
  for (const std::string& path : relative) {
    ENV_set_variable("PATH", path.c_str());
    EXPECT_EQ(CFI_spawn("probe", {}), CFI_ERROR_NO_FILE) << path;
  }
  ENV_set_variable("PATH", with(work + "/bin").c_str());
  EXPECT_EQ(CFI_spawn("probe", {}), 0);
}

// The checks of names and the search of PATH keep no state: threads use them at once.
TEST(FilesThread, ThreadsWriteCheckAndSeekProgramsAtOnce) {
  const std::string program =
      WriteTempFile(test::kWindows ? "bin/probe.bat" : "bin/probe",
                    test::kWindows ? "@exit /b 0\r\n" : "#!/bin/sh\nexit 0\n");
  fs::permissions(test::PathOf(program), fs::perms::owner_all);
  ENV_set_variable("PATH",
                   (std::string(".") + (test::kWindows ? ';' : ':') + TempPath("bin")).c_str());
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([thread] {
      EXPECT_EQ(CFI_spawn("probe", {}), 0);
      for (int step = 0; step < 25; ++step) {
        const std::string own = TempPath(Zanth::Format("own-%d-%d.txt", thread, step));
        EXPECT_EQ(CFI_write_file(own.c_str(), own), 0);
        EXPECT_EQ(CFI_ask_file_exist(own.c_str()), 0);
        // Windows completes the name with the extension as PATHEXT spells it.
        EXPECT_THAT(Zanth::System::SearchServices::LocateExecutable("probe").str(),
                    testing::StartsWith(TempPath("bin/probe")));
        const std::string device = TempPath(Zanth::Format("com%d.txt", thread + 1));
        EXPECT_EQ(CFI_write_file(device.c_str(), "device"),
                  test::kWindows ? CFI_ERROR_BAD_NAME : 0);
      }
    });
  }
  threads.clear();
  EXPECT_EQ(ReadFile(TempPath("own-3-24.txt")), TempPath("own-3-24.txt"));
}

// On Windows each drive has a current folder, and "C:name" names a file in that of C:. Every
// routine takes it so, as the system does.
TEST(Files, ANameOnADriveWithoutADelimiterIsInThatDrivesCurrentFolder) {
  if (!test::kWindows) GTEST_SKIP() << "only Windows keeps a current folder for each drive";
  const std::string work = TempPath("work");
  WriteTempFile("work/td.txt", "ORIGINAL");
  ASSERT_EQ(CFI_set_working_directory(work.c_str()), 0);
  const std::string drive = work.substr(0, 2);
  const std::string name = drive + "drvrel.txt";
  UString full;
  EXPECT_EQ(CFI_expand_filename(name.c_str(), &full), 0);
  EXPECT_EQ(full, work + "/drvrel.txt");
  EXPECT_EQ(CFI_expand_filename(drive.c_str(), &full), 0);
  EXPECT_EQ(full, work);
  EXPECT_EQ(CFI_write_file(name.c_str(), "DRIVE"), 0);
  EXPECT_EQ(ReadFile(work + "/drvrel.txt"), "DRIVE");
  EXPECT_EQ(CFI_ask_file_exist(name.c_str()), 0);
  EXPECT_EQ(CFI_ask_file_exist((drive + "td.txt").c_str()), 0);
  EXPECT_EQ(CFI_write_file((drive + "nul").c_str(), "NONE"), CFI_ERROR_BAD_NAME);
  // Its folder is the drive's current one, and a name joined to that folder or listed in it is
  // there too, not in the drive's root.
  UString directory;
  UString leaf;
  EXPECT_EQ(CFI_split_filespec(name.c_str(), CFI_TYPE_ANY, &directory, &leaf), 0);
  EXPECT_EQ(directory, drive);
  EXPECT_EQ(leaf, "drvrel.txt");
  EXPECT_EQ(CFI_merge_filespec(directory.c_str(), leaf.c_str(), CFI_TYPE_ANY, &full), 0);
  EXPECT_EQ(full, name);
  std::vector<UString> listed;
  EXPECT_EQ(CFI_list_directory(drive.c_str(), &listed), 0);
  EXPECT_THAT(listed, ElementsAre(name, drive + "td.txt"));
  EXPECT_EQ(CFI_list_directory((drive + "*").c_str(), &listed), 0);
  EXPECT_THAT(listed, ElementsAre(name, drive + "td.txt"));
  EXPECT_EQ(CFI_list_directory((drive + "t*").c_str(), &listed), 0);
  EXPECT_THAT(listed, ElementsAre(drive + "td.txt"));
  std::string bytes;
  EXPECT_EQ(CFI_read_file(listed.back().c_str(), &bytes), 0);
  EXPECT_EQ(bytes, "ORIGINAL");
  EXPECT_EQ(CFI_delete_file(name.c_str()), 0);
  EXPECT_EQ(CFI_ask_file_exist((work + "/drvrel.txt").c_str()), CFI_ERROR_NO_FILE);

  // Another drive's folder is the one that the system keeps for it.
  const std::string other = drive == "C:" ? "Z:" : "C:";
  EXPECT_EQ(CFI_expand_filename((other + "x/y.txt").c_str(), &full), 0);
  EXPECT_EQ(full, CFI_normalize_path(test::Utf8(fs::absolute(test::PathOf(other + "x/y.txt")))));
  EXPECT_TRUE(full.starts_with(other + "/")) << full.str();
}

// Windows also offers each drive through the network as an administrative share: the temporary
// folder C:\Users\x\Temp is \\localhost\C$\Users\x\Temp as well. The test works by the share's
// names, and looks at what it did by the drive's.
TEST(Files, FilesOnAShareAreMadeWrittenListedAndDeletedByTheirNetworkNames) {
  if (!test::kWindows) GTEST_SKIP() << "only Windows names files by a server and a share";
  const std::string local = TempPath();
  ASSERT_TRUE(local.size() > 3 && local[1] == ':' && local[2] == '/') << local;
  const std::string share = "\\\\localhost\\" + local.substr(0, 1) + "$";
  std::error_code unreachable;
  if (!fs::is_directory(test::PathOf(share + "\\"), unreachable)) {
    GTEST_SKIP() << "the system offers no administrative share " << share
                 << " (under Wine, the prefix needs dosdevices/unc/localhost/" << local[0]
                 << "$ as a link to the drive's folder)";
  }
  // Given with either separator, answered with '/'.
  const std::string remote = share + local.substr(2);
  const std::string answered = "//localhost/" + local.substr(0, 1) + "$" + local.substr(2);
  // One name longer than the system's usual calls take, which then go by the share's long form.
  const std::string deep = "/shared/" + std::string(150, 'd') + "\\" + std::string(150, 'e');

  for (const std::string& folder : {std::string("/shared/plain"), deep}) {
    SCOPED_TRACE(folder.size());
    EXPECT_EQ(CFI_create_directory((remote + folder).c_str()), 0);
    EXPECT_EQ(CFI_ask_directory_exist((local + folder).c_str()), 0);
    EXPECT_EQ(CFI_write_file((remote + folder + "/whole.bin").c_str(), "whole"), 0);
    int channel = Open(remote + folder + "\\lines.txt", CFI_ACCESS_REPLACE);
    EXPECT_EQ(CFI_write_line(channel, "one"), 0);
    EXPECT_EQ(CFI_close_file(&channel, CFI_CLOSE_KEEP), 0);
    std::string bytes;
    EXPECT_EQ(CFI_read_file((local + folder + "/whole.bin").c_str(), &bytes), 0);
    EXPECT_EQ(bytes, "whole");
    channel = Open(remote + folder + "/lines.txt", CFI_ACCESS_READ);
    EXPECT_THAT(ReadLines(channel), ElementsAre("one"));
    EXPECT_EQ(CFI_close_file(&channel, CFI_CLOSE_KEEP), 0);

    const std::string spelt = answered + CFI_normalize_path(folder).str();
    std::vector<UString> paths;
    EXPECT_EQ(CFI_list_directory((remote + folder + "\\*").c_str(), &paths), 0);
    EXPECT_THAT(paths, ElementsAre(spelt + "/lines.txt", spelt + "/whole.bin"));
    EXPECT_EQ(CFI_rename_file((remote + folder + "/lines.txt").c_str(),
                              (remote + folder + "/renamed.txt").c_str()),
              0);
    EXPECT_EQ(CFI_delete_file((remote + folder + "/renamed.txt").c_str()), 0);
    EXPECT_EQ(CFI_ask_file_exist((local + folder + "/lines.txt").c_str()), CFI_ERROR_NO_FILE);
    EXPECT_EQ(CFI_ask_file_exist((local + folder + "/renamed.txt").c_str()), CFI_ERROR_NO_FILE);
    EXPECT_EQ(CFI_delete_file((remote + folder + "/whole.bin").c_str()), 0);
    EXPECT_EQ(CFI_delete_directory((remote + folder).c_str()), 0);
    EXPECT_EQ(CFI_ask_file_exist((local + folder).c_str()), CFI_ERROR_NO_FILE);
  }

  // A tree, and the share as the working directory that relative names follow.
  WriteTempFile("tree/a/b.txt", "b");
  std::vector<std::string> deleted;
  EXPECT_EQ(CFI_delete_tree((remote + "/tree").c_str(),
                            [&](const UString& path, bool) { deleted.push_back(path.str()); }),
            0);
  EXPECT_THAT(deleted, ElementsAre(answered + "/tree/a/b.txt", answered + "/tree/a"));
  EXPECT_TRUE(fs::is_empty(test::PathOf(TempPath("tree"))));
  WriteTempFile("work/here.txt", "here");
  char* before = nullptr;
  ASSERT_EQ(CFI_get_default_directory(CFI_DEFAULT_DIRECTORY_WORKING, &before), 0);
  ASSERT_EQ(CFI_set_working_directory((remote + "\\work").c_str()), 0);
  char* working = nullptr;
  EXPECT_EQ(CFI_get_default_directory(CFI_DEFAULT_DIRECTORY_WORKING, &working), 0);
  EXPECT_STREQ(working, (answered + "/work").c_str());
  EXPECT_EQ(CFI_ask_file_exist("here.txt"), 0);
  UString full;
  EXPECT_EQ(CFI_expand_filename("here.txt", &full), 0);
  EXPECT_EQ(full, answered + "/work/here.txt");
  EXPECT_EQ(CFI_set_working_directory(before), 0);
  SM_free(working);
  SM_free(before);
}

TEST(Files, ASetSpecRoutineRedirectsNamesAndMayUseTheLayer) {
  WriteTempFile("vault/part", "stored\n");
  CFI_install_set_spec_routine(
      [](const char* spec, unsigned type, unsigned mode, char** file, char** second) {
        const std::string stored = TempPath("vault/") + spec;
        if (!CFI_is_file(stored.c_str())) return 42;
        return CFI_native_udsetspec(stored.c_str(), type, mode, file, second);
      });
  EXPECT_THAT(ReadLines(Open("part", CFI_ACCESS_READ)), ElementsAre("stored"));
  const FSPEC refused("other");
  int result = 0;
  fm1010(&refused, CFI_ACCESS_READ, 0, &result);
  EXPECT_LT(result, 0);

  CFI_install_set_spec_routine(nullptr);
  EXPECT_EQ(CFI_ask_file_exist("part"), CFI_ERROR_NO_FILE);
}

TEST(SearchServices, TheFirstFolderWithEitherNameWins) {
  using namespace Zanth::System::SearchServices;
  const std::string base = WriteTempFile("base/rized/a.xml", "");
  const std::string site = WriteTempFile("site/src/a.xml", "");
  EXPECT_EQ(LocateConfigFile("rized/a.xml", "src/a.xml", false, false), "");
  EXPECT_EQ(test::RaisedCode([] { LocateConfigFile("rized/a.xml", "", true); }), CFI_ERROR_NO_FILE);

  ENV_set_variable("RIZED_BASE_DIR", TempPath("base").c_str());
  EXPECT_EQ(LocateConfigFile("rized/a.xml", "src/a.xml"), base);
  EXPECT_EQ(LocateConfigFile("rized"), "");
  SetConfigFolders({TempPath("site")});
  EXPECT_EQ(LocateConfigFile("rized/a.xml", "src/a.xml"), site);
}

TEST(SearchServices, ALocalizedFileIsFoundInTheLanguageFolderFirst) {
  using namespace Zanth::System::SearchServices;
  const std::string plain = WriteTempFile("loc/one/tips.xml", "");
  const std::string german = WriteTempFile("loc/two/german/tips.xml", "");
  const std::vector<UString> folders = {TempPath("loc/none"), TempPath("loc/one"),
                                        TempPath("loc/two")};
  ENV_set_variable("RIZED_LANG", "german");
  EXPECT_EQ(LocateLocalizedConfigFile("tips.xml", folders), plain);
  EXPECT_EQ(LocateLocalizedConfigFile("tips.xml", {TempPath("loc/two")}), german);
  ENV_set_variable("RIZED_LANG", "");
  EXPECT_EQ(LocateLocalizedConfigFile("tips.xml", {TempPath("loc/two")}), "");
  EXPECT_EQ(LocateLocalizedConfigFile("", folders), "");
}

}  // namespace
