#include <cstdio>

#include "qelhost/parts.h"
#include "qelutils/app/startup.h"
#include "qelutils/clfile/vocabulary.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/module.h"

using namespace Zanth::Part::Unit;

int main() {
  LIBQELUTILS_init_qelufun();
  InitModule();
  const MeasureRef length(Zanth::Host::CreatePart(METRIC_UNIT_SYSTEM), QF_MEASURE_LENGTH);
  const double inches =
      Convert(GetTypeWithName(length, "MilliMeter"), GetTypeWithName(length, "Inch"), 254.0);

  // The vocabulary comes from the apt.voc that was installed with the library.
  int kind = CLF_VOC_APT;
  alignas(int) const char word[6] = {'P', 'A', 'R', 'T', 'N', 'O'};
  const int number = CLF_vocsch(&kind, reinterpret_cast<const int*>(word));

  std::printf("254 mm is %g in, and PARTNO is word %d\n", inches, number);
  return inches == 10 && number == 1045 ? 0 : 1;
}
