#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "files/names.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/storage.h"
#include "os/file.h"
#include "os/file_system.h"

using Zanth::UString;
using Zanth::Os::File;
using Zanth::Os::FileKind;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class Use { Reading, Writing, Listing };

struct Channel {
  Use use = Use::Reading;
  UString path;
  File file;
  bool isText = false;
  bool atStart = true;
  bool holdsOnlyOwnWrites = false;  ///< The open created the file or emptied it.
  int writeError = 0;
  std::vector<UString> entries;
  std::size_t nextEntry = 0;

  /// Runs a step of writing unless an earlier one has failed.
  template <class Step>
  int Sticky(Step step) {
    if (writeError == 0) writeError = step();
    return writeError;
  }
};

class ChannelTable {
 public:
  static ChannelTable& Get() {
    static auto* table = new ChannelTable;
    return *table;
  }

  int Add(std::shared_ptr<Channel> channel) {
    const std::lock_guard lock(m_mutex);
    m_channels.emplace(++m_lastNumber, std::move(channel));
    return m_lastNumber;
  }

  std::shared_ptr<Channel> Find(int number) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_channels.find(number);
    return found != m_channels.end() ? found->second : nullptr;
  }

  std::shared_ptr<Channel> Remove(int number) {
    const std::lock_guard lock(m_mutex);
    auto node = m_channels.extract(number);
    return node ? std::move(node.mapped()) : nullptr;
  }

 private:
  std::mutex m_mutex;
  std::map<int, std::shared_ptr<Channel>> m_channels;
  int m_lastNumber = 0;
};

/// Runs `operation` on the channel of that number, if it is open for `use`.
template <class Operation>
int On(int number, Use use, Operation operation) {
  const auto channel = ChannelTable::Get().Find(number);
  if (!channel) return CFI_ERROR_BAD_CHANNEL;
  return channel->use == use ? operation(*channel) : CFI_ERROR_BAD_ACCESS;
}

/// Likewise for a file that is open for either reading or writing.
template <class Operation>
int OnFile(int number, Operation operation) {
  const auto channel = ChannelTable::Get().Find(number);
  if (!channel) return CFI_ERROR_BAD_CHANNEL;
  if (channel->use == Use::Listing) return CFI_ERROR_BAD_ACCESS;
  // Moving would flush anyway; doing it here keeps a failure from getting lost.
  if (channel->use == Use::Writing) channel->Sticky([&] { return channel->file.Flush(); });
  return channel->writeError != 0 ? channel->writeError : operation(*channel);
}

std::optional<File::Mode> ModeOf(int access) {
  switch (access) {
    case CFI_ACCESS_READ:
      return File::Mode::Read;
    case CFI_ACCESS_CREATE:
      return File::Mode::CreateNew;
    case CFI_ACCESS_REPLACE:
      return File::Mode::Replace;
    case CFI_ACCESS_APPEND:
    case CFI_ACCESS_EXTEND:
      return File::Mode::Append;
    default:
      return std::nullopt;
  }
}

// A reader takes a byte-order mark at the start of a text file for no text. Text written first
// into a file of the channel's own that begins with one gets a mark before it, so that it reads
// back whole.
void KeepLeadingMark(Channel& target, std::string_view text) {
  if (text.empty() || !std::exchange(target.atStart, false)) return;
  if (target.isText && target.holdsOnlyOwnWrites && text.starts_with(kByteOrderMark)) {
    target.Sticky([&] { return target.file.Write(kByteOrderMark); });
  }
}

/// Absolute, so that it names the same file after the working directory has changed.
UString FullPath(const UString& path) {
  UString full = path;
  CFI_expand_filename(path.c_str(), &full);
  return full;
}

}  // namespace

int CFI_open_file(const char* name, int access, int type, int format, int* channel) {
  return CFI_open_file(name, access, type, format, CFI_ENCODING_UTF8, channel);
}

