/*
 * Checks the text layer from single code points up to translated messages. Texts are UTF-8, and
 * the bounded cuts, copies and conversions must stop at a character boundary, while malformed
 * bytes count one by one. Calls that hand back a heap block are read through Own, which copies the
 * characters out. The catalogue tests install entries that outlast a single call, so they work
 * under different catalogue names.
 */
#include "korv/text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "korv/code_sets.h"
#include "korv/l10n.h"
#include "korv/memory.h"
#include "korv/unicode.h"

namespace {

using namespace Zanth;
using testing::ElementsAre;
namespace L10N = System::L10N;

// The temporary smart pointer lasts until the returned string has been built, so the characters
// are copied before the block is given up. The block must not be null, as std::string is built
// from the raw pointer.
std::string Own(char* block) { return Memory::SMPtr<char>(block).get(); }

TEST(Unicode, EveryCharacterSurvivesEncodingAndStaysInItsCaseFamily) {
  // Surrogates cannot be encoded as characters, so the step after 0xD7FF jumps to 0xE000.
  for (char32_t code = 1; code <= 0x10FFFF; code = code == 0xD7FF ? 0xE000 : code + 1) {
    std::string text;
    Unicode::Append(text, code);
    const char32_t upper = Unicode::ToUpper(code);
    // The last condition keeps a character and its upper case on the same side of 0xFFFF, the
    // border between three and four UTF-8 bytes.
    const bool sound =
        Unicode::First(text).code == code && Unicode::Last(text).code == code &&
        Unicode::ToUpper(upper) == upper && Unicode::ToUpper(Unicode::ToLower(code)) == upper &&
        Unicode::ToUpper(Unicode::Fold(code)) == upper && (code > 0xFFFF) == (upper > 0xFFFF);
    ASSERT_TRUE(sound) << std::hex << static_cast<unsigned>(code);
  }
}

TEST(Unicode, EachInvalidByteIsOneCharacterAndIsKept) {
  // Overlong, a surrogate, beyond the last code, cut short, and a stray continuation.
  for (const UString bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"}) {
    // The cut-short pair E2 82 therefore counts as two characters, not one.
    EXPECT_EQ(bad.length_in_chars(), bad.size());
    EXPECT_EQ(bad.to_upper(), bad);
    EXPECT_FALSE(Unicode::IsValid(bad));
  }
}

TEST(Unicode, AsciiSpaceIsTheSixControlsAndBlankOnly) {
  // Every byte as a plain char, so that those past 0x7F arrive negative as they do from a text.
  std::string spaces;
  // The counter is an int because a char could never exceed CHAR_MAX and the loop would not end.
  for (int value = CHAR_MIN; value <= CHAR_MAX; ++value) {
    const char byte = static_cast<char>(value);
    if (Unicode::IsAsciiSpace(byte)) spaces += byte;
  }
  EXPECT_EQ(spaces, "\t\n\v\f\r ");
  EXPECT_FALSE(Unicode::IsAsciiSpace(0x85));
  EXPECT_TRUE(Unicode::IsSpace(0x85));
}

TEST(UString, CutsNeverSplitACharacter) {
  // The characters take 1, 2, 3, 4 and 1 bytes. The euro sign ends at byte 6, so a limit of 5
  // falls back to the 3 bytes before it and a limit of 6 just holds it.
  const UString text = "aé€😀z";
  EXPECT_EQ(text.length_in_chars(), 5u);
  EXPECT_EQ(text.truncate(5), "aé");
  EXPECT_EQ(text.truncate(6), "aé€");
  EXPECT_EQ(text.substr_chars(2, 2), "€😀");
  EXPECT_EQ(text.substr_chars(9), "");
  EXPECT_EQ(text.substr(99), "");
  EXPECT_EQ(UString("\u3000\t à \r\n").trim(), "à");
}

TEST(UString, SplitsJoinsAndReplaces) {
  EXPECT_THAT(UString("a::b::").split("::"), ElementsAre("a", "b", ""));
  // An empty text has no parts at all, whereas a separator at the end of a text leaves an empty
  // last part.
  EXPECT_THAT(UString().split(":"), ElementsAre());
  EXPECT_THAT(UString("a").split(""), ElementsAre("a"));
  EXPECT_EQ(UString::join({"", "a", ""}, ", "), ", a, ");
  // Replaced text is not searched again: the first two letters become aab, the third is copied,
  // and the result is aaba.
  EXPECT_EQ(UString("aaa").replace_all("aa", "aab"), "aaba");
}

TEST(UString, CaseBlindComparisonsAndHashAgree) {
  // The Kelvin sign takes three bytes and k takes one, so these comparisons cannot start from
  // equal byte lengths.
  const std::pair<UString, UString> same[] = {
      {"Größe", "GRÖßE"}, {"οδός", "ΟΔΌΣ"}, {"\u212A", "k"}};
  for (const auto& [a, b] : same) {
    EXPECT_TRUE(a.equal_i(b)) << a;
    EXPECT_EQ(a.to_upper(), b.to_upper());
    EXPECT_EQ(a.collate_i(b), 0) << a;
    EXPECT_EQ(a.hash_value_i(), b.hash_value_i()) << a;
  }
  EXPECT_EQ(UString("ÉCOLE").to_lower(), "école");
  EXPECT_LT(UString("a").compare_i("AB"), 0);
  // Different invalid bytes stay different; folding both to one replacement character would make
  // them equal.
  EXPECT_FALSE(UString("\xFE").equal_i("\xFF"));
}

TEST(UString, EachComparatorHasItsOwnOrder) {
  const auto sorted = [](auto comparator) {
    std::vector<UString> texts = {"a10", "é", "Z", "a2", "b"};
    std::ranges::sort(texts, comparator);
    return UString::join(texts, " ");
  };
  EXPECT_EQ(sorted(UString::BytewiseComparator()), "Z a10 a2 b é");
  EXPECT_EQ(sorted(UString::BytewiseComparatorNoCase()), "a10 a2 b Z é");
  EXPECT_EQ(sorted(UString::CollatingComparator()), "a10 a2 b é Z");
  // Runs of digits compare by value here, so 2 comes before 10; the other three orders put a10
  // first because 1 sorts before 2.
  EXPECT_EQ(sorted(UString::AlphanumericComparator()), "a2 a10 b é Z");
  // Equal numbers spelt differently must not compare as equal, or a sorted set would merge the two
  // texts.
  EXPECT_NE(UString("a01").compare_alphanumeric("a1"), 0);
}

TEST(Text, RecordsAreCopiedAndNullReadsAsEmpty) {
  TextPtr original(UString("Größe").copy());
  const TextPtr copy(TEXT_copy(original.get()));
  // Dropping the original before the copy is read shows that the copy has characters of its own.
  original.reset();
  EXPECT_EQ(Own(TEXT_to_locale(copy.get())), "Größe");
  EXPECT_EQ(UString(original.get()), "");
}

TEST(Text, RunesAdvanceUpToTheTerminator) {
  std::vector<std::pair<int, int>> runes;
  TEXT_rune_t rune = 0;
  const char* at = "é\U00010000\xE2";
  // A malformed byte still reports a length of 1, so the loop moves on; only the terminator gives
  // 0 and ends it.
  while (const int bytes = TEXT_to_rune(&rune, at)) {
    runes.emplace_back(rune, bytes);
    at += bytes;
  }
  EXPECT_EQ(runes, (decltype(runes){{0xE9, 2}, {TEXT_WIDE_RUNE, 4}, {TEXT_BAD_RUNE, 1}}));
}

TEST(Text, LinesEndAtALineFeedWithOrWithoutACarriageReturn) {
  const struct {
    std::string_view text;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"one\ntwo", {"one", "two"}},   {"one\r\ntwo\r\n", {"one", "two"}},
      {"\n\nlast", {"", "", "last"}}, {"\r", {""}},
      {"kept\r\r\n", {"kept\r"}},     {"mid\rdle\n", {"mid\rdle"}},
  };
  for (const auto& [text, lines] : cases) {
    std::vector<std::string_view> taken;
    // TakeLine shortens rest as it takes each line, which is what ends the loop. A line feed at
    // the very end adds no empty line after it, and just one carriage return before it belongs to
    // the ending.
    for (std::string_view rest = text; !rest.empty();) taken.push_back(TakeLine(rest));
    EXPECT_EQ(taken, lines) << testing::PrintToString(text);
  }
}

