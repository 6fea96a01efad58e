// Checks that a function hands its arguments, in order, to a hook, and answers the hook's result.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace test {

/// A value that differs for each `position`. Pointers lead nowhere: forwarders must not read them.
template <class T, std::size_t position>
T Sample() {
  if constexpr (std::is_reference_v<T>) {
    static const std::remove_cvref_t<T> object{};
    return object;
  } else if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>((position + 1) * 64);
  } else if constexpr (std::is_same_v<T, bool>) {
    return true;
  } else {
    return static_cast<T>(position + 1);
  }
}

/// What must arrive unchanged: a value, or the address behind a reference.
template <class T>
auto Identity(std::type_identity_t<T> argument) {
  if constexpr (std::is_reference_v<T>) {
    return static_cast<const void*>(&argument);
  } else if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<std::uintptr_t>(argument);
  } else {
    return argument;
  }
}

template <class Hook>
class Forwarding;

template <class Result, class... Args>
class Forwarding<Result (*)(Args...)> {
 public:
  using Hook = Result (*)(Args...);

  /// `install` is called with a spy and then with null, when the answer must be the neutral one.
  template <class Install>
  static void Check(Install install, Hook forwarder) {
    [&]<std::size_t... position>(std::index_sequence<position...>) {
      const auto call = [&] { return forwarder(Sample<Args, position>()...); };
      const Arguments sent(Identity<Args>(Sample<Args, position>())...);
      install(Spy);
      ExpectAnswer<true>(call);
      EXPECT_TRUE(std::exchange(g_received, std::nullopt) == sent);
      install(nullptr);
      ExpectAnswer<false>(call);
      EXPECT_FALSE(g_received.has_value());
    }(std::index_sequence_for<Args...>());
  }

 private:
  using Arguments = std::tuple<decltype(Identity<Args>(std::declval<Args>()))...>;
  static constexpr std::size_t kResultPosition = 99;

  static Result Spy(Args... args) {
    g_received.emplace(Identity<Args>(args)...);
    if constexpr (!std::is_void_v<Result>) return Sample<Result, kResultPosition>();
  }

  template <bool installed, class Call>
  static void ExpectAnswer(Call call) {
    if constexpr (std::is_void_v<Result>) {
      call();
    } else {
      EXPECT_TRUE(call() == (installed ? Sample<Result, kResultPosition>() : Result()));
    }
  }

  static inline std::optional<Arguments> g_received;
};

/// For a hook with a setter of its own.
template <class Hook>
void ExpectForwards(void (*setter)(Hook), std::type_identity_t<Hook> forwarder) {
  Forwarding<Hook>::Check(setter, forwarder);
}

/// For an entry of a table; `publish` hands the changed table to the library.
template <class Table, class Hook, class Publish>
void ExpectForwards(Hook Table::*entry, std::type_identity_t<Hook> forwarder, Publish publish) {
  Forwarding<Hook>::Check(
      [&](Hook hook) {
        Table table = {};
        table.*entry = hook;
        publish(table);
      },
      forwarder);
}

}  // namespace test

#define EXPECT_FORWARDS(...)           \
  do {                                 \
    SCOPED_TRACE(#__VA_ARGS__);        \
    test::ExpectForwards(__VA_ARGS__); \
  } while (false)
