#include <gtest/gtest.h>

#include <filesystem>

#include "kog/session.h"
#include "korv/environment.h"
#include "support/errors.h"
#include "support/fakes/icons.h"
#include "support/files.h"
#include "templates/helpers.h"

namespace {

using namespace test;

Keywords Answers() {
  Keywords keywords;
  keywords.Answer("name", "World").Answer("n", "5").Answer("empty", "").Answer("here", "there");
  keywords.Answer("d", "3.14159").Answer("round(3.14159|2)", "3.14").Answer("f", "no arguments");
  keywords.AnswerValues("v", {"x", "y", "z"});
  return keywords;
}

TEST(TemplateProcessor, ExpandsKeywordsConditionsLoopsAndLinks) {
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"a ${} b", "a ${} b"},
      {"Hello ${name}", "Hello World"},
      {"Hello ${ name }!", "Hello World!"},
      {"${unknown} ${name}", "${unknown} World"},
      {"${' a b '}", "a b"},
      {"${'}", "${'}"},  // a lone quote is no literal
      {"${'a}", "${'a}"},
      {"x ${name", "x ${name"},
      {"x ${a ${name} b", "x ${a ${name} b"},  // the outer block is never closed
      {"${round(${d}, 2)}", "3.14"},
      {"${round( \"3.14159\" ,2 )}", "3.14"},
      {"${round(${d},)}", "${round(${d},)}"},
      {"${round(,2)}", "${round(,2)}"},
      {"${round(\"3.1, 2)}", "${round(\"3.1, 2)}"},
      {"${round(${nothing}, 2)}", "${round(${nothing}, 2)}"},
      {"p ${if condition=\"1 = 1\"}q", "p "},
      {"${if condition=\"a = A\"}yes${endif}", "yes"},
      {"${if condition=\"2 < 10\"}yes${endif}", "yes"},
      {"${if condition=\"2 > 10\"}yes${endif}no", "no"},
      {"${if condition=\"${n} >= 5\"}yes${endif}", "yes"},
      {"${if condition=\"${name} != world\"}yes${endif}no", "no"},
      {"${if condition=\"1\"}yes${endif}no", "no"},
      {"${if condition='1=1'}yes${endif}", "yes"},
      {"${if condition=\"1=1}yes${endif}no", "no"},  // a lone quote encloses nothing
      {"${if cond=\"1=1\"}yes${endif}no", "no"},
      {"${IF condition=\"1=1\"}a${if condition=\"1=2\"}b${endif}c${endif}d", "acd"},
      {"${if condition=\"1=1\"}a${ENDIF}b", ""},  // the end word is lower case
      {"${if condition=\"1=1\"}a${iface}b${endif}c${endif}", "a${iface}bc${endif}"},
      {"${if condition=\"1=1\"}yes${endif", "yes"},
      {"${for times=\"n\"}[${v}]${endfor}", "[x][y][z]"},
      {"${for times=\"2\"}[${v}]${endfor}", ""},  // "2" is no keyword that is answered
      {"${for times=\"nothing\"}[${v}]${endfor}", ""},
      {"${for times=\"n\"}${}${v}${if x}${name}.${endfor}", "${}x.${}y.${}z."},
      {"a ${for times=\"n\"}[${v}]", "a "},
      {"${link url=\"empty\"}<a href=\"${here}\">go</a>${endlink}", ""},
      {"${link url=\"here\"}<a href=\"${here}\">go</a>${endlink}!", "<a href=\"there\">go</a>!"},
      {"${link url=\"nothing\"}kept${endlink}", "kept"},
      {"${image file=''}|${image}", "|${image}"},
  };
  for (const auto& c : cases) {
    Keywords keywords = Answers();
    EXPECT_EQ(Expand(c.text, keywords), c.expanded) << c.text;
  }
}

TEST(TemplateProcessor, EncodesValuesForHtmlUnlessTheyAreMarkup) {
  Keywords keywords;
  keywords.Answer("a", "A<B").Answer("raw", "<b>", true).Answer("n", "2");
  keywords.AnswerValues("v", {"x&y", "<z>"});
  EXPECT_EQ(Expand("${a} ${raw} ${'1/2'}", keywords, kTemplateHtmlOutput), "A&lt;B <b> 1&#47;2");
  EXPECT_EQ(Expand("${a} ${raw}", keywords, 0), "A<B <b>");
  EXPECT_EQ(Expand("${for times=\"n\"}${v};${endfor}", keywords, kTemplateHtmlOutput),
            "x&amp;y;&lt;z&gt;;");
  keywords.answers["v"].rawHtml = true;
  EXPECT_EQ(Expand("${for times=\"n\"}${v};${endfor}", keywords, kTemplateHtmlOutput), "x&y;<z>;");

  TemplateContext context;
  context.keywords = {"page"};
  EXPECT_EQ(Expand("${Page} ${a}", keywords, kTemplateHtmlOutput, context), "Page A&lt;B");
}