TEST(Text, IntegersAreClamped) {
  const std::pair<const char*, int> cases[] = {{" \t-12x", -12},
                                               {"+7", 7},
                                               {"x1", 0},
                                               {"99999999999999999999", INT_MAX},
                                               {"-2147483649", INT_MIN}};
  for (const auto& [text, value] : cases) EXPECT_EQ(TEXT_atoi(text), value) << text;
}

TEST(Text, BoundedCopiesTerminateAndKeepCharactersWhole) {
  char buffer[4] = "xyz";
  // With a size of 0 there is no room even for a terminator, so the buffer keeps its old content.
  EXPECT_STREQ(STR_copy("abc", 0, buffer), "xyz");
  // Three bytes fit beside the terminator. After ab one is left, too few for the euro sign's
  // three.
  EXPECT_STREQ(STR_copy("ab€", sizeof buffer, buffer), "ab");
  EXPECT_STREQ(STR_copy_nchars("éa", sizeof buffer, 1, buffer), "é");
  // The full text needs four bytes and a terminator. The result is the 2 bytes stored, not the
  // length that was needed as with the standard snprintf.
  EXPECT_EQ(STR_snprintf(buffer, sizeof buffer, "%d%s", 12, "é"), 2);
  EXPECT_STREQ(buffer, "12");

  // The vector holds just the three bytes that may be copied into a buffer of four, so reading a
  // fourth would run past its end.
  const std::vector<char> unterminated = {'a', '\xE2', '\x82'};
  EXPECT_STREQ(STR_strncpy(buffer, unterminated.data(), sizeof buffer), "a");
  EXPECT_STREQ(STR_strncpy(buffer, "aéb", sizeof buffer), "aé");

  EXPECT_FALSE(STR_exceeds_limits("éé", 4, 2));
  EXPECT_TRUE(STR_exceeds_limits("éé", 3, 2));
  EXPECT_TRUE(STR_exceeds_limits("éé", 4, 1));
}

