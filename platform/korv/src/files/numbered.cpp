#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "korv/numbered_files.h"

#include "korv/file_system.h"

bool FSPEC::Assign(std::string_view name) {
  const bool fits = name.size() <= CFI_MAX_PATH_BYTES;
  length = fits ? static_cast<std::int32_t>(name.size()) : 0;
  if (length > 0) std::char_traits<char>::move(text, name.data(), length);
  text[length] = '\0';
  return fits;
}

std::string_view FSPEC::View() const {
  const std::string_view counted(text, std::clamp(length, 0, CFI_MAX_PATH_BYTES));
  return counted.substr(0, counted.find('\0'));
}

void fm1010(const FSPEC* specification, int access, int type, int* result) {
  const Zanth::UString name(specification->View());
  const int code = CFI_open_file(name.c_str(), access, type, CFI_FORMAT_TEXT, result);
  if (code == 0) return;
  // A set-spec routine may fail with a code of its own, which must not pass for a channel.
  *result = CFI_fold_code(code) < 0 ? CFI_fold_code(code) : CFI_fold_code(CFI_ERROR_BAD_NAME);
}

void fm1210(const int* channel, int length, const char* text, int* status) {
  CFI_write_bytes(*channel, text, std::max(length, 0));
  *status = CFI_fold_code(CFI_write_bytes(*channel, "\n", 1));  // a failure above sticks
}

void fm1211(const int* channel, int* status) {
  *status = *channel < 0 ? 0 : CFI_fold_code(CFI_flush_file(*channel));
}

void fm1320(const int* channel, int* status) {
  *status = CFI_fold_code(CFI_set_position(*channel, 0));
}

void fm1400(const int* channel, int option, int* status) {
  int closing = *channel;
  *status = CFI_fold_code(CFI_close_file(&closing, option));
}

void fm1420(const int* channel, int* status) { *status = CFI_fold_code(CFI_go_to_end(*channel)); }

void fm1500(const FSPEC* specification, int* status) {
  const Zanth::UString name(specification->View());
  *status = CFI_is_file(name.c_str()) ? 0 : CFI_fold_code(CFI_ERROR_NO_FILE);
}

namespace {

std::map<int, std::string>& DefaultDirectories() {
  static auto* directories = new std::map<int, std::string>;
  return *directories;
}

}  // namespace

void fm1840(const int* type, FSPEC* directory) {
  const auto found = DefaultDirectories().find(*type);
  directory->Assign(found == DefaultDirectories().end() ? "" : found->second);
}

void FM_set_default_directory(int type, const char* directory) {
  DefaultDirectories()[type] = directory ? directory : "";
}

namespace {

// Values are stored little-endian whatever this machine's order.
template <class T>
void ToLittleEndian(T* values, std::size_t n) {
  if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
    for (std::size_t i = 0; i < n; ++i) {
      auto* bytes = reinterpret_cast<unsigned char*>(values + i);
      std::reverse(bytes, bytes + sizeof(T));
    }
  }
}

template <class T>
void Read(const int* channel, const int* n, T* values, int* status) {
  const std::size_t count = *n > 0 ? static_cast<std::size_t>(*n) : 0;
  if (count > 0) std::memset(static_cast<void*>(values), 0, count * sizeof(T));
  *status = CFI_fold_code(CFI_read_bytes(*channel, values, count * sizeof(T)));
  ToLittleEndian(values, count);
}

template <class T>
void Write(const int* channel, const int* n, const T* values, int* status) {
  const std::size_t count = *n > 0 ? static_cast<std::size_t>(*n) : 0;
  std::vector<T> stored(values, values + count);
  ToLittleEndian(stored.data(), count);
  *status = CFI_fold_code(CFI_write_bytes(*channel, stored.data(), count * sizeof(T)));
}

}  // namespace

void fm1100(const int* channel, const int* n, void* bytes, int* status) {
  Read(channel, n, static_cast<unsigned char*>(bytes), status);
}
void fm1100a(const int* channel, const int* n, char* chars, int* status) {
  Read(channel, n, chars, status);
}
void fm1101(const int* channel, const int* n, std::int32_t* values, int* status) {
  Read(channel, n, values, status);
}
void fm1104u(const int* channel, const int* n, std::uint32_t* values, int* status) {
  Read(channel, n, values, status);
}
void fm1102(const int* channel, const int* n, double* values, int* status) {
  Read(channel, n, values, status);
}
void fm1106(const int* channel, const int* n, float* values, int* status) {
  Read(channel, n, values, status);
}
void fm1107(const int* channel, const int* n, std::int16_t* values, int* status) {
  Read(channel, n, values, status);
}

void fm1200(const int* channel, const int* n, const void* bytes, int* status) {
  Write(channel, n, static_cast<const unsigned char*>(bytes), status);
}
void fm1200a(const int* channel, const int* n, const char* chars, int* status) {
  Write(channel, n, chars, status);
}
void fm1201(const int* channel, const int* n, const std::int32_t* values, int* status) {
  Write(channel, n, values, status);
}
void fm1204u(const int* channel, const int* n, const std::uint32_t* values, int* status) {
  Write(channel, n, values, status);
}
void fm1202(const int* channel, const int* n, const double* values, int* status) {
  Write(channel, n, values, status);
}
void fm1206(const int* channel, const int* n, const float* values, int* status) {
  Write(channel, n, values, status);
}
void fm1207(const int* channel, const int* n, const std::int16_t* values, int* status) {
  Write(channel, n, values, status);
}

void fm1310(const int* channel, std::int64_t* position, int* status) {
  *status = CFI_fold_code(CFI_ask_position(*channel, position));
}

void fm1311(const int* channel, const std::int64_t* position, int* status) {
  *status = CFI_fold_code(CFI_set_position(*channel, *position));
}

void fm1800(const FSPEC* specification, int* status) {
  const Zanth::UString given(specification->View());
  *status = CFI_fold_code(CFI_validate_file_specification(given.c_str()));
}

void fm1861(const FSPEC* specification, FSPEC* directory, FSPEC* name, int* status) {
  const Zanth::UString given(specification->View());
  Zanth::UString folder, leaf;
  *status = CFI_fold_code(CFI_split_filespec(given.c_str(), CFI_TYPE_UNKNOWN, &folder, &leaf));
  if (*status == 0 && !(directory->Assign(folder) && name->Assign(leaf))) {
    *status = CFI_fold_code(CFI_ERROR_NAME_TOO_LONG);
  }
}

void fm1820(const FSPEC* directory, const FSPEC* name, const int* type, FSPEC* result,
            int* status) {
  const Zanth::UString folder(directory->View()), leaf(name->View());
  Zanth::UString merged;
  *status = CFI_fold_code(CFI_merge_filespec(folder.c_str(), leaf.c_str(), *type, &merged));
  if (*status == 0 && !result->Assign(merged)) *status = CFI_fold_code(CFI_ERROR_NAME_TOO_LONG);
}

void fm1830(const FSPEC* specification, const int* type, FSPEC* result, int* status) {
  Zanth::UString completed;
  const Zanth::UString given(specification->View());
  *status = CFI_fold_code(CFI_add_extension(given.c_str(), *type, &completed));
  if (*status == 0 && !result->Assign(completed)) *status = CFI_fold_code(CFI_ERROR_NAME_TOO_LONG);
}

void fm1440(const int* channel, FSPEC* name, int* status) {
  Zanth::UString path;
  *status = CFI_fold_code(CFI_ask_channel_name(*channel, &path));
  if (*status == 0 && !name->Assign(path)) *status = CFI_fold_code(CFI_ERROR_NAME_TOO_LONG);
}
