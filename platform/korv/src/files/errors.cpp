#include "korv/error.h"
#include "korv/file_errors.h"
#include "korv/storage.h"

namespace {

constexpr ERROR_table_s kTexts[] = {
    {CFI_ERROR_NO_FILE, "File does not exist"},
    {CFI_ERROR_ACCESS_DENIED, "Access to the file is denied"},
    {CFI_ERROR_BAD_NAME, "Invalid file name"},
    {CFI_ERROR_EXISTS, "File already exists"},
    {CFI_ERROR_NAME_TOO_LONG, "File name is too long"},
    {CFI_ERROR_IS_DIRECTORY, "The name is that of a directory"},
    {CFI_ERROR_BAD_CHANNEL, "No file is open on this channel"},
    {CFI_ERROR_BAD_ACCESS, "File is not open for this kind of access"},
    {CFI_ERROR_NO_DIRECTORY, "Directory does not exist"},
    {CFI_ERROR_NOT_EMPTY, "Directory is not empty"},
    {CFI_ERROR_TOO_MANY_OPEN, "Too many files are open"},
    {CFI_ERROR_DEVICE_FULL, "No space is left on the device"},
    {CFI_ERROR_READ, "File could not be read"},
    {CFI_ERROR_WRITE, "File could not be written"},
    {CFI_ERROR_POSITION, "Invalid position in the file"},
    {CFI_ERROR_PROGRAM_FAILED, "The program ended with a failure"},
    {CFI_ERROR_SYSTEM, "The system refused the file operation"},
    {CFI_ERROR_END_OF_FILE, "End of file"},
    {0, nullptr},
};

constexpr int kCodeCount = CFI_ERROR_LAST - CFI_ERROR_BASE;

[[maybe_unused]] const bool kRegistered = [] {
  ERROR_register_decoder_fn(CFI_ERROR_BASE + 1, kCodeCount, ERROR_decode_in_table, kTexts);
  return true;
}();

}  // namespace

char* CFI_get_error_text(int code) {
  const bool folded = code < 0 && code >= -kCodeCount;
  return SM_string_copy(ERROR_decode_in_table(folded ? CFI_ERROR_BASE - code : code, kTexts));
}
