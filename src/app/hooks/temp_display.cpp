#include "qelutils/app/temp_display.h"

#include <cmath>

#include "hooks/hook.h"
#include "korv/debug.h"
#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "dss_temp_qelutils";

using Zanth::App::CallHook;
using Zanth::Error::Check;
using Zanth::Math::Matrix3;
using Zanth::Math::Point3;
using Zanth::Math::Vector2;

namespace {

constexpr const char* kDebugToken = "DSS_TEMP";
constexpr double kSmallestRadius = 1.0e-10;
constexpr int kGroupLabelShift = 10;
constexpr int kDefaultMarkerGeometry = 4;

constinit DSS_TEMP__registration_s g_display = {};

template <class... Args>
void Trace(const char* format, const Args&... args) {
  if (!RDEBUG_is_on(kDebugToken)) return;
  ERROR_lprintf(format, args...);
  Zanth::System::KORV_printf(format, args...);
}

bool IsLabel(unsigned label) { return label > 0 && label <= DSS_TEMP_MAX_LABEL; }

unsigned ShiftGroupLabel(unsigned label) {
  Check(label > 0 && label <= DSS_TEMP_MAX_GROUP_LABEL, "(label > 0 && label <= 15)", kSourceName,
        __LINE__);
  return label << kGroupLabelShift;
}

template <class... Args>
bool Refuse(const char* reason, const Args&... args) {
  if (Zanth::Error::IsChecking()) ERROR_note(kSourceName, __LINE__, reason, args...);
  return false;
}

bool CanBeDrawn(const DSS_ARC_arc_data_s& arc) {
  if (arc.radius < kSmallestRadius) return Refuse("Zero or negative radius: %f\n", arc.radius);
  if (arc.radius > DSS_BOUNDS_MAX) return Refuse("radius > DSS_BOUNDS_MAX: %f\n", arc.radius);
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(arc.center[axis]) > DSS_BOUNDS_MAX) {
      return Refuse("abs(center[%d]) > DSS_BOUNDS_MAX: %f\n", axis, arc.center[axis]);
    }
  }
  return true;
}

}  // namespace

void DSS_TEMP__register_functions(const DSS_TEMP__registration_s* functions) {
  g_display = functions != nullptr ? *functions : DSS_TEMP__registration_s{};
  RDEBUG_register_token(kDebugToken);
}

void DSS_TEMP_display_coneheads(int view, int color, int font, int width, double length,
                                double scale, double head_size, CONTEXT_geometry_e geometry,
                                int count, double (*positions)[3], double (*vectors)[3],
                                bool flag) {
  CallHook(g_display.display_coneheads, view, color, font, width, length, scale, head_size,
           geometry, count, positions, vectors, flag);
}

void DSS_TEMP_display_markers(int color, DSS_TEMP_marker_t type, int value,
                              CONTEXT_geometry_e geometry, int count, double (*points)[3]) {
  Trace("\nTD_markers: %d of type %d ", count, type);
  CallHook(g_display.display_markers, color, type, value, geometry, count, points);
}

void DSS_TEMP_display_text(DSS_TEMP_view_spec_s* view, unsigned label, CONTEXT_geometry_e geometry,
                           Point3* origin, char* text, double size, int color) {
  CallHook(g_display.display_text, view, label, geometry, origin, text, size, color);
}

void DSS_TEMP_display_multiline_text(DSS_TEMP_view_spec_s* view, unsigned label,
                                     CONTEXT_geometry_e geometry, Point3* origin, int count,
                                     char** lines, DSS_PRIM_text_justification_t justification,
                                     DSS_PRIM_text_ref_pos_t reference, double size, double spacing,
                                     int color) {
  CallHook(g_display.display_multiline_text, view, label, geometry, origin, count, lines,
           justification, reference, size, spacing, color);
}

void DSS_TEMP_display_csys(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry, Point3* origin,
                           Matrix3* axes, double size, char* name, int color) {
  CallHook(g_display.display_csys, view, geometry, origin, axes, size, name, color);
}

void DSS_TEMP_display_coordinate_system(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry,
                                        CGP_coordinate_system_s* system, int color) {
  CallHook(g_display.display_coordinate_system, view, geometry, system, color);
}

void DSS_TEMP_display_ferrolith(DSS_TEMP_view_spec_s* view, int body,
                                const Zanth::Display::XformContext& context, int color, int font,
                                int width) {
  CallHook(g_display.display_ferrolith, view, body, context, color, font, width);
}

void DSS_TEMP_display_ferrolith(DSS_TEMP_view_spec_s* view, int body, int color, int font,
                                int width) {
  DSS_TEMP_display_ferrolith(view, body, Zanth::Display::XformContext(), color, font, width);
}

void DSS_TEMP_display_plane(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry, Point3* origin,
                            Matrix3* axes, double size, int color) {
  CallHook(g_display.display_plane, view, geometry, origin, axes, size, color);
}

void DSS_TEMP_display_arc(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry, Matrix3* axes,
                          DSS_ARC_arc_data_s* arc, int color, int font, int width) {
  if (g_display.display_arc == nullptr || arc == nullptr || !CanBeDrawn(*arc)) return;
  CallHook(g_display.display_arc, view, geometry, axes, arc, color, font, width);
}

void DSS_TEMP_display_polyline(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry, int count,
                               Point3* points, int color, int font, int width) {
  CallHook(g_display.display_polyline, view, geometry, count, points, color, font, width);
}

