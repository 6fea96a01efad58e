/*
 * Builds documents through their interfaces and compares the exact output. A context owns a body
 * and an optional header and writes them as body HTML, plain text, a page shell or a full page.
 * Elements go into the innermost open group, which EndGroup closes, and rows added by table id
 * gather in one table. Icons are looked up only while writing, and wrong input is reported through
 * assertions that the log capture collects.
 */
#include "qelutils/vaziver/document.h"

#include "documents/helpers.h"
#include "qelutils/vaziver/document_text.h"
#include "support/fakes/icons.h"

namespace {

using namespace Zanth::Vaziver;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class Document : public testing::Test {
 protected:
  /// The HTML inside the body element.
  std::string Html() const {
    const std::string body = context->ToString(kBodyHtml).str();
    const std::string start = R"(<body id="VyrnBody" contentEditable="true" >)", end = "</body>";
    // This is a non-fatal check because fatal ones need a function returning void. The rest of the
    // body is returned either way.
    EXPECT_TRUE(body.starts_with(start) && body.ends_with(end));
    return body.substr(start.size(), body.size() - start.size() - end.size());
  }
  std::string Text() const { return context->ToString(kPlainText).str(); }

  test::LogCapture log;
  std::shared_ptr<IDocumentContext> context = CreateDocumentContext("test");
  // Creating the body is a step of its own; a context that skips it writes no body at all.
  std::shared_ptr<IDocument> doc = context->CreateDocument();
};

// The band alternates with the nesting depth, Odd for the outermost group and Even for one inside
// it. The title is inserted as it is, so callers pass markup that is already escaped.
std::string GroupStart(const std::string& id, const std::string& band, const std::string& title) {
  return Zanth::Format(R"x(<div class="VyrnExpanded Vyrngroup" id="%s" >)x"
                       R"x(<div class="VyrnGroupHeader VyrnGroupHeader_Expanded%s" )x"
                       R"x(onclick="toggleExpandCollapse(parentElement, event)">%s</div>)x"
                       R"x(<div class="VyrnGroupBody VyrnGroupBody_Expanded%s">)x",
                       id, band, title, band);
}

// Without data this is the complete tag written for an icon that could not be fetched.
std::string Img(const std::string& data) {
  return R"(<img src="data:image/png;base64, )" + data + R"( " >)";
}

TEST_F(Document, EveryKindOfElementAsHtmlTextAndEstimate) {
  test::FakeIcons icons;
  const std::string img = Img(icons.kBase64);

  const auto outer = doc->AddGroup("a", "A<");
  outer->AddTitleIcon("dot");
  outer->AddTitleText("!");
  doc->AddPreText("x\r\n");
  // Neighbouring preformatted texts are joined in one pre element that belongs to the first, so
  // the id of this second one does not appear in the output.
  doc->AddPreText("y\n")->SetId("unwritten");
  // The header table takes the place of the title in the HTML and the text, so "hidden" is never
  // written.
  doc->AddGroup("b", "hidden")->AddHeaderTable("h", "")->AddRow()->AddBoolCell(true);
  const auto table = doc->AddTable("t", "T>");
  // A row without cells writes no tr element, but the plain text keeps an empty line for it.
  table->AddRow();
  const auto row = table->AddRow();
  row->SetId("r");
  // Every kind of cell must write both spans. The colour components become two hexadecimal digits
  // each: 255, 0 and 16 give #ff0010.
  for (const auto& cell : {row->AddIntegerCell(-7), row->AddHeaderCell("H"),
                           row->AddImageCell("dot", "I"), row->AddColorCell("C", 255, 0, 16)}) {
    cell->SetColSpan(2);
    cell->SetRowSpan(3);
  }
  doc->AddPreText("z");
  // An empty id closes the innermost group, here b, so the list that follows lands in a. The
  // surplus EndGroup further down changes nothing and is not reported.
  doc->EndGroup("");
  const auto list = doc->AddList(kOrderedList);
  list->AddItem(4);
  list->AddItem("a\nb");
  doc->EndGroup("");
  doc->EndGroup("one too many");
  doc->AddHeading("Head", 2);
  doc->AddParagraph("a<b\n& c");
  doc->AddBreak();
  doc->AddHorizontalRule();
  doc->AddPreText("end");

  const std::string html =
      GroupStart("a", "Odd", "<h2>A&lt;" + img + "!</h2>") +
      R"(<pre class="NoWrapText" >x&#10;y&#10;</pre><div></div>)" +
      GroupStart("b", "Even",
                 R"(<table class="Vyrntable" id="h" ><tr class="VyrnRow">)"
                 R"(<td id="Column0" >1</td> </tr></table>)") +
      R"(<h3> T&gt; </h3><table class="Vyrntable" id="t" ><tr class="VyrnRow" id = "r">)"
      R"(<td id="Column0" colspan = "2" rowspan = "3" >-7</td> )"
      R"(<th id="Column1"  colspan = "2"  rowspan = "3" >H</th>)"
      R"(<td  colspan="2"  rowspan="3" id="Column2" >)" +
      img +
      R"(I</td> <td colspan="2"  rowspan="3" ><table class="VyrntablePlain"><tr class="VyrnRow">)"
      R"(<td style="background-color:#ff0010;width:40px;max_width:40px;min_width:20px" )"
      R"(class="VyrnCellPlain"></td><td style="border-width:0;padding-left:5">C</td>)"
      R"(</tr></table></td></tr></table>)"
      R"(<pre class="NoWrapText" >z</pre><div></div></div></div>)"
      R"(<ol class="VyrnOrderedList"><li class="list_item" > 4 </li>)"
      R"(<li class="list_item" > a<br>b </li></ol></div></div>)"
      R"(<h2 >Head</h2><p class="VyrnParagraph" >a&lt;b<br>& c</p><br><hr>)"
      R"(<pre class="NoWrapText" >end</pre><div></div>)";
  EXPECT_EQ(Html(), html);
  // Writing must leave the document unchanged, so a second pass has to give the same result.
  EXPECT_EQ(Html(), html) << "a second writing differs";
  // One call covers the title icon, the image cell and both passes, because a fetched icon is
  // kept.
  EXPECT_THAT(icons.calls, ElementsAre("dot 16 0"));

  EXPECT_EQ(Text(),
            "A<!\nx\r\ny\n1 \n\nT>\n\n-7 H   I   C#ff0010   \n\nz4\na\nb\nHeada<b\n& c\n\n" +
                std::string(78, '-') + "\nend");

  // A title text counts as its length plus 50, so "A<" gives 52 and "hidden" 56, and the title
  // icon adds 100. Preformatted text counts as its length plus 20: "x\r\n" gives 23, although the
  // HTML holds a single line break for the last two characters.
  const unsigned titles = (52 + 100 + 51) + 56, texts = 23 + 22 + 21 + 23;
  const unsigned cells = (27 + 100) + (26 + 50) + (26 + 100) + (26 + 100), rowsAndTable = 3 * 50;
  const unsigned items = 26 + 28 + 50, rest = 54 + 63 + 4 + 4;
  EXPECT_EQ(context->GetSizeEstimate(), 200 + titles + texts + cells + rowsAndTable + items + rest);
  EXPECT_EQ(log.assertions(), "");
}

TEST_F(Document, CellsHoldTextsImagesAndLists) {
  test::FreezeClock();
  const auto row = doc->AddMatrixTable("", "", "mm<sup>2</sup>")->AddRow();
  const auto cell = row->AddEmptyCell();
  cell->SetHeader(true);
  // An own id replaces the one derived from the position, but the position is still counted: the
  // next cell is Column1.
  cell->SetId("own");
  cell->AddText("a", true);
  cell->AddImage("");
  // A list kind that is not known is written as an unordered list.
  cell->AddList(7)->AddItem(-1.5);
  row->AddDateTimeCell();
  EXPECT_EQ(Html(),
            R"(<div class="matrixContainer"><table class="Vyrntable mathMatrix" >)"
            R"(<tr class="VyrnRow"><th id="own" >a<br>)" +
                Img("") +
                R"(<ul class="VyrnUnorderedList"><li class="list_item" >              -1.500000 )"
                R"(</li></ul></th> <td id="Column1" >09-Mar-2024 14:05</td> </tr></table>)"
                R"(<p class="units">mm<sup>2</sup></p></div>)");

  // Header and colour cells have a fixed header state that SetHeader cannot change. They are added
  // after the HTML was compared, so they do not disturb it.
  for (const auto& fixed : {row->AddHeaderCell(""), row->AddColorCell("", "red")}) {
    fixed->SetHeader(false);
    EXPECT_TRUE(fixed->IsHeader());
  }
  EXPECT_FALSE(row->AddImageCell("", "")->IsHeader());
}

TEST_F(Document, FormatsOfAPage) {
  doc->AddBreak();
  // The shell leaves out what the body holds, here the break, and has no head element while no
  // header was created.
  EXPECT_EQ(context->ToString(kPageShell), "<!DOCTYPE html><html><body></body></html>");
  const auto header = context->CreateHeader();
  header->AddStyleSheet("s", "p{}");
  // The header has a document of its own, which is written in a header element between the head
  // and the body.
  header->CreateDocument()->AddHorizontalRule();

  const std::string body = R"(<body id="VyrnBody" contentEditable="true" >)";
  const std::string page = context->ToString(kFullPage).str();
  EXPECT_THAT(page, StartsWith(R"(<!DOCTYPE html><html><head><meta charset="UTF-8">)"
                               R"(<style id="s" type="text/css">p{}</style><script)"));
  EXPECT_THAT(page, EndsWith("</script></head><header>" + body + "<hr></body></header>" + body +
                             "<br></body></html>"));
  EXPECT_THAT(context->ToString(kPageShell).str(), EndsWith("</header><body></body></html>"));
  EXPECT_EQ(context->ToString(7), "");
  EXPECT_EQ(context->GetSizeEstimate(), 404u);
}

TEST_F(Document, AContextWithoutABodyIsEmpty) {
  const auto bare = CreateDocumentContext("bare");
  // Clearing must be harmless when there is no body to clear.
  bare->ClearDocument();
  EXPECT_TRUE(bare->IsDocumentEmpty());
  EXPECT_EQ(bare->GetDocument(), nullptr);
  EXPECT_EQ(bare->GetHeader(), nullptr);
  EXPECT_EQ(bare->ToString(kBodyHtml) + bare->ToString(kPlainText), "");
  EXPECT_EQ(bare->ToString(kFullPage), "<!DOCTYPE html><html></html>");
  EXPECT_EQ(doc->GetChild(true), nullptr);
}

TEST_F(Document, RowsGatherByTableId) {
  const auto table = doc->AddTable("t", "Title");
  // An empty id never matches an existing table, so the two "alone" rows end up in separate
  // tables. The rows for "t" join the first table even though others were added in between.
  doc->AddString("", "alone", "1");
  doc->AddBool("t", "yes", true);
  doc->AddInteger("", "alone", 2);
  doc->AddBool("t", "no", false);
  doc->AddColor("t", "paint", "Red ", "red");
  // An id already in use gives back its table and ignores the new title; the text below shows only
  // "Title".
  EXPECT_EQ(doc->AddTable("t", "Other"), table);
  EXPECT_EQ(doc->GetTable("u", false), nullptr);
  EXPECT_EQ(Text(), "Title\nyes Yes \nno No \npaint Red red   \n\nalone 1 \n\nalone 2 \n\n");

  const auto other = doc->GetTable("u", true);
  // Only the id is forgotten: the table stays in the document and is still the first child. An
  // empty id, as used further down, forgets all ids at once.
  doc->RemoveTableId("t");
  EXPECT_EQ(doc->GetTable("t", false), nullptr);
  EXPECT_EQ(doc->GetTable("u", false), other);
  EXPECT_EQ(doc->GetChild(false)->GetId(), "t");
  EXPECT_EQ(doc->GetChild(true)->GetId(), "u");
  doc->RemoveTableId("");
  EXPECT_EQ(doc->GetTable("u", false), nullptr);
}

TEST_F(Document, ClearClosesGroupsAndForgetsTables) {
  doc->AddGroup("", "open");
  doc->AddString("t", "old", "");
  doc->Clear();
  EXPECT_TRUE(doc->IsEmpty());
  // This row must start a fresh table outside any group. If Clear kept the table id or the open
  // group, the old table or the title would still take part.
  doc->AddString("t", "new", "");
  EXPECT_EQ(Text(), "new  \n\n");
}

TEST_F(Document, OnlyItsOwnKindOfTableIsInserted) {
  // Implements the interface but is not the library's own table type, which InsertTable requires;
  // it is refused with a report and the document stays empty.
  struct Foreign : ITable {
    void SetId(const Zanth::UString&) override {}
    Zanth::UString GetId() const override { return {}; }
    void AddClass(const Zanth::UString&) override {}
    void AddClasses(const ClassSet&) override {}
    std::shared_ptr<IRow> AddRow() override { return nullptr; }
  };
  const auto table = doc->CreateTable("t");
  // Classes are a set: the built-in one is not repeated, and the others follow in sorted order.
  table->AddClasses({"b", "Vyrntable", "a"});
  EXPECT_FALSE(doc->InsertTable(std::make_shared<Foreign>()));
  EXPECT_EQ(log.assertions(), "Always condition false: !nTable.isNull()\n");
  EXPECT_TRUE(doc->IsEmpty());
  EXPECT_TRUE(doc->InsertTable(table));
  // Inserting a table does not register its id, so rows added later under "t" would not find it.
  EXPECT_EQ(doc->GetTable("t", false), nullptr);
  EXPECT_EQ(Html(), R"(<table class="Vyrntable a b" id="t" ></table>)");
}

TEST_F(Document, QuotesDoNotEndAnAttribute) {
  const char* hostile = R"("><script x=")";
  context->CreateHeader()->AddStyleSheet(hostile, "</style>");
  const auto table = doc->AddTable(hostile, "");
  table->AddClass(hostile);
  const auto row = table->AddRow();
  row->SetId(hostile);
  row->AddColorCell("", hostile);

  const std::string page = context->ToString(kFullPage).str();
  // The text is used for the sheet id, the table's id and class, the row id and the colour. Equal
  // counts here and in the next check mean that no occurrence kept its quotes.
  EXPECT_EQ(test::Occurrences(page, "&quot;><script x=&quot;"), 5);
  EXPECT_EQ(test::Occurrences(page, "<script x="), 5);
  // The one match is the real end tag; the same text inside the sheet was escaped.
  EXPECT_EQ(test::Occurrences(page, "</style>"), 1);
}

TEST_F(Document, ClassesAreJoinedByOneBlankAndEachAttributeEndsInOne) {
  const auto heading = doc->AddHeading("t", 1);
  heading->AddClass("b");
  heading->AddClass("a");
  heading->SetId("x");
  EXPECT_EQ(Html(), "<h1 " + std::string("class=\"a b\" id=\"x\" ") + ">t</h1>");
}

TEST_F(Document, ABadHeadingLevelIsReportedAndCountsAsThree) {
  doc->AddHeading("a", 0);
  // Level 4 is accepted as it is. Levels 0 and 5 fall outside the range, so their texts are kept
  // in h3 elements and each is reported.
  doc->AddHeading("b", 4);
  doc->AddHeading("c", 5);
  EXPECT_EQ(Html(), "<h3 >a</h3><h4 >b</h4><h3 >c</h3>");
  EXPECT_EQ(log.assertions(),
            "HTMLFormat:  Incorrect heading specified 0\n"
            "HTMLFormat:  Incorrect heading specified 5\n");
}

TEST_F(Document, StyleSheetsAreSanitisedReplacedOrRefused) {
  const auto header = context->CreateHeader();
  header->AddStyleSheet("Main", "old");
  // Ids differ by case, so this is a second sheet. Double quotes become single ones, and of the
  // line breaks only the lone carriage return at the end remains.
  header->AddStyleSheet("main", "a > b & <\"x\">\r\n\n\r.");
  // The replacement is written after "main", although "Main" was added first.
  header->AddStyleSheet("Main", "new");
  EXPECT_EQ(header->GetStyleSheet("main"), "a &gt; b &amp; &lt;'x'&gt;\r.");
  EXPECT_THAT(context->ToString(kPageShell).str(),
              HasSubstr(R"(.</style><style id="Main" type="text/css">new</style><script)"));
  EXPECT_EQ(log.assertions(), "");

  // The text holds two refused words in mixed case, but only "expression" is reported, since the
  // check stops at the first match. The sheet stored before under this id is gone as well.
  header->AddStyleSheet("Main", "CUSTOM eXpression");
  EXPECT_EQ(header->GetStyleSheet("Main"), "");
  header->AddStyleSheet("", "");
  EXPECT_EQ(log.assertions(),
            "Never condition true: cssToLower.find(UString(\"expression\")) != UString::npos\n"
            "Never condition true: sheetId.empty()\nNever condition true: css.empty()\n");
}

TEST_F(Document, EachWayToRunCodeRefusesASheetWithItsOwnReport) {
  const struct {
    const char* css;
    const char* report;
  } cases[] = {
      {"a{b:JavaScript:x}", "cssToLower.find(UString(\"javascript\")) != UString::npos"},
      {"a{b:EXPRESSION(1)}", "cssToLower.find(UString(\"expression\")) != UString::npos"},
      {"a{Behavior:url(x)}", "cssToLower.find(UString(\"behavior\")) != UString::npos"},
      {"a{custom:1}", "cssToLower.find(UString(\"custom\")) != UString::npos"},
  };
  const auto header = context->CreateHeader();
  for (const auto& refused : cases) {
    // A capture for each case keeps the reports apart, so each comparison sees exactly one.
    test::LogCapture reports;
    // An accepted sheet is stored first, so that the empty answer below proves that the refusal
    // also removes it.
    header->AddStyleSheet("s", "kept");
    header->AddStyleSheet("s", refused.css);
    EXPECT_EQ(header->GetStyleSheet("s"), "") << refused.css;
    EXPECT_EQ(reports.assertions(), "Never condition true: " + std::string(refused.report) + "\n");
  }
}

TEST_F(Document, IconsAreFetchedOncePerNameSizeAndFlagButFailuresAgain) {
  const auto cell = doc->AddTable("", "")->AddRow()->AddEmptyCell();
  cell->AddImage("dot");
  // Names are compared without regard to case, so this shares the fetch of "dot". A different size
  // or flag needs a fetch of its own.
  cell->AddImage("DOT");
  cell->AddImage("dot")->SetSize(24);
  cell->AddImage("dot")->SetFlag(true);
  cell->AddImage("missing");
  EXPECT_EQ(test::Occurrences(Html(), Img("")), 5) << "without an icon service";

  test::FakeIcons icons;
  const auto blocks = SM_ask_live_blocks(SM_TRANSIENT_AREA);
  // The failures from before the service existed were not kept, so the icons are fetched now. The
  // second writing asks again only for "missing", which gives the five calls listed.
  Html();
  EXPECT_EQ(test::Occurrences(Html(), Img(icons.kBase64)), 4);
  EXPECT_THAT(icons.calls,
              ElementsAre("dot 16 0", "dot 24 0", "dot 16 1", "missing 16 0", "missing 16 0"));
  // Two writings must leave no temporary block behind, including those for the failed icon.
  EXPECT_EQ(SM_ask_live_blocks(SM_TRANSIENT_AREA), blocks);
}

TEST_F(Document, AForeignExceptionWhileWritingBecomesSevere) {
  test::FakeIcons icons;
  doc->AddGroup("", "")->AddTitleIcon("throws");
  // The lookup runs during writing, so the exception surfaces here and not where the icon was
  // added.
  EXPECT_THROW(context->ToString(kFullPage), Zanth::Error::Severe);
}

TEST_F(Document, GroupsNestDeeperThanTheStackWouldAllow) {
  // At this depth a recursion that takes a stack frame for each level would likely overflow, so
  // writing, estimating and clearing all have to cope without one.
  constexpr int kDepth = 200'000;
  std::shared_ptr<IElement> kept;
  for (int i = 0; i < kDepth; ++i) {
    const auto group = doc->AddGroup("", "g");
    // A group from the middle is held to show that Clear lets go of it: afterwards this pointer
    // must be the only owner.
    if (i == kDepth / 2) kept = group;
  }
  for (int i = 0; i < kDepth; ++i) doc->EndGroup("");
  // Compared as a plain condition so that a failure does not print two texts of 400,000
  // characters.
  EXPECT_TRUE(Text() == test::Repeat("g\n", kDepth));
  EXPECT_EQ(test::Occurrences(Html(), "VyrnGroupBody_ExpandedOdd"), kDepth / 2);
  EXPECT_EQ(context->GetSizeEstimate(), 200u + 51 * kDepth);
  doc->Clear();
  EXPECT_EQ(kept.use_count(), 1);
}

TEST(DocumentText, EachKindOfLineBreakCountsOnce) {
  // The five characters are four breaks: a lone carriage return, a pair, a line feed and another
  // carriage return. The ampersand and the quote stay as they are.
  EXPECT_EQ(EscapeHtmlText("\r\r\n\n\r<&\">", true), "<br><br><br><br>&lt;&\"&gt;");
  EXPECT_EQ(EscapeHtmlText("a\r\nb", false), "a&#10;b");
}

}  // namespace
