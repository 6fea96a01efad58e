/*
 * Tests the regular expression compiler and its matcher on UTF-8 text: which match is found, what
 * the groups hold, which patterns are refused and how the compiled record is laid out. Many cases
 * are tables of pattern, subject and expected groups that go through Groups, which compiles,
 * matches and then reads the group pointers from the compiled pattern itself. Those pointers lead
 * into the subject, so it must live until they have been read. Other tests damage a program,
 * substitute groups into a text and compare a printed program node by node.
 */
#include "qelutils/core/rexp.h"

#include <gmock/gmock.h>

#include <cstddef>
#include <cstdint>

#include "korv/memory.h"
#include "support/errors.h"

namespace {

using testing::HasSubstr;
using Pattern = Zanth::Memory::SMPtr<REXP_compiled_pattern_s>;

// Passing false makes a bad pattern raise; the tests of quiet failure call REXP_compile with true
// themselves.
Pattern Compile(const std::string& text) { return Pattern(REXP_compile(text.c_str(), false)); }

std::string Repeat(const std::string& text, int count) {
  std::string result;
  while (count-- > 0) result += text;
  return result;
}

// The groups with "," between them and "-" for one that took no part; "miss" without a match.
std::string Groups(const char* text, const std::string& subject, decltype(REXP_match) match) {
  const Pattern pattern = Compile(text);
  if (match(pattern.get(), subject.c_str()) == 0) return "miss";
  std::string groups;
  // Group 0 is the whole match, so a pattern without parentheses still gives one item.
  for (int i = 0; i < pattern->groups; ++i) {
    if (i > 0) groups += ',';
    groups +=
        pattern->starts[i] != nullptr ? std::string(pattern->starts[i], pattern->ends[i]) : "-";
  }
  return groups;
}

struct Case {
  const char* pattern;
  const char* subject;
  const char* groups;
};

// A parameter declared with a function's type becomes a pointer to it, so REXP_match_i can be
// passed in place of the default.
void ExpectGroups(std::initializer_list<Case> cases, decltype(REXP_match) match = REXP_match) {
  for (const Case& c : cases) {
    EXPECT_EQ(Groups(c.pattern, c.subject, match), c.groups) << c.pattern << " on " << c.subject;
  }
}

TEST(Rexp, FindsTheLeftmostMatchWithGreedyRepetitionAndOrderedAlternatives) {
  // The first alternative that leads to a match wins, not the longest: "a|ab" takes "a" from "ab".
  // A group keeps the text of the last run that entered it, so "(a|(b))+" on "aba" ends with "a"
  // in group 1 and "b" in group 2. In "(a)x|ay" group 1 has taken "a" before the x fails, and that
  // must be forgotten when the second alternative matches.
  ExpectGroups({
      {"abc", "xababcx", "abc"},
      {"abc", "ab", "miss"},
      {"", "", ""},
      {"^ab", "cab", "miss"},
      {"ab$", "abc", "miss"},
      {"x*$", "ab", ""},
      {"ab*", "abbbc", "abbb"},
      {"ab+c", "ac", "miss"},
      {"colou?r", "color", "color"},
      {"a|ab", "ab", "a"},
      {"b|^a", "ca", "miss"},
      {".*ab", "aabaab.a", "aabaab"},
      {"a+a", "a", "miss"},
      {"\\@\\d}]", "@d}]", "@d}]"},
      {"x*ab.cde", "ab cd", "miss"},
      {"(a|(b))+", "aba", "aba,a,b"},
      {"(a)|(b)", "b", "b,-,b"},
      {"(a)x|ay", "ay", "ay,-"},
  });
}

TEST(Rexp, ClassesHoldMembersAndRanges) {
  // A "]" right at the start of a class and a "-" at either end stand for themselves, as does an
  // escaped "-". The end of one range may begin the next: "[a-b-d]" covers a to b and then b to d,
  // so it takes "abcd" from "abcde".
  ExpectGroups({
      {"[a-c]+", "xbcad", "bca"},
      {"[^a-c]", "b", "miss"},
      {"[]a]+", "]a", "]a"},
      {"[a-]+", "b-a", "-a"},
      {"[^-a]+", "-b", "b"},
      {"[a-b-d]+", "abcde", "abcd"},
      {"[A\\-C]+", "B-AC", "-AC"},
      {"[Z-\\]]+", "[\\]^", "[\\]"},
      {"[α-γж]+", "δβжз", "βж"},
      {"[жα-εβ]+", "зδжβζ", "δжβ"},
      {"[^α-γ]+", "αδa", "δa"},
      {"[\uFFFE-\uFFFF]", "\uFFFF", "\uFFFF"},
  });
}

TEST(Rexp, CountedRepetitionCountsEachRunAfresh) {
  // A count starts again whenever its group is entered: "^(a{2}b)*$" takes "aabaab" as two rounds
  // of two a's, but not "aabab", whose second round has only one. Earlier rounds can also be
  // redone: "^(a|ab){3}c" on "aabac" first tries a, a and gets stuck at the b, then succeeds with
  // a, ab, a.
  ExpectGroups({
      {"a{2,3}", "aaaa", "aaa"},
      {"a{2,3}", "a", "miss"},
      {"ba{0}", "ba", "b"},
      {"a{,2}", "aaa", "aa"},
      {"(a*b){2}", "abab", "abab,ab"},
      {"^(a|ab){3}c", "aabc", "miss"},
      {"^(a|ab){3}c", "aabac", "aabac,a"},
      {"^(a{2}b)*$", "aabaab", "aabaab,aab"},
      {"^(a{2}b)*$", "aabab", "miss"},
      {"^(a{2}b){2}$", "aabaab", "aabaab,aab"},
      {"^(a{2}){2}$", "aaaaaa", "miss"},
      {"^(a{1,2}){3}$", "aaaa", "aaaa,a"},
  });
  // A repetition without an upper bound stops at 255, so 300 a's give a match of 255.
  EXPECT_EQ(Groups("a{3,}", Repeat("a", 300), REXP_match), Repeat("a", 255));
}

TEST(Rexp, WideCharactersAndBadBytesAreOneCharacterEach) {
  // A byte that is part of no valid character counts as one character, so "\xE2\x82" and an emoji
  // together are three. Giving back must also step over whole characters: in "aé\xA9" the stray
  // last byte equals the second byte of é, and the two groups must still split before the é and
  // not inside it.
  ExpectGroups({
      {"Ī+", "*ĪĪ", "ĪĪ"},  // Its low byte is that of "*".
      {"a😀+", "a😀😀😁", "a😀😀"},
      {"[😀-😂]+", "😃😁😂", "😁😂"},
      {"[\uD7FF-\uE000]", "\x80😀", "miss"},
      {"^.{3}$", "\xE2\x82😀", "\xE2\x82😀"},
      {"(.*)(..)$", "é\xA9\xF0\x9F", "é\xA9\xF0\x9F,é\xA9,\xF0\x9F"},
      {"(.*)(..)$", "aé\xA9", "aé\xA9,a,é\xA9"},
  });
}

TEST(Rexp, IgnoresCaseInEveryComparison) {
  ExpectGroups(
      {
          {"ABC", "xabcx", "abc"},
          {"[A-C]", "b", "b"},
          {"[^a-c]", "B", "miss"},
          {"É+", "éÉ", "éÉ"},
          {".*Xy", "axYb", "axY"},
          {"(b|k)", "\u212A", "\u212A,\u212A"},
          {"^([a-zé]+)-([0-9]{2,3})$", "CAFÉ-123", "CAFÉ-123,CAFÉ,123"},
      },
      REXP_match_i);
}

TEST(Rexp, AnAtomCountedNoTimesIsNeverTried) {
  // Were the atom tried before its count refuses it, the nested repetitions would take time
  // exponential in the length of the subject.
  const std::string subject = Repeat("ab", 20) + "x";
  // Groups inside an atom that is counted out keep their numbers, so the "(b)" that does match in
  // the last case is group 3, and groups 1 and 2 print as "-".
  ExpectGroups({
      {"(((a|b|ab)+)+){0}x", subject.c_str(), "x,-,-,-"},
      {"(((a|b|ab)+)+){0,0}(c|d)", subject.c_str(), "miss"},
      {"(a(b)){0}(b)", "ab", "b,-,-,b"},
  });
}

TEST(Rexp, RepeatsAGroupAMillionTimes) {
  // With a nested call for each round, a million rounds would exhaust the stack. Group 1 is left
  // with the last "a" before the "c".
  const std::string subject = std::string(1'000'000, 'a') + "c";
  EXPECT_EQ(Groups("(a|b)*c", subject, REXP_match), subject + ",a");
}

TEST(Rexp, LooksForTheLiteralsAMatchMustHoldWithoutSkippingOne) {
  // A literal found in the subject does not fix where the match begins. In "aaaab" the "aab"
  // stands at index 2, yet "(a|aa)aab" matches from index 0 with "aa" in group 1. Nor does the
  // first find settle it: the ": " after "errors" belongs to no match, so the search has to go on
  // to the one after "fatal".
  ExpectGroups({
      {"needle", "neeneedle", "needle"},
      {"(error|warning|fatal): ([a-z]+)", "warning:x errors: fatal: ok", "fatal: ok,fatal,ok"},
      {"(a|aa)aab", "aaaab", "aaaab,aa"},
      {"(b|ab)c: ", "abc: ", "abc: ,ab"},
      {"(é|ab)x:", "aéx:", "éx:,é"},
      {"..x:", "\xA9😀x:", "\xA9😀x:"},
      {"^.*done$", "item done", "item done"},
      {"^item [0-9]+ .*done$", "item 12 not done yet", "miss"},
      // A literal with a bad byte is no byte string to look for: its byte may end a character.
      {"\xA9=", "\xC3\xA9=", "miss"},
      {"x?\xA9=", "\xC3\xA9=\xA9=", "\xA9="},
  });
  ExpectGroups({{"(x|y)AB", "yxAb", "xAb,x"}, {"NEEDLE", "neeNeedle", "Needle"}}, REXP_match_i);

  // The frames that a long match takes from the heap do not outlast it.
  const Pattern pattern = Compile("(a|b)*c");
  // One compiled pattern serves both subjects, the long one first, so that anything left over from
  // the long match would show in the short one.
  for (const std::string& subject : {std::string(100'000, 'a') + "c", std::string("abc")}) {
    ASSERT_EQ(REXP_match(pattern.get(), subject.c_str()), 1);
    EXPECT_EQ(pattern->ends[0] - pattern->starts[0], static_cast<long>(subject.size()));
  }
}

// The literal search reads the subject in blocks; a literal may begin at any byte of one, run
// across into the next or end at the subject's last byte, and near misses sit on either side.
TEST(Rexp, FindsALiteralWhereverItStandsInTheSubject) {
  const std::string long_literal = "a literal that is longer than one block of sixteen bytes";
  for (const std::string& literal : {std::string("ab"), std::string("needle"), long_literal}) {
    const Pattern pattern = Compile(literal);
    // Without its last character the literal agrees with the search up to the very end, which
    // catches a search that stops comparing too early.
    const std::string near_miss = literal.substr(0, literal.size() - 1);
    for (std::size_t lead = 0; lead < 40; ++lead) {
      for (const std::string& tail : {std::string(), std::string("x"), near_miss}) {
        // Copied past `lead` bytes of a buffer, the subject starts at each offset of a block.
        const std::string subject =
            std::string(lead % 7, literal[0]) + near_miss + std::string(lead, 'z') + literal + tail;
        std::string buffer = std::string(lead % 16, '-') + subject;
        const char* start = buffer.c_str() + lead % 16;
        SCOPED_TRACE(literal + " in " + subject);
        ASSERT_EQ(REXP_match(pattern.get(), start), 1);
        // The plain string search gives the expected position independently of the matcher.
        EXPECT_EQ(pattern->starts[0] - start, static_cast<long>(subject.find(literal)));
        // Cutting off the tail and the last character of the literal leaves only near misses, so
        // the same pattern must now fail.
        buffer.resize(buffer.size() - tail.size() - 1);
        EXPECT_EQ(REXP_match(pattern.get(), start), 0);
      }
    }
  }
}

TEST(Rexp, ARunGivesBackWhereverTheRestMayBegin) {
  // Each run first takes all it can and then gives back until the rest fits. In "(a*)(ab)" on
  // "aab" it takes both a's and returns one, which leaves "a" in group 1. In "x.*é" on "xéaéb" it
  // returns the "b" and the last é, so the match ends at the second é and not at the first.
  ExpectGroups({
      {"[A-Z][a-z]*[0-9][0-9]*", "Setup Part42x", "Part42"},
      {"[^x]*é", "aéé", "aéé"},
      {"[^x]+жж", "aжжж", "aжжж"},
      {"(a*)(ab)", "aab", "aab,a,ab"},
      {"[ab]*(c|b)", "ab", "ab,b"},
      {"[a-z]+$", "ab1cd", "cd"},
      {"^.*d(.)", "adbdc", "adbdc,c"},
      {"x.*é", "xéaéb", "xéaé"},
  });
  ExpectGroups({{"[a-z]*X", "abx", "abx"}, {"[^x]*É", "aéé", "aéé"}}, REXP_match_i);
}

TEST(Rexp, GroupsAreNullBeforeAMatchAndAfterAMiss) {
  const Pattern pattern = Compile("a(b)");
  EXPECT_EQ(pattern->starts[1], nullptr);
  ASSERT_EQ(REXP_match(pattern.get(), "ab"), 1);
  // The miss has to clear the groups of the match before it; otherwise they would still point into
  // the earlier subject.
  ASSERT_EQ(REXP_match(pattern.get(), "xyz"), 0);
  EXPECT_EQ(pattern->starts[0], nullptr);
  EXPECT_EQ(pattern->ends[1], nullptr);
}

TEST(Rexp, BadPatternsRaiseOrQuietlyGiveNull) {
  // This is one character more than the longest run of a's that compiles, as the acceptance of the
  // same text less one character shows below.
  const std::string too_big = Repeat("a", 65527);
  const struct {
    std::string pattern;
    int code;
    std::string message;
    // Set for the errors that the quiet flag does not hold back: the compilation raises them even
    // when asked to return null.
    bool raises_when_quiet = false;
  } cases[] = {
      {too_big, REXP_ERROR_BAD_EXPRESSION, "regexp " + too_big + " too big"},
      {Repeat("(", 256), REXP_ERROR_TOO_MANY_GROUPS, "Too many () in regular expression"},
      {"(a", REXP_ERROR_UNMATCHED_PARENTHESIS, "unmatched ()"},
      {too_big + "a)", REXP_ERROR_UNMATCHED_PARENTHESIS, "unmatched ()"},
      {"a|*", REXP_ERROR_NOTHING_TO_REPEAT, "?+* follows nothing"},
      {"[c-a]", REXP_ERROR_BAD_RANGE, "invalid [] range"},
      {"[]-a]", REXP_ERROR_BAD_RANGE, "invalid [] range"},
      {"[a-", REXP_ERROR_UNCLOSED_CLASS, "unmatched []"},
      {"[a\\", REXP_ERROR_UNCLOSED_CLASS, "unmatched []"},
      {"\\\xFF", REXP_ERROR_BAD_EXPRESSION, "bad UTF8 character after \\"},
      {"a*{2}", REXP_ERROR_NESTED_QUANTIFIER, "nested *?+{"},
      {"a\\", REXP_ERROR_BAD_EXPRESSION, "trailing \\", true},
      {"(a|)*", REXP_ERROR_BAD_EXPRESSION, "*+ operand could be empty", true},
      {"(a{2})+", REXP_ERROR_BAD_EXPRESSION, "*+ operand could be empty", true},
      {"a{3,2}", REXP_ERROR_BAD_EXPRESSION, "Invalid quantifier", true},
      {"a{256}", REXP_ERROR_BAD_EXPRESSION, "Invalid quantifier", true},
      {"a{,}", REXP_ERROR_BAD_EXPRESSION, "Invalid quantifier", true},
      {"a{1", REXP_ERROR_BAD_EXPRESSION, "Invalid quantifier", true},
      {"a@b", REXP_ERROR_BAD_EXPRESSION, "internal disaster", true},
  };
  for (const auto& c : cases) {
    // Only the start of the pattern goes into the trace, since some of them run to more than
    // 65,000 characters.
    SCOPED_TRACE(c.pattern.substr(0, 20));
    const auto loud = [&] { Compile(c.pattern); };
    const auto quiet = [&] { EXPECT_EQ(REXP_compile(c.pattern.c_str(), true), nullptr); };
    EXPECT_EQ(test::RaisedCode(loud), c.code);
    EXPECT_EQ(test::RaisedMessage(loud), c.message);
    // RaisedCode gives 0 when nothing is raised, so for the other patterns the null checked inside
    // the lambda is the whole outcome.
    EXPECT_EQ(test::RaisedCode(quiet), c.raises_when_quiet ? c.code : 0);
  }
  EXPECT_NE(Compile(too_big.substr(1)), nullptr);
  // The whole match counts as a group, so 255 pairs of parentheses give 256 groups. One more "("
  // is refused in the table above.
  EXPECT_EQ(Compile(Repeat("(", 255) + Repeat(")", 255))->groups, 256);
  EXPECT_EQ(REXP_compile(nullptr, true), nullptr);

  REXP_init_module();
  EXPECT_STREQ(ERROR_decode(REXP_ERROR_NOTHING_TO_REPEAT),
               "A multiple modifier was given before anything else.");
}

TEST(Rexp, TheRecordHoldsTheDeclaredFieldsInTheirOrderAndNoMore) {
  // Comparing with a struct of the same fields leaves sizes and padding to the compiler, so no
  // byte offsets need to be written down here.
  struct Declared {
    const char** starts;
    const char** ends;
    int groups;
    std::uint16_t* program;
    std::uint16_t start_character;
    bool anchored;
    const std::uint16_t* required_literal;
    int required_length;
  };
  EXPECT_EQ(sizeof(REXP_compiled_pattern_s), sizeof(Declared));
  EXPECT_EQ(offsetof(REXP_compiled_pattern_s, program), offsetof(Declared, program));
  EXPECT_EQ(offsetof(REXP_compiled_pattern_s, anchored), offsetof(Declared, anchored));
  EXPECT_EQ(offsetof(REXP_compiled_pattern_s, required_length),
            offsetof(Declared, required_length));

  // The arrays and the program follow the record in its block.
  const Pattern pattern = Compile("x(y)z");
  // The record is followed at once by the starts and then the ends. With the whole match and "(y)"
  // there are two of each, so the ends begin two pointers after the starts.
  EXPECT_EQ(static_cast<void*>(pattern->starts), static_cast<void*>(pattern.get() + 1));
  EXPECT_EQ(pattern->ends, pattern->starts + 2);
  EXPECT_GT(static_cast<void*>(pattern->program), static_cast<void*>(pattern->ends + 2));
}

TEST(Rexp, DamagedProgramsRaise) {
  const struct {
    int unit;
    const char* message;
  } cases[] = {{0, "corrupted program"}, {3, "Memory corruption"}, {5, "Internal foul up"}};
  for (const auto& c : cases) {
    // Each case compiles its own pattern, so the damage of one does not carry over to the next.
    const Pattern pattern = Compile("a*");
    pattern->program[c.unit] = 99;
    EXPECT_EQ(test::RaisedMessage([&] { REXP_match(pattern.get(), "a"); }), c.message);
  }
  EXPECT_EQ(test::RaisedCode([] { REXP_match_i(Compile("a").get(), nullptr); }),
            REXP_ERROR_BAD_ARGUMENT);
}

TEST(Rexp, SubstitutesWithinTheGivenRoom) {
  // On "aabbb" group 1 is "aa", group 2 is "bbb" and group 3 takes no part, so "\3" puts in
  // nothing, just as "\4" does, which names no group.
  const Pattern pattern = Compile("(a+)(b+)(x)?");
  ASSERT_EQ(REXP_match(pattern.get(), "aabbb"), 1);
  // The room includes the terminator: the first result has 3 + 1 + 2 + 5 = 11 characters and just
  // fits in 12. The number 4294967297 is 2^32 + 1 and must not wrap round to group 1, which would
  // give "<aaaa>". A group that does not fit is left out whole and the copying goes on, so "&\1"
  // in a room of 4 gives "aa", whereas a single character that does not fit ends the copying.
  const struct {
    const char* source;
    std::size_t room;
    const char* result;
    const char* assertion = nullptr;
  } cases[] = {
      {"\\2-\\1&", 12, "bbb-aaaabbb"},
      {"<\\3\\4\\4294967297\\01>", 9, "<aa>"},
      {"\\\\\\&\\n\\", 9, "\\&\\n\\"},
      {"a\xFFz", 9, "a"},
      {"&\\1", 4, "aa", "Always condition false: dst - dest < maxBytes - len"},
      {"abéc", 4, "ab", "Never condition true: dst - dest >= maxBytes - charLen"},
      {"a\\&", 2, "a", "Never condition true: dst - dest >= maxBytes - 1"},
      {"", 0, "#"},
  };
  for (const auto& c : cases) {
    const test::LogCapture log;
    // The "#" shows whether anything was written: with a room of 0 not even a terminator may be
    // stored.
    char destination[16] = "#";
    REXP_substitute(pattern.get(), c.source, destination, c.room);
    EXPECT_STREQ(destination, c.result) << c.source;
    EXPECT_EQ(log.assertions(), c.assertion != nullptr ? c.assertion + std::string("\n") : "");
  }
}

TEST(Rexp, DumpsNodesAndStartFacts) {
  const auto dump = [](const char* text) {
    const test::LogCapture log;
    REXP_dump_program(Compile(text).get());
    return log.log();
  };
  // The number before a node is its position in the program, and the one in parentheses is the
  // position of the node that follows it in the matching, or 0 for none. The BACK at 31 leads to
  // the OPEN at 7, which is how the group is run again until MATCH_N has counted enough rounds and
  // goes on to 33.
  EXPECT_EQ(dump("é([a-c]|.+){2,3}"),
            " 1:BRANCH(33)\n"
            " 3:EXACTLY(7)|é|\n"
            " 7:OPEN(10)\n"
            "10:BRANCH(18)\n"
            "12:ANYOF(24)|abc|\n"
            "18:BRANCH(24)\n"
            "20:PLUS(24)\n"
            "22:ANY(0)\n"
            "24:CLOSE(27)\n"
            "27:MATCH_N(33) {2,3}\n"
            "31:BACK(7)\n"
            "33:END(0)\n"
            "start 'é' \n\n");
  EXPECT_THAT(dump("^a"), HasSubstr("\nanchored \n"));
  // "ab" and "cd" are equally long, and the later of the two is the one reported.
  EXPECT_THAT(dump("x*ab.cd.e"), HasSubstr("\nmust have \"cd\"\n"));
}

}  // namespace