TEST(TemplateProcessor, AsksEachKeywordOfARepeatedBlockOnce) {
  Keywords keywords = Answers();
  keywords.AnswerValues("w", {"1", "2"});
  EXPECT_EQ(Expand("${for times=\"n\"}${v}${w}${v}.${endfor}", keywords), "x1x.y2y.zz.");
  EXPECT_EQ(keywords.asked, (std::vector<std::string>{"n", "v", "w"}));
  // Keywords that come back without values, unknown or answered empty, are asked once too.
  keywords.asked.clear();
  EXPECT_EQ(Expand("${for times=\"n\"}${a}${name}${a}${v}${name}${v}${endfor}", keywords),
            "xxyyzz");
  EXPECT_EQ(keywords.asked, (std::vector<std::string>{"n", "a", "name", "v"}));
}

TEST(TemplateProcessor, AnEmptyArgumentListIsReportedAndAskedWithout) {
  MACH__checking_level = 1;
  LogCapture log;
  Keywords keywords = Answers();
  EXPECT_EQ(Expand("${f()}", keywords), "no arguments");
  EXPECT_EQ(log.assertions(), "!args.empty()\n");
}

TEST(TemplateProcessor, NestingDeeperThanTheLimitStops) {
  Keywords keywords = Answers();
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "${if condition=\"1=1\"}<";
    text += "!";
    for (int i = 0; i < depth; ++i) text += "${endif}>";
    return text;
  };
  EXPECT_EQ(Expand(nested(kMaxTemplateNesting), keywords),
            std::string(kMaxTemplateNesting, '<') + "!" + std::string(kMaxTemplateNesting, '>'));
  // The innermost body stops, with what it had not yet written.
  EXPECT_EQ(Expand(nested(kMaxTemplateNesting + 1), keywords),
            std::string(kMaxTemplateNesting, '<') + std::string(kMaxTemplateNesting, '>'));

  const auto call = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "${g(";
    text += "x";
    for (int i = 0; i < depth; ++i) text += ")}";
    return text;
  };
  int calls = 0;
  keywords.hook = [&](const QueryRequisition& asking, QueryResult& result) {
    ++calls;
    result.value = asking.arguments.empty() ? "" : asking.arguments.front();
    return 0;
  };
  EXPECT_EQ(Expand(call(kMaxTemplateNesting), keywords), "x");
  EXPECT_EQ(calls, kMaxTemplateNesting);
  const std::string deeper = call(kMaxTemplateNesting + 1);
  EXPECT_EQ(Expand(deeper, keywords), deeper);
}

TEST(TemplateProcessor, AnInnerExpansionLeavesTheOuterContextAlsoWhenItThrows) {
  Keywords inner;
  inner.hook = [](const QueryRequisition& asking, QueryResult&) -> int {
    EXPECT_EQ(asking.context->outputKind, 0);
    asking.context->encodingSuspension = 5;
    throw std::runtime_error("inner failed");
  };
  Keywords outer;
  int innerRuns = 0;
  outer.hook = [&](const QueryRequisition& asking, QueryResult& result) {
    if (asking.keyword == "nested") {
      ++innerRuns;
      TemplateContext other;
      other.imageDirectory = "elsewhere";
      try {
        Expand("${x}", inner, 0, other);
      } catch (const std::runtime_error&) {
      }
      result.value = "<i>";
      return 0;
    }
    EXPECT_EQ(asking.context->imageDirectory, "images");
    result.value = "<b>";
    return 0;
  };
  TemplateContext context;
  context.imageDirectory = "images";
  EXPECT_EQ(Expand("${nested}${after}${nested}${after}", outer, kTemplateHtmlOutput, context),
            "&lt;i&gt;&lt;b&gt;&lt;i&gt;&lt;b&gt;");
  EXPECT_EQ(innerRuns, 2);
  EXPECT_EQ(TemplateDataProcessor::GetTemplateContext().outputKind, 0);
  EXPECT_EQ(TemplateDataProcessor::GetTemplateContext().encodingSuspension, 0);
}

