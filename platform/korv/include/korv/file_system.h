// Files and directories by name: tests, listings, deletion, whole files, and other programs.
//
// A routine with an int result answers 0 or a code of korv/file_errors.h; so an existence query
// answers 0 for "exists". Symbolic links are followed. Any thread may call.
//
// Windows would take some names for other files, for devices or for nothing, so there every
// routine refuses them with CFI_ERROR_BAD_NAME before the system sees them, and an existence query
// finds nothing: a name that is not valid UTF-8, a component that is a device's name (CON, PRN,
// AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case and with any extension, as "nul.txt"), and a
// component that ends in a dot or a blank (but "." and ".."). Elsewhere these are names like any.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "korv/export.h"
#include "korv/file_errors.h"
#include "korv/file_types.h"
#include "korv/ustring.h"

/// 0 when anything of that name exists, a directory too.
KORV_API int CFI_ask_file_exist(const char* name);
KORV_API int CFI_ask_directory_exist(const char* name);

/// Looks for `item`, a name without a path, in the folder `folder`. Answers 0 when the folder can
/// be read, and then sets `*found` to 1 when the item is in it (else 0) and `*is_folder` to 1 when
/// that item is itself a folder (else 0). On failure the two are left as they are.
KORV_API int QAF_does_folder_exist(const char* folder, const char* item, int* found,
                                   int* is_folder);

/// Whether something other than a directory has that name.
KORV_API bool CFI_is_file(const char* name);

/// Deletes a file; of a symbolic link, the link. `type` is for the set-spec routine.
KORV_API int CFI_delete_file(const char* name, int type = CFI_TYPE_UNKNOWN);

/// Renames a file or directory. It never replaces one: that answers CFI_ERROR_EXISTS.
KORV_API int CFI_rename_file(const char* from, const char* to, int type = CFI_TYPE_UNKNOWN);

/// Makes a directory and those above it; one that exists is no failure.
KORV_API int CFI_create_directory(const char* name);

/// Deletes an empty directory. A symbolic link is no directory here: it answers
/// CFI_ERROR_NO_DIRECTORY and stays.
KORV_API int CFI_delete_directory(const char* name);

/// Deletes everything below the directory `name`, which itself stays: files first, then each
/// sub-directory once it is empty. Entries are taken by their names on disk, also those that hold
/// `\`, and a symbolic link is deleted itself, never followed. `deleted`, when given, sees the
/// path of each entry deleted and whether it was a directory. Goes on past an entry that cannot be
/// deleted, and answers the first failure; a `name` that is a link answers CFI_ERROR_NO_DIRECTORY.
KORV_API int CFI_delete_tree(
    const char* name,
    const std::function<void(const Zanth::UString& path, bool directory)>& deleted = {});

/// Whether the name itself is a symbolic link, wherever it points.
KORV_API bool CFI_is_symbolic_link(const char* name);

/// Makes `name` the process's working directory, against which relative names resolve. The
/// working directory is one for all threads.
KORV_API int CFI_set_working_directory(const char* name);

/// The paths of a directory's entries, sorted bytewise. `specification` is the directory, or ends
/// in a component "prefix*" that selects names. ".", ".." and names that hold `\`, which the layer
/// would read as paths, are left out.
KORV_API int CFI_list_directory(const char* specification, std::vector<Zanth::UString>* paths);

/// Whether `directory` holds nothing to list: true also when it does not exist or is no directory.
KORV_API bool CFI_ask_directory_empty(const char* directory);

/// A directory below the system's temporary one that only this user can enter; made on demand.
KORV_API int CFI_ask_temporary_directory(Zanth::UString* directory);

/// The one kind of default directory: the working directory, where new files go.
inline constexpr int CFI_DEFAULT_DIRECTORY_WORKING = 2;

/// Sets `directory` to a copy of the default directory of `kind`, which the caller frees with
/// SM_free; to null after a failure. Another kind answers CFI_ERROR_NO_DIRECTORY.
KORV_API int CFI_get_default_directory(int kind, char** directory);

/// Kinds of access that CFI_is_access_permitted tests; they may be added.
inline constexpr int CFI_PERMIT_EXISTS = 0;
inline constexpr int CFI_PERMIT_WRITE = 2;
inline constexpr int CFI_PERMIT_READ = 4;

