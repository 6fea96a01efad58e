/*
 * Builds a small folder of files, lists it through the directory lister and checks both the
 * answered count and the exact text in the listing file. The lister takes its columns, filters and
 * sort order from the shared fmgcom block, so a test sets those first and then calls List, which
 * opens the device, lists, closes and reads back. The by-format listing instead takes its columns
 * from acom and its folder from the working directory. The last test covers a keyed record file:
 * open, add, sort, then read by position until the status is no longer 0.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "korv/directory_files.h"
#include "korv/file_system.h"
#include "qelmath/acom.h"
#include "qelutils/clfile/file_routines.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

using test::Lines;

class DirectoryListing : public testing::Test {
 protected:
  void SetUp() override {
    m_folder = test::TempPath("parts");
    // The lengths 300, 20 and 1 all differ, so a sort by length has one right answer.
    test::WriteTempFile("parts/bracket.prt", std::string(300, 'x'));
    test::WriteTempFile("parts/arm.prt", std::string(20, 'x'));
    test::WriteTempFile("parts/a_part_with_a_long_name.prt", "x");
    // A fourth file with another extension: the counts of 3 below hold only if it is left out.
    test::WriteTempFile("parts/notes.txt", "not a part");
    FSPEC name(m_listing);
    int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
    int status = 0;
    g520(&code, &name.length, &kind, &status);
  }

  // Lists the folder on an open device and answers the lines from the first heading on.
  std::vector<std::string> List(int* count) {
    BASE_LISTWIN_open_device_no_header();
    FSPEC folder(m_folder);
    l1110a(&folder, count);
    // The device is closed before the file is read, so that the whole listing is there.
    BASE_LISTWIN_close_device();
    return Lines(test::ReadFile(m_listing));
  }

  std::string m_folder;
  std::string m_listing = test::TempPath("parts.lis");
};

TEST_F(DirectoryListing, PartFilesAreListedWithTheColumnsThatTheFileSystemFills) {
  // Columns are a bit mask, one bit per column number; the shift binds tighter than the "|".
  fmgcom.columns = 1 << FM_COLUMN_FORMAT | 1 << FM_COLUMN_LENGTH | 1 << FM_COLUMN_CLASS;
  fmgcom.sort = 2;  // by length
  // Starting at -1 makes a lister that never sets the count fail the check.
  int count = -1;
  const std::vector<std::string> lines = List(&count);
  EXPECT_EQ(count, 3);
  // An ASSERT, because the checks below index up to lines[6] and must not run on a shorter
  // listing.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_THAT(lines[0], StartsWith("Directory Listing "));
  EXPECT_EQ(lines[1], "Directory = " + m_folder);
  EXPECT_EQ(lines[2], "Filename                 Format   Length ");  // no class: none is kept
  // The name column is 25 wide and this name has 27 characters, so it takes a line of its own and
  // its other columns follow below, after 25 blanks.
  EXPECT_EQ(lines[3], "a_part_with_a_long_name.prt");
  EXPECT_EQ(lines[4], "                         PART   1       ");
  EXPECT_EQ(lines[5], "arm.prt                  PART   20      ");
  EXPECT_EQ(lines[6], "bracket.prt              PART   300     ");
}

TEST_F(DirectoryListing, FiltersTakeOutFilesAndAnEmptyListingWritesNothing) {
  fmgcom.columns = 1 << FM_COLUMN_OWNER;
  fmgcom.filters = 1 << kFilterOwner;
  const std::string nobody = "nobody-at-all";
  fmgcom.owner_length = static_cast<int>(nobody.size());
  // Only the characters are copied, without a terminator; owner_length says where the name ends.
  std::copy(nobody.begin(), nobody.end(), fmgcom.owner);
  int count = -1;
  const std::vector<std::string> lines = List(&count);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Directory") == std::string::npos;
  }));

  // Assigning the mask switches the owner filter off, though the owner's name stays in the block.
  fmgcom.filters = 1 << kFilterDate | 1 << kFilterDateAfter;  // changed after the year 1
  fmgcom.reference_date[0] = 1;
  EXPECT_EQ(List(&count).size() > 4, true);
  EXPECT_EQ(count, 3);

  // The headers keep an empty second name and the value 0, which these filters compare with.
  const struct {
    // With second_length 0 the "PUMP" left in the block does not count and all 3 files match; with
    // 4 it is compared with the empty name and none do. Likewise value 7 differs from the kept 0.
    int filter, second_length, value, count;
  } cases[] = {{kFilterSecondName, 0, 0, 3},
               {kFilterSecondName, 4, 0, 0},
               {kFilterValue, 0, 0, 3},
               {kFilterValue, 0, 7, 0}};
  std::copy_n("PUMP", 4, fmgcom.second_name);
  for (const auto& c : cases) {
    fmgcom.filters = 1 << c.filter;
    fmgcom.second_length = c.second_length;
    fmgcom.value = c.value;
    List(&count);
    EXPECT_EQ(count, c.count) << c.filter << " " << c.second_length << " " << c.value;
  }
}

TEST_F(DirectoryListing, StatusFourFindsTheWriteProtectedFiles) {
  const std::string arm = m_folder + "/arm.prt";
  // Without an option, permissions() replaces the whole set, so the owner's write permission goes.
  std::filesystem::permissions(arm, std::filesystem::perms::owner_read |
                                        std::filesystem::perms::group_read |
                                        std::filesystem::perms::others_read);
  fmgcom.columns = 0;
  fmgcom.filters = 1 << kFilterStatus;
  fmgcom.status = kPartFileWriteProtected;
  int count = -1;
  const std::vector<std::string> lines = List(&count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.starts_with("arm.prt"); }),
            1);
  fmgcom.status = 0;  // the others go by the header, which keeps 0
  List(&count);
  // Status 0 counts the protected arm.prt too, hence 3 and not 2.
  EXPECT_EQ(count, 3);

  int status = -1;
  // The answer is 0 for a protected file, 1 for a writable one and negative for one that does not
  // exist.
  fm1872(arm.c_str(), &status);
  EXPECT_EQ(status, 0);
  fm1872((m_folder + "/bracket.prt").c_str(), &status);
  EXPECT_EQ(status, 1);
  fm1872((m_folder + "/none.prt").c_str(), &status);
  EXPECT_LT(status, 0);
  // The EXPECTs above go on after a failure, so this line is still reached and the file can be
  // written again.
  std::filesystem::permissions(arm, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

TEST_F(DirectoryListing, TheWorkingDirectoryIsListedByFormat) {
  ASSERT_EQ(CFI_set_working_directory(m_folder.c_str()), 0);
  // By length the order would be 1, 5, 20, 300, with this file second; finding it last proves the
  // sort by name.
  test::WriteTempFile("parts/zeta.prt", std::string(5, 'x'));  // short, and last by name
  acom[Zanth::Acom::kDirectoryColumns] = 1 << FM_COLUMN_FORMAT;
  fmgcom.sort = 2;  // l9300 lists by name whatever the setting
  std::int32_t formats[8] = {};
  std::memcpy(formats, "PART", 4);
  l9300(formats);
  const std::vector<std::string> lines = Lines(test::ReadFile(m_listing));
  std::vector<std::string> files;
  for (const std::string& line : lines) {
    if (line.find(".prt") != std::string::npos || line.find(".txt") != std::string::npos) {
      // A long name stands alone on its line: find then gives npos and substr keeps the whole
      // line.
      files.push_back(line.substr(0, line.find(' ')));
    }
  }
  EXPECT_THAT(files,
              ElementsAre("a_part_with_a_long_name.prt", "arm.prt", "bracket.prt", "zeta.prt"));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "arm.prt                  PART  "), lines.end());
  // Another format lists nothing more into the same listing file.
  std::memcpy(formats, "OTHR", 4);
  l9300(formats);
  const std::string both = test::ReadFile(m_listing);
  // First and last occurrence being the same means that the second call added no second entry.
  EXPECT_EQ(both.find("arm.prt"), both.rfind("arm.prt"));
}

TEST(SortFile, RecordsComeBackSortedByAKeyThenByTheFirst) {
  int handle = 0, status = -1;
  const int keys = 2;
  fm2000("Fmaint", &keys, &handle, &status);
  ASSERT_EQ(status, 0);
  for (const auto& [name, size] : {std::pair{"c", "1"}, {"a", "2"}, {"b", "1"}}) {
    const char* record[2] = {name, size};
    fm2020(&handle, record, &status);
  }
  // Keys count from 1, so this sorts by the size: "b" and "c" share "1" and go by name, then "a"
  // with "2".
  const int second = 2;
  fm2040(&handle, &second, &status);
  std::vector<std::string> order;
  const char* record[2];
  for (int n = 1;; ++n) {
    fm2010(&handle, &n, record, &status);
    if (status != 0) break;
    order.emplace_back(record[0]);
  }
  EXPECT_THAT(order, ElementsAre("b", "c", "a"));
  fm2090(&handle);
  // Once fm2090 has ended the use of the handle, even record 1 answers -1.
  const int first = 1;
  fm2010(&handle, &first, record, &status);
  EXPECT_EQ(status, -1);
}

}  // namespace
