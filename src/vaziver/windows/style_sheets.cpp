#include "windows/style_sheets.h"

// Hosts read these sheets back and users' own sheets start from them, so the values stay as they
// are, also those that a browser ignores.

namespace Zanth::Vaziver {
namespace {

// The marks of an expanded and of a collapsed group: blue on transparent, 16 by 16 pixels.
constexpr const char* kMinusPng =
    "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAGklEQVR42mNgGAXDEbBY3f2PD9PegFEwFAEAOGwhoX"
    "7rQPAAAAAASUVORK5CYII=";
constexpr const char* kPlusPng =
    "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAIUlEQVR42mNgGAV4AYvV3f8gPMQMgGnChWlvwDAIxB"
    "EIAF+xOtllOD1iAAAAAElFTkSuQmCC";

constexpr const char* kInfoWindowRules = R"css(
body {
  background-color: rgb(240,240,240); color: black; font-size: 12px;
  font-family: 'Arial', 'Trebuchet MS', 'Times New Roman', Helvetica, sans-serif;
  border: 0px solid black;
}
h1 { font-size: 1.2em; margin-top: .2cm; margin-bottom: .2cm; font-weight: bold; }
h2 { font-size: 1.0em; margin-top: .2cm; margin-bottom: .2cm; font-weight: bold; }
h3 {
  border-spacing: 0px; margin-top: .25cm; margin-bottom: .1cm; font-size: 12px; font-weight: bold;
}
h4 { font-size: .8em; margin-top: .2cm; margin-bottom: .2cm; }
img { vertical-align: bottom; }
.VyrntablePlain {
  width: 100%; font-size: 12px; text-align: left; margin-top: 0px; font-style: normal;
  font-weight: normal; border-spacing: 0px; border-collapse: collapse; border: 0px solid black;
  vertical-align: top;
}
table.VyrnCellPlain {
  font-size: 12px; text-align: left; margin-top: 0px; font-style: normal; font-weight: normal;
  border-spacing: 0px; border-collapse: collapse; border: 0px solid black; vertical-align: top;
}
.Vyrntable {
  width: 100%; font-size: 12px; text-align: left; margin-top: 5px; font-style: normal;
  font-weight: normal; border-spacing: 0px; border-collapse: collapse;
  border: 1px solid rgb(220,220,220); vertical-align: top;
}
#VyrnInfoHeader { border: 1px solid rgb(100,100,100); margin-top: .5cm; }
.Vyrntable th { padding: 2px; background-color: rgb(240,240,240); }
.Vyrntable td { padding: 2px; }
.Vyrntable td#Column0, .Vyrntable th#Column0 {
  font-weight: bold; width: 220px; min-width: 220px; max-width: 220px;
}
#columndouble {
  text-align: right; font-weight: normal; border-width: 1px; width: 220px; border-spacing: 1px;
  border-collapse: collapse;
}
#expColumn0 { width: 50%; }
td.light_background { background-color: rgb(255,255,255); }
td.dark_background { background-color: rgb(50,50,50); }
td.VyrnNumberColumn, th.VyrnNumberColumn, td.VyrnNumberColumn#Column0 {
  width: 2.5em; min-width: 2.5em;
}
td.VyrnDateTimeColumn, th.VyrnDateTimeColumn, td.VyrnDateTimeColumn#Column0 {
  width: 9em; min-width: 9em;
}
.Vyrntable td, .Vyrntable th { border: 1px solid rgb(220,220,220); }
.Vyrntable th { text-align: left; }
.Vyrntable tr td,.Vyrntable tr th {}
.Vyrntable tr:last-child td {}
.Vyrntable tr td,.Vyrntable tr th {}
.Vyrntable tr td:first-child,.Vyrntable tr th:first-child {}
.Vyrntable tr:nth-child(even) { background: rgb(250,250,250); }
.Vyrntable tr:nth-child(odd) { background: rgb(255,255,255); }
.VyrntablePlain tr:nth-child(odd) { background: rgb(255,255,255); }
.VyrnParagraph {
  font-family: Arial, 'Times New Roman', 'Trebuchet MS', Helvetica, sans-serif; font-size: 12px;
}
.SimpleLine {}
.Vyrntable#introTable table {
  vertical-align: bottom; text-align: left; font-style: normal; font-weight: bold; font-size: 12px;
  border-spacing: 0px; border-width: 0px;
}
.Vyrntable#introTable td#Column0 { font-weight: bold; width: 20em; }
.Vyrntable#introTable td { border: 0px; }
.Vyrntable#introTable th { border: 0px; text-align: left; }
div { clear: both; }
pre {
  font-size: 13px; color: black;
  font-family: Lucinda Console,Consolas,Lucida Sans Typewriter,monaco,Bitstream Vera Sans Mono,monospace;
  white-space: pre-wrap; margin: 0px; margin-top: 5px; padding: 4px;
  border-top: 1px solid rgb(220,220,220); border-bottom: 1px solid rgb(220,220,220);
  background-color: rgb(255,255,255);
}
.VyrnGroupHeader h2 {
  padding: 4px; text-align: left; font-size: 14px; font-weight: normal; color: rgb(0,100,135);
  background-color: rgb(255,255,255); cursor: pointer; margin-top: .25cm; margin-bottom: 0cm;
}
.VyrnGroupHeader_ExpandedOdd h2, .VyrnGroupHeader_ExpandedEven h2 {
  border-top: 1px solid rgb(220,220,220); border-left: 1px solid rgb(220,220,220);
  border-right: 1px solid rgb(220,220,220);
}
.VyrnGroupHeader_CollapsedOdd h2, .VyrnGroupHeader_CollapsedEven h2 {
  border: 1px solid rgb(220,220,220);
}
.VyrnGroupHeader_ExpandedEven h2 { background: rgb(240, 240, 240) $MINUS right top no-repeat; }
.VyrnGroupHeader_CollapsedEven h2 { background: rgb(240, 240, 240) $PLUS right top no-repeat; }
.VyrnGroupHeader_ExpandedOdd h2 { background: rgb(255, 255, 255) $MINUS right top no-repeat; }
.VyrnGroupHeader_CollapsedOdd h2 { background: rgb(255, 255, 255) $PLUS right top no-repeat; }
.VyrnGroupHeader_ExpandedEven h2 : hover {
  background: rgb(175, 215, 225) $MINUS right top no-repeat;
}
.VyrnGroupHeader_CollapsedEven h2 : hover {
  background: rgb(175, 215, 225) $PLUS right top no-repeat;
}
.VyrnGroupHeader_ExpandedOdd h2 : hover {
  background: rgb(175, 215, 225) $MINUS right top no-repeat;
}
.VyrnGroupHeader_CollapsedOdd h2 : hover {
  background: rgb(175, 215, 225) $PLUS right top no-repeat;
}
div .VyrnGroupBody_ExpandedEven {
  padding: 6px; border-bottom: 1px solid rgb(220,220,220); border-left: 1px solid rgb(220,220,220);
  border-right: 1px solid rgb(220,220,220); background-color: rgb(240,240,240);
}
div .VyrnGroupBody_ExpandedOdd {
  padding: 6px; border-bottom: 1px solid rgb(220,220,220); border-left: 1px solid rgb(220,220,220);
  border-right: 1px solid rgb(220,220,220); background-color: rgb(255,255,255);
}
.bold { font-weight: bold; }
.attentionLevel3 { color: blue; }
.matrixContainer { display: flex; flex-direction: row; flex-wrap: wrap; position: relative; }
.matrixContainer h3 { flex: 0 0 100%; }
.units { flex-grow: 1; margin-left: 20px; margin-bottom: 5px; position: absolute; bottom: 0; }
.Vyrntable.mathMatrix {
  width: 120px; color: black; font-size: 12px; text-align: center; margin-top: 5px;
  font-style: normal; font-weight: normal; border-spacing: 0px; border-collapse: collapse;
  border: 0px white; vertical-align: top; position: relative; left: 5px; flex-grow: 1;
}
.mathMatrix:before, .mathMatrix:after {
  content: ""; position: absolute; top: 0; border: 1px solid #000; width: 5px; height: 100%;
}
.mathMatrix:before { left: -5px; border-right: 0; }
.mathMatrix:after { right: -5px; border-left: 0; }
.Vyrntable.mathMatrix th { padding: 5px; background-color: white; }
.Vyrntable.mathMatrix td { padding: 5px; width: 30px; vertical-align: initial; }
.Vyrntable.mathMatrix td#Column0 {
  font-weight: normal; padding: 3px; width: 30px; min-width: inherit; max-width: inherit;
}
.Vyrntable.mathMatrix th#Column0 {
  font-weight: bold; width: 220px; min-width: 220px; max-width: 220px;
}
.Vyrntable.mathMatrix td, .Vyrntable.mathMatrix th { border: 0px solid rgb(220,220,220); }
.Vyrntable.mathMatrix tr:nth-child(even) { background: white; }
.Vyrntable.mathMatrix tr:nth-child(odd) { background: white; }
)css";

