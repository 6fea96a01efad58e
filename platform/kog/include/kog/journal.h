// The journal: an in-memory record of the automation calls that a user or a program made, which
// the host can read and replay. Nothing is kept until the host starts recording.
//
//   KOG_start_recording();
//   XJA_WIDTH_DEFINITION_set_use(definition, 3);     // recorded with its arguments and code
//   std::vector<Zanth::KOG::Call> calls = Zanth::KOG::GetRecords();
//   std::vector<int> codes = Zanth::KOG::Replay(calls);  // runs the outermost calls again
//
// A journalled method records itself in a fixed order: start call, this, one recording per
// argument, end of arguments, the body, end call. Output arguments are registered before the body
// and read at KOG_end_call, and only when its code is 0, so their storage must outlive the body.
// Calls nest. Everything here belongs to the UI thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kog/export.h"

struct TEXT_s;
struct KOG_type_class_s;
struct KOG_type_struct_s;
struct KOG_type_enum_s;

namespace Zanth::KOG {

class Call;

/// Runs a recorded call again: takes the object and arguments from `call`, calls the same
/// journalled method, and stores the code with Call::SetReplayCode.
using ReplayFn = void (*)(Call& call);

/// How an object is named in the journal. A tagged object goes by its tag, which stays valid in
/// this process; any other object by the number that the journal gave it when it first saw it.
struct ObjectRef {
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
  bool implicit = false;  ///< A call of a service, with no object.
  unsigned tag = 0;
  std::uint64_t id = 0;  ///< 0 for a tagged object, and for one that the journal never saw.
};

struct Argument {
  enum class Kind : int {
    Int,
    Double,
    Logical,
    String,
    Enum,
    Struct,
    Pointer,
    PointerArray,
    Utf8String,
    StringArray,
    Utf8StringArray,
    LogicalArray,
  };

  Kind kind = Kind::Int;
  bool output = false;
  std::string name;
  const void* type = nullptr;  ///< The structure, enumeration or element class, where there is one.

  // What was passed in, or what the body wrote, as a deep copy.
  int intValue = 0;
  double doubleValue = 0;
  bool logicalValue = false;
  std::optional<std::string> text;  ///< Nothing for a null text, which differs from "".
  std::vector<std::optional<std::string>> texts;  ///< The elements of a text array.
  std::vector<bool> logicals;                     ///< The elements of a logical array.
  bool nullArray = false;                         ///< An array passed or handed out as null.
  std::vector<unsigned char> bytes;               ///< A structure.
  std::vector<ObjectRef> objects;                 ///< A pointer, or the elements of an array.
  bool written = false;  ///< An output that the call's code allowed to be read.

  // Where the body writes an output; valid only while its call is open.
  void* out = nullptr;
  int* outCount = nullptr;

  // Fresh storage for the outputs of a replayed call, and the inputs rebuilt from the copies.
  std::vector<unsigned char> scratch;
  int scratchCount = 0;
  std::vector<const char*> scratchTexts;
  std::vector<std::shared_ptr<const TEXT_s>> scratchRecords;
  std::vector<const TEXT_s*> scratchRecordPointers;
  std::shared_ptr<bool[]> scratchLogicals;
};

class KOG_API Call {
 public:
  const KOG_type_class_s* GetClass() const { return m_class; }
  const char* GetClassName() const;
  const std::string& GetMethod() const { return m_method; }
  /// 0 for a method, 1 for a property get, 2 for a property set.
  int GetKind() const { return m_kind; }
  const std::string& GetSignature() const { return m_signature; }
  /// The name under which scripts know the method; empty when it has none of its own.
  const std::string& GetJavascriptName() const { return m_javascriptName; }
  ReplayFn GetReplayFn() const { return m_replay; }
  int GetMethodAttributes() const { return m_attributes; }
  bool CheckedSelectivePause() const { return m_selectivePause; }
  const ObjectRef& GetThis() const { return m_this; }
  const std::vector<Argument>& GetArguments() const { return m_arguments; }
  /// Whether the call ended normally; false for one that an exception left.
  bool IsEnded() const { return m_ended; }
  int GetCode() const { return m_code; }
  /// The calls that the body made.
  const std::vector<Call>& GetNested() const { return m_nested; }

  // For replay functions. An argument is found by its place in the signature.
  /// The object of the replayed call as it is now.
  void* GetObject() const;
  int GetInt(int index) const;
  double GetDouble(int index) const;
  /// Null for a recorded null text. Valid while the call lives.
  const char* GetText(int index) const;
  /// The recorded bytes of a structure.
  const void* GetStruct(int index) const;
  bool GetLogical(int index) const;
  // The rest are rebuilt from the copies and valid while the call lives; null for a null one.
  const TEXT_s* GetUtf8Text(int index);
  const char* const* GetTexts(int index, int* count);
  const TEXT_s* const* GetUtf8Texts(int index, int* count);
  const bool* GetLogicals(int index, int* count);
  int* OutInt(int index);
  double* OutDouble(int index);
  bool* OutLogical(int index);
  char** OutText(int index);
  void* OutStruct(int index);
  void** OutPointer(int index);
  /// The count of an array out: of objects, texts or logicals.
  int* OutCount(int index);
  void*** OutArray(int index);
  TEXT_s** OutUtf8Text(int index);
  char*** OutTextArray(int index);
  bool** OutLogicalArray(int index);
  void SetReplayCode(int code) { m_replayCode = code; }
  int GetReplayCode() const { return m_replayCode; }

 private:
  friend struct JournalImpl;

