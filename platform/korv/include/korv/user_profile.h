// The user's profile: numbers that the application remembers about its user from run to run.
//
//   if (UserProfile* profile = UserProfile::GetInstance()) {
//     profile->InTransaction([&] {
//       profile->SetInt("Tips:Shown", profile->GetInt("Tips:Shown").value_or(0) + 1);
//     });
//   }
//
// It is one SQLite file, profile.db, in the folder that RIZED_USER_PROFILE_DIR names, or else in
// qelutils/ below the user's configuration folder. What was stored survives a kill, and several
// processes and threads may share it. A file that cannot be used is left untouched: it reads as
// empty, writes answer false, and the reason is logged once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "korv/export.h"
#include "korv/ustring.h"

namespace Zanth::System::UserProfile {

class KORV_API UserProfile {
 public:
  /// Lives for the run. Null while the host has disabled the profile.
  static UserProfile* GetInstance();
  /// For a host whose runs must leave no trace of their user.
  static void SetEnabled(bool enabled);

  /// What separates the levels of a key: ":".
  static UString GetDelimiter() { return ":"; }

  /// Nothing when the key, which is case-sensitive, has no integer. GetInt saturates.
  std::optional<int> GetInt(std::string_view key) const;
  std::optional<std::int64_t> GetInt64(std::string_view key) const;

  /// Each answers whether the value was stored.
  bool SetInt(std::string_view key, int value) { return SetInt64(key, value); }
  bool SetInt64(std::string_view key, std::int64_t value);

  /// Runs `body` while nobody else can write, and stores all its writes with one commit, or none
  /// of them if one fails or it throws. Answers whether they were stored. `body` does not run when
  /// the store cannot be written at all. A transaction inside another is part of the outer one.
  bool InTransaction(const std::function<void()>& body);

 private:
  UserProfile() = default;
};

}  // namespace Zanth::System::UserProfile