TEST(TemplateProcessor, ImagesBecomeFileUrlsOfRealFiles) {
  FakeIcons icons;
  const std::string site = TempPath("site");
  const std::string templateFile = WriteTempFile("site/page.tpl", "");
  const std::string image = WriteTempFile("site/img/a.png", "png");
  std::filesystem::create_directories(TempPath("icons"));
  TemplateContext context;
  context.templatePath = templateFile;
  context.imageDirectory = TempPath("icons");
  Keywords keywords;

  const std::string expanded = Expand(
      "${image file='img/a.png'}|${image icon=\"tool\"}|${image icon='tool'}|"
      "${image file='http://x/a.png'}|${image icon='../x'}|${image icon='a\\b'}",
      keywords, kTemplateHtmlOutput, context);
  const std::string iconFile = TempPath("icons/tool.png");
  EXPECT_EQ(expanded, FileUrl(image) + "|" + FileUrl(iconFile) + "|" + FileUrl(iconFile) +
                          "|http://x/a.png||");
  EXPECT_EQ(icons.calls, std::vector<std::string>{"tool " + iconFile + " #ffffff"});
  EXPECT_FALSE(std::filesystem::exists(TempPath("x.png")));
  EXPECT_TRUE(keywords.asked.empty());

  context.templatePath.clear();
  EXPECT_EQ(Expand("${image file='img/missing.png'}", keywords, 0, context), "");
}

TEST(TemplateHelpers, EncodeMakeUrlsAndRemovePieces) {
  UString text = "a/b:c & <\"d\\\">\n";
  EncodeHtml(text);
  EXPECT_EQ(text, "a&#47;b&#58;c &amp; &lt;&#34;d&#92;&#34;&gt;<br>");

  EXPECT_EQ(GenerateUrlPath(""), "");
  EXPECT_EQ(GenerateUrlPath("C:\\data\\a.png"), "file:///C:/data/a.png");
  EXPECT_EQ(GenerateUrlPath("\\\\server\\share\\a.png"), "file://server/share/a.png");
  EXPECT_EQ(GenerateUrlPath("/tmp/a.png"), "file:///tmp/a.png");

  EXPECT_EQ(GetCodeSnip("IF"), nullptr);
  EXPECT_STREQ(GetCodeSnip("if"), "${if condition=\" ... \"} ... ${endif}");
  EXPECT_STREQ(GetCodeSnip("for"), "${for times=\" ... \" ... ${endfor}");
  EXPECT_EQ(GetCodeSnipMap().size(), 4u);
  const std::vector<const char*> reserved = GetReservedKeywordNames();
  EXPECT_EQ(std::vector<std::string>(reserved.begin(), reserved.end()),
            (std::vector<std::string>{"if", "for", "imagefile", "imageicon"}));

  const struct {
    const char *text, *start, *end, *left;
  } cases[] = {
      {"<a href=\"x\">t</a>", "href=\"", "\"", "<a >t</a>"},
      {"a<!--x-->b<!--y", "<!--", "-->", "ab<!--y"},
      {"<<!--x-->!--y-->z", "<!--", "-->", "z"},  // a cut that joins a new start
      {"ab", "", "", "ab"},
      {"abcabc", "", "b", "c"},
      {"abcabc", "b", "", "acac"},
      {"no marks", "<", ">", "no marks"},
  };
  for (const auto& c : cases) {
    UString removed = c.text;
    RemoveBlocksInString(removed, c.start, c.end);
    EXPECT_EQ(removed, c.left) << c.text;
  }
  UString html = "<a href=\"x\" HREF=\"y\"><img src=\"s\" background=\"b\"><form action=\"f\">";
  QelUtils_remove_URL_html_attributes(html, nullptr);
  EXPECT_EQ(html, "<a  HREF=\"y\"><img  ><form >");
}

TEST(TemplateHelpers, AnAutomaticTestIsARecordedOrPlayedOne) {
  using Zanth::KOG::Autotest::Mode;
  EXPECT_FALSE(QelUtils_is_in_autotest());
  Zanth::KOG::Autotest::SetMode(Mode::Recording);
  EXPECT_TRUE(QelUtils_is_in_autotest());
  Zanth::KOG::Autotest::SetMode(Mode::Playing);
  EXPECT_TRUE(QelUtils_is_in_autotest());
  Zanth::KOG::Autotest::SetMode(Mode::Off);
  EXPECT_FALSE(QelUtils_is_in_autotest());
}

TEST(TemplateHelpers, TheEnvironmentMarksAnAutomaticTestAndIgnoredKeywords) {
  ENV_set_variable("OLMIRA_IS_RUNNING", "");
  ENV_set_variable("VYRN_Oxlar_VARIABLES_IGNORE", "x,NAME");
  EXPECT_TRUE(QelUtils_is_in_autotest());
  Keywords keywords = Answers();
  EXPECT_EQ(Expand("${name} ${n}", keywords), "${name} 5");
}

}  // namespace
