// What the build of the application directory list asks of the packages and the managed
// applications, and what those two share.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "korv/error.h"
#include "korv/scope_exit.h"
#include "korv/ustring.h"

namespace Zanth::Automation {

/// Downloads and unpacks the managed applications that RIZED_MANAGED_APPS_LIST names, in managed
/// mode. Adds nothing to the list. An archive that the extractor refuses raises 1020014.
void FetchManagedApplications();

/// Forgets which list entries came from packages, as every build does before it reads the custom
/// directory files.
void ForgetUnpackedApplications();

/// Appends every directory of RIZED_MANAGED_APPS_DIR.
void AddManagedApplicationDirectories(std::vector<UString>& list);

/// Unpacks the packages found in the directories of `list`, puts their directories into it and
/// prefixes their resource files.
void UnpackApplicationPackages(std::vector<UString>& list);

/// Runs the extractor on `archive`, an absolute path, in the working directory. False when
/// packaging is off for the run; raises 1020014 when the extractor does not succeed.
bool ExtractArchive(const UString& archive);

/// The application that an archive holds: its simple name without extension, cut at ".zip".
UString ArchiveApplicationName(std::string_view archive);

/// A menu file's text with the application's name put before each action file that an "ACTIONS"
/// line names. Every other byte stays as it is.
std::string PrefixMenuText(std::string_view text, std::string_view application);

/// Gives the dialog, menu and library files of every directory below `directory`, at any depth,
/// the application's name in front. Links to directories are not entered; a file that cannot be
/// renamed is noted and left.
void PrefixApplication(const UString& directory, const std::string& application);

/// Whether a name from outside may become a path component: not empty, "." or "..", and without
/// a delimiter.
bool IsUsableName(std::string_view name);

/// Deletes a directory with everything below it; a symbolic link in its place is deleted itself.
/// Answers the code of the directory's own deletion.
int DeleteDirectoryTree(const UString& directory);

/// Runs `body` with the process's working directory switched to `directory`, and switches back
/// also when it raises. False, without running it, when the directory cannot be entered.
template <class Body>
bool InWorkingDirectory(const UString& directory, Body&& body);

bool EnterWorkingDirectory(const UString& directory, char** previous);
void LeaveWorkingDirectory(char* previous);

/// Runs `body`; when it throws anything, runs `undo` and lets the error travel on, an exception of
/// another type converted to a severe error, with the position `file` and `line` recorded on it.
template <class Body, class Undo>
void UndoingOnFailure(Body&& body, Undo&& undo, const char* file, int line) {
  try {
    body();
  } catch (const std::exception& caught) {
    const Error::Exception error = Error::Capture(caught, file, line);
    undo();
    error.Rethrow();
  } catch (...) {
    undo();
    throw;
  }
}

template <class Body>
bool InWorkingDirectory(const UString& directory, Body&& body) {
  char* previous = nullptr;
  if (!EnterWorkingDirectory(directory, &previous)) return false;
  const ScopeExit restore([previous] { LeaveWorkingDirectory(previous); });
  body();
  return true;
}

}  // namespace Zanth::Automation
