// The undo log as the rest of the manager writes it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Zanth::OM {

/// One recorded change. It is destroyed after it was undone, or once it no longer can be.
class UndoRecord {
 public:
  virtual ~UndoRecord() = default;
  virtual void Undo() = 0;
};

/// There is a mark, and no undo is running.
bool IsRecording();
/// Changes with each mark and each undo; objects compare it with when they were made and logged.
std::uint32_t CurrentUndoStep();

/// Appends to the log. The log must be recording.
void Record(std::unique_ptr<UndoRecord> record);

template <class Action>
void RecordUndo(Action undo) {
  struct Call final : UndoRecord {
    explicit Call(Action&& action) : action(std::move(action)) {}
    void Undo() override { action(); }
    Action action;
  };
  Record(std::make_unique<Call>(std::move(undo)));
}

}  // namespace Zanth::OM
