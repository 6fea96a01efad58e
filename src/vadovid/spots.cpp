#include "qelutils/vadovid/spots.h"

namespace Zanth::Vaziver::VADOvid {

int ISpot::GetSpotWidth() const { return 0; }
int ISpot::GetSpotHeight() const { return 0; }
bool ISpot::IsSpotClickable(Node*) const { return false; }
bool ISpot::GetSpotBitmap(Node*, std::string&) const { return false; }
bool ISpot::GetSpotText(Node*, UString&) const { return false; }
bool ISpot::GetSpotVisibility(Node*) const { return true; }
void ISpot::OnSpotClicked(Node*) {}
void ISpot::OnSpotDoubleClicked(Node*) {}

bool StandardBitmapSpot::GetSpotBitmap(Node* node, std::string& bitmap) const {
  const char* icon = node->GetIcon();
  if (icon == nullptr) return false;
  bitmap = icon;
  return true;
}

bool StandardBitmapSpot::GetSpotVisibility(Node* node) const {
  return node->IsAvailable(kIconMask) && node->IsAvailable(kImageMask) &&
         node->GetIcon() != nullptr;
}

bool StandardBitmapSpot::GetSpotTooltip(Node*, ITooltip&) const { return false; }

}  // namespace Zanth::Vaziver::VADOvid