TEST(CodeSets, LimitsCountBytesOfTheCodeSet) {
  // In UTF-8 the first word takes 7 bytes; within 5 the o-umlaut ends at byte 4 and the sharp s
  // would end at 6, so the text is cut after the former.
  const struct {
    const char* text;
    TEXT_cs_codeset_t codeset;
    std::size_t limit;
    const char* back;
    int status;
  } cases[] = {
      {"Größe", TEXT_CODESET_ISO8859_1, 5, "Größe", 0},
      {"Größe", TEXT_CODESET_UTF8, 5, "Grö", TEXT_ERROR_TRUNCATED},
      {"図面A", TEXT_CODESET_SHIFT_JIS, 3, "図", TEXT_ERROR_TRUNCATED},
      {"a€\xFF😀", TEXT_CODESET_WINDOWS_1252, 9, "a€??", TEXT_ERROR_SUBSTITUTED},
      {"a", TEXT_CODESET_NOT_SUPPORT, 9, "", TEXT_ERROR_UNKNOWN_CODESET},
  };
  for (const auto& c : cases) {
    int status = -1;
    const std::string encoded =
        Own(TEXT_cs_convert_to_codeset(c.text, c.limit, c.codeset, &status));
    EXPECT_EQ(Own(TEXT_cs_convert_to_utf8(encoded.c_str(), c.codeset)), c.back);
    EXPECT_EQ(status, c.status) << c.text;
  }
  std::size_t bytes = 0;
  std::size_t characters = 0;
  EXPECT_EQ(TEXT_length_for_locale("図面A", TEXT_CODESET_EUC_JP, &bytes, &characters), 0);
  EXPECT_EQ(bytes, 5u);
  EXPECT_EQ(characters, 3u);
  // The byte 90 opens a two-byte character in Shift JIS; without its second byte it reads as the
  // replacement character.
  EXPECT_EQ(Own(TEXT_cs_convert_to_utf8("a\x90", TEXT_CODESET_SHIFT_JIS)), "a\uFFFD");
}

TEST(Catalogues, AnswersOutliveTheirDefaultsAndCatalogues) {
  // The default is a temporary string that dies with this statement, so the answer must point to
  // storage that the library keeps.
  const char* untranslated = L10N::Localize("file", "Key", std::string(40, 'x').c_str());
  L10N::InstallCatalogue("libqelutils", {{"Key", "Bohrung"}, {"Key", "Kaliber", "Tools"}});
  // No entry has the context Holes, so the entry without a context answers.
  const char* translated = L10N::Localize("file", "Key", "Bore", "Holes");
  EXPECT_STREQ(L10N::Localize("file", "Key", "Bore", "Tools"), "Kaliber");
  // Installing an empty list removes the entries, yet pointers handed out earlier must still be
  // readable.
  L10N::InstallCatalogue("libqelutils", {});

  EXPECT_EQ(untranslated, std::string(40, 'x'));
  EXPECT_STREQ(translated, "Bohrung");
  EXPECT_STREQ(L10N::Localize("file", "Key", "Bore"), "Bore");
}

TEST(Catalogues, ADefinitionFileReachesItsOwnByItsFullName) {
  L10N::InstallCatalogue("main.v2.tbr", {{"OPEN", "Öffnen"}});
  EXPECT_STREQ(L10N::Localize("/menus/main.v2.tbr", "OPEN", "Open"), "Open");
  // The file's catalogue is reached only after registration, here under a name with an underscore
  // where the file name has a dot.
  L10N::Register("main_v2.tbr");
  EXPECT_STREQ(L10N::Localize("/menus/main.v2.tbr", "OPEN", "Open"), "Öffnen");
  EXPECT_STREQ(L10N::Localize("/menus/other.tbr", "OPEN", "Open"), "Open");

  const auto offer_key = [](const char*, const char* key, const char*) { return key; };
  EXPECT_STREQ(L10N::Localize("main.v2.tbr", "SAVE", "Save", "", offer_key), "SAVE");
}

TEST(Catalogues, MessageReferencesAreDropped) {
  EXPECT_STREQ(nat110("##012Point"), "Point");
  // The marks are dropped only when digits follow them, so this text stays whole.
  EXPECT_STREQ(nat110("## Point"), "## Point");
  EXPECT_STREQ(nat110("#1"), "#1");
}

}  // namespace
