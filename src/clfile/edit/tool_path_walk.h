// What the tool-path routines share: the classification of records, the statements of lines and
// the walks over paths.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/edit_records.h"

namespace Zanth::Edit {

/// The kind of a "TOOL PATH/" statement that the check of its form has passed.
inline constexpr int kLineToolPathValid = 13;

enum PaintState : int { kPaintOn = 1, kPaintOff = 2 };

/// The statement kind of ed220; 0 for records other than text.
int KindOf(const LineRecord& record);
bool OpensToolPath(int kind);
/// kPaintOn or kPaintOff for a "PAINT/" line, else 0.
int PaintState(const LineRecord& record);

/// The "END-OF-PATH" that closes the tool path of the line at `from`, counting the paths opened
/// after it; none when the text ends first. `*depth` answers the deepest nesting met.
std::optional<Address> EndOfPath(int unit, const Address& from, int* depth);

/// The statement of the line at `at`, with the lines that "$" continues it on.
std::string Statement(int unit, Address at);
/// What follows the first slash; empty without one.
std::string AfterSlash(const std::string& statement);
/// At most `most` reals separated by commas up to the end; none when one is no number.
std::optional<std::vector<double>> Reals(const std::string& fields, std::size_t most);
/// The frame of an "MSYS/" line: origin, then the axes X, Y and Z; false, and nothing changed,
/// when it cannot be read.
bool FrameOf(const std::string& statement, double* origin, double* axes);

void MakeCurrent(int unit, EDIT_header_s* header, double* reals, const Address& at);
/// Inserts a line after `after`, which it makes current; the chain is opened and closed again.
void InsertAfter(const int* slot, EDIT_header_s* header, double* reals, const Address& after,
                 std::string_view text);

}  // namespace Zanth::Edit
