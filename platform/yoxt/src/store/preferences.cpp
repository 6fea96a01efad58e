#include "yoxt/preferences.h"

#include <string_view>

#include "store/option_store.h"

using Zanth::UString;
using Zanth::YOXT::Kind;
using Zanth::YOXT::Value;
namespace Store = Zanth::YOXT::Store;

namespace {

constexpr std::string_view kDefaultUnitSystem = "Vyrn_DefaultUnitSystem";
/// 0 is the metric system, which would give English parts metric defaults.
constexpr int kUnitSystemNotSet = 1000;

std::optional<Value> InForce(const char* name) {
  if (name == nullptr) return std::nullopt;
  return Store::ValueInForce(name);
}

std::optional<int> AskNumber(const char* name) {
  const std::optional<Value> value = InForce(name);
  if (!value) return std::nullopt;
  if (value->kind == Kind::Int) return value->integer;
  if (value->kind == Kind::Logical) return value->logical ? 1 : 0;
  return std::nullopt;
}

/// The host's simple setters give an option the value it ships with, defining it if need be.
void Ship(const char* name, Value value) {
  if (name == nullptr) return;
  const Kind kind = value.kind;
  Store::Define({.name = name, .kind = kind, .shipped = std::move(value)}, true);
}

}  // namespace

int YOXT_ask_int(const char* name) {
  const bool isUnitSystem = name != nullptr && name == kDefaultUnitSystem;
  return AskNumber(name).value_or(isUnitSystem ? kUnitSystemNotSet : 0);
}

bool YOXT_ask_logical(const char* name) { return AskNumber(name).value_or(0) != 0; }

std::optional<UString> YOXT_ask_string(const char* name) {
  std::optional<Value> value = InForce(name);
  if (!value || (value->kind != Kind::String && value->kind != Kind::Utf8String)) {
    return std::nullopt;
  }
  return UString(std::move(value->text));
}

UString YOXT_get_string(const char* name) { return YOXT_ask_string(name).value_or(UString()); }

bool YOXT_is_set(const char* name) {
  return name != nullptr && Store::Definition(name).has_value();
}

void YOXT_set_int(const char* name, int value) {
  Ship(name, {.kind = Kind::Int, .integer = value});
}
void YOXT_set_logical(const char* name, bool value) {
  Ship(name, {.kind = Kind::Logical, .logical = value});
}
void YOXT_set_string(const char* name, const UString& value) {
  Ship(name, {.kind = Kind::String, .text = std::string(value.c_str())});
}
void YOXT_unset(const char* name) {
  if (name != nullptr) Store::Undefine(name);
}
