// Spots: small pictures that a column shows beside a node, drawn by the UI library.
#pragma once

#include <string>

#include "qelutils/export.h"
#include "qelutils/vadovid/node.h"

namespace Zanth::Vaziver::VADOvid {

class QELUTILS_API ISpot {
 public:
  enum SpotType : int { SPOT_TYPE_TEXT = 0, SPOT_TYPE_CUSTOM = 1, SPOT_TYPE_BITMAP = 2 };

  virtual SpotType GetSpotType() const = 0;
  virtual int GetSpotWidth() const;
  virtual int GetSpotHeight() const;
  virtual bool IsSpotClickable(Node* node) const;
  /// The name of the icon to draw for the node; false when there is none.
  virtual bool GetSpotBitmap(Node* node, std::string& bitmap) const;
  virtual bool GetSpotText(Node* node, UString& text) const;
  virtual bool GetSpotVisibility(Node* node) const;
  virtual bool GetSpotTooltip(Node* node, ITooltip& tooltip) const = 0;
  virtual void OnSpotClicked(Node* node);
  virtual void OnSpotDoubleClicked(Node* node);
  virtual ~ISpot() = default;
};

/// Shows the node's icon.
class QELUTILS_API StandardBitmapSpot : public ISpot {
 public:
  SpotType GetSpotType() const override { return SPOT_TYPE_BITMAP; }
  bool GetSpotBitmap(Node* node, std::string& bitmap) const override;
  /// When icon and image are both available and there is an icon.
  bool GetSpotVisibility(Node* node) const override;
  bool GetSpotTooltip(Node* node, ITooltip& tooltip) const override;
};

class QELUTILS_API SpotArray : public PointerArray<ISpot> {
 public:
  using PointerArray::PointerArray;
};

}  // namespace Zanth::Vaziver::VADOvid
