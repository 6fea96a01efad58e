// The default bodies of the object-manager interfaces of the windows: each names the interface
// and the class of the object that carries it, so that a missing override is found at once.
#include "qelutils/vaziver/keyword_processor.h"
#include "qelutils/vaziver/notification_view.h"

namespace Zanth::Vaziver {

IKeywordProcessor::~IKeywordProcessor() = default;

int IKeywordProcessor::GetKeywordValue(const QueryRequisition&, QueryResult&) {
  OM::ThrowAbstractMethod("IKeywordProcessor::GetKeywordValue", this);
}

namespace Notification {

IView::~IView() = default;

void IView::Refresh() { OM::ThrowAbstractMethod("IView::Refresh", this); }

}  // namespace Notification
}  // namespace Zanth::Vaziver
