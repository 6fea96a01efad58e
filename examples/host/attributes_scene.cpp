// Gives an object of a part a width with limits and a material, undoes a change of the width,
// saves and loads the part and lists the attributes in the information window.
#include <cstdio>
#include <string>

#include "korv/om/part.h"
#include "korv/om/undo.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/text_forms.h"
#include "qelutils/attributes/write.h"
#include "qelutils/vaziver/document.h"
#include "qelutils/vaziver/info_window.h"
#include "scenes.h"

using namespace Zanth;

void AttributesScene() {
  PART_part* part = PART_create();
  OM::HostObject* bracket = part->CreateHostObject();

  // A description with limits: the part's depository holds it, and enforces it on every set.
  Attr::Desc width("Width", Attr::Number);
  width.SetDoubleLimits(0, 100);
  width.SetHasEnforcedConstraints(true);
  Require(Attr::CreateDescription(
      width, Attr::IService::GetServiceInstance()->GetDAttributeDescriptionDepository(bracket)));
  Attr::SetUserAttribute(bracket, "Width", 40.0);
  Attr::SetUserAttribute(bracket, UString("Material"), "Steel");

  const int mark = UNDO_set_mark();
  Attr::SetUserAttribute(bracket, "Width", 60.0);
  UNDO_to_mark(mark);
  UNDO_drop_mark(mark);
  double value = 0;
  Require(Attr::GetUserAttribute(bracket, "width", &value) && value == 40.0);
  std::printf("The width is 40 again after an undo; %d attributes in all.\n",
              Attr::GetUserAttributeCount(bracket));

  const std::string image = PART_save_image(part);
  PART_close(part);
  part = PART_load_image(image);
  bracket = OM::Cast<OM::HostObject>(part->GetObjects()[0]);
  Require(bracket != nullptr && Attr::ListUserAttributes(bracket->GetTag(), Attr::Any));
  std::printf("Loaded from %zu bytes, the information window shows:\n%s", image.size(),
              Vaziver::InfoWindow::GetDocumentContext()->ToString(Vaziver::kPlainText).c_str());
  Vaziver::InfoWindow::Clear();
  PART_close(part);
}
