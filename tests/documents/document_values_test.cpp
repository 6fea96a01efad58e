// Reals, coordinates, points and matrices in documents: their units and their rows.
#include <array>

#include "documents/helpers.h"
#include "qelhost/parts.h"
#include "qelmath/work_frame.h"
#include "qelutils/units/info_types.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/module.h"
#include "qelutils/units/settings.h"
#include "qelutils/vaziver/document.h"
#include "qelutils/vaziver/document_text.h"
#include "support/fakes/icons.h"

namespace {

using namespace Zanth::Vaziver;
using testing::HasSubstr;
using Zanth::UString;
using Zanth::Part::Unit::MeasureRef;

/// A metric part whose listings show lengths in inches.
class DocumentValues : public testing::Test {
 protected:
  DocumentValues() {
    static const bool started = (Zanth::Part::Unit::InitModule(), true);
    EXPECT_TRUE(started);
    part = Zanth::Host::CreatePart(Zanth::Part::Unit::METRIC_UNIT_SYSTEM);
    Zanth::Part::Unit::SetInfoUnits(part->GetTag(), Zanth::Part::Unit::ENGLISH_DEFAULT_INFO_UNITS);
  }

  /// The plain text with the blanks that align numbers squeezed to one.
  std::string Text() const {
    std::string text = context->ToString(kPlainText).str(), squeezed;
    for (char c : text) {
      if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += c;
    }
    return squeezed;
  }
  std::string Html() const { return context->ToString(kBodyHtml).str(); }

  test::LogCapture log;
  Zanth::PART_part* part;
  unsigned tag() const { return part->GetTag(); }
  std::shared_ptr<IDocumentContext> context = CreateDocumentContext("test");
  std::shared_ptr<IDocument> doc = context->CreateDocument();
};

TEST_F(DocumentValues, RealsOfAMeasureShowThePartsInformationUnit) {
  const MeasureRef length(QF_MEASURE_LENGTH);
  doc->AddReal("t", "converted", 25.4, tag(), length);
  doc->AddReal("t", "no part", 25.4, 0, length);
  doc->AddReal("t", "no unit", 25.4, tag(), MeasureRef(QF_MEASURE_UNITLESS));
  doc->AddReal("t", "invalid", 25.4, tag(), MeasureRef());
  doc->AddTable("t", "")->AddRow()->AddRealCell(50.8, tag(), length);
  EXPECT_EQ(Text(),
            "converted 1.000000 in \nno part 25.400000 \nno unit 25.400000 \n"
            "invalid 25.400000 \n 2.000000 in \n\n");
  EXPECT_EQ(log.assertions(), "");
  // A real cell is styled as a number when it is written.
  EXPECT_THAT(Html(), HasSubstr(R"(<td class="columndouble" id="Column1" >)"));
}

TEST_F(DocumentValues, PointsAndCoordinatesNameTheirUnit) {
  const double first[3] = {25.4, 0, -50.8}, second[3] = {0, 254, 0};
  const UString labels[3] = {"X", "Y", "Z"};
  const double values[3] = {2.54, 5.08, 7.62};
  test::FakeIcons icons;
  doc->AddPoint("p", "Points", "P", first, second, tag());
  doc->AddSinglePoint("p", "", "A", first, true, 0);
  doc->AddSinglePoint("p", "", "B", second, false, tag());
  doc->AddCoordinates("p", "", "C", labels, values, tag(), MeasureRef(QF_MEASURE_LENGTH));
  doc->AddCoordinates("p", "", "D", labels, values, 0, MeasureRef(QF_MEASURE_LENGTH));
  EXPECT_EQ(Text(),
            "Points\nP [in] 1.000000 0.000000 -2.000000 \n 0.000000 10.000000 0.000000 \n"
            "A 25.400000 0.000000 -50.800000 \nB [in] 0.000000 10.000000 0.000000 \n"
            "C [in] X = 0.100000 Y = 0.200000 Z = 0.300000 \n"
            "D X = 2.540000 Y = 5.080000 Z = 7.620000 \n\n");
  const std::string html = Html();
  EXPECT_THAT(html,
              HasSubstr(R"(<td id="Column0" rowspan = "2" >P [in]</td> <td id="columndouble" >)"));
  EXPECT_EQ(test::Occurrences(html, R"(id="columndouble")"), 6 + 3 + 3 + 3 + 3);
  EXPECT_EQ(log.assertions(), "");
  const std::string icon = " 16 0";
  EXPECT_THAT(icons.calls,
              testing::ElementsAre("vector_X" + icon, "vector_Y" + icon, "vector_Z" + icon,
                                   "vector_XC" + icon, "vector_YC" + icon, "vector_ZC" + icon));
  // The caller's arrays are only read.
  EXPECT_EQ(first[0], 25.4);
  EXPECT_EQ(second[1], 254);
  EXPECT_EQ(values[2], 7.62);
}

TEST_F(DocumentValues, MatrixRowsStandBesideTheirImagesInTheWorkFrame) {
  // The work frame is turned a quarter about Z: its X axis is the model's Y axis.
  MAP_set_work_frame({{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}});
  const double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 25.4};
  const auto table = doc->AddMatrix("m", "Frame", matrix);
  EXPECT_EQ(doc->GetTable("m", false), table);
  EXPECT_EQ(Text(),
            "Frame\nX-axis Vector 1.000000 0.000000 0.000000 \n 0.000000 -1.000000 0.000000 \n"
            "Y-axis Vector 0.000000 1.000000 0.000000 \n 1.000000 0.000000 0.000000 \n"
            "Z-axis Vector 0.000000 0.000000 25.400000 \n 0.000000 0.000000 25.400000 \n\n");
  EXPECT_EQ(matrix[0], 1);
  EXPECT_EQ(matrix[8], 25.4);

