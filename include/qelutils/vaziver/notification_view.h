// The notification centre's view, which the UI layer implements beside an object-manager class.
// The centre calls Refresh whenever what it shows has changed; it never owns the view.
//
//   class CentrePanel : public Zanth::OM::MethodicObject,
//                       public Zanth::Vaziver::Notification::IView {
//     void Refresh() override;  // redraw from the centre's current list
//   };
#pragma once

#include "korv/om/object.h"
#include "qelutils/export.h"

namespace Zanth::Vaziver::Notification {

class QELUTILS_API IView : public OM::IBaseOMInterface {
 public:
  ~IView() override;

  /// Redraws the view. This form raises the object manager's abstract-method error (580203)
  /// naming the view and the class of the object behind it; a real view overrides it.
  virtual void Refresh();
};

}  // namespace Zanth::Vaziver::Notification
