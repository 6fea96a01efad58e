#pragma once

#include <span>
#include <string_view>

#include "definitions/state_mach_errors.h"

namespace Zanth::StateMachine {

/// A machine's two tables, sorted for searching.
class Tables {
 public:
  /// Sorts the caller's rows in place. In a checking run, a missing or doubled state row is an
  /// internal error.
  explicit Tables(STATE_MACH_machine_s& machine);

  /// The row that `keyword` takes in `state`, never a link; null when there is none.
  const KeywordRow* FindTransition(int state, std::string_view keyword) const;

 private:
  void Check(const char* name, std::span<const STATE_MACH_state_data_s> states) const;

  std::span<const KeywordRow> m_defaults;
  std::span<const KeywordRow> m_regular;
};

}  // namespace Zanth::StateMachine
