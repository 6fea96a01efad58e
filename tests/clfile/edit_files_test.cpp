/*
 * Stores numbered text lines in edit file slots and checks how they are inserted, found, imported
 * and exported. EditFile wraps one slot: its constructor creates the file, and Insert and Lines
 * each open it, set a position, write or read lines and end the access, handing the same header
 * and reals to every step. The import and export calls take no slot; they work on the one that
 * ed2090 named last. Slot states and the failure level lie in the shared acom block, which some
 * tests read directly.
 */
#include "qelutils/clfile/edit_files.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

#include "korv/record_files.h"
#include "qelmath/acom.h"
#include "slot_text.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;

struct Line {
  double number;
  std::string text;
  // Lets ElementsAre compare whole lines; the numbers must be exactly equal, which whole numbers
  // like these can be.
  bool operator==(const Line&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Line;
// failures then show number and text.
void PrintTo(const Line& line, std::ostream* os) { *os << line.number << " " << line.text; }

class EditFile {
 public:
  explicit EditFile(int slot, int state = kEditClsf) : m_slot(slot) {
    const std::string name(kEditNameChars, ' ');
    int status = -1;
    ed01(&m_slot, name.data(), &state, &status);
    // An EXPECT, since a failing ASSERT returns from the function and so cannot be used in a
    // constructor.
    EXPECT_EQ(status, 0);
  }

  // Inserts after the line of `after` (0: the start), numbering as ed28 does.
  void Insert(double after, const std::vector<Line>& lines) {
    Open(true);
    // 0 serves as the mark for "before the first line"; for another number, ed31 turns it into an
    // address and ed09 moves there.
    if (after == 0) {
      ed06(&m_slot, &m_header, m_reals);
    } else {
      int address[2] = {}, flag = 0;
      const int one = 1;
      ed31(&m_slot, &m_header, m_reals, &one, &after, address, &flag);
      ed09(&m_slot, &m_header, m_reals, address, &after);
    }
    // Comes after the position is set and before the first ed28.
    ed11(&m_slot, &m_header, m_reals);
    for (const Line& line : lines) {
      const EDIT_line_s text = test::CountedLine(line.text);
      ed28(&m_slot, &m_header, m_reals, &text, &line.number);
    }
    int status = -1;
    ed05(&m_slot, &m_header, m_reals, &status);
    EXPECT_EQ(status, 0);
  }

  std::vector<Line> Lines() {
    Open(false);
    ed06(&m_slot, &m_header, m_reals);
    std::vector<Line> lines;
    for (;;) {
      int kind = 0;
      EDIT_line_s text{};
      double number = 0;
      // Reads the next line at each call; a kind other than kEditText ends the loop, so an empty
      // file gives an empty vector.
      ed18(&m_slot, &m_header, m_reals, &kind, &text, &number);
      if (kind != kEditText) break;
      lines.push_back({number, std::string(text.chars, text.length)});
    }
    int status = 0;
    ed03(&m_slot, &m_header, m_reals, &status);
    return lines;
  }

  EDIT_header_s& Header() { return m_header; }
  double* Reals() { return m_reals; }

  // Insert and Lines begin here. Tests call it themselves before passing Header() and Reals() to
  // ed31 or ed19.
  void Open(bool) {
    int state = 0;
    ed02(&m_slot, &state, &m_header, m_reals);
  }

 private:
  int m_slot;
  EDIT_header_s m_header{};
  double m_reals[2] = {};
};

TEST(EditFiles, LinesAreNumberedAndInsertedAfterTheCurrentOne) {
  EditFile file(4);
  EXPECT_THAT(file.Lines(), ElementsAre());
  // Number 0 leaves the numbering to ed28, which goes up in tens: 10, 20, 30.
  file.Insert(0, {{0, "A"}, {0, "B"}, {0, "C"}});
  EXPECT_THAT(file.Lines(), ElementsAre(Line{10, "A"}, Line{20, "B"}, Line{30, "C"}));

  EditFile numbered(5);
  numbered.Insert(0, {{10, "ten"}, {11, "eleven"}, {12, "twelve"}, {40, "forty"}});
  // The new lines get 20 and 30. The old 11 and 12 would now be out of order and become 31 and 32,
  // while 40 is still greater and stays.
  numbered.Insert(10, {{0, "x"}, {0, "y"}});
  EXPECT_THAT(numbered.Lines(),
              ElementsAre(Line{10, "ten"}, Line{20, "x"}, Line{30, "y"}, Line{31, "eleven"},
                          Line{32, "twelve"}, Line{40, "forty"}));

  EditFile wide(6);
  // A line holds at most 132 characters; the other 8 are cut off without an error status.
  wide.Insert(0, {{0, std::string(140, 'w')}});
  EXPECT_EQ(wide.Lines()[0].text.size(), 132u);
}

TEST(EditFiles, LinesAreFoundByNumber) {
  EditFile file(7);
  file.Insert(0, {{10, "a"}, {20, "b"}, {30, "c"}, {40, "d"}, {50, "e"}, {60, "f"}, {70, "g"}});
  file.Open(false);
  const double wanted[3] = {20, 25, 99};
  int addresses[6] = {}, flags[3] = {};
  // Turns an address back into its line number, so the checks need not know what the two integers
  // of an address hold.
  const auto number_at = [&](const int* address) {
    int kind = 0, slot = 7;
    EDIT_line_s text{};
    double number = 0;
    ed17(&slot, address, &kind, &text, &number);
    return number;
  };
  // The size of this argument is how many numbers are wanted, and its sign decides what the first
  // one gets when it has no line: for 25, a positive count finds 30 and a negative one finds 20.
  const int slot = 7, first_greater = 3, line_before = -1;
  ed31(&slot, &file.Header(), file.Reals(), &first_greater, wanted, addresses, flags);
  // Flag 1 means that the line exists, as for 20; 2 that a neighbour was taken, as for 25 and 99.
  EXPECT_THAT(flags, ElementsAre(1, 2, 2));
  EXPECT_EQ(number_at(addresses), 20);
  EXPECT_EQ(number_at(addresses + 2), 20);  // further numbers look for the line before
  EXPECT_EQ(number_at(addresses + 4), 70);
  ed31(&slot, &file.Header(), file.Reals(), &line_before, wanted + 1, addresses, flags);
  EXPECT_EQ(number_at(addresses), 20);
  const int one = 1;
  ed31(&slot, &file.Header(), file.Reals(), &one, wanted + 1, addresses, flags);
  EXPECT_EQ(number_at(addresses), 30);

  double result = -1;
  const int forward = 1, backward = -1;
  const double ten = 10, sixty = 60;
  ed19(&slot, &file.Header(), file.Reals(), &ten, &forward, &result);
  EXPECT_EQ(result, 60);
  ed19(&slot, &file.Header(), file.Reals(), &sixty, &backward, &result);
  EXPECT_EQ(result, 10);
  ed19(&slot, &file.Header(), file.Reals(), &sixty, &forward, &result);
  EXPECT_EQ(result, 0);
  int status = 0;
  ed03(&slot, &file.Header(), file.Reals(), &status);
}

TEST(EditFiles, TextFilesRoundTripWithTheirSequenceNumbers) {
  const std::string source = test::WriteTempFile("part.cls", "GOTO/1,2,3\nFINI\n");
  const int slot = 1;
  // Names the slot that the following calls use, up to the next ed2090.
  ed2090(&slot);
  const FSPEC name(source);
  const int clsf = 1 << 1, type = 0;
  int status = -1;
  ed2000(&name, &type, &clsf, &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(QELUTILS_clsf_exists());
  EXPECT_TRUE(QELUTILS_clsf_active_check());
  // One character more than the name field, for the terminator that EXPECT_STREQ needs. The answer
  // is the file name without its folder.
  char leaf[kEditNameChars + 1];
  QELUTILS_clsf_get_name(leaf);
  EXPECT_STREQ(leaf, "part.cls");

  const FSPEC numbered(test::TempPath("numbered.cls"));
  const int with_numbers = 1 << 5;
  ed2010(&numbered, &with_numbers, &status);
  EXPECT_EQ(status, 0);
  // With this option each line starts with its number, right-aligned in eight columns, and the
  // text follows at once.
  EXPECT_EQ(test::ReadFile(test::TempPath("numbered.cls")), "      10GOTO/1,2,3\n      20FINI\n");
  ed2010(&numbered, &with_numbers, &status);
  EXPECT_LT(status, 0);  // the file exists, and is not replaced without the option

  // Read back into slot 2, numbers from the text.
  const int two = 2;
  ed2090(&two);
  const int sequenced = clsf | 1 << 5;
  ed2000(&numbered, &type, &sequenced, &status);
  EXPECT_EQ(status, 0);
  char stored[kEditNameChars];
  ed2040(stored, &status);
  EXPECT_EQ(status, 1);
  // The name field has a fixed size and need not be terminated, so only the length of the expected
  // name is compared.
  EXPECT_EQ(std::string(stored, numbered.length), numbered.View());

  // The second line has no number in its first eight columns, which fails an import that takes
  // numbers from the text.
  const std::string bad = test::WriteTempFile("bad.cls", "      10GOTO/1,2,3\nNO NUMBER HERE\n");
  const FSPEC bad_name(bad);
  const int three = 3;
  ed2090(&three);
  ed2000(&bad_name, &type, &sequenced, &status);
  EXPECT_EQ(status, kEditBadSequence);
}

TEST(EditFiles, CarriageReturnsAtALineEndAreNoPartOfTheLine) {
  // Kept, they would be read as the line end once the export is read again.
  const std::string source = test::WriteTempFile("returns.cls", "GOTO/1\r\r\nFINI\r\n");
  // Bit 4 lets the export write over an existing file, which it otherwise refuses.
  const int slot = 4, lines = 1 << 1, type = 0, replace = 1 << 4;
  ed2090(&slot);
  const FSPEC name(source), exported(test::TempPath("returns-out.cls"));
  int status = -1;
  ed2000(&name, &type, &lines, &status);
  ASSERT_EQ(status, 0);
  ed2010(&exported, &replace, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(test::ReadFile(test::TempPath("returns-out.cls")), "GOTO/1\nFINI\n");
}

TEST(EditFiles, SlotsOutsideTheRangeOrWithoutTextAreLeftAlone) {
  for (const int slot : {0, 11}) {
    int status = 99, state = 0;
    const std::string name(kEditNameChars, ' ');
    const int clsf = kEditClsf;
    ed01(&slot, name.data(), &clsf, &status);
    // A refused slot leaves the status untouched, so a caller sees whatever it had set before,
    // here 99.
    EXPECT_EQ(status, 99);
    EDIT_header_s header{};
    double reals[2] = {};
    ed02(&slot, &state, &header, reals);
    EXPECT_EQ(state, kEditUnavailable);
  }
  // The refused calls must not have changed the state words; the test also relies on both being 0
  // when it starts.
  EXPECT_EQ(acom[Zanth::Acom::kLowerSlotStates], 0);
  EXPECT_EQ(acom[Zanth::Acom::kUpperSlotStates], 0);

  // Slot 2 in state 2 cannot be opened; slot 3 keeps its state in the upper word.
  EditFile created(2, kEditCreated);
  EditFile point(3, kEditPointText);
  // The slots share these words: the state of slot 2 starts at bit 11 of the lower one, that of
  // slot 3 at bit 0 of the upper one.
  EXPECT_EQ(acom[Zanth::Acom::kLowerSlotStates], kEditCreated << 11);
  EXPECT_EQ(acom[Zanth::Acom::kUpperSlotStates], kEditPointText);
  const int two = 2;
  ed2090(&two);
  char name[kEditNameChars];
  int status = 0;
  ed2040(name, &status);
  EXPECT_EQ(status, kEditNoText);
  EXPECT_FALSE(QELUTILS_clsf_exists());
}

TEST(EditFiles, ADamagedRecordIsReported) {
  // Needed only for its constructor, which creates the file in slot 8 that ed17 reads.
  EditFile file(8);
  int slot = 8, kind = 0;
  const int bad[2] = {1, 0};  // the header, which is no line record
  EDIT_line_s text{};
  double number = 0;
  ed17(&slot, bad, &kind, &text, &number);
  // ed17 has no status argument; it reports the failure through acom.
  EXPECT_EQ(acom[Zanth::Acom::kFailureLevel], 2);
}

}  // namespace
