/*
 * Checks the listing functions by the exact text they list. The fixture opens a collecting device,
 * a test calls the functions, and TakeListed hands over what was listed since the preceding take,
 * so one test can make several comparisons. Values that also go to the journal are read back as
 * test records, which appear when printing and the XML write switch are both on. These switches,
 * the autotest mode and the work frame outlive a call, so the order of switching and listing
 * decides the result.
 */
#include "qelutils/vaziver/listing_output.h"

#include "documents/helpers.h"
#include "kog/session.h"
#include "kog/test_print.h"
#include "korv/counted_string.h"
#include "korv/ui_state.h"
#include "qelhost/parts.h"
#include "qelmath/work_frame.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/module.h"
#include "qelutils/units/settings.h"

namespace {

using test::Repeat;
using test::TakeListed;
using testing::ElementsAre;
using testing::StartsWith;
using Zanth::Format;
using Zanth::KOG::TestRecord;

// Pads the label to 20 characters and adds one space: "bits" is followed by 17 blanks, and an
// empty label gives the 21 blanks that open a continuation row.
std::string Line(const char* label, const std::string& value) {
  return Format("%-20U %s\n", label, value);
}

// GoogleTest constructs a new fixture object for each test, so the device is opened again before
// each body runs.
class ListingOutput : public testing::Test {
 protected:
  ListingOutput() { test::OpenCollectingDevice(); }
};

TEST_F(ListingOutput, LabelsFillTwentyCharacters) {
  // The "##12" prefix is dropped, and the value is not read as a format, so its "%s" is listed as
  // it stands. "Größe" has 5 characters but 7 bytes in UTF-8; padding by bytes would leave it two
  // columns short.
  base_ListWin_OutputString("##12Größe", "100%s");
  base_ListWin_OutputInteger("a label of 25 characters.", -3);
  // A null label is listed like an empty one, and the null value in the next call gives an empty
  // value behind the usual separator.
  base_ListWin_OutputBool(nullptr, true);
  base_ListWin_OutputStringNoJa("null", nullptr);
  base_ListWin_OutputPrintf("##7%s=%03d", "n", 5);
  EXPECT_EQ(TakeListed(),
            "Größe                100%s\n"
            "a label of 25 characters. -3\n"
            "                     true\n"
            "null                 \n"
            "n=005\n");

  base_ListWin_OutputString(Repeat("é", 200).c_str(), Zanth::UString(Repeat("v", 5000)));
  // Of the 200 label characters 133 remain: 132 fill the first line and one moves to the next.
  // With the separator and 664 of the 5000 value characters that makes 798, the two line ends not
  // counted.
  EXPECT_EQ(TakeListed(), Repeat("é", 132) + "\né " + Repeat("v", 798 - 134) + "\n");
}

TEST_F(ListingOutput, ThePrintfFormTakesCVariadicArguments) {
  // This compiles only while the function is a true C variadic one; a template would not convert
  // to this pointer type. The argument list mixes int, double and a 64-bit integer, so reading one
  // of them at the wrong width would also spoil those behind it.
  void (*printf_form)(const char*, ...) = &base_ListWin_OutputPrintf;
  printf_form("##7%s=%03d %.2f %lld %c", "n", 5, 0.5, 1LL << 40, 'y');
  EXPECT_EQ(TakeListed(), "n=005 0.50 1099511627776 y\n");
}

TEST_F(ListingOutput, Separators) {
  const std::string dashes = Repeat("-", 60) + "\n", stars = Repeat("*", 60) + "\n",
                    equals = Repeat("=", 60) + "\n";
  // A blank line in the listing holds one space, not an empty string.
  const auto spaced = [](const std::string& rule) { return " \n" + rule + " \n"; };
  // Positive kinds put blank lines around the rule and negative ones leave it bare, except -4,
  // which lists the same as 2. Zero gives a blank line alone.
  const std::pair<int, std::string> cases[] = {
      {0, " \n"},   {1, spaced(dashes)}, {2, spaced(stars)}, {3, spaced(equals)},
      {-1, dashes}, {-2, stars},         {-3, equals},       {-4, spaced(stars)}};
  // The pair is copied, which drops the const of the table: g534 takes a plain int pointer, and a
  // const reference here would not compile.
  for (auto [kind, lines] : cases) {
    g534(&kind);
    EXPECT_EQ(TakeListed(), lines) << kind;
  }
}

TEST_F(ListingOutput, BitNumbersWrapBehindTheLastCommaThatFits) {
  const auto numbers = [](int first, int last) {
    std::string text = std::to_string(first);
    while (first < last) text += "," + std::to_string(++first);
    return text;
  };
  // Two words are needed because the counts below, 47 and 43, reach beyond the 32 bits of the
  // first.
  const unsigned bits[] = {~0u, ~0u};
  base_ListWin_BitMask("none", bits, 0);
  EXPECT_EQ(TakeListed(), Line("none", ""));
  // The numbers 0 to 22 with their commas take 59 characters. The next row stops at 41 with 57,
  // since "42," would make it 60.
  base_ListWin_BitMask("bits", bits, 47);
  EXPECT_EQ(TakeListed(), Line("bits", numbers(0, 22) + ",") + Line("", numbers(23, 41) + ",") +
                              Line("", numbers(42, 46)));
  // Here 42 is the last number and has no comma behind it, so 23 to 42 takes 59 characters and
  // stays on one row.
  base_ListWin_BitMask("bits", bits, 43);
  EXPECT_EQ(TakeListed(), Line("bits", numbers(0, 22) + ",") + Line("", numbers(23, 42)));
}

TEST_F(ListingOutput, CountedTextsAreCutBetweenCharacters) {
  Zanth::CountedString<600> label;
  label.Assign(Repeat("é", 250));
  // The function gets the address of the length alone and finds the text from there, so the length
  // and the text must stay together in one object. 199 whole characters are listed, none of them
  // split.
  g536(&label.length);
  EXPECT_EQ(TakeListed(), Repeat("é", 132) + "\n" + Repeat("é", 199 - 132) + "\n");

  label.Assign("labelled");
  // The length decides, not the terminator: "labelled" is listed as "label".
  label.length = 5;
  int number = 200, negative = -1;
  g530(&label.length, &number);
  // The count asks for 200 characters, but a value of this form ends after 80. The call after it
  // shows that a negative length or count acts as zero.
  g532(&label.length, Repeat("v", 200).c_str(), &number);
  g532(&negative, "value", &negative);
  EXPECT_EQ(TakeListed(), Line("label", "200") + Line("label", Repeat("v", 80)) + Line("", ""));
}

TEST_F(ListingOutput, AFileIsListedOnceEvenIfItIsTheListingFile) {
  test::LogCapture log;
  const std::string path = test::WriteTempFile("self.lis", "a\r\n\nb\n");
  test::SelectDevice(LISTDEV_FILE_AND_WINDOW, path, LISTDEV_KIND_APPEND);
  // A header would go into the file as well and upset the comparison below.
  BASE_LISTWIN_open_device_no_header();
  // Reading and appending meet in the same file. The listing has to stop at the end the file had
  // at first, or it would go on to read its own lines. The carriage return is dropped in the
  // appended text.
  base_ListWin_OutputFile(path);
  EXPECT_EQ(test::ReadFile(path), "a\r\n\nb\na\n\nb\n");

  const std::string missing = test::TempPath("100%s");
  const auto error = test::Raised([&] { base_ListWin_OutputFile(missing); });
  // Has to be an assertion that ends the test, since the next lines dereference the result.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetCode(), CFI_ERROR_NO_FILE);
  EXPECT_EQ(error->GetMessage(), "Unable to open file " + missing);
  // This file opens, but reading its start fails.
  EXPECT_NE(test::RaisedCode([] { base_ListWin_OutputFile("/proc/self/mem"); }), 0);
}

TEST_F(ListingOutput, ValuesGoToTheJournalWhileSwitchedOnAndPrinting) {
  const auto listEverything = [&] {
    base_ListWin_OutputLine("line");
    base_ListWin_OutputLine("##12Hello");
    base_ListWin_OutputLine(" ");
    base_ListWin_OutputLineNoJa("no");
    base_ListWin_OutputStringNoJa("no", "no");
    base_ListWin_OutputBool("b", false);
    base_ListWin_OutputInteger("i", 7);
  };
  // Neither switch is enough by itself: the first round has the journal on without printing, the
  // second printing without the journal. Both leave no record and no marker lines.
  base_ListWin_SetJaXmlWrite(true);
  listEverything();
  base_ListWin_SetJaXmlWrite(false);
  KOG_test_set_printing(true);
  listEverything();
  base_ListWin_SetJaXmlWrite(false);
  EXPECT_THAT(Zanth::KOG::TakeTestRecords(), ElementsAre());
  EXPECT_EQ(test::Occurrences(TakeListed(), "****"), 0);

  base_ListWin_SetJaXmlWrite(true);
  listEverything();
  // Switching off writes the closing marker, so it must come before the listing is taken. The
  // blank line and the two NoJa calls leave no record.
  base_ListWin_SetJaXmlWrite(false);
  EXPECT_THAT(Zanth::KOG::TakeTestRecords(),
              ElementsAre(TestRecord{"text", "LISTING", "line", 1},
                          // The journal has the line as it was passed, the listing its text.
                          TestRecord{"text", "LISTING", "##12Hello", 1},
                          TestRecord{"text", "INFO", "b                    false", 1},
                          TestRecord{"int", "i", "7", 1}));
  // Kept in a variable because a second take would not return this text again.
  const std::string listed = TakeListed();
  EXPECT_THAT(listed, testing::HasSubstr("\nHello\n"));
  EXPECT_THAT(listed,
              testing::AllOf(StartsWith("**** Begin output for XML validation ****\n"),
                             testing::EndsWith("\n**** End output for XML validation ****\n")));
}

TEST_F(ListingOutput, TheTranslationCheckSurvivesRepeatedSwitching) {
  NLM_checking(true);
  base_ListWin_SetJaXmlWrite(false);
  EXPECT_TRUE(NLM_is_checking());
  base_ListWin_SetJaXmlWrite(true);
  // The second switch-on must not store the checking state anew: it would store "off", and the
  // later switch-off would restore that.
  base_ListWin_SetJaXmlWrite(true);
  EXPECT_FALSE(NLM_is_checking());
  base_ListWin_SetJaXmlWrite(false);
  EXPECT_TRUE(NLM_is_checking());
}

}  // namespace

