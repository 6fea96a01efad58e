#include <gtest/gtest.h>

#include "qelutils/vaziver/text_templates.h"
#include "support/files.h"
#include "templates/helpers.h"

namespace {

using namespace test;

TextTemplateManager& Templates() { return TextTemplateManager::GetTextTemplateManager(); }

TEST(TextTemplates, ReadPlainTextWithoutCommentsByteOrderMarkOrCarriageReturns) {
  const struct {
    const char *contents, *data;
  } cases[] = {
      {"a<!--x\ny-->b\nc", "ab\nc\n"},
      {"\xEF\xBB\xBFone\r\ntwo\r\n", "one\ntwo\n"},
      {"keep <!-- open\nto the end", "keep <!-- open\nto the end\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const UString file = WriteTempFile("plain.tpl", c.contents);
    Templates().AddTemplate(TemplateType::PlainText, file);
    EXPECT_EQ(Templates().AskTemplateData(file), c.data) << c.contents;
  }
}

TEST(TextTemplates, ReadBothXmlForms) {
  const struct {
    const char *contents, *version, *data;
  } cases[] = {
      {"<Object Version=\"2.1\"><Description>a\n b\n</Description></Object>", "2.1", "a b"},
      {"<object><description>x</description></object>", "1.0", "x"},
      {"<Object><Other>x</Other></Object>", "1.0", ""},
      {"<Description><Text>line one\n    line two  </Text></Description>", "", "line oneline two"},
      // Only blanks go with a line feed; a tab stays.
      {"<Description><p>  t1\n\tt2  </p></Description>", "", "t1\tt2"},
      {"<Other><Text>x</Text></Other>", "", ""},
      {"<Object><Description>", "", ""},
  };
  struct Loader : TextTemplateManager {
    using TextTemplateManager::LoadTemplateData;
  };
  for (const auto& c : cases) {
    TemplateSpec spec;
    spec.type = TemplateType::Xml;
    spec.file = WriteTempFile("template.xml", c.contents);
    EXPECT_EQ(Loader::LoadTemplateData(spec), 0);
    EXPECT_EQ(spec.version, c.version) << c.contents;
    EXPECT_EQ(spec.data, c.data) << c.contents;
  }
  TemplateSpec missing;
  missing.type = TemplateType::Xml;
  missing.file = TempPath("missing.xml");
  missing.data = "kept";
  EXPECT_NE(Loader::LoadTemplateData(missing), 0);
  EXPECT_EQ(missing.data, "kept");
}

TEST(TextTemplates, RegisterFindAndRemoveByName) {
  const UString file = WriteTempFile("first.tpl", "one");
  Templates().AddTemplate(TemplateType::PlainText, file);
  WriteTempFile("first.tpl", "two");
  Templates().AddTemplate(TemplateType::PlainText, file);
  EXPECT_EQ(Templates().AskTemplateData(file), "two\n");

  Templates().AddTemplate("named", {"3.0", TemplateType::Xml, "/site/Named.xml", "body"});
  const TemplateSpec spec = Templates().GetTemplateSpec("named");
  EXPECT_EQ(spec.version, "");
  EXPECT_EQ(spec.type, TemplateType::Xml);
  EXPECT_EQ(spec.file, "/site/Named.xml");
  EXPECT_TRUE(Templates().IsTemplateExisting(
      TemplateSpec{"", TemplateType::Xml, "/SITE/named.xml", "BODY"}));
  EXPECT_FALSE(Templates().IsTemplateExisting(
      TemplateSpec{"", TemplateType::PlainText, "/site/Named.xml", "body"}));
  EXPECT_TRUE(Templates().IsTemplateExisting("named"));
  EXPECT_FALSE(Templates().IsTemplateExisting("Named"));

  Templates().AddTemplate(TemplateType::PlainText, TempPath("missing.tpl"));
  EXPECT_TRUE(Templates().IsTemplateExisting(TempPath("missing.tpl")));
  EXPECT_EQ(Templates().AskTemplateData(TempPath("missing.tpl")), "");

  Templates().RemoveTemplate("named");
  Templates().RemoveTemplate("never");
  EXPECT_FALSE(Templates().IsTemplateExisting("named"));
  EXPECT_EQ(Templates().GetTemplateSpec("named").type, TemplateType::Reset);
  TemplateSpec reset = spec;
  ResetTemplateSpec(reset);
  EXPECT_EQ(reset.file, "");
  EXPECT_EQ(reset.type, TemplateType::Reset);
}

TEST(TextTemplates, ARegisteredPageExpandsToExactHtml) {
  const std::string file = WriteTempFile(
      "site/tool.tpl",
      "\xEF\xBB\xBF<h1>${name}</h1><!-- the heading -->\r\n"
      "${if condition=\"${count} > 1\"}${if condition=\"${kind} = tool\"}<p>tools</p>${endif}"
      "${endif}\r\n"
      "<ul>${for times=\"n\"}<li>${item}</li>${endfor}</ul>\r\n"
      "${link url=\"${site}\"}<a href=\"${site}\">site</a>${endlink}\r\n"
      "${round(${d}, 2)} <img src=\"${image file='img/a.png'}\">\r\n");
  const std::string image = WriteTempFile("site/img/a.png", "png");
  Templates().AddTemplate(TemplateType::PlainText, file);

  Keywords keywords;
  keywords.Answer("name", "A<B").Answer("count", "2").Answer("kind", "TOOL").Answer("n", "5");
  keywords.Answer("site", "http://x").Answer("d", "3.14159").Answer("round(3.14159|2)", "3.14");
  keywords.AnswerValues("item", {"a&b", "<c>"});
  TemplateContext context;
  context.templatePath = file;
  EXPECT_EQ(Expand(Templates().AskTemplateData(file).str(), keywords, kTemplateHtmlOutput, context),
            "<h1>A&lt;B</h1>\n"
            "<p>tools</p>\n"
            "<ul><li>a&amp;b</li><li>&lt;c&gt;</li></ul>\n"
            "<a href=\"http&#58;&#47;&#47;x\">site</a>\n"
            "3.14 <img src=\"" +
                FileUrl(image) + "\">\n");
  EXPECT_EQ(std::count(keywords.asked.begin(), keywords.asked.end(), "item"), 1);
}

}  // namespace
