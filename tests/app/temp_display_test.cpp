/*
 * Checks that temporary-display calls are passed on to a table of function pointers supplied
 * through registration, and that a call with no registered entry does nothing. The tests register
 * small callbacks that append their arguments to one shared vector, then compare that vector with
 * what the public calls were given. Other checks cover defaults filled in by shorter calls, label
 * conversion and tracing, and arcs refused for their size or position.
 */
#include "qelutils/app/temp_display.h"

#include <gmock/gmock.h>

#include "app/forwarding.h"
#include "korv/debug.h"
#include "support/errors.h"

namespace {

using testing::ElementsAre;
using Table = DSS_TEMP__registration_s;

// Shared by the callbacks because a table entry is a plain function pointer, and only a lambda
// without captures converts to one.
std::vector<double> g_received;

void Register(const Table& table) { DSS_TEMP__register_functions(&table); }

TEST(TempDisplay, EveryCallReachesItsEntryOrDoesNothing) {
  // Pins the table to 29 pointers without padding or other members; an added or dropped entry
  // changes the size.
  EXPECT_EQ(sizeof(Table), 29 * sizeof(void (*)()));
  // Runs before anything is registered, so the call finds no entry and answers false.
  EXPECT_FALSE(DSS_TEMP_enable_overlay(true));
  EXPECT_FORWARDS(&Table::display_coneheads, DSS_TEMP_display_coneheads, Register);
  EXPECT_FORWARDS(&Table::display_markers, DSS_TEMP_display_markers, Register);
  EXPECT_FORWARDS(&Table::display_text, DSS_TEMP_display_text, Register);
  EXPECT_FORWARDS(&Table::display_multiline_text, DSS_TEMP_display_multiline_text, Register);
  EXPECT_FORWARDS(&Table::display_csys, DSS_TEMP_display_csys, Register);
  EXPECT_FORWARDS(&Table::display_coordinate_system, DSS_TEMP_display_coordinate_system, Register);
  EXPECT_FORWARDS(&Table::display_plane, DSS_TEMP_display_plane, Register);
  EXPECT_FORWARDS(&Table::display_polyline, DSS_TEMP_display_polyline, Register);
  EXPECT_FORWARDS(&Table::display_polyline_with_width, DSS_TEMP_display_polyline_with_width,
                  Register);
  EXPECT_FORWARDS(&Table::display_polyline_set, DSS_TEMP_DisplayPolylineSet, Register);
  EXPECT_FORWARDS(&Table::display_objects, DSS_TEMP_display_objects, Register);
  EXPECT_FORWARDS(&Table::display_curves, DSS_TEMP_display_curves, Register);
  EXPECT_FORWARDS(&Table::display_clip_planes, DSS_TEMP_display_clip_planes, Register);
  EXPECT_FORWARDS(&Table::display_disc, DSS_TEMP_display_disc, Register);
  EXPECT_FORWARDS(&Table::display_fixed_size_plane, DSS_TEMP_display_fixed_size_plane, Register);
  EXPECT_FORWARDS(&Table::display_linear_pipe, DSS_TEMP_display_linear_pipe, Register);
  EXPECT_FORWARDS(&Table::begin_in_view, DSS_TEMP_begin_in_view, Register);
  EXPECT_FORWARDS(&Table::end_in_view, DSS_TEMP_end_in_view, Register);
  EXPECT_FORWARDS(&Table::delete_by_label, DSS_TEMP_delete_by_label, Register);
  EXPECT_FORWARDS(&Table::erase_temp_display, DSS_TEMP_erase_temp_display, Register);
  EXPECT_FORWARDS(&Table::update_label, DSS_TEMP_update_label, Register);
  EXPECT_FORWARDS(&Table::unprotect_label, DSS_TEMP_unprotect_label, Register);
  EXPECT_FORWARDS(&Table::enable_show_through, DSS_TEMP_enable_show_through, Register);
  EXPECT_FORWARDS(&Table::enable_overlay, DSS_TEMP_enable_overlay, Register);
  EXPECT_FORWARDS(&Table::display_number_box, DSS_TEMP_display_number_box, Register);
  EXPECT_FORWARDS(&Table::display_bitmap, DSS_TEMP_display_bitmap, Register);
  EXPECT_FORWARDS(&Table::display_simple_block, DSS_TEMP_display_simple_block, Register);
  EXPECT_FORWARDS(&Table::display_ferrolith, DSS_TEMP_display_ferrolith, Register);
}

TEST(TempDisplay, TheShortFormsFillInTheRest) {
  // Entries not named in the initializer are null, so this table handles just the two calls made
  // below.
  Register({.display_markers =
                [](int color, DSS_TEMP_marker_t type, int value, CONTEXT_geometry_e geometry,
                   int count, double(*points)[3]) {
                  g_received.insert(g_received.end(), points[0], points[0] + 3);
                  // Unary plus turns the enumerators into integers, giving the braced list a
                  // single element type.
                  for (const int number : {color, +type, value, +geometry, count})
                    g_received.push_back(number);
                },
            .display_ferrolith =
                [](auto*, int body, const Zanth::Display::XformContext& context, int color,
                   int font, int width) {
                  EXPECT_EQ(context.transform, nullptr);
                  for (const int number : {body, color, font, width}) g_received.push_back(number);
                }});
  const int color = 11, marker = 12, value = 13;
  const double point[] = {0.5, 1.5, 2.5};
  // The caller supplies a colour, marker, point and value; the geometry 4 and the count 1 that
  // arrive at the end of the record are filled in by the call.
  gt502(&color, &marker, point, &value);
  // std::exchange empties the record here, so the next expectation sees only the second call.
  EXPECT_THAT(std::exchange(g_received, {}), ElementsAre(0.5, 1.5, 2.5, 11, 12, 13, 4, 1));
  DSS_TEMP_display_ferrolith(nullptr, 1, 2, 3, 4);
  EXPECT_THAT(g_received, ElementsAre(1, 2, 3, 4));
}

TEST(TempDisplay, LabelsAreShiftedTracedAndCheckedButAlwaysPassed) {
  Register({.delete_by_label = [](auto*, unsigned label, bool) { g_received.push_back(label); },
            .unprotect_label = [](unsigned label) { g_received.push_back(label); }});
  // The assertions expected below depend on this level.
  MACH__checking_level = 1;
  test::LogCapture log;
  DSS_TEMP_delete_by_label(nullptr, 1024, true);
  DSS_TEMP_unprotect_label(0);
  // A group label is multiplied by 1024 before it is passed on: 16 becomes 16384, and 3 below
  // becomes 3072. Group labels are checked against 1 to 15 and plain ones against 1 to 1023, so
  // 1024, 0 and 16 each assert while 3 does not, yet all four reach the callbacks.
  DSS_TEMP_unprotect_group_label(16);
  // Tracing is switched on only for the last call, which is why the log holds a single line, with
  // the group label as given.
  RDEBUG_set_flag("DSS_TEMP", 1);
  DSS_TEMP_delete_by_group_label(nullptr, 3, true);

  EXPECT_THAT(g_received, ElementsAre(1024, 0, 16384, 3072));
  EXPECT_EQ(
      log.assertions(),
      "label > 0 && label <= 1023\n(label > 0 && label <= 1023)\n(label > 0 && label <= 15)\n");
  EXPECT_EQ(log.log(), "\nDSS_TEMP_delete_by_group_label(3) ::: ");
  EXPECT_EQ(log.console(), log.log());
}

TEST(TempDisplay, AnArcBeyondTheBoundsIsNotDrawn) {
  Register({.display_arc = [](auto*, CONTEXT_geometry_e geometry, auto*, DSS_ARC_arc_data_s* arc,
                              int color, int font, int width) {
    g_received.push_back(arc->radius);
    for (const int number : {+geometry, color, font, width}) g_received.push_back(number);
  }});
  MACH__checking_level = 1;
  test::LogCapture log;
  // Refused in turn: a zero radius, a radius over the bound, and a centre whose second coordinate
  // is too large in magnitude; its third is too, but only the first offender is noted. The last
  // arc has a centre at 1.0e12 and a tiny positive radius, and is drawn.
  DSS_ARC_arc_data_s arcs[] = {
      {{}, 0.0}, {{}, 2.0e12}, {{0, -1.5e12, 2e12}, 1.0}, {{1.0e12}, 1.0e-10}};
  for (auto& arc : arcs)
    DSS_TEMP_display_arc(nullptr, CONTEXT_geometry_e{1}, nullptr, &arc, 2, 3, 4);

  EXPECT_THAT(g_received, ElementsAre(1.0e-10, 1, 2, 3, 4));
  // MatchesRegex must match the whole text, so an extra note would fail. The dots stand where the
  // message has punctuation that is special in a pattern.
  EXPECT_THAT(log.notes(),
              testing::MatchesRegex("Zero or negative radius: 0.000000\n+"
                                    "radius > DSS_BOUNDS_MAX: 2000000000000.000000\n+"
                                    "abs.center.1.. > DSS_BOUNDS_MAX: -1500000000000.000000\n+"));
}

}  // namespace
