// The bytes of a part file. Numbers are unsigned LEB128 unless said otherwise.
//
//   file       magic (8 bytes), version (4, little-endian), body, CRC-32 of all before it (4)
//   body       class count, classes, object count, headers, contents
//   class      name, attribute count, and for each stored attribute: name, type, shape
//   header     index of the class, reference to the owner; the part comes first, an owner before
//              its sub-objects
//   contents   for each stored attribute its elements, after their count in a variable array;
//              for a map then the count of entries, each a key and a reference
//   element    integer: zigzag; real: 8 bytes, little-endian; reference: index + 1, or 0;
//              text: length + 1 and the bytes, or 0 for a missing one
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "korv/om/part.h"
#include "om/classes.h"

namespace Zanth::OM {

/// Whether objects of the class can be in a file, and with which attributes.
bool IsStorable(const ClassInfo& info);
bool IsStored(const AttributeInfo& attribute);
std::vector<const AttributeInfo*> StoredAttributes(const ClassInfo& info);

class ImageWriter {
 public:
  ImageWriter();

  void Number(std::uint64_t number);
  void Integer(std::int64_t integer);
  void Real(double real);
  void Text(const Utf8String& text);
  std::string Finish() &&;

 private:
  std::string m_bytes;
};

/// Each operation raises kErrorBadPartFile when the bytes do not hold what it asks for.
class ImageReader {
 public:
  explicit ImageReader(std::string_view image);

  std::uint64_t Number();
  /// A number of things that take at least a byte each, so the rest of the file bounds it.
  int Count();
  std::int64_t Integer();
  double Real();
  Utf8String Text();
  std::size_t BytesLeft() const { return m_rest.size(); }

 private:
  std::string_view Take(std::uint64_t size);

  std::string_view m_rest;
};

[[noreturn]] void RefusePartFile(const std::string& reason);

std::string WritePart(PART_part* part);
/// Creates the objects of the image, the part first. No hook runs, and a failure cleans up nothing.
std::vector<Object*> ReadPart(std::string_view image);

}  // namespace Zanth::OM
