/*
 * Checks functions that pass their work on to other libraries: the nearest-neighbour interface,
 * the image writer of the user interface and the data-management operations in libqelmr. Each is
 * tried with its library present and absent. With the fixtures in place, the recorded calls show
 * that every forwarder reached its own operation with its arguments in order. Without the library,
 * a forwarder must still set its outputs to empty values and report failure.
 */
#include "qelutils/automation/sibling_libraries.h"

#include <gmock/gmock.h>

#include <string>

#include "automation/directory_checks.h"
#include "automation/fixture_libraries.h"
#include "korv/error.h"
#include "korv/lib_qelmr.h"
#include "korv/storage.h"
#include "support/errors.h"
#include "support/fakes/icons.h"
#include "support/files.h"

namespace {

using test::Take;
using testing::HasSubstr;

// Fetches the log directly from the fixture, not through a forwarder, so that only the calls under
// test appear in it.
std::string TakeQelmrCalls() {
  return test::FixtureFunction<const char*()>("libqelmr", "QELMR_fixture_take_calls")();
}

TEST(SiblingLibraries, TheNearestNeighbourLibraryIsLoadedOnce) {
  // The fixture folder has not been added yet, so the library cannot be found. The error is
  // raised, not returned as a null interface.
  const auto missing = test::Raised([] { TESSVAR_get_interface(); });
  ASSERT_TRUE(missing);
  EXPECT_STREQ(missing->what(), "Could not load the library libtessvar!");
  ASSERT_FALSE(missing->GetPositions().empty());
  EXPECT_EQ(missing->GetPositions().front().file, std::string("TessvarInterface"));
  test::UseAutomationFixtures();
  TessvarInterface* first = TESSVAR_get_interface();
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(TESSVAR_get_interface(), first);
  // The count covers the failed attempt and both successful calls, so the interface was set up a
  // single time and then reused.
  EXPECT_EQ(test::FixtureFunction<int()>("libtessvar", "TESSVAR_fixture_init_count")(), 1);
}

TEST(SiblingLibraries, AnImageFileNeedsTheUiLibrary) {
  test::LogCapture log;
  MACH__checking_level = 1;
  const std::string image = test::TempPath("part.png");
  // Here 0 means that no image was made, the reverse of the forwarders below, where 0 is success.
  EXPECT_EQ(REG_QELUTILS_create_image_file("part", image.c_str(), "#ffffff"), 0);
  EXPECT_THAT(log.assertions(), HasSubstr("NULL != interf"));
  EXPECT_THAT(log.logFile(), HasSubstr("NULL != interf [reg_qelutils:"));
  // While this object exists there is an icon interface to call, so the same arguments now
  // succeed.
  test::FakeIcons icons;
  EXPECT_NE(REG_QELUTILS_create_image_file("part", image.c_str(), "#ffffff"), 0);
  EXPECT_THAT(icons.calls, testing::ElementsAre("part " + image + " #ffffff"));
}

TEST(SiblingLibraries, EachDataManagementForwarderReachesItsOwnOperation) {
  test::UseAutomationFixtures();
  char** files = nullptr;
  int count = 0;
  EXPECT_EQ(REG_QELUTILS_download_item_files("QA-1", &files, &count), 0);
  // Stops the test here if the list is empty, because the next line reads its first element.
  ASSERT_EQ(count, 1);
  EXPECT_EQ(Take(files[0]), "downloaded.zip");
  // The array is released on its own, after its string has been handed to `Take`.
  SM_free(files);
  EXPECT_EQ(REG_QELUTILS_update_registry_entry("/r/REGISTRY", "QA-1", "B", "App_v2"), 0);
  char* revision = nullptr;
  char* directory = nullptr;
  EXPECT_EQ(REG_QELUTILS_read_registry_entry("/r/REGISTRY", "QA-1", &revision, &directory), 0);
  EXPECT_EQ(Take(revision) + "," + Take(directory), "stored revision,stored directory");
  // This forwarder answers true when something was found, whereas its neighbours return 0 for
  // success.
  EXPECT_TRUE(REG_QELUTILS_find_item_revision("QA-2", &revision));
  EXPECT_EQ(Take(revision), "current revision");
  unsigned int item = 0, itemRevision = 0;
  // Each answer feeds the next call: the item comes back as 41, its revision as 42, and that
  // revision's id as "B". The log below shows the same values arriving as arguments.
  EXPECT_EQ(REG_QELUTILS_find_spec_item("Tools/Site", &item), 0);
  EXPECT_EQ(REG_QELUTILS_ask_item_revision(item, &itemRevision), 0);
  // The caller provides this buffer, so it needs the full size given by the constant and is not
  // freed like the other strings.
  char id[Zanth::System::kRevisionIdBufferSize] = "";
  EXPECT_EQ(REG_QELUTILS_ask_revision_id(itemRevision, id), 0);
  EXPECT_STREQ(id, "B");
  char** names = nullptr;
  EXPECT_EQ(REG_QELUTILS_list_dataset_files("Tools/Site", id, "WEXA_specification", "Text", &count,
                                            &names),
            0);
  EXPECT_EQ(Take(names[0]), "list.txt");
  SM_free(names);
  // Starts at a value the operation does not return, so the 0 checked below must have been written
  // by the call.
  int status = -5;
  char* path = nullptr;
  EXPECT_EQ(REG_QELUTILS_export_dataset_file("Tools/Site", id, "WEXA_specification", "Text",
                                             "list.txt", "Text", "/tmp/x", &status, &path),
            0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Take(path), "/tmp/x/list.txt");
  EXPECT_EQ(TakeQelmrCalls(),
            "DownloadItemFiles QA-1\n"
            "UpdateRegistryEntry /r/REGISTRY QA-1 B App_v2\n"
            "ReadRegistryEntry /r/REGISTRY QA-1\n"
            "FindItemRevision QA-2\n"
            "FindSpecItem Tools/Site\n"
            "AskItemRevision 41\n"
            "AskRevisionId 42\n"
            "ListDatasetFiles Tools/Site B WEXA_specification Text\n"
            "ExportDatasetFile Tools/Site B WEXA_specification Text list.txt Text /tmp/x\n");
}

TEST(SiblingLibraries, WithoutTheDataManagementLibraryForwardersFindNothing) {
  test::LogCapture log;
  // The outputs start with values that must not survive. A forwarder that left them alone would
  // hand its caller a wild pointer or a stale count.
  char** files = reinterpret_cast<char**>(&log);
  int count = 7;
  EXPECT_NE(REG_QELUTILS_download_item_files("QA-1", &files, &count), 0);
  EXPECT_EQ(files, nullptr);
  EXPECT_EQ(count, 0);
  char* revision = reinterpret_cast<char*>(&log);
  EXPECT_FALSE(REG_QELUTILS_find_item_revision("QA-1", &revision));
  EXPECT_EQ(revision, nullptr);
  unsigned int item = 9;
  EXPECT_NE(REG_QELUTILS_find_spec_item("Tools/Site", &item), 0);
  EXPECT_EQ(item, 0u);
  // The old text must be cleared as well, or a caller that ignores the return code would go on
  // with a stale revision id.
  char id[Zanth::System::kRevisionIdBufferSize] = "old";
  EXPECT_NE(REG_QELUTILS_ask_revision_id(1, id), 0);
  EXPECT_STREQ(id, "");
  // The failures above are silent. Only at checking level 1 does a missing interface also produce
  // an assertion, and the call still returns.
  EXPECT_EQ(log.assertions(), "");
  MACH__checking_level = 1;
  REG_QELUTILS_update_registry_entry("/r/REGISTRY", "QA-1", "B", "App");
  EXPECT_THAT(log.assertions(), HasSubstr("interf != NULL"));
  EXPECT_THAT(log.logFile(), HasSubstr("interf != NULL [reg_qelutils:"));
}

}  // namespace