constexpr const char* kConsoleRules = R"css(
body {
  color: black; font-size: 1em; font-family: 'Arial', 'Trebuchet MS', Helvetica, sans-serif;
  margin: 0px; padding: 0px; width: 100%;
}
table {
  border: 0px; border-collapse: collapse; font-size: .72em;
  font-family: 'Arial', 'Trebuchet MS', Helvetica, sans-serif; width: 100%;
}
.Vyrntable { border-top: 1px solid rgb(220,220,220); }
.VyrnGroupBody { padding-left:46px; padding-bottom: 2px; }
.VyrnGroupBody .VyrnRow { width: auto; }
.VyrnGroupBody th { font-weight: bold; padding: 2px; background-color: rgb(240,240,240); }
.VyrnGroupBody td#Column0 { width: 100px; min-width: 100px; max-width: 100px; }
.VyrnGroupBody td, .VyrnGroupBody th { border: 1px solid rgb(220,220,220); white-space: normal; }
.VyrnGroupBody tr:nth-child(odd) { background: rgb(250,250,250); }
.VyrnGroupBody tr:nth-child(even) { background: rgb(255,255,255); }
.ImageColumn {
  border-top-width:2px; font-size: .75em; width: 20px; min-width: 20px; max-width: 20px;
  text-align: center; vertical-align: top;
}
.CountColumn {
  border-top-width:2px; font-size: .75em; width: 20px; min-width: 20px; max-width: 20px;
  text-align: center; vertical-align: top;
}
.DateTimeColumn {
  padding-left:6px; padding-top:2px; font-weight: normal; width: 11em; min-width: 11em;
  max-width: 11em; text-align: left; vertical-align: top;
}
.DebugTokenColumn {
  padding-left:6px; padding-top:2px; font-weight: normal; width: auto; min-width: auto;
  max-width: auto; text-align: left; vertical-align: top; word-wrap: break-word;
}
.PrimaryStringColumn {
  padding-left:2px; padding-top:2px; font-weight: bold; vertical-align: top; text-align: left;
  width: 100%; overflow: hidden;
}
.SecondaryStringColumn {
  padding-left:2px; padding-top:.25px; font-weight: normal; font-style: oblique;
  vertical-align: top; text-align: left;
}
.toggleBandingOn { background-color: #FFFFFF; }
.toggleBandingOff { background-color: rgb(250,250,250); }
.VyrnGroupHeader_ExpandedOdd .Vyrntable {
  background: $MINUS no-repeat; background-position: left 25px bottom 1px; border-bottom: 0px;
}
.VyrnGroupHeader_CollapsedOdd .Vyrntable {
  background: $PLUS no-repeat; background-position: left 25px bottom 1px;
}
.VyrnGroupHeader_ExpandedEven .Vyrntable {
  background: $MINUS no-repeat; background-position: left 25px bottom 1px; border-bottom: 0px;
}
.VyrnGroupHeader_CollapsedEven .Vyrntable {
  background: $PLUS no-repeat; background-position: left 25px bottom 1px;
}
.columndouble {
  text-align: right; font-weight: normal; border-width: 1px; border-spacing: 1px;
  border-collapse: collapse;
}
)css";

UString ImageUrl(const char* png) { return Format("url(data:image/png;base64,%s)", png); }

UString WithGroupIcons(const UString& rules) {
  return rules.replace_all("$MINUS", ImageUrl(kMinusPng)).replace_all("$PLUS", ImageUrl(kPlusPng));
}

}  // namespace

UString InfoWindowStyleSheet() { return WithGroupIcons(kInfoWindowRules); }

UString PreNoWrapStyleSheet() {
  return "pre.NoWrapText{    white-space: pre;    word-wrap: normal;    float: left;}";
}

UString ConsoleStyleSheet() { return WithGroupIcons(kConsoleRules); }

}  // namespace Zanth::Vaziver
