#include "om/part_image.h"

#include <array>
#include <bit>
#include <limits>

#include "korv/error.h"
#include "korv/om/collections.h"

namespace Zanth::OM {
namespace {

constexpr std::string_view kMagic = "QELPART\x1a";
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kWordSize = 4;

constexpr auto kCrcTable = [] {
  std::array<std::uint32_t, 256> table = {};
  for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
    std::uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320 : 0);
    table[byte] = crc;
  }
  return table;
}();

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = ~0u;
  for (const unsigned char byte : bytes) crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void AppendLittleEndian(std::string& bytes, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

std::uint64_t LittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  return value;
}

}  // namespace

bool IsStorable(const ClassInfo& info) {
  const bool transient =
      (info.description.flags & kTransientClass) != 0 && !info.description.always_stored;
  return !transient && info.create != nullptr && !info.exempt_from_undo &&
         !IsSubClass(info.id, SetClassId);
}

bool IsStored(const AttributeInfo& attribute) {
  if (attribute.type == AttributeType::RuntimePointer) return false;
  return (attribute.flags & kTransient) == 0 ||
         ClassRegistrant::GetDescription(attribute.class_id)->always_stored;
}

std::vector<const AttributeInfo*> StoredAttributes(const ClassInfo& info) {
  std::vector<const AttributeInfo*> stored = info.members;
  std::erase_if(stored, [](const AttributeInfo* attribute) { return !IsStored(*attribute); });
  return stored;
}

void RefusePartFile(const std::string& reason) {
  ERROR_exception(KORV_HERE, kErrorBadPartFile, "The part file cannot be loaded: %s", reason);
}

ImageWriter::ImageWriter() : m_bytes(kMagic) { AppendLittleEndian(m_bytes, kVersion, kWordSize); }

void ImageWriter::Number(std::uint64_t number) {
  for (; number >= 0x80; number >>= 7) m_bytes += static_cast<char>(number | 0x80);
  m_bytes += static_cast<char>(number);
}

void ImageWriter::Integer(std::int64_t integer) {
  Number((static_cast<std::uint64_t>(integer) << 1) ^ static_cast<std::uint64_t>(integer >> 63));
}

void ImageWriter::Real(double real) {
  AppendLittleEndian(m_bytes, std::bit_cast<std::uint64_t>(real), sizeof real);
}

void ImageWriter::Text(const Utf8String& text) {
  Number(text.IsSet() ? text.GetUString().size() + 1 : 0);
  m_bytes += text.GetUString().view();
}

std::string ImageWriter::Finish() && {
  AppendLittleEndian(m_bytes, Crc32(m_bytes), kWordSize);
  return std::move(m_bytes);
}

ImageReader::ImageReader(std::string_view image) : m_rest(image) {
  if (!image.starts_with(kMagic)) RefusePartFile("it is no part file");
  Take(kMagic.size());
  const std::uint64_t version = LittleEndian(Take(kWordSize));
  if (version != kVersion) RefusePartFile(Format("its version %u is not known", version));
  if (m_rest.size() < kWordSize) RefusePartFile("it is cut short");
  m_rest.remove_suffix(kWordSize);
  const std::size_t checked = image.size() - kWordSize;
  if (LittleEndian(image.substr(checked)) != Crc32(image.substr(0, checked)))
    RefusePartFile("its checksum is wrong");
}

std::string_view ImageReader::Take(std::uint64_t size) {
  if (size > m_rest.size()) RefusePartFile("it is cut short");
  const std::string_view taken = m_rest.substr(0, size);
  m_rest.remove_prefix(size);
  return taken;
}

std::uint64_t ImageReader::Number() {
  std::uint64_t number = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint64_t byte = LittleEndian(Take(1));
    number |= (byte & 0x7F) << shift;
    if (byte < 0x80) return number;
  }
  RefusePartFile("a number is too long");
}

int ImageReader::Count() {
  const std::uint64_t count = Number();
  if (count > m_rest.size() || count > std::numeric_limits<int>::max())
    RefusePartFile("a count is too large");
  return static_cast<int>(count);
}

std::int64_t ImageReader::Integer() {
  const std::uint64_t zigzag = Number();
  return static_cast<std::int64_t>((zigzag >> 1) ^ (0 - (zigzag & 1)));
}

double ImageReader::Real() { return std::bit_cast<double>(LittleEndian(Take(sizeof(double)))); }

Utf8String ImageReader::Text() {
  const std::uint64_t size = Number();
  return size == 0 ? Utf8String() : Utf8String(UString(Take(size - 1)));
}

}  // namespace Zanth::OM

void PART_seal_image(std::string& image) {
  using namespace Zanth::OM;
  if (image.size() < kWordSize) return;
  image.resize(image.size() - kWordSize);
  AppendLittleEndian(image, Crc32(image), kWordSize);
}