void DSS_TEMP_display_polyline_with_width(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry,
                                          int count, Point3* points, int color, int font,
                                          int width) {
  CallHook(g_display.display_polyline_with_width, view, geometry, count, points, color, font,
           width);
}

void DSS_TEMP_DisplayPolylineSet(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry,
                                 const std::vector<std::vector<Point3>>& polylines, int color,
                                 int font, int width, bool flag) {
  CallHook(g_display.display_polyline_set, view, geometry, polylines, color, font, width, flag);
}

void DSS_TEMP_display_objects(int count, const unsigned* tags, int color, int font, int width) {
  CallHook(g_display.display_objects, count, tags, color, font, width);
}

void DSS_TEMP_display_curves(int view, int color, int font, int width, CONTEXT_geometry_e geometry,
                             int count, QF_CURVE_struct_s** curves) {
  CallHook(g_display.display_curves, view, color, font, width, geometry, count, curves);
}

void DSS_TEMP_display_clip_planes(int view, int color, int font, int width,
                                  CGP_clip_plane_s* planes) {
  CallHook(g_display.display_clip_planes, view, color, font, width, planes);
}

void DSS_TEMP_display_disc(DSS_TEMP_view_spec_s* view, int color, int font, int width, int style,
                           CONTEXT_geometry_e geometry, CGP_disc_s* disc) {
  CallHook(g_display.display_disc, view, color, font, width, style, geometry, disc);
}

void DSS_TEMP_display_fixed_size_plane(DSS_TEMP_view_spec_s* view, int color, int font, int width,
                                       int style, CONTEXT_geometry_e geometry,
                                       CGP_fixed_size_plane_s* plane) {
  CallHook(g_display.display_fixed_size_plane, view, color, font, width, style, geometry, plane);
}

void DSS_TEMP_display_linear_pipe(DSS_TEMP_view_spec_s* view, int color, int font, int width,
                                  CONTEXT_geometry_e geometry, CGP_linear_pipe_s* pipe) {
  CallHook(g_display.display_linear_pipe, view, color, font, width, geometry, pipe);
}

void DSS_TEMP_begin_in_view(unsigned view) { CallHook(g_display.begin_in_view, view); }

void DSS_TEMP_end_in_view() { CallHook(g_display.end_in_view); }

void DSS_TEMP_delete_by_label(DSS_TEMP_view_spec_s* view, unsigned label, bool flag) {
  Trace("\nDSS_TEMP_delete_by_label(%d) ::: ", label);
  Check(IsLabel(label), "label > 0 && label <= 1023", kSourceName, __LINE__);
  CallHook(g_display.delete_by_label, view, label, flag);
}

void DSS_TEMP_delete_by_group_label(DSS_TEMP_view_spec_s* view, unsigned label, bool flag) {
  Trace("\nDSS_TEMP_delete_by_group_label(%d) ::: ", label);
  CallHook(g_display.delete_by_label, view, ShiftGroupLabel(label), flag);
}

void DSS_TEMP_erase_temp_display(unsigned view) {
  Trace("\nDSS_TEMP_erase_temp_display +++++++++++++");
  CallHook(g_display.erase_temp_display, view);
}

void DSS_TEMP_update_label() { CallHook(g_display.update_label); }

void DSS_TEMP_unprotect_label(unsigned label) {
  Trace("\nDSS_TEMP_unprotect_label(%d) ::: ", label);
  Check(IsLabel(label), "(label > 0 && label <= 1023)", kSourceName, __LINE__);
  CallHook(g_display.unprotect_label, label);
}

void DSS_TEMP_unprotect_group_label(unsigned label) {
  Trace("\nDSS_TEMP_unprotect_group_label(%d) ::: ", label);
  CallHook(g_display.unprotect_label, ShiftGroupLabel(label));
}

bool DSS_TEMP_enable_show_through(bool enable) {
  return CallHook(g_display.enable_show_through, enable);
}

bool DSS_TEMP_enable_overlay(bool enable) { return CallHook(g_display.enable_overlay, enable); }

void DSS_TEMP_display_number_box(DSS_TEMP_view_spec_s* view, unsigned label,
                                 CONTEXT_geometry_e geometry, char* text, Point3* origin,
                                 Vector2* offset, double size, int color, int box_color) {
  CallHook(g_display.display_number_box, view, label, geometry, text, origin, offset, size, color,
           box_color);
}

void DSS_TEMP_display_bitmap(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry,
                             CGP_bitmap_s* bitmap, int color) {
  CallHook(g_display.display_bitmap, view, geometry, bitmap, color);
}

void DSS_TEMP_display_simple_block(int view, int color, int font, int width,
                                   CONTEXT_geometry_e geometry, Point3* origin, Matrix3* axes,
                                   double* edges, int style) {
  CallHook(g_display.display_simple_block, view, color, font, width, geometry, origin, axes, edges,
           style);
}

void gt502(const int* color, const int* marker, const double* point, const int* value) {
  gt502_adjust(color, marker, point, value, &kDefaultMarkerGeometry);
}

void gt502_adjust(const int* color, const int* marker, const double* point, const int* value,
                  const int* geometry) {
  double points[1][3] = {{point[0], point[1], point[2]}};
  DSS_TEMP_display_markers(*color, DSS_TEMP_marker_t{*marker}, *value,
                           CONTEXT_geometry_e{*geometry}, 1, points);
}
