// Temporary display: markers, texts and simple shapes that are drawn into the graphics views and
// belong to no part. The application's display module does the drawing, and gives the arguments
// their meaning; it hands in its functions once, and every call here is forwarded to them. Before
// that a call draws nothing and answers false. All of it belongs to the UI thread.
#pragma once

#include <vector>

#include "qelmath/geometry.h"
#include "qelutils/export.h"

// The display module's own types.
struct CGP_bitmap_s;
struct CGP_clip_plane_s;
struct CGP_coordinate_system_s;
struct CGP_disc_s;
struct CGP_fixed_size_plane_s;
struct CGP_linear_pipe_s;
struct DSS_TEMP_view_spec_s;
struct QF_CURVE_struct_s;
enum CONTEXT_geometry_e : int {};
enum DSS_PRIM_text_justification_t : int {};
enum DSS_PRIM_text_ref_pos_t : int {};
enum DSS_TEMP_marker_t : int {};

struct DSS_ARC_arc_data_s {
  double center[3];
  double radius;
  double start_angle;
  double end_angle;
};

namespace Zanth::Display {

/// Where in an assembly something is drawn. Without a transform it is drawn where it is.
struct XformContext {
  const void* transform = nullptr;
};

}  // namespace Zanth::Display

/// No coordinate or radius that can be drawn is larger.
inline constexpr double DSS_BOUNDS_MAX = 1.0e12;

inline constexpr unsigned DSS_TEMP_MAX_LABEL = 1023;
inline constexpr unsigned DSS_TEMP_MAX_GROUP_LABEL = 15;

// Drawing

QELUTILS_API void DSS_TEMP_display_coneheads(int view, int color, int font, int width,
                                             double length, double scale, double head_size,
                                             CONTEXT_geometry_e geometry, int count,
                                             double (*positions)[3], double (*vectors)[3],
                                             bool flag);
QELUTILS_API void DSS_TEMP_display_markers(int color, DSS_TEMP_marker_t type, int value,
                                           CONTEXT_geometry_e geometry, int count,
                                           double (*points)[3]);
QELUTILS_API void DSS_TEMP_display_text(DSS_TEMP_view_spec_s* view, unsigned label,
                                        CONTEXT_geometry_e geometry, Zanth::Math::Point3* origin,
                                        char* text, double size, int color);
QELUTILS_API void DSS_TEMP_display_multiline_text(DSS_TEMP_view_spec_s* view, unsigned label,
                                                  CONTEXT_geometry_e geometry,
                                                  Zanth::Math::Point3* origin, int count,
                                                  char** lines,
                                                  DSS_PRIM_text_justification_t justification,
                                                  DSS_PRIM_text_ref_pos_t reference, double size,
                                                  double spacing, int color);
QELUTILS_API void DSS_TEMP_display_csys(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry,
                                        Zanth::Math::Point3* origin, Zanth::Math::Matrix3* axes,
                                        double size, char* name, int color);
QELUTILS_API void DSS_TEMP_display_coordinate_system(DSS_TEMP_view_spec_s* view,
                                                     CONTEXT_geometry_e geometry,
                                                     CGP_coordinate_system_s* system, int color);
QELUTILS_API void DSS_TEMP_display_ferrolith(DSS_TEMP_view_spec_s* view, int body,
                                             const Zanth::Display::XformContext& context, int color,
                                             int font, int width);
QELUTILS_API void DSS_TEMP_display_ferrolith(DSS_TEMP_view_spec_s* view, int body, int color,
                                             int font, int width);
QELUTILS_API void DSS_TEMP_display_plane(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry,
                                         Zanth::Math::Point3* origin, Zanth::Math::Matrix3* axes,
                                         double size, int color);
/// An arc with next to no radius, or one beyond DSS_BOUNDS_MAX, is not drawn.
QELUTILS_API void DSS_TEMP_display_arc(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry,
                                       Zanth::Math::Matrix3* axes, DSS_ARC_arc_data_s* arc,
                                       int color, int font, int width);
QELUTILS_API void DSS_TEMP_display_polyline(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry,
                                            int count, Zanth::Math::Point3* points, int color,
                                            int font, int width);
QELUTILS_API void DSS_TEMP_display_polyline_with_width(DSS_TEMP_view_spec_s* view,
                                                       CONTEXT_geometry_e geometry, int count,
                                                       Zanth::Math::Point3* points, int color,
                                                       int font, int width);
QELUTILS_API void DSS_TEMP_DisplayPolylineSet(
    DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry,
    const std::vector<std::vector<Zanth::Math::Point3>>& polylines, int color, int font, int width,
    bool flag);
QELUTILS_API void DSS_TEMP_display_objects(int count, const unsigned* tags, int color, int font,
                                           int width);
QELUTILS_API void DSS_TEMP_display_curves(int view, int color, int font, int width,
                                          CONTEXT_geometry_e geometry, int count,
                                          QF_CURVE_struct_s** curves);
QELUTILS_API void DSS_TEMP_display_clip_planes(int view, int color, int font, int width,
                                               CGP_clip_plane_s* planes);
