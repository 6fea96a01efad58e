// The levels of the options, their locks, and the files that keep them.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "korv/storage.h"
#include "support/errors.h"
#include "support/files.h"
#include "yoxt/module_root.h"
#include "yoxt/options.h"
#include "yoxt/preferences.h"

namespace {

namespace YOXT = Zanth::YOXT;
using YOXT::Kind;
using Zanth::YOXT_change;
using Zanth::YOXT_pref;
using Zanth::YOXT_recorded_value;

// Gives access to the queries on one level, which YOXT_ask_int, answering with the value in force,
// doesn't offer.
YOXT_pref* Option(const char* name) {
  return static_cast<YOXT_pref*>(OM_lookup_in_set(YOXT__ask_module_root()->preferences, name));
}

/// What a change list's Save does with one change.
void Apply(const char* name, int level, Zanth::YOXT_value* value, int lock = -1) {
  YOXT_change* change = Zanth::YOXT_changeFactory::object(name);
  auto* recorded =
      static_cast<YOXT_recorded_value*>(OM_create_object(Zanth::YOXT_recorded_valueClassId));
  change->set_recorded_value(recorded);
  // A null value leaves the value flag unset, so the change touches only the lock.
  if (value != nullptr) {
    recorded->set_value(value);
    change->set_value_changed(true);
  }
  // A negative lock leaves the level's lock as it is, 0 expressly unlocks it and 1 locks it.
  if (lock >= 0) {
    recorded->set_locked(lock == 1);
    change->set_lock_changed(true);
  }
  Option(name)->apply_change(change, level);
  OM_delete_object(change);
}

std::string Level(int level) { return test::TempPath("level" + std::to_string(level) + ".xml"); }

// Levels need a file before they keep flags or values, so tests call this before the first Apply.
// Setting a file also reads what it already holds.
void GiveLevels() {
  for (int level = YOXT_LEVEL_PACKAGE; level <= YOXT_LEVEL_USER; ++level) {
    YOXT_set_level_file(level, Level(level).c_str(), false);
  }
}

TEST(Options, TheFirstLockGoingDownDecidesTheValueInForce) {
  YOXT_define_option({.name = "Depth", .kind = Kind::Int, .shipped = {.integer = 1}});
  // Has to come before GiveLevels, while the group level still has no file.
  YOXT_set_level_locked_by_default(YOXT_LEVEL_GROUP, true);
  EXPECT_FALSE(YOXT_is_level_locked_by_default(YOXT_LEVEL_GROUP))
      << "a level without a file keeps no flag";
  GiveLevels();
  using Zanth::YOXT_int_valueFactory;
  // Levels are searched downwards from the shipped value 1. With nothing locked the lowest value
  // set wins, so the group's 3 beats the package's 2.
  Apply("Depth", YOXT_LEVEL_PACKAGE, YOXT_int_valueFactory::object(2));
  Apply("Depth", YOXT_LEVEL_GROUP, YOXT_int_valueFactory::object(3));
  EXPECT_EQ(YOXT_ask_int("Depth"), 3);
  EXPECT_EQ(Option("Depth")->ask_int_value(YOXT_LEVEL_SITE), 2) << "a level reads from above";

  YOXT_set_level_locked_by_default(YOXT_LEVEL_PACKAGE, true);
  EXPECT_EQ(YOXT_ask_int("Depth"), 2) << "a value set at a level locked by default is locked";
  // The two queries differ: the lock sits at the package level, so the site level is covered by it
  // without being locked itself.
  EXPECT_TRUE(Option("Depth")->is_locked_at_or_above(YOXT_LEVEL_SITE));
  EXPECT_FALSE(Option("Depth")->is_value_locked(YOXT_LEVEL_SITE));
  // Only the lock changes; the package's 2 stays stored. An express unlock outranks the level's
  // default, so the search goes on down to 3.
  Apply("Depth", YOXT_LEVEL_PACKAGE, nullptr, 0);
  EXPECT_EQ(YOXT_ask_int("Depth"), 3) << "unless it is expressly unlocked";
  // The site level has no value, so it passes on the package's 2, and its lock hides the group's
  // 3.
  Apply("Depth", YOXT_LEVEL_SITE, nullptr, 1);
  EXPECT_EQ(YOXT_ask_int("Depth"), 2) << "a lock without a value of its own stops there too";

  // Levels run from 0 to 4. Beyond them, queries answer zero or false and a change is dropped,
  // which the final check of 2 confirms.
  const int undefined[] = {-1, 5, 1000};
  for (const int level : undefined) {
    EXPECT_EQ(Option("Depth")->ask_int_value(level), 0) << level;
    EXPECT_FALSE(Option("Depth")->is_value_set(level)) << level;
    EXPECT_FALSE(YOXT__is_level_defined(level)) << level;
    Apply("Depth", level, Zanth::YOXT_int_valueFactory::object(9));
  }
  EXPECT_EQ(YOXT_ask_int("Depth"), 2);
}

TEST(Options, ASelectionStaysWithItsItems) {
  YOXT_define_option({.name = "Tools", .kind = Kind::ReorderSelList});
  GiveLevels();
  using Zanth::YOXT_reorder_sel_valueFactory;
  using Zanth::YOXT_string_valueFactory;
  // Shows each item followed by + or - for its mark, or by nothing when the list has no selection
  // at all, which is reported as a null array. The caller frees both arrays.
  auto selection = [] {
    char** texts = nullptr;
    bool* selected = nullptr;
    const int count = Option("Tools")->ask_selection_list(&texts, &selected, YOXT_LEVEL_USER);
    std::string shown;
    for (int i = 0; i < count; ++i) {
      shown += std::string(texts[i]) + (selected == nullptr ? "" : selected[i] ? "+" : "-") + " ";
    }
    SM_free_texts(count, texts);
    SM_free(selected);
    return shown;
  };
  Apply("Tools", YOXT_LEVEL_USER, YOXT_reorder_sel_valueFactory::from_locale(R"("a","b")"));
  EXPECT_EQ(selection(), "a b ") << "no selection until one is stored";
  // A string value can carry the marks within its items: "a:1" is item a, selected.
  Apply("Tools", YOXT_LEVEL_USER, YOXT_string_valueFactory::from_locale(R"("a:1","b:0")"));
  EXPECT_EQ(selection(), "a+ b- ");
  // Marks follow the item's text and not its position: a keeps its + after moving from first to
  // last, and the new c starts unselected.
  Apply("Tools", YOXT_LEVEL_USER, YOXT_reorder_sel_valueFactory::from_locale(R"("c","b","a")"));
  EXPECT_EQ(selection(), "c- b- a+ ");
  // Since b has no mark, "a:1" is taken literally. It is thus a new item, without the selection
  // that a had.
  Apply("Tools", YOXT_LEVEL_USER, YOXT_string_valueFactory::from_locale(R"("a:1","b")"));
  EXPECT_EQ(selection(), "a:1- b- ") << "marks count only when every item has one";
}

TEST(Options, FilesKeepEveryTextAndRealAndWhatThisRunDoesNotDefine) {
  const std::string foreign =
      R"(<options locked_by_default="true"><option kind="int" lock="unlocked">)"
      R"(<name>Elsewhere</name><value>7</value></option></options>)";
  // The file must exist before GiveLevels, which reads it as the user level while Elsewhere is
  // still undefined.
  test::WriteTempFile("level4.xml", foreign);
  YOXT_define_option({.name = "Note", .kind = Kind::String});
  YOXT_define_option({.name = "Angle", .kind = Kind::Real});
  GiveLevels();
  EXPECT_TRUE(YOXT_is_level_locked_by_default(YOXT_LEVEL_USER));
  // Combines what XML can't carry as plain text: a control character, a carriage return, bytes
  // that aren't UTF-8, the end mark of a CDATA section, markup and a trailing space.
  const std::string odd = "\x01 line\r\nend \xff\xfe ]]> <&> ";
  // These need exact round trips: 0.1 and 1/3 have no finite binary form, and 5e-324 is the
  // smallest subnormal double.
  const double reals[] = {0.1, -0.0, 1e308, 5e-324, 1.0 / 3};
  for (const double real : reals) {
    Apply("Note", YOXT_LEVEL_USER, Zanth::YOXT_string_valueFactory::from_locale(odd.c_str()));
    Apply("Angle", YOXT_LEVEL_USER, Zanth::YOXT_real_valueFactory::object(real));
    YOXT__save_values_xml(YOXT_LEVEL_USER);
    // Setting the same file again rereads it, so the checks below see what was saved and not what
    // was in memory.
    YOXT_set_level_file(YOXT_LEVEL_USER, Level(YOXT_LEVEL_USER).c_str(), false);
    EXPECT_EQ(Option("Note")->ask_string_value(), odd);
    const double read = Option("Angle")->ask_real_value();
    // Zero and minus zero compare equal, so only the sign bit tells them apart.
    EXPECT_EQ(std::signbit(read), std::signbit(real));
    EXPECT_EQ(read, real);
  }
  // Defined only now, after five saves, the option picks up the 7 from the file. Its own
  // lock="unlocked" outranks the file's locked_by_default.
  YOXT_define_option({.name = "Elsewhere", .kind = Kind::Int});
  EXPECT_EQ(YOXT_ask_int("Elsewhere"), 7) << "kept through the saves";
  EXPECT_FALSE(Option("Elsewhere")->is_value_locked(YOXT_LEVEL_USER));
}

TEST(Options, AMalformedFileIsLoggedAndChangesNothing) {
  YOXT_define_option({.name = "Depth", .kind = Kind::Int, .shipped = {.integer = 1}});
  // In order: no name, a number with trailing text, an unknown kind, two names, an odd count of
  // hex digits, the wrong root element and an unclosed one.
  const char* const malformed[] = {
      "<options><option kind=\"int\"><value>2</value></option></options>",
      "<options><option kind=\"int\"><name>Depth</name><value>2x</value></option></options>",
      "<options><option kind=\"dice\"><name>Depth</name><value>2</value></option></options>",
      "<options><option><name>Depth</name><name>Other</name></option></options>",
      "<options><option><name encoding=\"hex\">4</name></option></options>",
      "<settings/>",
      "<options>",
  };
  for (const char* text : malformed) {
    const std::string path = test::WriteTempFile("bad.xml", text);
    // The capture has to be in place before the file is read, or the message is missed.
    test::LogCapture log;
    YOXT_set_level_file(YOXT_LEVEL_SITE, path.c_str(), false);
    EXPECT_NE(log.log().find("are not read from"), std::string::npos) << text;
    // After a failed read the level refuses to save, so the file's content isn't replaced.
    EXPECT_FALSE(YOXT_is_level_writeable(YOXT_LEVEL_SITE)) << text;
    EXPECT_EQ(YOXT_ask_int("Depth"), 1) << text;
    EXPECT_EQ(test::RaisedCode([] { YOXT__save_values_xml(YOXT_LEVEL_SITE); }),
              YOXT_ERROR_NOT_WRITEABLE);
    EXPECT_EQ(YOXT_load_drft_standard_dpv_file(path.c_str(), YOXT_LEVEL_USER, true),
              YOXT_ERROR_MALFORMED);
  }
  // The shipped level can't be loaded from a file, and that error is reported even though the file
  // is missing too.
  EXPECT_EQ(YOXT_load_drft_standard_dpv_file("missing.xml", YOXT_LEVEL_SHIPPED, true),
            YOXT_ERROR_BAD_LEVEL);
}

TEST(OptionsThread, AnyThreadAsksWhileTheHostChangesTheLevels) {
  YOXT_define_option({.name = "Depth", .kind = Kind::Int, .shipped = {.integer = 1}});
  const std::string site = test::WriteTempFile(
      "site.xml",
      "<options><option kind=\"int\"><name>Depth</name><value>2</value></option></options>");
  std::atomic<bool> done = false;
  std::vector<std::thread> askers;
  std::atomic<int> odd = 0;
  for (int i = 0; i < 3; ++i) {
    askers.emplace_back([&] {
      while (!done) {
        const int depth = YOXT_ask_int("Depth");
        // Whatever the interleaving, an asker may see only the shipped 1, the site file's 2 or the
        // 1 and 3 that are set below; anything else is a torn or half-updated state.
        if (depth != 1 && depth != 2 && depth != 3) ++odd;
      }
    });
  }
  for (int round = 0; round < 200; ++round) {
    // The file alternates every round and the lock every third, so six rounds go through all their
    // combinations.
    YOXT_set_level_file(YOXT_LEVEL_SITE, round % 2 == 0 ? site.c_str() : nullptr, false);
    YOXT_set_level_locked_by_default(YOXT_LEVEL_SITE, round % 3 == 0);
    YOXT_set_int("Depth", round % 2 == 0 ? 1 : 3);
  }
  // The askers loop until this is set, and they use locals by reference, so they must be stopped
  // and joined before the test returns.
  done = true;
  for (std::thread& asker : askers) asker.join();
  EXPECT_EQ(odd, 0);
}

}  // namespace
