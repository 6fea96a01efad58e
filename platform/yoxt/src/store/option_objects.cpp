#include "yoxt/option_objects.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "korv/om/registration.h"
#include "korv/storage.h"
#include "store/option_store.h"
#include "yoxt/string_lists.h"

namespace Zanth {
namespace {

using YOXT::Kind;
using YOXT::Value;
namespace Store = YOXT::Store;

/// Every class here is transient and stays out of the undo log.
#define YOXT_REGISTER(Class, Parent)                                   \
  const OM::ClassRegistrant Class::kRegistrant = OM::Register<Class>({ \
      .name = "Zanth::" #Class,                                        \
      .parent = Parent,                                                \
      .flags = OM::kTransientClass,                                    \
      .exempt_from_undo = true,                                        \
  })

constexpr int kInForceSlot = YOXT_LEVEL_COUNT;

bool IsLevel(int level) { return level >= 0 && level < YOXT_LEVEL_COUNT; }

std::string Encode(const std::vector<std::string>& items) {
  std::vector<const char*> texts;
  texts.reserve(items.size());
  for (const std::string& item : items) texts.push_back(item.c_str());
  char* encoded = YOXT_encode_string_list(static_cast<int>(texts.size()), texts.data());
  std::string text(encoded);
  SM_free(encoded);
  return text;
}

/// A list's items from its text; a text that is no encoded list is one item.
std::vector<std::string> Decode(const std::string& text) {
  int count = 0;
  char** texts = nullptr;
  if (!YOXT_decode_string_list(text.c_str(), &count, &texts)) return {text};
  std::vector<std::string> items(texts, texts + count);
  YOXT_free_string_list(count, texts);
  return items;
}

bool IsList(Kind kind) {
  return kind == Kind::StringList || kind == Kind::Utf8StringList || kind == Kind::ReorderSelList;
}
bool IsText(Kind kind) { return kind == Kind::String || kind == Kind::Utf8String; }

std::string TextOf(const Value& value) {
  if (IsText(value.kind)) return value.text;
  if (IsList(value.kind)) return Encode(value.items);
  return {};
}

bool EndsInMark(const std::string& item) {
  return item.size() >= 2 && item[item.size() - 2] == ':' &&
         (item.back() == '1' || item.back() == '0');
}

/// A list value from a text. A selection list takes its selection from marks that end every item
/// of a plain text; otherwise each item keeps the selection it had at the level.
Value ListValue(const std::string& text, Kind kind, const Value& before, bool marks) {
  Value value{.kind = kind, .items = Decode(text)};
  if (kind != Kind::ReorderSelList) return value;
  if (marks && std::all_of(value.items.begin(), value.items.end(), EndsInMark)) {
    std::vector<bool> selection;
    for (std::string& item : value.items) {
      selection.push_back(item.back() == '1');
      item.resize(item.size() - 2);
    }
    value.selection = std::move(selection);
  } else if (before.selection) {
    std::unordered_map<std::string, bool> had;
    for (std::size_t i = 0; i < before.items.size() && i < before.selection->size(); ++i) {
      had.try_emplace(before.items[i], (*before.selection)[i]);
    }
    std::vector<bool> selection;
    for (const std::string& item : value.items) {
      const auto found = had.find(item);
      selection.push_back(found != had.end() && found->second);
    }
    value.selection = std::move(selection);
  }
  return value;
}

/// What a value object stands for in an option of `kind`; nothing when it cannot be one.
std::optional<Value> Convert(const YOXT_value& object, Kind kind, const Value& before) {
  if (const auto* number = OM::Cast<YOXT_int_value>(&object)) {
    if (kind == Kind::Int) return Value{.kind = kind, .integer = number->value};
    if (kind == Kind::Real) return Value{.kind = kind, .real = static_cast<double>(number->value)};
    return std::nullopt;
  }
  if (const auto* real = OM::Cast<YOXT_real_value>(&object)) {
    if (kind == Kind::Real) return Value{.kind = kind, .real = real->value};
    return std::nullopt;
  }
  if (const auto* logical = OM::Cast<YOXT_logical_value>(&object)) {
    if (kind == Kind::Logical) return Value{.kind = kind, .logical = logical->value};
    return std::nullopt;
  }
  const std::string* text = nullptr;
  bool marks = true;
  if (const auto* string = OM::Cast<YOXT_string_value>(&object)) text = &string->value;
  if (const auto* utf8 = OM::Cast<YOXT_utf8string_value>(&object)) text = &utf8->value;
  if (const auto* order = OM::Cast<YOXT_reorder_sel_value>(&object)) {
    text = &order->value;
    marks = false;
  }
  if (text == nullptr) return std::nullopt;
  if (IsText(kind) && marks) return Value{.kind = kind, .text = *text};
  if (IsList(kind)) return ListValue(*text, kind, before, marks);
  return std::nullopt;
}

char** CopyItems(const std::vector<std::string>& items) {
  auto** texts = static_cast<char**>(SM_alloc(sizeof(char*) * (items.size() + 1)));
  for (std::size_t i = 0; i < items.size(); ++i) texts[i] = SM_string_copy(items[i]);
  texts[items.size()] = nullptr;
  return texts;
}

}  // namespace

YOXT_REGISTER(YOXT_pref, "Zanth::OM::MethodicObject");
YOXT_REGISTER(YOXT_pref_int, "Zanth::YOXT_pref");
YOXT_REGISTER(YOXT_pref_real, "Zanth::YOXT_pref");
YOXT_REGISTER(YOXT_pref_string, "Zanth::YOXT_pref");
YOXT_REGISTER(YOXT_pref_logical, "Zanth::YOXT_pref");
YOXT_REGISTER(YOXT_pref_utf8string, "Zanth::YOXT_pref");
YOXT_REGISTER(YOXT_pref_list, "Zanth::YOXT_pref");
YOXT_REGISTER(YOXT_pref_string_list, "Zanth::YOXT_pref_list");
YOXT_REGISTER(YOXT_pref_utf8string_list, "Zanth::YOXT_pref_list");
YOXT_REGISTER(YOXT_pref_reorder_sel_list, "Zanth::YOXT_pref_list");
YOXT_REGISTER(YOXT_value, "Zanth::OM::MethodicObject");
YOXT_REGISTER(YOXT_int_value, "Zanth::YOXT_value");
YOXT_REGISTER(YOXT_real_value, "Zanth::YOXT_value");
YOXT_REGISTER(YOXT_logical_value, "Zanth::YOXT_value");
YOXT_REGISTER(YOXT_string_value, "Zanth::YOXT_value");
YOXT_REGISTER(YOXT_utf8string_value, "Zanth::YOXT_value");
YOXT_REGISTER(YOXT_reorder_sel_value, "Zanth::YOXT_value");
YOXT_REGISTER(YOXT_recorded_value, "Zanth::OM::MethodicObject");
YOXT_REGISTER(YOXT_change, "Zanth::OM::MethodicObject");

int YOXT_pref_class_of(Kind kind) {
  switch (kind) {
    case Kind::Int:
      return YOXT_pref_intClassId;
    case Kind::Real:
      return YOXT_pref_realClassId;
    case Kind::String:
      return YOXT_pref_stringClassId;
    case Kind::StringList:
      return YOXT_pref_string_listClassId;
    case Kind::Logical:
      return YOXT_pref_logicalClassId;
    case Kind::Utf8String:
      return YOXT_pref_utf8stringClassId;
    case Kind::Utf8StringList:
      return YOXT_pref_utf8string_listClassId;
    case Kind::ReorderSelList:
      return YOXT_pref_reorder_sel_listClassId;
  }
  return YOXT_prefClassId;
}

namespace {

Kind KindOfClass(int classId) {
  for (int kind = 0; kind <= static_cast<int>(Kind::ReorderSelList); ++kind) {
    if (YOXT_pref_class_of(static_cast<Kind>(kind)) == classId) return static_cast<Kind>(kind);
  }
  return Kind::Int;
}

/// The value that a preference answers in force at kInForceSlot, else at that level. Any other
/// number is a level that holds nothing.
Value ValueOf(const YOXT_pref& preference, int slot) {
  const Kind kind = KindOfClass(preference.GetClassId());
  const char* name = preference.GetName().c_str();
  std::optional<Value> value =
      slot == kInForceSlot ? Store::ValueInForce(name) : Store::ValueAt(name, slot);
  return value && value->kind == kind ? *value : YOXT::EmptyValue(kind);
}

/// A level asked for by a caller, as ValueOf takes it.
int Slot(int level) { return IsLevel(level) ? level : -1; }

}  // namespace

Kind YOXT_pref::ask_kind() const { return KindOfClass(GetClassId()); }

int YOXT_pref::ask_scope() const {
  const auto option = Store::Definition(m_name.c_str());
  return option ? option->scope : YOXT_SCOPE_SESSION;
}

YOXT::Validator YOXT_pref::ask_validator() const {
  const auto option = Store::Definition(m_name.c_str());
  return option ? option->validator : YOXT::Validator();
}

namespace {

int IntOf(const Value& value) {
  return value.kind == Kind::Logical ? value.logical : value.integer;
}
bool LogicalOf(const Value& value) {
  return value.kind == Kind::Int ? value.integer != 0 : value.logical;
}

int ListOf(const Value& value, char*** texts) {
  *texts = CopyItems(value.items);
  return static_cast<int>(value.items.size());
}

int SelectionOf(const Value& value, char*** texts, bool** selection) {
  *selection = nullptr;
  if (value.selection) {
    *selection = static_cast<bool*>(SM_alloc(std::max<std::size_t>(value.items.size(), 1)));
    for (std::size_t i = 0; i < value.items.size(); ++i) {
      (*selection)[i] = i < value.selection->size() && (*value.selection)[i];
    }
  }
  return ListOf(value, texts);
}

const TEXT_s* EmptyText() {
  static const TEXT_s* const empty = TEXT_init_string("");
  return empty;
}

}  // namespace

int YOXT_pref::ask_int_value() const { return IntOf(ValueOf(*this, kInForceSlot)); }
int YOXT_pref::ask_int_value(int level) const { return IntOf(ValueOf(*this, Slot(level))); }
double YOXT_pref::ask_real_value() const { return ValueOf(*this, kInForceSlot).real; }
double YOXT_pref::ask_real_value(int level) const { return ValueOf(*this, Slot(level)).real; }
bool YOXT_pref::ask_logical_value() const { return LogicalOf(ValueOf(*this, kInForceSlot)); }
bool YOXT_pref::ask_logical_value(int level) const {
  return LogicalOf(ValueOf(*this, Slot(level)));
}

const char* YOXT_pref::CachedString(int slot, std::string text) const {
  if (slot < 0 || slot >= kSlots) return "";
  if (!m_haveString[slot] || m_strings[slot] != text) {
    m_strings[slot] = std::move(text);
    m_haveString[slot] = true;
  }
  return m_strings[slot].c_str();
}

const TEXT_s* YOXT_pref::CachedText(int slot, std::string text) const {
  if (slot < 0 || slot >= kSlots) return EmptyText();
  YOXT::TextPtr& held = m_texts[slot];
  if (!held || text != TEXT_ask_chars(held.get())) held.reset(TEXT_init_string(text));
  return held.get();
}

const char* YOXT_pref::ask_string_value() const {
  return CachedString(kInForceSlot, TextOf(ValueOf(*this, kInForceSlot)));
}
const char* YOXT_pref::ask_string_value(int level) const {
  return CachedString(Slot(level), TextOf(ValueOf(*this, Slot(level))));
}

const TEXT_s* YOXT_pref::ask_text_value() const {
  return CachedText(kInForceSlot, TextOf(ValueOf(*this, kInForceSlot)));
}
const TEXT_s* YOXT_pref::ask_text_value(int level) const {
  return CachedText(Slot(level), TextOf(ValueOf(*this, Slot(level))));
}

int YOXT_pref::ask_string_list(char*** texts) const {
  return ListOf(ValueOf(*this, kInForceSlot), texts);
}
int YOXT_pref::ask_string_list(char*** texts, int level) const {
  return ListOf(ValueOf(*this, Slot(level)), texts);
}

int YOXT_pref::ask_selection_list(char*** texts, bool** selection) const {
  return SelectionOf(ValueOf(*this, kInForceSlot), texts, selection);
}
int YOXT_pref::ask_selection_list(char*** texts, bool** selection, int level) const {
  return SelectionOf(ValueOf(*this, Slot(level)), texts, selection);
}

bool YOXT_pref::is_value_set(int level) const { return Store::IsSet(m_name.c_str(), level); }
bool YOXT_pref::is_value_locked(int level) const { return Store::IsLocked(m_name.c_str(), level); }
bool YOXT_pref::is_locked_at_or_above(int level) const {
  return Store::IsLockedAtOrAbove(m_name.c_str(), level);
}

const TEXT_s* YOXT_pref::ask_comment(int level) const {
  if (!IsLevel(level)) return nullptr;
  const std::optional<std::string> comment = Store::Comment(m_name.c_str(), level);
  YOXT::TextPtr& held = m_comments[level];
  if (!comment) {
    held.reset();
  } else if (!held || *comment != TEXT_ask_chars(held.get())) {
    held.reset(TEXT_init_string(*comment));
  }
  return held.get();
}

void YOXT_pref::apply_change(const YOXT_change* change, int level) {
  if (change == nullptr) return;
  const YOXT_recorded_value* recorded = change->ask_recorded_value();
  if (recorded == nullptr) {
    Store::Remove(m_name.c_str(), level);
    return;
  }
  Store::Edit(m_name.c_str(), level, [&](YOXT::Entry& entry, Kind kind, const Value& before) {
    if (change->is_value_changed() && recorded->ask_value() != nullptr) {
      if (auto value = Convert(*recorded->ask_value(), kind, before))
        entry.value = std::move(value);
    }
    if (change->is_lock_changed()) {
      entry.lock = recorded->is_locked() ? YOXT::Lock::Locked : YOXT::Lock::Unlocked;
    }
    if (change->is_comment_changed()) {
      const TEXT_s* comment = recorded->ask_comment();
      entry.comment =
          comment != nullptr ? std::optional<std::string>(TEXT_ask_chars(comment)) : std::nullopt;
    }
  });
}

YOXT_int_value* YOXT_int_valueFactory::object(int value) {
  auto* made = OM::Create<YOXT_int_value>();
  made->value = value;
  return made;
}
YOXT_real_value* YOXT_real_valueFactory::object(double value) {
  auto* made = OM::Create<YOXT_real_value>();
  made->value = value;
  return made;
}
YOXT_logical_value* YOXT_logical_valueFactory::object(bool value) {
  auto* made = OM::Create<YOXT_logical_value>();
  made->value = value;
  return made;
}
YOXT_string_value* YOXT_string_valueFactory::from_locale(const char* text) {
  auto* made = OM::Create<YOXT_string_value>();
  made->value = text != nullptr ? text : "";
  return made;
}
YOXT_utf8string_value* YOXT_utf8string_valueFactory::from_text(const TEXT_s* text) {
  auto* made = OM::Create<YOXT_utf8string_value>();
  made->value = text != nullptr ? TEXT_ask_chars(text) : "";
  return made;
}
YOXT_reorder_sel_value* YOXT_reorder_sel_valueFactory::from_locale(const char* text) {
  auto* made = OM::Create<YOXT_reorder_sel_value>();
  made->value = text != nullptr ? text : "";
  return made;
}

void YOXT_recorded_value::set_value(YOXT_value* value) {
  if (value == m_value) return;
  OM_delete_object(std::exchange(m_value, value));
}

void YOXT_recorded_value::set_comment(const TEXT_s* comment) {
  m_comment.reset(TEXT_copy(comment));
}

void YOXT_recorded_value::cascade_destroy() {
  OM_delete_object(std::exchange(m_value, nullptr));
  MethodicObject::cascade_destroy();
}

void YOXT_change::set_recorded_value(YOXT_recorded_value* recorded) {
  if (recorded == m_recorded) return;
  OM_delete_object(std::exchange(m_recorded, recorded));
}

void YOXT_change::cascade_destroy() {
  OM_delete_object(std::exchange(m_recorded, nullptr));
  MethodicObject::cascade_destroy();
}

YOXT_change* YOXT_changeFactory::object(const char* name) {
  auto* change = OM::Create<YOXT_change>();
  change->init_object(name);
  return change;
}

}  // namespace Zanth