QELUTILS_API void DSS_TEMP_display_disc(DSS_TEMP_view_spec_s* view, int color, int font, int width,
                                        int style, CONTEXT_geometry_e geometry, CGP_disc_s* disc);
QELUTILS_API void DSS_TEMP_display_fixed_size_plane(DSS_TEMP_view_spec_s* view, int color, int font,
                                                    int width, int style,
                                                    CONTEXT_geometry_e geometry,
                                                    CGP_fixed_size_plane_s* plane);
QELUTILS_API void DSS_TEMP_display_linear_pipe(DSS_TEMP_view_spec_s* view, int color, int font,
                                               int width, CONTEXT_geometry_e geometry,
                                               CGP_linear_pipe_s* pipe);
QELUTILS_API void DSS_TEMP_display_number_box(DSS_TEMP_view_spec_s* view, unsigned label,
                                              CONTEXT_geometry_e geometry, char* text,
                                              Zanth::Math::Point3* origin,
                                              Zanth::Math::Vector2* offset, double size, int color,
                                              int box_color);
QELUTILS_API void DSS_TEMP_display_bitmap(DSS_TEMP_view_spec_s* view, CONTEXT_geometry_e geometry,
                                          CGP_bitmap_s* bitmap, int color);
QELUTILS_API void DSS_TEMP_display_simple_block(int view, int color, int font, int width,
                                                CONTEXT_geometry_e geometry,
                                                Zanth::Math::Point3* origin,
                                                Zanth::Math::Matrix3* axes, double* edges,
                                                int style);

/// One marker, in the older style with every argument by reference.
QELUTILS_API void gt502(const int* color, const int* marker, const double* point, const int* value);
QELUTILS_API void gt502_adjust(const int* color, const int* marker, const double* point,
                               const int* value, const int* geometry);

// Views and modes

QELUTILS_API void DSS_TEMP_begin_in_view(unsigned view);
QELUTILS_API void DSS_TEMP_end_in_view();
QELUTILS_API void DSS_TEMP_erase_temp_display(unsigned view);
QELUTILS_API bool DSS_TEMP_enable_show_through(bool enable);
QELUTILS_API bool DSS_TEMP_enable_overlay(bool enable);

// Labels, which count from 1. The display module gets a group label times 1024, so that both kinds
// share one range of numbers.

QELUTILS_API void DSS_TEMP_update_label();
QELUTILS_API void DSS_TEMP_delete_by_label(DSS_TEMP_view_spec_s* view, unsigned label, bool flag);
QELUTILS_API void DSS_TEMP_delete_by_group_label(DSS_TEMP_view_spec_s* view, unsigned label,
                                                 bool flag);
QELUTILS_API void DSS_TEMP_unprotect_label(unsigned label);
QELUTILS_API void DSS_TEMP_unprotect_group_label(unsigned label);

/// The display module's functions. An entry may be null.
struct DSS_TEMP__registration_s {
  decltype(&DSS_TEMP_display_coneheads) display_coneheads;
  decltype(&DSS_TEMP_display_markers) display_markers;
  decltype(&DSS_TEMP_display_text) display_text;
  decltype(&DSS_TEMP_display_multiline_text) display_multiline_text;
  decltype(&DSS_TEMP_display_csys) display_csys;
  decltype(&DSS_TEMP_display_coordinate_system) display_coordinate_system;
  void (*display_ferrolith)(DSS_TEMP_view_spec_s* view, int body,
                            const Zanth::Display::XformContext& context, int color, int font,
                            int width);
  decltype(&DSS_TEMP_display_plane) display_plane;
  decltype(&DSS_TEMP_display_arc) display_arc;
  decltype(&DSS_TEMP_display_polyline) display_polyline;
  decltype(&DSS_TEMP_display_polyline_with_width) display_polyline_with_width;
  decltype(&DSS_TEMP_DisplayPolylineSet) display_polyline_set;
  decltype(&DSS_TEMP_display_objects) display_objects;
  decltype(&DSS_TEMP_display_curves) display_curves;
  decltype(&DSS_TEMP_display_clip_planes) display_clip_planes;
  decltype(&DSS_TEMP_display_disc) display_disc;
  decltype(&DSS_TEMP_display_fixed_size_plane) display_fixed_size_plane;
  decltype(&DSS_TEMP_display_linear_pipe) display_linear_pipe;
  decltype(&DSS_TEMP_begin_in_view) begin_in_view;
  decltype(&DSS_TEMP_end_in_view) end_in_view;
  decltype(&DSS_TEMP_delete_by_label) delete_by_label;
  decltype(&DSS_TEMP_erase_temp_display) erase_temp_display;
  decltype(&DSS_TEMP_update_label) update_label;
  decltype(&DSS_TEMP_unprotect_label) unprotect_label;
  decltype(&DSS_TEMP_enable_show_through) enable_show_through;
  decltype(&DSS_TEMP_enable_overlay) enable_overlay;
  decltype(&DSS_TEMP_display_number_box) display_number_box;
  decltype(&DSS_TEMP_display_bitmap) display_bitmap;
  decltype(&DSS_TEMP_display_simple_block) display_simple_block;
};

/// Copies the table; a later registration replaces all of it.
QELUTILS_API void DSS_TEMP__register_functions(const DSS_TEMP__registration_s* functions);
