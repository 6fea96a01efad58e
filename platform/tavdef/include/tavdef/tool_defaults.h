// The customer defaults of machining tools: what a new milling tool measures when nothing else
// says. The host sets them; each has its value in inches (units code 1) and in millimetres (0).
//
//   double diameter = 0;
//   const int inches = 1;
//   ccd_ftn_ask_tl_mlg_dia(&inches, &diameter);  // 0.5 at start
#pragma once

#include "korv/part_units.h"
#include "tavdef/export.h"

/// The milling tool's diameter, lower radius, length and taper angle (in degrees) for the units.
TAVDEF_API void ccd_ftn_ask_tl_mlg_dia(const int* units, double* value);
TAVDEF_API void ccd_ftn_ask_tl_mlg_lwr_rad(const int* units, double* value);
TAVDEF_API void ccd_ftn_ask_tl_mlg_lng(const int* units, double* value);
TAVDEF_API void ccd_ftn_ask_tl_mlg_tap_ang(const int* units, double* value);

/// For the host: the four values for the units (1 inches, otherwise millimetres). At start they are
/// 0.5, 0, 3 and 0 inches, and 10, 0, 75 and 0 millimetres.
TAVDEF_API void CCD_set_milling_tool_defaults(int units, double diameter, double lower_radius,
                                              double length, double taper_angle);

/// The tolerance of spun outlines of turning in the units: 0.025 millimetres or 0.001 inches at
/// start (PART_UNITS_ENGLISH is inches; every other units are millimetres).
TAVDEF_API double CCD_ask_spun_outline_tolerance(PART_units units);
/// For the host.
TAVDEF_API void CCD_set_spun_outline_tolerance(PART_units units, double tolerance);
