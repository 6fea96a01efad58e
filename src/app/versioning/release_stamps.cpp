#include "qelutils/app/release_stamps.h"
#include "korv/error.h"
#include "state/stored_arrays.h"

namespace Zanth::System {
namespace {

constexpr int kVersionCodes = 2;

}  // namespace

void NativeVersion::InitCreate(std::int16_t version[3], std::vector<std::int64_t> options) {
  SetVyrnVersionAt(0, version[0]);
  SetVyrnVersionAt(1, version[1]);
  SetReleaseChannel(version[2]);
  for (const std::int64_t word : options)
    SetVyrnVersionOptionAt(GetVyrnVersionOptionLength(), word);
}

std::int16_t NativeVersion::GetVyrnVersionAt(int index) const {
  if (index < 0 || index >= kVersionCodes) OM::ThrowIndexOutOfRange(index, 0, kVersionCodes);
  return m_versions[index];
}

void NativeVersion::SetVyrnVersionAt(int index, std::int16_t value) {
  if (index < 0 || index >= kVersionCodes) OM::ThrowIndexOutOfRange(index, 0, kVersionCodes);
  OM::SetElement(this, m_versionsAttId, index, value);
}

std::int64_t NativeVersion::GetVyrnVersionOptionAt(int index) const {
  return m_versionOption[index];
}

void NativeVersion::SetVyrnVersionOptionAt(int index, std::int64_t value) {
  State::SetChecked(this, m_versionOptionAttId, index, GetVyrnVersionOptionLength(), value);
}

void NativeVersion::SetVyrnVersionOptionLength(int length) {
  OM_set_array_length(this, m_versionOptionAttId, length);
}

void NativeVersion::Copy(NativeVersion* source) {
  if (source == nullptr) return;
  SetVyrnVersionAt(0, source->GetVyrnVersionAt(0));
  SetVyrnVersionAt(1, source->GetVyrnVersionAt(1));
  SetReleaseChannel(source->GetReleaseChannel());
  const int count = source->GetVyrnVersionOptionLength();
  SetVyrnVersionOptionLength(count);
  for (int i = 0; i < count; ++i) SetVyrnVersionOptionAt(i, source->GetVyrnVersionOptionAt(i));
}

UString NativeVersion::FormatLabel() const {
  const std::int64_t options = GetVyrnVersionOptionLength() > 0 ? GetVyrnVersionOptionAt(0) : 0;
  return FormatReleaseLabel(GetVyrnVersionAt(0), GetVyrnVersionAt(1), GetReleaseChannel(), options);
}

void RenewRecord::SetPreRenewVersion(NativeVersion* version) {
  OM::SetReferencedSubObject(this, m_preRenewVersionAttId, version);
}

NativeVersion* RenewRecord::GetPreRenewUpdateHistoryAt(int index) const {
  return m_preRenewUpdateHistory[index];
}

void RenewRecord::SetPreRenewUpdateHistoryAt(int index, NativeVersion* version) {
  State::SetChecked(this, m_preRenewUpdateHistoryAttId, index, GetPreRenewUpdateHistoryCount(),
                    version);
}

void RenewRecord::SetPreRenewUpdateHistoryCount(int count) {
  OM_set_array_length(this, m_preRenewUpdateHistoryAttId, count);
}

void RenewRecord::Copy(NativeVersion* source) {
  if (source == nullptr) return;
  if (Error::IsChecking()) OM_assert_ptr_class(source, OM::ObjectClassId);
  auto* from = OM::Cast<RenewRecord>(source);
  if (from == nullptr) return;
  NativeVersion::Copy(from);
  if (NativeVersion* before = from->GetPreRenewVersion()) {
    NativeVersion* mine = GetPreRenewVersion();
    if (mine == nullptr) mine = static_cast<NativeVersion*>(OM_create_object(NativeVersionClassId));
    mine->Copy(before);
    SetPreRenewVersion(mine);
  }
  const int count = from->GetPreRenewUpdateHistoryCount();
  // Entries beyond the new count are owned stamps that would otherwise stay behind unlisted.
  for (int i = count; i < GetPreRenewUpdateHistoryCount(); ++i) {
    OM_delete_object(GetPreRenewUpdateHistoryAt(i));
  }
  SetPreRenewUpdateHistoryCount(count);
  for (int i = 0; i < count; ++i) {
    NativeVersion* entry = from->GetPreRenewUpdateHistoryAt(i);
    NativeVersion* mine = GetPreRenewUpdateHistoryAt(i);
    // An empty entry stays empty, so that the copy's history gains no false line.
    if (entry == nullptr) {
      OM_delete_object(mine);
      SetPreRenewUpdateHistoryAt(i, nullptr);
      continue;
    }
    if (mine == nullptr) mine = static_cast<NativeVersion*>(OM_create_object(NativeVersionClassId));
    mine->Copy(entry);
    SetPreRenewUpdateHistoryAt(i, mine);
  }
}

NativeVersion* NativeVersionFactory::Create(std::int16_t version[3],
                                            std::vector<std::int64_t> options) {
  auto* stamp = static_cast<NativeVersion*>(
      OM::ObjectFactory::CreateObject(NativeVersionClassId, 1, nullptr));
  stamp->InitCreate(version, std::move(options));
  return stamp;
}

RenewRecord* RenewRecordFactory::Create(std::int16_t version[3],
                                        std::vector<std::int64_t> options) {
  auto* record =
      static_cast<RenewRecord*>(OM::ObjectFactory::CreateObject(RenewRecordClassId, 1, nullptr));
  record->InitCreate(version, std::move(options));
  return record;
}

bool IsSameNativeVersion(const NativeVersion* a, const NativeVersion* b) {
  if (a == nullptr || b == nullptr) return false;
  if (a->GetVyrnVersionAt(0) != b->GetVyrnVersionAt(0) ||
      a->GetVyrnVersionAt(1) != b->GetVyrnVersionAt(1) ||
      a->GetReleaseChannel() != b->GetReleaseChannel() ||
      a->GetVyrnVersionOptionLength() != b->GetVyrnVersionOptionLength()) {
    return false;
  }
  for (int i = 0; i < a->GetVyrnVersionOptionLength(); ++i) {
    if (a->GetVyrnVersionOptionAt(i) != b->GetVyrnVersionOptionAt(i)) return false;
  }
  return true;
}

}  // namespace Zanth::System
