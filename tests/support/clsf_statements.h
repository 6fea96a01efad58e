// The caller's part of reading a CLSF: the statements that the reader leaves to its caller.
#pragma once

namespace test {

/// Hands the statement that the reader has just read to its handler when it is a CALL, MACRO,
/// INDEX, COPY or SYN statement, as a machining library's own reading loop does; answers whether it
/// did.
bool HandleReaderStatement();

}  // namespace test
