// The options as objects of the object manager: one preference object per defined option, of
// its kind's class, and the change, recorded value and value objects through which a change
// list writes them.
//
//   YOXT_change* change = Zanth::YOXT_changeFactory::object("Hole_Depth");
//   auto* recorded = static_cast<YOXT_recorded_value*>(
//       OM_create_object(Zanth::YOXT_recorded_valueClassId));
//   recorded->set_value(Zanth::YOXT_int_valueFactory::object(12));
//   change->set_recorded_value(recorded);
//   change->set_value_changed(true);
//   preference->apply_change(change, YOXT_LEVEL_SITE);  // copies; the change stays the caller's
//
// None of these objects takes part in undo: an undo would otherwise take back in memory what a
// level has saved, or free what a live change list holds. They belong to one thread.
#pragma once

#include <memory>
#include <string>

#include "korv/om/object.h"
#include "korv/text.h"
#include "yoxt/export.h"
#include "yoxt/options.h"

namespace Zanth {

namespace YOXT {
using TextPtr = std::unique_ptr<const TEXT_s, TextDeleter>;
}  // namespace YOXT

YOXT_API extern int YOXT_prefClassId;
YOXT_API extern int YOXT_pref_intClassId;
YOXT_API extern int YOXT_pref_realClassId;
YOXT_API extern int YOXT_pref_stringClassId;
YOXT_API extern int YOXT_pref_logicalClassId;
YOXT_API extern int YOXT_pref_utf8stringClassId;
YOXT_API extern int YOXT_pref_listClassId;
YOXT_API extern int YOXT_pref_string_listClassId;
YOXT_API extern int YOXT_pref_utf8string_listClassId;
YOXT_API extern int YOXT_pref_reorder_sel_listClassId;

class YOXT_change;

/// One defined option. It keeps no value: each question reads the levels again. A level outside
/// 0 to 4 holds nothing, and a question of a value of another kind answers that kind's empty one.
class YOXT_API YOXT_pref : public OM::MethodicObject {
  KORV_OM_CLASS(YOXT_pref, OM::MethodicObject);

 public:
  void init_object(const UString& name) { m_name = name; }
  const UString& GetName() const { return m_name; }
  /// The kind whose class the preference is of, found in the order of the kinds.
  YOXT::Kind ask_kind() const;
  /// YOXT_SCOPE_PART or YOXT_SCOPE_SESSION.
  int ask_scope() const;
  /// Empty when the option has none.
  YOXT::Validator ask_validator() const;

  // The value in force, and the value at a level.
  int ask_int_value() const;
  int ask_int_value(int level) const;
  double ask_real_value() const;
  double ask_real_value(int level) const;
  bool ask_logical_value() const;
  bool ask_logical_value(int level) const;
  /// The preference's own text, valid until the option next changes; never null. A list reads
  /// as its encoded text.
  const char* ask_string_value() const;
  const char* ask_string_value(int level) const;
  /// The preference's own text, valid until the option next changes; never null.
  const TEXT_s* ask_text_value() const;
  const TEXT_s* ask_text_value(int level) const;
  /// Sets `*texts` to a new array of new texts, all freed with SM_free, and answers their count.
  int ask_string_list(char*** texts) const;
  int ask_string_list(char*** texts, int level) const;
  /// As ask_string_list; `*selection` is a new array of one flag per text, or null when no
  /// selection is stored.
  int ask_selection_list(char*** texts, bool** selection) const;
  int ask_selection_list(char*** texts, bool** selection, int level) const;

  /// Whether the level holds a value; Shipped always does.
  bool is_value_set(int level) const;
  /// Whether the level itself locks the value.
  bool is_value_locked(int level) const;
  /// Whether the level or one above it locks the value.
  bool is_locked_at_or_above(int level) const;
  /// The preference's own copy of the level's comment, or null when it has none.
  const TEXT_s* ask_comment(int level) const;

  /// Copies into the level what the change's marks name. A change without a recorded value
  /// removes the level's value, lock and comment. Ignored for Shipped and undefined levels.
  void apply_change(const YOXT_change* change, int level);

 private:
  static constexpr int kSlots = YOXT_LEVEL_COUNT + 1;  ///< The levels, and the value in force.
  const char* CachedString(int slot, std::string text) const;
  const TEXT_s* CachedText(int slot, std::string text) const;

