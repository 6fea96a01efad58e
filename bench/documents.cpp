/*
 * Times three kinds of output as they grow: lines to a listing file, table rows gathered by id
 * into a page, and preformatted text full of characters to escape. Each function prepares its
 * input before MeasureOnFreshPages runs the work, then checks the result with Require, so that a
 * run which drops output cannot pass for a fast one. The rows at the end give each function its
 * size and limit.
 */
#include <algorithm>
#include <filesystem>

#include "bench.h"
#include "qelutils/vaziver/document.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/files.h"

namespace {

using namespace Zanth::Vaziver;
using Zanth::UString;

void ListLines(bench::Timer& timer, std::size_t count) {
  constexpr std::string_view kLine = "GOTO/12.5000,-3.2500,40.0000,0.0000000,0.0000000,1.0000000";
  FSPEC name(test::TempPath("bench.lis"));
  int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
  int status = 0;
  g520(&code, &name.length, &kind, &status);
  bench::MeasureOnFreshPages(timer, [&] {
    BASE_LISTWIN_open_device_no_header();
    // The view spans a whole string literal, so data() is null-terminated as a C string must be.
    for (std::size_t i = 0; i < count; ++i) base_ListWin_AddLine(kLine.data());
    BASE_LISTWIN_close_device();
  });
  // Each line takes its 58 characters and one line end, so 20,000 lines make 1,180,000 bytes.
  bench::Require(std::filesystem::file_size(name.text) == count * (kLine.size() + 1),
                 "the file holds every line");
}

void FillTables(bench::Timer& timer, std::size_t count) {
  const auto context = CreateDocumentContext("bench");
  const auto document = context->CreateDocument();
  UString page;
  bench::MeasureOnFreshPages(timer, [&] {
    // The second pass meets ids that all exist already, so each of its rows has to find its table
    // among `count` others.
    for (const char* name : {"first", "second"}) {
      for (std::size_t i = 0; i < count; ++i) document->AddString(std::to_string(i), name, "value");
    }
    page = context->ToString(kFullPage);
  });
  // Splitting at `count` table tags gives count + 1 pieces; a table for each row would give 2 *
  // count + 1.
  bench::Require(page.split("<table").size() == count + 1, "rows gather by id");
}

void WriteBrackets(bench::Timer& timer, std::size_t bytes) {
  const UString text = std::string(bytes, '<');
  const auto context = CreateDocumentContext("bench");
  UString page;
  bench::MeasureOnFreshPages(timer, [&] {
    context->CreateDocument()->AddPreText(text);
    page = context->ToString(kFullPage);
  });
  // An escaped bracket takes at least four characters, as in "&lt;", and the few brackets left are
  // the page's own tags.
  bench::Require(page.size() > 4 * bytes && std::ranges::count(page, '<') < 20, "all are escaped");
}

const bench::GrowthRow kLines({.area = bench::Area::kDocuments,
                               .name = "documents/list 200,000 lines to a file",
                               .run = ListLines,
                               .size = 20'000,
                               .limit = 25});
const bench::GrowthRow kTables({.area = bench::Area::kDocuments,
                                .name = "documents/fill 50,000 tables by id and write the page",
                                .run = FillTables,
                                .size = 5'000,
                                .limit = 25});
const bench::GrowthRow kEscape({.area = bench::Area::kDocuments,
                                .name = "documents/write 10 MB of \"<\"",
                                .run = WriteBrackets,
                                .size = 1'000'000,
                                .limit = 25});

}  // namespace
