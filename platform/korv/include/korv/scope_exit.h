// Guards that put things back on every way out of a scope, also when a callback throws.
#pragma once

#include <utility>

namespace Zanth {

/// Calls `action` at the end of the scope, unless dismissed. The action must not throw.
///
///   const ScopeExit close([&] { CFI_close_file(channel); });
template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : m_action(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() {
    if (m_armed) m_action();
  }

  void Dismiss() { m_armed = false; }

 private:
  Action m_action;
  bool m_armed = true;
};

/// Gives `variable` another value until the end of the scope.
template <class T>
class [[nodiscard]] ScopedValue {
 public:
  template <class Value>
  ScopedValue(T& variable, Value&& value)
      : m_variable(variable), m_saved(std::exchange(variable, std::forward<Value>(value))) {}
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;
  ~ScopedValue() { m_variable = std::move(m_saved); }

 private:
  T& m_variable;
  T m_saved;
};

}  // namespace Zanth
