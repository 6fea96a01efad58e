// Writes a listing through the listing device into a file, and the information window's document
// as an HTML page, whose path it prints.
#include <cstdio>
#include <filesystem>

#include "korv/file_system.h"
#include "qelutils/vaziver/info_window.h"
#include "qelutils/vaziver/listing_device.h"
#include "scenes.h"

namespace {

using namespace Zanth::Vaziver;
using Zanth::UString;

void SelectDevice(int code, const UString& path) {
  FSPEC name(path);
  int kind = LISTDEV_KIND_REPLACE;
  int status = 0;
  g520(&code, &name.length, &kind, &status);
  Require(status == 0);
}

void WriteListing(const UString& path) {
  SelectDevice(LISTDEV_FILE, path);
  Require(BASE_LISTWIN_open_device() == LISTDEV_OPEN);
  base_ListWin_AddLine("Tools of the operation ROUGH_1");
  BASE_LISTWIN_close_device();
  SelectDevice(LISTDEV_WINDOW, "");
  Require(std::filesystem::file_size(path.str()) > 0);
}

void WritePage(const UString& path) {
  InfoWindow::InsertVyrnHeader();
  const auto document = InfoWindow::GetDocument();
  document->AddGroup("tool", "Tool (click to collapse)");
  document->AddString("facts", "Name", "Fräser Ø12");
  document->AddInteger("facts", "Flutes", 4);
  document->AddBool("facts", "Coolant", true);
  document->AddColor("facts", "Path colour", "Teal", "#008080");
  document->EndGroup("tool");

  // A host with a window would hand the page to its web view instead.
  const UString page = InfoWindow::GetDocumentContext()->ToString(kFullPage);
  InfoWindow::Clear();
  int channel = 0;
  Require(CFI_open_file(path.c_str(), CFI_ACCESS_REPLACE, CFI_TYPE_HTML, CFI_FORMAT_TEXT,
                        &channel) == 0);
  CFI_write_line(channel, page);
  Require(CFI_close_file(&channel, CFI_CLOSE_KEEP) == 0);
}

}  // namespace

void DocumentsScene() {
  UString folder;
  Require(CFI_ask_temporary_directory(&folder) == 0);
  WriteListing(folder + "/tools.lis");
  std::printf("Wrote the listing %s/tools.lis\n", folder.c_str());
  WritePage(folder + "/information.html");
  std::printf("Wrote the page %s/information.html\n", folder.c_str());
}
