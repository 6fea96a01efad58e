#include "qelutils/app/task_update_handler.h"

namespace Zanth::Cam {

ITaskUpdateHandler::~ITaskUpdateHandler() = default;

bool ITaskUpdateHandler::GetRaiseOnAbort() { return false; }
void ITaskUpdateHandler::SetRaiseOnAbort(bool /*raise*/) {}
void ITaskUpdateHandler::Abort() {}
void ITaskUpdateHandler::ReactOnAbort() {}
void ITaskUpdateHandler::UpdateCompletion(int /*percent*/) {}

}  // namespace Zanth::Cam