  Argument& At(int index, Argument::Kind kind);
  const Argument& At(int index, Argument::Kind kind) const;

  const KOG_type_class_s* m_class = nullptr;
  std::string m_method;
  int m_kind = 0;
  ReplayFn m_replay = nullptr;
  std::string m_signature;
  std::string m_javascriptName;
  int m_attributes = 0;
  bool m_selectivePause = false;
  ObjectRef m_this{.implicit = true};
  std::vector<Argument> m_arguments;
  bool m_ended = false;
  int m_code = 0;
  int m_replayCode = 0;
  std::vector<Call> m_nested;
};

/// For the host: the outermost calls recorded since recording began or the records were cleared.
KOG_API const std::deque<Call>& GetRecords();
KOG_API void ClearRecords();

/// The code that a replayed call answers when its object is gone or was never known to the
/// journal; the call does not run.
inline constexpr int kReplayDeadObject = 580012;
/// The code of a replayed call whose class gave no replay function.
inline constexpr int kReplayNotReplayable = 68;

/// Runs each of `calls` in turn through its replay function, with the replay flag set, and answers
/// their codes. The calls run on a copy, so the records may grow meanwhile.
KOG_API std::vector<int> Replay(std::vector<Call> calls);
KOG_API std::vector<int> Replay(const std::deque<Call>& calls);

}  // namespace Zanth::KOG

KOG_API void KOG_start_recording();
KOG_API void KOG_stop_recording();
KOG_API bool KOG_is_recording();

// Recording a call, in this order.
KOG_API void KOG_start_call(const KOG_type_class_s* type, const char* method,
                            Zanth::KOG::ReplayFn replay, const char* signature);
/// `kind` is 1 for a get and 2 for a set.
KOG_API void KOG_start_property_call(const KOG_type_class_s* type, int kind, const char* property,
                                     Zanth::KOG::ReplayFn replay, const char* signature);
KOG_API void KOG_set_method_attributes(int attributes);
KOG_API void KOG_set_javascript_method(const char* name);
KOG_API void KOG_check_selective_pause();
KOG_API void KOG_this_ptr(const void* object);
KOG_API void KOG_this_implicit();
KOG_API void KOG_in_int(const int* value, const char* name);
KOG_API void KOG_in_double(const double* value, const char* name, int option);
KOG_API void KOG_in_string(const char* text, const char* name);
KOG_API void KOG_in_enum(const KOG_type_enum_s* type, const int* value, const char* name);
KOG_API void KOG_in_struct(const KOG_type_struct_s* type, const void* value, const char* name);
KOG_API void KOG_in_logical(const bool* value, const char* name);
KOG_API void KOG_in_utf8_string(const TEXT_s* text, const char* name);
KOG_API void KOG_in_string_array(int count, const char* const* texts, const char* name);
KOG_API void KOG_in_utf8_string_array(int count, const TEXT_s* const* texts, const char* name);
KOG_API void KOG_in_logical_array(int count, const bool* values, const char* name);
KOG_API void KOG_result_int(int* out, const char* name);
KOG_API void KOG_result_double(double* out, const char* name);
KOG_API void KOG_result_logical(bool* out, const char* name);
KOG_API void KOG_result_string(char** out, const char* name);
KOG_API void KOG_result_enum(const KOG_type_enum_s* type, int* out, const char* name);
KOG_API void KOG_result_struct(const KOG_type_struct_s* type, void* out, const char* name);
KOG_API void KOG_result_ptr(const KOG_type_class_s* type, void** out, const char* name);
KOG_API void KOG_result_ptr_array(const KOG_type_class_s* type, int* count, void*** array,
                                  const char* name);
KOG_API void KOG_result_utf8_string(TEXT_s** out, const char* name);
/// The texts and their count, as the body hands them out.
KOG_API void KOG_result_string_array(int* count, char*** texts, const char* name);
/// A logical array that shares the count of the text array recorded after it.
KOG_API void KOG_out_logical_array(int* count, bool** values, const char* name);
KOG_API void KOG_end_of_arguments();
KOG_API void KOG_end_call(int code);

/// How many calls are open. A journalled method that an exception of any kind leaves closes, with
/// KOG_abandon_open_calls, those that it left open, without outputs.
KOG_API int KOG_ask_open_calls();
KOG_API void KOG_abandon_open_calls(int keep);

/// Runs the disposer of a short-lived record, which records itself, and answers its code.
KOG_API int KOG_run_disposer(int (*dispose)(void* record), void* record);

/// `object` is gone: a recorded call on it no longer finds it, and a replayed call that returned
/// it no longer stands in for the recorded one.
KOG_API void KOG_destroy_ptr(const void* object);

/// Whether an error caught in a journalled method travels on as an exception (true) or ends as
/// its code. It also closes the innermost open call when it answers true. False until the host
/// says otherwise.
KOG_API bool KOG_had_exception(int code);
KOG_API void KOG_set_had_exception_answer(bool travels_on);

/// Called first in every entry point.
KOG_API void KOG_wnt_on_enter_function();
/// The code that an entry point's guard passes for an exception of the language.
inline constexpr unsigned KOG_LANGUAGE_EXCEPTION = 1;
/// The guard's filter: whether the entry point handles the exception (and answers 65) or lets it
/// travel on. False until the host says otherwise.
KOG_API bool KOG_wnt_exception(unsigned exception_code, void* information);
KOG_API void KOG_set_exception_filter_answer(bool handles);
/// The code that an entry point answers when its guard handled an exception.
inline constexpr int KOG_HANDLED_EXCEPTION = 65;
