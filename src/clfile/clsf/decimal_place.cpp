/*
 * Keeps one process-wide count of decimal places for the functions here to ask and set, and
 * answers a tolerance that a part may override.
 */
#include "qelutils/clfile/decimal_place.h"

#include <algorithm>

#include "korv/om/part.h"
#include "tavdef/tool_defaults.h"

namespace {

constexpr int kMostPlaces = 7;

int& Places() {
  static int places = 4;
  return places;
}

}  // namespace

int CP_ask_clsf_decimal_place() { return Places(); }

// A count outside 0 to 7 is still stored, at the nearer bound, but answers false: 9 stores 7.
bool CP_set_clsf_decimal_place(int places) {
  Places() = std::clamp(places, 0, kMostPlaces);
  return Places() == places;
}

void cp_ftn_ask_clsf_decimal_place(int* places) { *places = CP_ask_clsf_decimal_place(); }

bool cp_ftn_set_clsf_decimal_place(const int* places) { return CP_set_clsf_decimal_place(*places); }

double CP_ask_qelutils_spun_outline_tolerance(unsigned int part, PART_units units) {
  constexpr int kSpunOutlineTolerance = 18003;
  double tolerance = 0;
  // A tag that yields no part, or a part without the parameter, falls back to the tool default for
  // the given units.
  if (const auto* found = Zanth::OM::FromTag<Zanth::PART_part>(part);
      found != nullptr && found->AskRealParameter(kSpunOutlineTolerance, &tolerance)) {
    return tolerance;
  }
  return CCD_ask_spun_outline_tolerance(units);
}
