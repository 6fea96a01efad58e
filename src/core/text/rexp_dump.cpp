/*
 * Writes a compiled pattern to the log as a listing, one node to a line, followed by the facts
 * noted for skipping hopeless starts. Nodes are visited in storage order, not along their next
 * links, so alternatives and loop bodies appear too. The walk ends only at an End node, which is
 * itself printed.
 */
#include <string>

#include "korv/error.h"
#include "korv/log.h"
#include "qelutils/core/rexp.h"
#include "text/rexp_program.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "rexp";

namespace {

using namespace Zanth::Rexp;

const char* NameOf(Op op) {
  static constexpr struct {
    Op op;
    const char* name;
  } kNames[] = {
      {Op::End, "END"},         {Op::Bol, "BOL"},     {Op::Eol, "EOL"},
      {Op::Any, "ANY"},         {Op::AnyOf, "ANYOF"}, {Op::AnyBut, "ANYBUT"},
      {Op::Branch, "BRANCH"},   {Op::Back, "BACK"},   {Op::Exactly, "EXACTLY"},
      {Op::Nothing, "NOTHING"}, {Op::Star, "STAR"},   {Op::Plus, "PLUS"},
      {Op::MatchN, "MATCH_N"},  {Op::Open, "OPEN"},   {Op::Close, "CLOSE"},
  };
  for (const auto& row : kNames) {
    if (row.op == op) return row.name;
  }
  ERROR_raise(kSourceName, __LINE__, REXP_ERROR_BAD_EXPRESSION, "corrupted opcode");
}

void DumpNode(const Unit* program, const Unit* node) {
  const Op op = OpOf(node);
  const Unit* const next = NextOf(node);
  const std::string label = std::string(":") + NameOf(op);
  ERROR_lprintf("%2d%s", node - program, label.c_str());
  // Targets are indexes into the program, as in " 1:BRANCH(7)". A 0 means no next node, which is
  // unambiguous because unit 0 holds the magic number.
  ERROR_lprintf("(%d)", next != nullptr ? next - program : 0);
  if (op == Op::AnyOf || op == Op::AnyBut || op == Op::Exactly) {
    ERROR_lprintf("|%s|", ToUtf8(OperandOf(node)));
  } else if (op == Op::MatchN) {
    ERROR_lprintf(" {%d,%d}", BoundsOf(node).minimum, BoundsOf(node).maximum);
  }
  ERROR_lprintf("\n");
}

}  // namespace

void REXP_dump_program(REXP_compiled_pattern_s* pattern) {
  if (Zanth::Error::Never(pattern == nullptr, "pattern == nullptr", kSourceName, __LINE__)) return;
  for (const Unit* node = pattern->program + kFirstNode;; node = StoredAfter(node)) {
    DumpNode(pattern->program, node);
    if (OpOf(node) == Op::End) break;
  }
  if (pattern->start_character != 0) {
    // ToUtf8 gets no length, so the single unit needs a terminating zero after it.
    const Unit start[] = {pattern->start_character, 0};
    ERROR_lprintf("start '%s' ", ToUtf8(start));
  }
  if (pattern->anchored) ERROR_lprintf("anchored ");
  // This literal is noted only for patterns that begin with a repetition, so its absence does not
  // mean that the pattern holds none.
  if (pattern->required_literal != nullptr) {
    ERROR_lprintf("must have \"%s\"", ToUtf8(pattern->required_literal));
  }
  ERROR_lprintf("\n\n");
}