  UString m_name;
  mutable std::string m_strings[kSlots];
  mutable bool m_haveString[kSlots] = {};
  mutable YOXT::TextPtr m_texts[kSlots];
  mutable YOXT::TextPtr m_comments[YOXT_LEVEL_COUNT];
};

#define YOXT_PREF_CLASS(Class, Parent)   \
  class YOXT_API Class : public Parent { \
    KORV_OM_CLASS(Class, Parent);        \
  }

YOXT_PREF_CLASS(YOXT_pref_int, YOXT_pref);
YOXT_PREF_CLASS(YOXT_pref_real, YOXT_pref);
YOXT_PREF_CLASS(YOXT_pref_string, YOXT_pref);
YOXT_PREF_CLASS(YOXT_pref_logical, YOXT_pref);
YOXT_PREF_CLASS(YOXT_pref_utf8string, YOXT_pref);
/// What the three list kinds derive from; they derive from no text class.
YOXT_PREF_CLASS(YOXT_pref_list, YOXT_pref);
YOXT_PREF_CLASS(YOXT_pref_string_list, YOXT_pref_list);
YOXT_PREF_CLASS(YOXT_pref_utf8string_list, YOXT_pref_list);
YOXT_PREF_CLASS(YOXT_pref_reorder_sel_list, YOXT_pref_list);

#undef YOXT_PREF_CLASS

/// The class of the preference objects of a kind.
YOXT_API int YOXT_pref_class_of(YOXT::Kind kind);

// Value objects: a value that a change list is about to record.

YOXT_API extern int YOXT_valueClassId;
YOXT_API extern int YOXT_int_valueClassId;
YOXT_API extern int YOXT_real_valueClassId;
YOXT_API extern int YOXT_logical_valueClassId;
YOXT_API extern int YOXT_string_valueClassId;
YOXT_API extern int YOXT_utf8string_valueClassId;
YOXT_API extern int YOXT_reorder_sel_valueClassId;

class YOXT_API YOXT_value : public OM::MethodicObject {
  KORV_OM_CLASS(YOXT_value, OM::MethodicObject);
};

class YOXT_API YOXT_int_value : public YOXT_value {
  KORV_OM_CLASS(YOXT_int_value, YOXT_value);

 public:
  int value = 0;
};
class YOXT_API YOXT_real_value : public YOXT_value {
  KORV_OM_CLASS(YOXT_real_value, YOXT_value);

 public:
  double value = 0;
};
class YOXT_API YOXT_logical_value : public YOXT_value {
  KORV_OM_CLASS(YOXT_logical_value, YOXT_value);

 public:
  bool value = false;
};
/// A text in the locale's code set, which is UTF-8. A list option reads it as an encoded list.
class YOXT_API YOXT_string_value : public YOXT_value {
  KORV_OM_CLASS(YOXT_string_value, YOXT_value);

 public:
  std::string value;
};
class YOXT_API YOXT_utf8string_value : public YOXT_value {
  KORV_OM_CLASS(YOXT_utf8string_value, YOXT_value);

 public:
  std::string value;
};
/// An encoded list whose items keep the selection that they had.
class YOXT_API YOXT_reorder_sel_value : public YOXT_value {
  KORV_OM_CLASS(YOXT_reorder_sel_value, YOXT_value);

 public:
  std::string value;
};

// The factories, by the names that callers know. A null text is an empty one.
struct YOXT_API YOXT_int_valueFactory {
  static YOXT_int_value* object(int value);
};
struct YOXT_API YOXT_real_valueFactory {
  static YOXT_real_value* object(double value);
};
struct YOXT_API YOXT_logical_valueFactory {
  static YOXT_logical_value* object(bool value);
};
struct YOXT_API YOXT_string_valueFactory {
  static YOXT_string_value* from_locale(const char* text);
};
struct YOXT_API YOXT_utf8string_valueFactory {
  static YOXT_utf8string_value* from_text(const TEXT_s* text);
};
struct YOXT_API YOXT_reorder_sel_valueFactory {
  static YOXT_reorder_sel_value* from_locale(const char* text);
};

YOXT_API extern int YOXT_recorded_valueClassId;
YOXT_API extern int YOXT_changeClassId;

/// What a change records: a value, a lock and a comment. It owns its value object.
class YOXT_API YOXT_recorded_value : public OM::MethodicObject {
  KORV_OM_CLASS(YOXT_recorded_value, OM::MethodicObject);

 public:
  YOXT_value* ask_value() const { return m_value; }
  /// Takes `value` over; the one it replaces is deleted.
  void set_value(YOXT_value* value);
  bool is_locked() const { return m_locked; }
  void set_locked(bool locked) { m_locked = locked; }
  /// Null when none was set.
  const TEXT_s* ask_comment() const { return m_comment.get(); }
  /// Keeps a copy.
  void set_comment(const TEXT_s* comment);

  void cascade_destroy() override;

 private:
  YOXT_value* m_value = nullptr;
  bool m_locked = false;
  YOXT::TextPtr m_comment;
};

/// The pending change of one option. It owns its recorded value; without one it stands for the
/// removal of the option's value at a level.
class YOXT_API YOXT_change : public OM::MethodicObject {
  KORV_OM_CLASS(YOXT_change, OM::MethodicObject);

 public:
  void init_object(const char* name) { m_name = name; }
  const UString& GetName() const { return m_name; }
  YOXT_recorded_value* ask_recorded_value() const { return m_recorded; }
  /// Takes `recorded` over; the one it replaces is deleted. Null detaches it.
  void set_recorded_value(YOXT_recorded_value* recorded);

  bool is_value_changed() const { return m_valueChanged; }
  bool is_lock_changed() const { return m_lockChanged; }
  bool is_comment_changed() const { return m_commentChanged; }
  void set_value_changed(bool changed) { m_valueChanged = changed; }
  void set_lock_changed(bool changed) { m_lockChanged = changed; }
  void set_comment_changed(bool changed) { m_commentChanged = changed; }

  void cascade_destroy() override;

 private:
  UString m_name;
  YOXT_recorded_value* m_recorded = nullptr;
  bool m_valueChanged = false;
  bool m_lockChanged = false;
  bool m_commentChanged = false;
};

struct YOXT_API YOXT_changeFactory {
  /// A change with no recorded value and no marks.
  static YOXT_change* object(const char* name);
};

}  // namespace Zanth