int CFI_open_file(const char* name, int access, int type, int format, int encoding, int* channel) {
  *channel = 0;
  const std::optional<File::Mode> mode = ModeOf(access);
  if (!mode || encoding != CFI_ENCODING_UTF8) return CFI_ERROR_BAD_ACCESS;
  UString path;
  if (const int code = Zanth::Files::ResolveName(name, type, access, &path)) return code;
  const FileKind before = Zanth::Os::KindOf(path.c_str());
  const bool reading = mode == File::Mode::Read;
  if (reading && before == FileKind::Missing) CFI_add_extension(path.c_str(), type, &path);

  auto opened = std::make_shared<Channel>();
  if (const int code = opened->file.Open(path.c_str(), *mode)) return code;
  opened->use = reading ? Use::Reading : Use::Writing;
  opened->path = FullPath(path);
  opened->isText = format == CFI_FORMAT_TEXT;
  opened->holdsOnlyOwnWrites = before == FileKind::Missing
                                   ? !reading
                                   : before == FileKind::Regular && mode == File::Mode::Replace;
  *channel = ChannelTable::Get().Add(std::move(opened));
  return 0;
}

const char* Zanth::Files::TerminalName() { return Zanth::Os::kTerminalName; }

int CFI_close_file(int* channel, int option) {
  const auto closing = ChannelTable::Get().Remove(*channel);
  if (!closing) return CFI_ERROR_BAD_CHANNEL;
  *channel = 0;
  const int code = closing->file.Close();
  if (option == CFI_CLOSE_ABANDON && closing->holdsOnlyOwnWrites) {
    return Zanth::Os::RemoveFile(closing->path.c_str());
  }
  return closing->Sticky([code] { return code; });
}

int CFI_read_line(int channel, UString& line) {
  line.clear();
  return On(channel, Use::Reading, [&](Channel& source) -> int {
    std::string_view text;
    if (const int code = source.file.ReadLine(text)) return code;
    if (std::exchange(source.atStart, false) && source.isText && text.starts_with(kByteOrderMark)) {
      text.remove_prefix(kByteOrderMark.size());
      if (text.empty()) return CFI_ERROR_END_OF_FILE;
    }
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    line += text;
    return 0;
  });
}

int CFI_read_line(int channel, char** line) {
  UString text;
  const int code = CFI_read_line(channel, text);
  *line = code == 0 ? SM_string_copy(text.view()) : nullptr;
  return code;
}

int CFI_write_line(int channel, std::string_view text, bool end_line) {
  return On(channel, Use::Writing, [&](Channel& target) {
    KeepLeadingMark(target, text);
    target.Sticky([&] { return target.file.Write(text); });
    if (end_line) target.Sticky([&] { return target.file.Write("\n"); });
    return target.Sticky([&] { return target.file.Flush(); });
  });
}

int CFI_read_bytes(int channel, void* bytes, std::size_t size) {
  return On(channel, Use::Reading, [&](Channel& source) {
    if (size > 0) source.atStart = false;
    return source.file.Read(bytes, size);
  });
}

int CFI_write_bytes(int channel, const void* bytes, std::size_t size) {
  return On(channel, Use::Writing, [&](Channel& target) {
    const std::string_view text(static_cast<const char*>(bytes), size);
    KeepLeadingMark(target, text);
    return target.Sticky([&] { return target.file.Write(text); });
  });
}

int CFI_flush_file(int channel) {
  return OnFile(channel, [](Channel&) { return 0; });
}

int CFI_ask_position(int channel, std::int64_t* position) {
  return OnFile(channel, [&](Channel& open) { return open.file.Tell(*position); });
}

int CFI_set_position(int channel, std::int64_t position) {
  return OnFile(channel, [&](Channel& open) {
    const int code = open.file.Seek(position);
    if (code == 0) open.atStart = position == 0;
    return code;
  });
}

int CFI_go_to_end(int channel) {
  return OnFile(channel, [](Channel& open) { return open.file.SeekToEnd(); });
}

int CFI_ask_channel_name(int channel, UString* path) {
  const auto open = ChannelTable::Get().Find(channel);
  if (!open) return CFI_ERROR_BAD_CHANNEL;
  *path = open->path;
  return 0;
}

int CFI_open_directory(const char* specification, int* channel) {
  *channel = 0;
  auto listing = std::make_shared<Channel>();
  if (const int code = CFI_list_directory(specification, &listing->entries)) return code;
  listing->use = Use::Listing;
  listing->path = FullPath(specification);
  *channel = ChannelTable::Get().Add(std::move(listing));
  return 0;
}

int CFI_read_next_directory_entry(int channel, UString* path) {
  return On(channel, Use::Listing, [&](Channel& listing) {
    if (listing.nextEntry == listing.entries.size()) return CFI_END_OF_LISTING;
    *path = listing.entries[listing.nextEntry++];
    return 0;
  });
}
