// Keeps a depth as extension data on an object of a part, undoes a change of it, and saves and
// loads the part.
#include <cstdio>
#include <string>

#include "korv/om/part.h"
#include "korv/om/undo.h"
#include "qelutils/attributes/data_elements.h"
#include "scenes.h"

using namespace Zanth;
using namespace Zanth::BaseTypes;

void ObjectsScene() {
  PART_part* part = PART_create();
  ExtensionData* data = ExtensionDataFactory::Create();
  part->CreateHostObject()->AddSubObject(data);
  DoubleElement* depth = DoubleElementFactory::Create("depth", 12.5);
  data->Add(depth);

  const int mark = UNDO_set_mark();
  depth->SetValue(20);
  std::printf("The depth is changed to %g", depth->GetValue());
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  std::printf(", and is %g again after an undo.\n", depth->GetValue());

  const std::string image = PART_save_image(part);
  PART_close(part);
  part = PART_load_image(image);
  const auto* owner = OM::Cast<OM::HostObject>(part->GetObjects()[0]);
  data = OM::Cast<ExtensionData>(owner->GetSubObjects()[0]);
  depth = OM::Cast<DoubleElement>(data->GetDataElement("depth"));
  std::printf("Saved in %zu bytes and loaded, it is %g.\n", image.size(), depth->GetValue());
  Require(depth->GetValue() == 12.5);
  PART_close(part);
}
