// Pages in a real browser.
#include "documents/helpers.h"

namespace {

using namespace Zanth::Vaziver;

/// Loads `page` in headless chromium, and answers what the function body `probe` returns.
std::string Probe(const Zanth::UString& page, const std::string& probe) {
  const std::string start = "<title>", end = "</title>";
  // The script is appended after the page, so the probe runs once the elements before it have been
  // parsed. Its answer goes into the title because the dumped DOM is the only output read back.
  test::WriteTempFile("page.html", page.str() + "<script>document.title = (function () {" + probe +
                                       "})();</script>");
  // The browser refuses to use its sandbox as root; everyone else keeps it.
  const std::string command = Zanth::Format(
      "cd \"$TMPDIR\" && HOME=\"$TMPDIR\" timeout 200 chromium --headless %s --disable-gpu "
      "--disable-background-networking --disable-component-update --no-first-run "
      "--user-data-dir=profile --dump-dom page.html >dom.html 2>browser.log",
      test::IsSuperUser() ? "--no-sandbox" : "");
  // A browser that fails or exceeds the 200 seconds gives a non-zero status, and its log is then
  // shown with the failure.
  EXPECT_EQ(std::system(command.c_str()), 0) << test::ReadFile(test::TempPath("browser.log"));

  const std::string dom = test::ReadFile(test::TempPath("dom.html"));
  const auto title = dom.find(start);
  if (title == dom.npos) return "the probe did not finish";
  // The title is cut out of serialised markup, so an answer holding <, > or & would come back as
  // entities.
  return dom.substr(title + start.size(), dom.find(end) - title - start.size());
}

TEST(Browser, ClicksCollapseGroupsAndHostileTextsAddNothing) {
  if (test::kWindows) GTEST_SKIP() << "the browser of these tests runs on Linux only";
  const auto context = InfoWindow::CreateDocumentContext();
  const auto doc = context->GetDocument();
  doc->AddGroup("a", "A");
  // Group b lies in the body of a. The probe reads each body's own display value, so b still
  // counts as shown when only a is collapsed: "aBcde" is the state after the outer groups alone
  // were closed.
  doc->AddGroup("b", "inside A");
  doc->AddParagraph("text");
  doc->EndGroup("b");
  doc->EndGroup("a");
  for (const char* id : {"c", "d", "e"}) {
    doc->AddGroup(id, "title");
    doc->EndGroup(id);
  }
  // The quote would end an attribute and the tag would open an element if either were written raw.
  // The last number of the answer counts both, hence the expected 0.
  const char* hostile = R"(" evil="1"><evil><i x=")";
  doc->AddTable(hostile, hostile)->AddClass(hostile);
  doc->AddColor(hostile, hostile, hostile, hostile);

  // A state has a capital letter for each group whose body is displayed.
  EXPECT_EQ(Probe(context->ToString(kFullPage), R"js(
    const group = id => document.getElementById(id);
    const click = id => group(id).querySelector('h2').click();
    const shown = id => getComputedStyle(group(id).lastChild).display != 'none';
    const state = () => [...'abcde'].map(id => shown(id) ? id.toUpperCase() : id).join('');
    const icon = id => getComputedStyle(group(id).querySelector('h2')).backgroundImage;
    const seen = [state()];
    click('b');
    seen.push(state(), icon('b') != icon('a'));
    click('b');
    seen.push(state(), icon('b') == icon('a'));
    collapseAllGroups(true, true);
    seen.push(state());
    collapseAllGroups(true, false);
    seen.push(state());
    collapseAllGroups(false, false);
    seen.push(state(), document.querySelectorAll('evil, [evil]').length);
    return seen.join(' ');)js"),
            "ABCDE AbCDE true ABCDE true aBcde abcde ABCDE 0");
}

}  // namespace
