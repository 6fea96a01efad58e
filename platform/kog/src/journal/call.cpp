// How a replay reads the arguments of a recorded call, and where the replayed call puts its
// outputs. The answers live in the call's argument until it is read again or the call goes.
#include "kog/journal.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "korv/error.h"
#include "korv/text.h"

namespace Zanth::KOG {

using Kind = Argument::Kind;

const Argument& Call::At(int index, Kind kind) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_arguments.size() ||
      m_arguments[index].kind != kind) {
    ERROR_raise(KORV_HERE, kReplayNotReplayable, "The call %s has no argument %d of that kind",
                m_signature, index);
  }
  return m_arguments[index];
}

Argument& Call::At(int index, Kind kind) {
  return const_cast<Argument&>(std::as_const(*this).At(index, kind));
}

int Call::GetInt(int index) const {
  const Argument& argument = m_arguments.at(index);
  return argument.kind == Kind::Enum ? argument.intValue : At(index, Kind::Int).intValue;
}
double Call::GetDouble(int index) const { return At(index, Kind::Double).doubleValue; }
const char* Call::GetText(int index) const {
  const Argument& argument = At(index, Kind::String);
  return argument.text ? argument.text->c_str() : nullptr;
}
const void* Call::GetStruct(int index) const { return At(index, Kind::Struct).bytes.data(); }
bool Call::GetLogical(int index) const { return At(index, Kind::Logical).logicalValue; }

namespace {

std::shared_ptr<const TEXT_s> RecordOf(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return std::shared_ptr<const TEXT_s>(TEXT_init_string(*text), TextDeleter());
}

}  // namespace

const TEXT_s* Call::GetUtf8Text(int index) {
  Argument& argument = At(index, Kind::Utf8String);
  argument.scratchRecords = {RecordOf(argument.text)};
  return argument.scratchRecords[0].get();
}

const char* const* Call::GetTexts(int index, int* count) {
  Argument& argument = At(index, Kind::StringArray);
  argument.scratchTexts.clear();
  for (const auto& text : argument.texts) {
    argument.scratchTexts.push_back(text ? text->c_str() : nullptr);
  }
  *count = static_cast<int>(argument.texts.size());
  return argument.nullArray ? nullptr : argument.scratchTexts.data();
}

const TEXT_s* const* Call::GetUtf8Texts(int index, int* count) {
  Argument& argument = At(index, Kind::Utf8StringArray);
  argument.scratchRecords.clear();
  argument.scratchRecordPointers.clear();
  for (const auto& text : argument.texts) {
    argument.scratchRecords.push_back(RecordOf(text));
    argument.scratchRecordPointers.push_back(argument.scratchRecords.back().get());
  }
  *count = static_cast<int>(argument.texts.size());
  return argument.nullArray ? nullptr : argument.scratchRecordPointers.data();
}

const bool* Call::GetLogicals(int index, int* count) {
  Argument& argument = At(index, Kind::LogicalArray);
  *count = static_cast<int>(argument.logicals.size());
  argument.scratchLogicals = std::shared_ptr<bool[]>(new bool[argument.logicals.size() + 1]());
  std::copy(argument.logicals.begin(), argument.logicals.end(), argument.scratchLogicals.get());
  return argument.nullArray ? nullptr : argument.scratchLogicals.get();
}

namespace {

template <class T>
T* Scratch(Argument& argument, std::size_t size = sizeof(T)) {
  if (argument.scratch.size() != size) argument.scratch.assign(size, 0);
  return reinterpret_cast<T*>(argument.scratch.data());
}

}  // namespace

int* Call::OutInt(int index) {
  Argument& argument = m_arguments.at(index);
  return Scratch<int>(argument.kind == Kind::Enum ? argument : At(index, Kind::Int));
}
double* Call::OutDouble(int index) { return Scratch<double>(At(index, Kind::Double)); }
bool* Call::OutLogical(int index) { return Scratch<bool>(At(index, Kind::Logical)); }
char** Call::OutText(int index) { return Scratch<char*>(At(index, Kind::String)); }
void* Call::OutStruct(int index) {
  Argument& argument = At(index, Kind::Struct);
  return Scratch<unsigned char>(argument, std::max<std::size_t>(argument.bytes.size(), 1));
}
void** Call::OutPointer(int index) { return Scratch<void*>(At(index, Kind::Pointer)); }
int* Call::OutCount(int index) {
  Argument& argument = m_arguments.at(index);
  const bool counted = argument.kind == Kind::StringArray || argument.kind == Kind::LogicalArray;
  return &(counted ? argument : At(index, Kind::PointerArray)).scratchCount;
}
void*** Call::OutArray(int index) { return Scratch<void**>(At(index, Kind::PointerArray)); }
TEXT_s** Call::OutUtf8Text(int index) { return Scratch<TEXT_s*>(At(index, Kind::Utf8String)); }
char*** Call::OutTextArray(int index) { return Scratch<char**>(At(index, Kind::StringArray)); }
bool** Call::OutLogicalArray(int index) { return Scratch<bool*>(At(index, Kind::LogicalArray)); }

}  // namespace Zanth::KOG
