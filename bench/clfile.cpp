#include <cmath>
#include <cstdio>
#include <string>

#include "bench.h"
#include "korv/environment.h"
#include "korv/file_types.h"
#include "korv/record_files.h"
#include "qelutils/clfile/boundary_records.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/edit_files.h"
#include "qelutils/clfile/listers.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/clfile/tool_paths.h"
#include "qelutils/vaziver/info_window.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/files.h"

namespace {

using namespace Zanth::Boundary;

constexpr int kElementsPerLoop = 100;

// A record file of the boundary rows' own: the units and file ids of the edit slots belong to
// the edit files, and creating one of them would empty that slot.
constexpr int kBoundaryUnit = 11;
constexpr int kBoundaryFileId = 60;

// Loops of 100 lines each, every loop a regular polygon about (loop, 0); the mean of the start
// points of a loop is its centre.
void BuildAndWalk(bench::Timer& timer, std::size_t elements) {
  const int unit = kBoundaryUnit, loops = static_cast<int>(elements) / kElementsPerLoop;
  double mean[2] = {};
  timer.Measure([&] {
    int status = 0;
    fm01v(unit, kBoundaryFileId, kRecordFileCreate, &status);
    const auto start = [&] {
      std::array<int, 2> address{};
      fm04(&unit, address.data());
      return address;
    }();
    int list[kCursorWords] = {}, loop[kCursorWords] = {}, links[4] = {};
    const int none = 0, four = 4, two = 2, three = 3, line = kLineElement;
    ba900(&unit, &none, nullptr, list);
    for (int l = 0; l < loops; ++l) {
      ba910(list, &four, &none, links, nullptr, loop);
      for (int e = 0; e < kElementsPerLoop; ++e) {
        const double angle = 2 * M_PI * e / kElementsPerLoop;
        const int integers[2] = {e, 0};
        const double reals[3] = {l + std::cos(angle), std::sin(angle), 0};
        ba912(loop, &line, &two, &three, integers, reals);
      }
      ba911(list, loop);
    }
    ba901(list);
    fm05(&unit, start.data());
    ba604(&unit, mean);
    fm02(&unit, &status);
  });
  bench::Require(std::abs(mean[0] - (loops - 1) / 2.0) < 1e-6 && std::abs(mean[1]) < 1e-6,
                 "the mean is the middle of the centres");
}

std::string Int(int value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
std::string Real(double value) { return std::string(reinterpret_cast<const char*>(&value), 8); }

// A CL file of motion and post-processor records, listed to a listing file.
void ListClFile(bench::Timer& timer, std::size_t records) {
  std::string bytes;
  for (std::size_t i = 0; i < records; ++i) {
    const int number = static_cast<int>(i + 1);
    if (i % 2 == 0) {
      const std::string data = Int(5) + std::string(16, '\0') + Real(i) + Real(1) + Real(-2);
      bytes += Int(12 + static_cast<int>(data.size())) + Int(number) + Int(5000) + data;
    } else {
      const std::string data = Int(1150) + Real(250.5) + Real(0.25);
      bytes += Int(12 + static_cast<int>(data.size())) + Int(number) + Int(2000) + data;
    }
  }
  bytes += Int(12) + Int(static_cast<int>(records) + 1) + Int(14000);
  FSPEC file(test::WriteTempFile("bench.cl", bytes));
  const std::string listing = test::TempPath("bench.lis");
  FSPEC listing_name(listing);
  int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
  int status = 0;
  g520(&code, &listing_name.length, &kind, &status);
  BASE_LISTWIN_open_device_no_header();
  timer.Measure([&] { bench::Require(clf00(&file) == 0, "the device was open"); });
  const std::string listed = test::ReadFile(listing);
  bench::Require(listed.find("RECORD TYPE -- FINI") != std::string::npos, "the listing ends");
}

// A CLSF of `lines` lines: one tool path with a motion a line, motion i at (i / 1000, 0.5, -1).
std::string ToolPathText(std::size_t lines) {
  std::string text = "TOOL PATH/BENCH,TOOL,MILL\n";
  for (std::size_t i = 1; i + 1 < lines; ++i) {
    char motion[64];
    std::snprintf(motion, sizeof motion, "GOTO/%.4f,0.5000,-1.0000\n", i / 1000.0);
    text += motion;
  }
  return text + "END-OF-PATH\n";
}

void Import(const std::string& path) {
  const int slot = 1, type = CFI_TYPE_CLSF, clsf = kEditImportClsf;
  ed2090(&slot);
  FSPEC file(path);
  int status = 0;
  ed2000(&file, &type, &clsf, &status);
  bench::Require(status == 0, "the text was imported");
}

// Imports a CLSF into the part's edit file, reads it statement by statement, and exports it.
void ImportReadExport(bench::Timer& timer, std::size_t lines) {
  ENV_set_variable("RIZED_APT_VOC", test::SourcePath("data/apt.voc").c_str());
  const std::string source = test::WriteTempFile("bench.cls", ToolPathText(lines));
  FSPEC exported(test::TempPath("bench.out.cls"));
  std::size_t motions = 0;
  timer.Measure([&] {
    Import(source);
    motions = 0;
    ed143();
    for (int result = 0;;) {
      ed104(&result);
      if (result != 0) continue;
      if (edit.state == kReadNoLine) break;
      motions += edit.state == kReadGoto;
    }
    const int replace = kEditExportReplace;
    int status = 0;
    ed2010(&exported, &replace, &status);
    bench::Require(status == 0, "the text was exported");
  });
  bench::Require(motions + 2 == lines && edit.error_count == 0, "every motion was read");
}

// Finds the motion nearest to a point near the end of the text.
void NearestMotion(bench::Timer& timer, std::size_t lines) {
  Import(test::WriteTempFile("bench.cls", ToolPathText(lines)));
  const int slot = 1, forward = 1, mode = kFindNearest;
  int state = 0, status = 0;
  EDIT_header_s header;
  double reals[2];
  ed02(&slot, &state, &header, reals);
  const std::size_t wanted = lines - 10;
  const double point[3] = {wanted / 1000.0, 0.5, -1};
  const EDIT_line_s none{};
  timer.Measure([&] {
    ed06(&slot, &header, reals);
    ed450(&slot, &header, reals, &forward, &mode, &none, &none, point, &status);
  });
  bench::Require(status == 1 && reals[0] == 10.0 * (wanted + 1), "the nearest motion was found");
}

const bench::GrowthRow kImportReadExport({.area = bench::Area::kClFiles,
                                          .name = "clfile/import, read and export a CLSF",
                                          .run = ImportReadExport,
                                          .size = 50'000,
                                          .limit = 25});
const bench::GrowthRow kNearest({.area = bench::Area::kClFiles,
                                 .name = "clfile/find the nearest motion",
                                 .run = NearestMotion,
                                 .size = 50'000,
                                 .limit = 25});
const bench::GrowthRow kBoundary({.area = bench::Area::kClFiles,
                                  .name = "clfile/build and walk a boundary",
                                  .run = BuildAndWalk,
                                  .size = 100'000,
                                  .limit = 25});
const bench::GrowthRow kClFile({.area = bench::Area::kClFiles,
                                .name = "clfile/list a CL file",
                                .run = ListClFile,
                                .size = 10'000,
                                .limit = 25});

}  // namespace
