// The part loader, past the checksum. Whatever loads is checked, saved, loaded again and closed.
#include <string>

#include "fuzz.h"
#include "korv/error.h"
#include "korv/om/graph.h"
#include "korv/om/part.h"
#include "korv/om/undo.h"

namespace {

// A part that loads may still be damaged in ways that its classes raise errors about.
template <class Use>
void AllowingErrors(Use&& use) {
  try {
    use();
  } catch (const Zanth::Error::Exception&) {
  }
}

void Exercise(Zanth::PART_part* part) {
  AllowingErrors([&] { OM_check_group(part); });
  AllowingErrors([&] { PART_load_image(PART_save_image(part)); });
  AllowingErrors([&] { PART_close(part); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string image(fuzz::Input(data, size).Rest());
  PART_seal_image(image);
  const int mark = UNDO_set_mark();
  AllowingErrors([&] { Exercise(PART_load_image(image)); });
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  return 0;
}
