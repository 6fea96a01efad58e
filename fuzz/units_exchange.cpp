// The units exchange reader: an input is one byte of choices and a file, read in either mode into
// a part or into the system root, with the trace on, and undone. Only the library's own errors may
// escape, and after the undo the built-in units are found and written as before.
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz.h"
#include "korv/debug.h"
#include "korv/error.h"
#include "korv/om/part.h"
#include "korv/om/undo.h"
#include "qelhost/parts.h"
#include "qelutils/units/exchange.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/module.h"
#include "qelutils/units/root.h"
#include "qelutils/units/system_units.h"

namespace {

const std::string& Folder() {
  static const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Zanth;
  using namespace Zanth::Part::Unit;
  // Before the first undo mark, which must not reach back past it.
  static const bool started = (InitModule(), RDEBUG_set_flag("Part_Unit_ImportFromXml", 1), true);
  (void)started;
  fuzz::Input input(data, size);
  const std::uint8_t choices = input.Byte();
  const std::string path = Folder() + "units_exchange.xml";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << input.Rest();

  const int mark = UNDO_set_mark();
  try {
    unsigned context = OM_ask_object_tag(GetUnitRoot()->GetBaseOMObject());
    if ((choices & 2) != 0) context = Host::CreatePart(METRIC_UNIT_SYSTEM)->GetTag();
    Private::ImportUnitsXml(context, path, choices & 1);
    ExportToXml(context, Folder() + "units_exchange_out.xml");
  } catch (const Error::Exception&) {
  }
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);

  fuzz::Require(
      GetTypeWithName(static_cast<const OM::MethodicObject*>(nullptr), "MilliMeter").IsValid(),
      "the built-in types are found");
  fuzz::Require(ExportToXml(0, Folder() + "units_exchange_system.xml") == 0,
                "the system units are written");
  return 0;
}
