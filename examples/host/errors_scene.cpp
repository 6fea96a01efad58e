// Raises an error with a code and a text made from an argument, and catches it.
#include <cstdio>

#include "korv/error.h"
#include "korv/ustring.h"
#include "scenes.h"

void ErrorsScene() {
  constexpr int kNoSuchTool = 9000001;
  const Zanth::UString tool = "Fräser Ø12";
  try {
    ERROR_exception(KORV_HERE, kNoSuchTool, "No tool is called \"%U\"", tool);
  } catch (const Zanth::Error::Exception& error) {
    std::printf("Caught error %d: %s\n", error.GetCode(), error.what());
    Require(error.GetCode() == kNoSuchTool);
  }
}