  // With no table id, an empty table and one table for each axis.
  doc->Clear();
  const auto first = doc->AddMatrix("", "Frame", matrix);
  EXPECT_EQ(doc->GetChild(false), first);
  EXPECT_EQ(
      Text(),
      "Frame\n\nFrame\nX-axis Vector 1.000000 0.000000 0.000000 \n 0.000000 -1.000000 0.000000 \n\n"
      "Y-axis Vector 0.000000 1.000000 0.000000 \n 1.000000 0.000000 0.000000 \n\n"
      "Z-axis Vector 0.000000 0.000000 25.400000 \n 0.000000 0.000000 25.400000 \n\n");
}

TEST_F(DocumentValues, OnlyTheRowsOfValueElementsAreEstimated) {
  // A value element is in no container; its rows are. A number takes 22 bytes: 15 before the point.
  const double point[3] = {0, 0, 0};
  const UString labels[3] = {"X", "Y", "Z"};
  constexpr unsigned kPage = 200, kTable = 50, kRow = 50, kCell = 100, kRun = 25, kNumber = 22;
  doc->AddReal("t", "r", 1, 0, MeasureRef());
  const unsigned real = kPage + kTable + kRow + (kCell + kRun + 1) + (kCell + kRun + kNumber);
  EXPECT_EQ(context->GetSizeEstimate(), real);
  doc->AddSinglePoint("t", "", "", point, true, 0);
  const unsigned single = kRow + (kCell + kRun) + 3 * (kCell + kRun + kNumber);
  EXPECT_EQ(context->GetSizeEstimate(), real + single);
  doc->AddCoordinates("u", "", "", labels, point, 0, MeasureRef());
  EXPECT_EQ(context->GetSizeEstimate(),
            real + single + kTable + kRow + (kCell + kRun) + 3 * (kCell + kRun + 4 + kNumber));
}

TEST(DocumentValuesWithoutUnits, NeedNoUnitsWithoutAPart) {
  // Listings are written before the units have started, and without a part they convert nothing.
  const auto context = CreateDocumentContext("test");
  const auto doc = context->CreateDocument();
  const double point[3] = {1, 2, 3};
  const UString labels[3] = {"X", "Y", "Z"};
  doc->AddPoint("", "", "P", point, point, 0);
  doc->AddSinglePoint("", "", "S", point, false, 0);
  doc->AddCoordinates("", "", "C", labels, point, 0, MeasureRef());
  doc->AddReal("", "R", 4, 0, MeasureRef());
  doc->AddMatrix("", "", std::array<double, 9>{}.data());
  EXPECT_EQ(test::Occurrences(context->ToString(kPlainText).str(), "1.000000"), 4);
}

}  // namespace
