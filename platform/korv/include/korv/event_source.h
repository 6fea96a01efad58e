// An ordered list of handlers for one kind of event.
//
//   Zanth::System::EventSource<void(int)> changed;
//   const auto id = changed.Add([](int value) { ... });
//   changed.Fire(3);
//   changed.Remove(id);
//
// A handler may add and remove handlers, fire the source again, or destroy it. A source belongs
// to one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "korv/scope_exit.h"

namespace Zanth::System {

/// Names one handler of one source. The first is 1, so 0 can stand for "not connected".
using ConnectionId = std::int32_t;

template <class Signature>
class EventSource;

template <class... Args>
class EventSource<void(Args...)> {
 public:
  using Handler = std::function<void(Args...)>;

  EventSource() = default;
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;
  ~EventSource() {
    for (Connection& connection : m_state->connections) connection.active = false;
  }

  ConnectionId Add(Handler handler) {
    m_state->connections.push_back({std::move(handler), ++m_state->last_id, true});
    return m_state->last_id;
  }

  /// The handler is not called again, and is destroyed once no firing is under way. Answers
  /// whether it was connected.
  bool Remove(ConnectionId id) {
    for (Connection& connection : m_state->connections) {
      if (connection.id != id || !connection.active) continue;
      connection.active = false;
      ++m_state->removals;
      m_state->EraseRemoved();
      return true;
    }
    return false;
  }

  /// The number of connected handlers.
  std::size_t GetCount() const { return m_state->connections.size() - m_state->removals; }

  /// Calls the handlers in the order they were added, those added meanwhile included. An
  /// exception ends the firing and travels on.
  void Fire(Args... args) const { FireFirst(SIZE_MAX, args...); }

  /// Like Fire, but a handler added meanwhile is first called at the next firing.
  void FireOnCopy(Args... args) const { FireFirst(m_state->connections.size(), args...); }

 private:
  struct Connection {
    Handler handler;
    ConnectionId id;
    bool active;
  };

  struct State {
    std::deque<Connection> connections;  // Appending must not move a running handler.
    ConnectionId last_id = 0;
    int depth = 0;
    std::size_t removals = 0;

    void EraseRemoved() {
      if (depth > 0 || removals == 0) return;
      removals = 0;
      // The removed handlers die last: what they captured may call back into the source.
      for (std::deque<Connection> all = std::exchange(connections, {}); Connection & one : all) {
        if (one.active) connections.push_back(std::move(one));
      }
    }
  };

  void FireFirst(std::size_t count, Args&... args) const {
    const std::shared_ptr<State> state = m_state;  // Outlives a source that a handler destroys.
    ++state->depth;
    const ScopeExit finish([&] {
      --state->depth;
      state->EraseRemoved();
    });
    for (std::size_t i = 0; i < count && i < state->connections.size(); ++i) {
      const Connection& connection = state->connections[i];
      if (connection.active && connection.handler) connection.handler(args...);
    }
  }

  std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace Zanth::System