/// Whether this process may use the file or directory in that way; `status` (may be null) is 0,
/// or the code of why not.
KORV_API bool CFI_is_access_permitted(const char* name, int kind, int* status);

/// The path with every symbolic link resolved, for telling whether two names are one directory.
KORV_API int CFI_ask_real_path(const char* name, Zanth::UString* path);

/// All the bytes of a file.
KORV_API int CFI_read_file(const char* name, std::string* bytes);

/// Gives a file new contents in one step: after a failure, or a crash, it has its old ones. A file
/// that exists keeps its permissions and must be writeable. A device is written directly.
KORV_API int CFI_write_file(const char* name, std::string_view bytes);

/// Runs a program and waits for it. No shell is involved: each argument reaches the program as it
/// stands. A bare name is sought in the absolute folders of PATH alone, never in the working
/// directory through an empty or relative entry. 0 only when the program ran and exited with 0. An
/// argument with a NUL cannot reach a program: CFI_ERROR_BAD_NAME, and nothing runs. On Windows a
/// batch file is run through the system's command interpreter, which cannot be handed a quote, a
/// `%` or a line break as they stand: an argument holding one gives CFI_ERROR_BAD_NAME there too.
KORV_API int CFI_spawn(const char* program, const std::vector<Zanth::UString>& arguments);

// Starting a program in steps, as the numbered routines do: the calling thread builds an argument
// list, a program is named by its kind, and the run is handed on for its outcome.
//
//   fm2310();
//   CFI_add_argument("part 1.cls");
//   Zanth::UString program;
//   CFI_process_s run;
//   int code = CFI_spawn_format_program_name("", CFI_PROGRAM_FILE_TOOL, true, &program);
//   if (code == 0) code = CFI_spawn(program.c_str(), CFI_SPAWN_ARGUMENTS, &run);
//   if (code == 0) code = fm2301(&run);  // 0 when the program exited with 0

/// Kinds of program that the application names (CFI_set_kind_program), from 0 below this.
inline constexpr int CFI_PROGRAM_KIND_COUNT = 16;
/// The program that works on a file of the user's, such as a cutter-location source file.
inline constexpr int CFI_PROGRAM_FILE_TOOL = 5;

/// Names the program of a kind for every thread; a null or empty one names none.
/// CFI_ERROR_BAD_NAME for a kind outside 0 to CFI_PROGRAM_KIND_COUNT - 1.
KORV_API int CFI_set_kind_program(int kind, const char* program);

/// The program to start for `name` and `kind`: a name that is not empty as it stands; an empty
/// one, when `by_kind` is set, the program that the application named for the kind. An empty
/// name otherwise, or a kind without a program, gives CFI_ERROR_NO_FILE; a kind outside the range
/// CFI_ERROR_BAD_NAME. `*program` is empty after a failure.
KORV_API int CFI_spawn_format_program_name(const char* name, int kind, bool by_kind,
                                           Zanth::UString* program);

/// Empties the calling thread's argument list. Each thread has its own.
KORV_API void fm2310();
/// Appends a copy of `argument` to the calling thread's argument list; CFI_ERROR_BAD_NAME for null.
KORV_API int CFI_add_argument(const char* argument);

/// Options of the CFI_spawn that starts a program with the argument list.
inline constexpr int CFI_SPAWN_ARGUMENTS = 1;        ///< the program gets the thread's list
inline constexpr int CFI_SPAWN_CLEAR_ARGUMENTS = 2;  ///< the call empties the list, ran or not

/// A program that ran, as CFI_spawn leaves it for fm2301.
struct CFI_process_s {
  int exit_code = 0;  ///< -1 when it did not end by exiting
};

/// Runs a program as CFI_spawn above does and waits for it, with the calling thread's argument
/// list when `options` has CFI_SPAWN_ARGUMENTS, and no arguments otherwise. Answers 0 when it
/// ran, whatever it exited with, and `*process` then tells the outcome; otherwise the code of why
/// it could not run (CFI_ERROR_NO_FILE when there is no such program).
KORV_API int CFI_spawn(const char* program, int options, CFI_process_s* process);
/// The outcome of a program that CFI_spawn ran: 0 when it exited with 0, else
/// CFI_ERROR_PROGRAM_FAILED (also for null).
KORV_API int fm2301(const CFI_process_s* process);