namespace {

using Zanth::Part::Unit::MeasureRef;

/// A metric part whose listings show lengths in inches.
Zanth::PART_part* InchPart() {
  // The static makes the module start once per process, however many tests ask for a part.
  static const bool started = (Zanth::Part::Unit::InitModule(), true);
  EXPECT_TRUE(started);
  auto* part = Zanth::Host::CreatePart(Zanth::Part::Unit::METRIC_UNIT_SYSTEM);
  Zanth::Part::Unit::SetInfoUnits(part->GetTag(), Zanth::Part::Unit::ENGLISH_DEFAULT_INFO_UNITS);
  return part;
}

TEST_F(ListingOutput, RealsShowThePartsInformationUnit) {
  auto* part = InchPart();
  const MeasureRef length(QF_MEASURE_LENGTH);
  base_ListWin_OutputReal(part->GetTag(), "converted", 25.4, length);
  base_ListWin_OutputReal(part->GetTag(), "two decimals", 25.4, length, 2);
  // Without a part, with a unitless measure or with an invalid one, the value is listed
  // unconverted and without a symbol.
  base_ListWin_OutputReal(0, "no part", 25.4, length);
  base_ListWin_OutputReal(part->GetTag(), "no unit", 25.4, MeasureRef(QF_MEASURE_UNITLESS));
  base_ListWin_OutputReal(part->GetTag(), "invalid", 25.4, MeasureRef());
  Zanth::CountedString label("counted");
  double value = -0.5;
  g531(&label.length, &value);
  EXPECT_EQ(TakeListed(), Line("converted", "=  1.000000 in") + Line("two decimals", "=  1.00 in") +
                              Line("no part", "=  25.400000") + Line("no unit", "=  25.400000") +
                              Line("invalid", "=  25.400000") + Line("counted", "=  -0.500000"));

  // A test's output must not depend on the localised symbol.
  Zanth::KOG::Autotest::SetMode(Zanth::KOG::Autotest::Mode::Recording);
  // While recording, the value is still converted to inches and just the symbol is left out.
  base_ListWin_OutputReal(part->GetTag(), "recorded", 25.4, length);
  Zanth::KOG::Autotest::SetMode(Zanth::KOG::Autotest::Mode::Off);
  EXPECT_EQ(TakeListed(), Line("recorded", "=  1.000000"));

  KOG_test_set_printing(true);
  base_ListWin_SetJaXmlWrite(true);
  // The journal receives 25.4 as passed, not the 1.000000 of the listing, so records do not depend
  // on the information unit.
  base_ListWin_OutputReal(part->GetTag(), "journalled", 25.4, length);
  base_ListWin_SetJaXmlWrite(false);
  KOG_test_set_printing(false);
  EXPECT_THAT(Zanth::KOG::TakeTestRecords(),
              ElementsAre(TestRecord{"double", "journalled", "25.4", 1, "0.000001", 1}));
}

TEST_F(ListingOutput, PointsAndMatricesStandInColumnsOfThePartsUnit) {
  auto* part = InchPart();
  // In inches the first point is 1, -10 and 0.001. At the size of 1e12 / 25.4 neighbouring doubles
  // lie about 0.0000076 apart, so the last listed digits depend on how the conversion rounds.
  double first[3] = {25.4, -254, 0.0254}, second[3] = {1e12, 0, -1};
  base_ListWin_OutputPoint(part->GetTag(), "Point", first, second);
  EXPECT_EQ(TakeListed(),
            "Point (in)\n"
            "                     XC =    1.000000             X =     39370078740.157486\n"
            "                     YC =  -10.000000             Y =               0.000000\n"
            "                     ZC =    0.001000             Z =              -0.039370\n");
  // Fewer decimals cut the digits instead of rounding them: 0.0254 is listed as 0.02. The decimal
  // points keep their column and blanks replace the dropped digits.
  base_ListWin_OutputPoint(0, nullptr, first, second, 2);
  EXPECT_EQ(TakeListed(),
            "                     XC =   25.40                 X =   1000000000000.00  \n"
            "                     YC = -254.00                 Y =               0.00  \n"
            "                     ZC =    0.02                 Z =              -1.00  \n");
  const char* names[] = {"A%s", "B%n", "C"};
  // Writable arrays, because these functions take the title as char*, to which a string literal
  // does not convert.
  char general[] = "General", coordinates[] = "Coordinates", newLine[] = "New line";
  base_ListWin_OutputPoint_general(part->GetTag(), general, names, first, second, 1);
  base_ListWin_OutputCoordinates(part->GetTag(), coordinates, names, first);
  base_ListWin_OutputCoordinates_NewLine(newLine, names, first);
  EXPECT_EQ(TakeListed(),
            "General              A%s =    1.0               in   X =     39370078740.1    in\n"
            "                     B%n =  -10.0               in   Y =               0.0    in\n"
            "                     C =    0.0               in   Z =              -0.0    in\n"
            "Coordinates          A%s  =    1.000000          in\n"
            "                     B%n  =  -10.000000          in\n"
            "                     C  =    0.001000          in\n"
            "New line\n"
            "A%s =   25.400000 \n"
            "B%n = -254.000000 \n"
            "C =    0.025400 \n");
  // The left columns give coordinates in this frame and the right ones absolute coordinates. The X
  // axis (1, 0, 0) has the product -1 with the frame's second axis, hence YC = -0.039370 beside X
  // = 0.039370.
  MAP_set_work_frame({{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}});
  double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 25.4};
  base_ListWin_OutputMatrix(part->GetTag(), "Frame", matrix);
  // The frame stays set after the test, so it is put back before anything can fail.
  MAP_set_work_frame({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  EXPECT_EQ(TakeListed(),
            "Frame\n"
            " \n"
            "X-axis Vector (in)\n"
            "                     XC =    0.000000             X =    0.039370         \n"
            "                     YC =   -0.039370             Y =    0.000000         \n"
            "                     ZC =    0.000000             Z =    0.000000         \n"
            " \n"
            "Y-axis Vector (in)\n"
            "                     XC =    0.039370             X =    0.000000         \n"
            "                     YC =    0.000000             Y =    0.039370         \n"
            "                     ZC =    0.000000             Z =    0.000000         \n"
            " \n"
            "Z-axis Vector (in)\n"
            "                     XC =    0.000000             X =    0.000000         \n"
            "                     YC =    0.000000             Y =    0.000000         \n"
            "                     ZC =    1.000000             Z =    1.000000         \n");
  // The arrays are passed through non-const pointers, so the functions must convert copies and
  // leave the caller's values alone.
  EXPECT_EQ(first[0], 25.4);
  EXPECT_EQ(matrix[8], 25.4);

  // A value wider than its column keeps its sign and leading digits.
  double wide[3] = {-1e20, 0, 0};
  Zanth::CountedString label("Wide");
  KOG_test_set_printing(true);
  base_ListWin_SetJaXmlWrite(true);
  g533(0, &label.length, wide, wide);
  base_ListWin_SetJaXmlWrite(false);
  KOG_test_set_printing(false);
  EXPECT_THAT(TakeListed(), testing::HasSubstr("XC = -100000000000000000000.000000"));
  EXPECT_THAT(Zanth::KOG::TakeTestRecords(),
              ElementsAre(TestRecord{"text", "LISTING", "Wide", 1},
                          TestRecord{"double_array", "Wide", "-1e+20 0 0", 1, "0.000001", 1},
                          TestRecord{"double_array", "Wide", "-1e+20 0 0", 1, "0.000001", 1}));
}

}  // namespace
