/*
 * Keeps the tool defaults and outline tolerances in static storage, one set for inches and one for
 * millimetres. Readers and setters reach them through the same reference-returning helpers, so a
 * set value is what the next query in those units answers, and the other units are unaffected.
 * Nothing is converted between them.
 */
#include "tavdef/tool_defaults.h"

namespace {

struct MillingTool {
  double diameter, lower_radius, length, taper_angle;
};

constexpr int kInches = 1;

MillingTool& Defaults(int units) {
  static MillingTool inches{0.5, 0, 3, 0};
  static MillingTool millimetres{10, 0, 75, 0};
  // A code other than 1 selects millimetres rather than failing.
  return units == kInches ? inches : millimetres;
}

}  // namespace

void ccd_ftn_ask_tl_mlg_dia(const int* units, double* value) { *value = Defaults(*units).diameter; }
void ccd_ftn_ask_tl_mlg_lwr_rad(const int* units, double* value) {
  *value = Defaults(*units).lower_radius;
}
void ccd_ftn_ask_tl_mlg_lng(const int* units, double* value) { *value = Defaults(*units).length; }
void ccd_ftn_ask_tl_mlg_tap_ang(const int* units, double* value) {
  *value = Defaults(*units).taper_angle;
}

void CCD_set_milling_tool_defaults(int units, double diameter, double lower_radius, double length,
                                   double taper_angle) {
  // Replaces the whole set, so a caller changing one value must pass the other three again.
  Defaults(units) = {diameter, lower_radius, length, taper_angle};
}

namespace {

// Chooses by the part units enumeration, not by the integer code that Defaults takes.
double& SpunTolerance(PART_units units) {
  static double inches = 0.001, millimetres = 0.025;
  return units == PART_UNITS_ENGLISH ? inches : millimetres;
}

}  // namespace

double CCD_ask_spun_outline_tolerance(PART_units units) { return SpunTolerance(units); }

void CCD_set_spun_outline_tolerance(PART_units units, double tolerance) {
  SpunTolerance(units) = tolerance;
}
