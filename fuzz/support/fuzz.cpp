/*
 * Ends the process with an abort when a check fails, which libFuzzer records as a crash, and cuts
 * the input into views that shorten what is left, so the order of calls decides which bytes each
 * one gets.
 */
#include "fuzz.h"

#include <cstdio>
#include <cstdlib>

#include "support/sandbox.h"

namespace fuzz {
namespace {

// Made before a target's own static objects, and so ended after them.
[[gnu::init_priority(101)]] const test::Sandbox g_sandbox;

}  // namespace

void Require(bool holds, const char* what, std::source_location where) {
  if (holds) return;
  std::fprintf(stderr, "%s:%u: expected: %s\n", where.file_name(), where.line(), what);
  std::abort();
}

std::uint8_t Input::Byte() { return IsEmpty() ? 0 : Bytes(1).front(); }

std::string_view Input::Bytes(std::size_t count) {
  const std::string_view piece = m_rest.substr(0, count);
  m_rest.remove_prefix(piece.size());
  return piece;
}

std::string_view Input::Until(char separator) {
  // Without a separator `find` gives the largest size, which Bytes cuts down to what is left.
  const std::string_view piece = Bytes(m_rest.find(separator));
  Bytes(1);
  return piece;
}

}  // namespace fuzz
