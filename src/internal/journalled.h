// The one pattern of every journalled automation class: class set-up with the journal, the
// recording around a call's body, the error trap that turns errors into codes, the guard of the
// entry points, the test print and the property owners. Each class supplies tables; nothing
// else is written twice.
#pragma once

#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "kog/classes.h"
#include "kog/journal.h"
#include "kog/properties.h"
#include "kog/test_print.h"
#include "korv/error.h"
#include "korv/om/object.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"

namespace Zanth::Automation {

inline constexpr const char* kTaggedObject = "VyrnOpen.TaggedObject";
inline constexpr const char* kServiceObject = "VyrnOpen.Object";
inline constexpr const char* kTransientObject = "VyrnOpen.TransientObject";
inline constexpr const char* kSession = "VyrnOpen.Session";

/// How the error trap ends the handling of an error.
inline constexpr int kTrapHandlingMode = 2;
/// Errors above this code are acknowledged when a journalled call turns them into its code.
inline constexpr int kAcknowledgeAbove = 65;

/// A journalled class's handles and set-up, kept in its own file.
struct JournalClass {
  const char* name;
  const char* base;
  const char* file;  ///< Where the class's calls are, for the positions of the errors they trap.
  /// Looks up element classes and makes structures and enumerations, before the class exists.
  void (*lookUp)() = nullptr;
  /// Adds structure fields and enumeration members, after the class exists.
  void (*complete)() = nullptr;
  KOG_test_print_fn_t print = nullptr;
  void (*dispose)(void* record) = nullptr;

  bool initialised = false;
  KOG_type_class_s* handle = nullptr;
  KOG_type_class_s* session = nullptr;

  bool IsService() const { return std::string_view(base) == kServiceObject; }
};

/// Sets the class up with the journal once per run; later calls do nothing.
void InitializeClass(JournalClass& type);
/// Removes the class from the journal; it stays marked as set up.
void DestroyClass(const JournalClass& type);

enum class CallKind : int { Method = 0, Get = 1, Set = 2 };

/// What a journalled call records before its arguments.
struct CallHead {
  CallKind kind;
  const char* name;  ///< The method or property name.
  const char* signature;
  /// The journal names of the arguments, in signature order.
  const char* arguments[4] = {};
  int attributes = 0;                ///< Method attributes to record; none when 0.
  bool pauses = false;               ///< Checks the selective pause.
  const char* javascript = nullptr;  ///< The name that scripts know the method by, if its own.
};

/// What is passed for an argument described by T: T itself, unless a description says otherwise.
template <class T>
struct Param {
  using Type = T;
};
template <class T>
using ParamType = typename Param<T>::Type;

/// An enumeration passed in as an int, and one handed out through a pointer to an int.
template <KOG_type_enum_s*& Enum>
struct EnumIn {};
template <KOG_type_enum_s*& Enum>
struct EnumOut {};
template <KOG_type_enum_s*& Enum>
struct Param<EnumIn<Enum>> {
  using Type = int;
};
template <KOG_type_enum_s*& Enum>
struct Param<EnumOut<Enum>> {
  using Type = int*;
};

/// How an argument of type T is recorded, and taken from a recorded call to replay it. Outputs
/// get fresh storage from the call, and Release frees what the body handed out in it.
template <class T>
struct Arg;

template <>
struct Arg<int> {
  static void Record(const char* name, const int& value) { KOG_in_int(&value, name); }
  static int Replay(KOG::Call& call, int index) { return call.GetInt(index); }
  static void Release(KOG::Call&, int) {}
};
template <>
struct Arg<double> {
  static void Record(const char* name, const double& value) { KOG_in_double(&value, name, 0); }
  static double Replay(KOG::Call& call, int index) { return call.GetDouble(index); }
  static void Release(KOG::Call&, int) {}
};
template <>
struct Arg<bool> {
  static void Record(const char* name, const bool& value) { KOG_in_logical(&value, name); }
  static bool Replay(KOG::Call& call, int index) { return call.GetLogical(index); }
  static void Release(KOG::Call&, int) {}
};
template <>
struct Arg<const TEXT_s*> {
  static void Record(const char* name, const TEXT_s* text) { KOG_in_utf8_string(text, name); }
  static const TEXT_s* Replay(KOG::Call& call, int index) { return call.GetUtf8Text(index); }
  static void Release(KOG::Call&, int) {}
};
template <>
struct Arg<const char*> {
  static void Record(const char* name, const char* text) { KOG_in_string(text, name); }
  static const char* Replay(KOG::Call& call, int index) { return call.GetText(index); }
  static void Release(KOG::Call&, int) {}
};
template <>
struct Arg<int*> {
  static void Record(const char* name, int* out) { KOG_result_int(out, name); }
  static int* Replay(KOG::Call& call, int index) { return call.OutInt(index); }
  static void Release(KOG::Call&, int) {}
};
template <>
struct Arg<double*> {
  static void Record(const char* name, double* out) { KOG_result_double(out, name); }
  static double* Replay(KOG::Call& call, int index) { return call.OutDouble(index); }
  static void Release(KOG::Call&, int) {}
};
template <>
struct Arg<bool*> {
  static void Record(const char* name, bool* out) { KOG_result_logical(out, name); }
  static bool* Replay(KOG::Call& call, int index) { return call.OutLogical(index); }
  static void Release(KOG::Call&, int) {}
};
/// A text that the body copies out for the caller to free.
template <>
struct Arg<char**> {
  static void Record(const char* name, char** out) { KOG_result_string(out, name); }
  static char** Replay(KOG::Call& call, int index) { return call.OutText(index); }
  static void Release(KOG::Call& call, int index);
};

template <KOG_type_enum_s*& Enum>
struct Arg<EnumIn<Enum>> {
  static void Record(const char* name, int value) { KOG_in_enum(Enum, &value, name); }
  static int Replay(KOG::Call& call, int index) { return call.GetInt(index); }
  static void Release(KOG::Call&, int) {}
};
template <KOG_type_enum_s*& Enum>
struct Arg<EnumOut<Enum>> {
  static void Record(const char* name, int* out) { KOG_result_enum(Enum, out, name); }
  static int* Replay(KOG::Call& call, int index) { return call.OutInt(index); }
  static void Release(KOG::Call&, int) {}
};

/// A UTF-8 text handed out that stays its owner's, and one that is a copy for the caller.
struct Utf8Lent {};
struct Utf8Copy {};
template <>
struct Param<Utf8Lent> {
  using Type = TEXT_s**;
};
template <>
struct Param<Utf8Copy> {
  using Type = TEXT_s**;
};
template <>
struct Arg<Utf8Lent> {
  static void Record(const char* name, TEXT_s** out) { KOG_result_utf8_string(out, name); }
  static TEXT_s** Replay(KOG::Call& call, int index) { return call.OutUtf8Text(index); }
  static void Release(KOG::Call&, int) {}
};
template <>
struct Arg<Utf8Copy> {
  static void Record(const char* name, TEXT_s** out) { KOG_result_utf8_string(out, name); }
  static TEXT_s** Replay(KOG::Call& call, int index) { return call.OutUtf8Text(index); }
  static void Release(KOG::Call& call, int index);
};

/// A new object handed out as a `T*` of the journal class `Class`; a replayed one stays alive.
template <class T, KOG_type_class_s*& Class>
struct PtrOut {};
template <class T, KOG_type_class_s*& Class>
struct Param<PtrOut<T, Class>> {
  using Type = T**;
};
template <class T, KOG_type_class_s*& Class>
struct Arg<PtrOut<T, Class>> {
  static void Record(const char* name, T** out) {
    KOG_result_ptr(Class, reinterpret_cast<void**>(out), name);
  }
  static T** Replay(KOG::Call& call, int index) {
    return reinterpret_cast<T**>(call.OutPointer(index));
  }
  static void Release(KOG::Call&, int) {}
};

/// The error trap of a journalled call: the caught error's code, after acknowledging it; or the
/// error itself, thrown on when the journal asks for that.
int TrapError(const std::exception& caught, const char* file, int line);

/// Records one call around its body. `object` is null for a service, whose calls carry none.
template <class RecordArguments, class Body>
int RunJournalled(JournalClass& type, const CallHead& head, KOG::ReplayFn replay,
                  const void* object, RecordArguments&& recordArguments, Body&& body) {
  if (!type.initialised) InitializeClass(type);
  // An exception that no trap here catches still closes the call, so the next records normally.
  const int open = KOG_ask_open_calls();
  const int unwinding = std::uncaught_exceptions();
  const ScopeExit close([&] {
    if (std::uncaught_exceptions() > unwinding) KOG_abandon_open_calls(open);
  });
  try {
    if (head.kind == CallKind::Method) {
      KOG_start_call(type.handle, head.name, replay, head.signature);
    } else {
      KOG_start_property_call(type.handle, static_cast<int>(head.kind), head.name, replay,
                              head.signature);
    }
    if (head.javascript != nullptr) KOG_set_javascript_method(head.javascript);
    if (head.attributes != 0) KOG_set_method_attributes(head.attributes);
    if (head.pauses) KOG_check_selective_pause();
    if (type.IsService()) {
      KOG_this_implicit();
    } else {
      KOG_this_ptr(object);
    }
    recordArguments();
    KOG_end_of_arguments();
    const int code = body();
    KOG_end_call(code);
    return code;
  } catch (const std::exception& caught) {
    const int code = TrapError(caught, type.file, __LINE__);
    KOG_end_call(code);
    return code;
  }
}

/// A body that reads one value through the object's getter.
template <auto Getter, class Self, class T>
int GetBody(Self* self, T* value) {
  *value = (self->*Getter)();
  return 0;
}
/// A body that stores one value through the object's setter, which records it for undo first.
template <auto Setter, class Self, class T>
int SetBody(Self* self, T value) {
  (self->*Setter)(value);
  return 0;
}

/// Records and replays the arguments of one method, in signature order.
template <const CallHead& Head, class... Args>
struct Arguments {
  static void Record(ParamType<Args>... args) {
    RecordAll(std::index_sequence_for<Args...>{}, args...);
  }
  /// Runs `call(args...)` on the arguments taken from `recorded`, stores its code there, and
  /// frees what it handed out.
  template <class Call>
  static void Replay(KOG::Call& recorded, Call&& call) {
    ReplayAll(recorded, call, std::index_sequence_for<Args...>{});
  }

 private:
  template <std::size_t... I>
  static void RecordAll(std::index_sequence<I...>, ParamType<Args>... args) {
    (Arg<Args>::Record(Head.arguments[I], args), ...);
  }
  template <class Call, std::size_t... I>
  static void ReplayAll(KOG::Call& recorded, Call& call, std::index_sequence<I...>) {
    recorded.SetReplayCode(call(Arg<Args>::Replay(recorded, static_cast<int>(I))...));
    (Arg<Args>::Release(recorded, static_cast<int>(I)), ...);
  }
};

/// One automation method of a class of objects: `Body(self, args...)` is what it does. Journalled
/// records and runs it, Unjournalled only runs it, Replay runs it again from a record, and Entry is
/// its entry point.
template <JournalClass& Type, const CallHead& Head, auto Body, class Self, class... Args>
struct Method {
  using Recorded = Arguments<Head, Args...>;

  static int Unjournalled(Self* self, ParamType<Args>... args) { return Body(self, args...); }

  static int Journalled(Self* self, ParamType<Args>... args) {
    return RunJournalled(
        Type, Head, &Replay, self, [&] { Recorded::Record(args...); },
        [&] { return Body(self, args...); });
  }

  static void Replay(KOG::Call& call) {
    auto* self = static_cast<Self*>(static_cast<OM::Object*>(call.GetObject()));
    Recorded::Replay(call, [self](ParamType<Args>... args) { return Journalled(self, args...); });
  }

  static int Entry(Self* self, ParamType<Args>... args);
};

/// One automation method of a service, whose calls carry no object: `Body(args...)`.
template <JournalClass& Type, const CallHead& Head, auto Body, class... Args>
struct Service {
  using Recorded = Arguments<Head, Args...>;

  static int Unjournalled(ParamType<Args>... args) { return Body(args...); }

  static int Journalled(ParamType<Args>... args) {
    return RunJournalled(
        Type, Head, &Replay, nullptr, [&] { Recorded::Record(args...); },
        [&] { return Body(args...); });
  }

  static void Replay(KOG::Call& call) {
    Recorded::Replay(call, [](ParamType<Args>... args) { return Journalled(args...); });
  }

  static int Entry(ParamType<Args>... args);
};

/// An automation method that hands out an array of objects, which the caller frees.
template <JournalClass& Type, const CallHead& Head, auto Body, KOG_type_class_s*& Element,
          class Self>
struct ArrayMethod {
  static int Unjournalled(Self* self, int* count, OM::Object*** array) {
    return Body(self, count, array);
  }

  static int Journalled(Self* self, int* count, OM::Object*** array) {
    return RunJournalled(
        Type, Head, &Replay, self,
        [&] {
          KOG_result_ptr_array(Element, count, reinterpret_cast<void***>(array), Head.arguments[0]);
        },
        [&] { return Body(self, count, array); });
  }

  static void Replay(KOG::Call& call) {
    auto* self = static_cast<Self*>(static_cast<OM::Object*>(call.GetObject()));
    void*** array = call.OutArray(0);
    call.SetReplayCode(Journalled(self, call.OutCount(0), reinterpret_cast<OM::Object***>(array)));
    SM_free(*array);
  }

  static int Entry(Self* self, int* count, OM::Object*** array);
};

// Methods whose arguments pass as several parameters: a count and its arrays. A spread describes
// one argument: the parameters it passes, the journal arguments it records (each with a name of
// the head, in order), and how a replay rebuilds its parameters and frees its outputs.

/// Any argument that Arg describes passes as one parameter and records one argument.
template <class D>
struct Spread {
  using Params = std::tuple<ParamType<D>>;
  static constexpr int kRecords = 1;
  static void Record(const char* const* names, ParamType<D> value) {
    Arg<D>::Record(names[0], value);
  }
  static Params Replay(KOG::Call& call, int index) { return Params(Arg<D>::Replay(call, index)); }
  static void Release(KOG::Call& call, int index) { Arg<D>::Release(call, index); }
};

/// The record that a method is called on, which the journal records as the call's object.
template <class T>
struct This {};
template <class T>
struct Spread<This<T>> {
  using Params = std::tuple<T*>;
  static constexpr int kRecords = 0;
  static void Record(const char* const*, T*) {}
  static Params Replay(KOG::Call& call, int) { return Params(static_cast<T*>(call.GetObject())); }
  static void Release(KOG::Call&, int) {}
};

/// Texts in: a count and an array, which may be null.
struct TextsIn {};
template <>
struct Spread<TextsIn> {
  using Params = std::tuple<int, const char* const*>;
  static constexpr int kRecords = 1;
  static void Record(const char* const* names, int count, const char* const* texts) {
    KOG_in_string_array(count, texts, names[0]);
  }
  static Params Replay(KOG::Call& call, int index) {
    int count = 0;
    const char* const* texts = call.GetTexts(index, &count);
    return {count, texts};
  }
  static void Release(KOG::Call&, int) {}
};

struct Utf8TextsIn {};
template <>
struct Spread<Utf8TextsIn> {
  using Params = std::tuple<int, const TEXT_s* const*>;
  static constexpr int kRecords = 1;
  static void Record(const char* const* names, int count, const TEXT_s* const* texts) {
    KOG_in_utf8_string_array(count, texts, names[0]);
  }
  static Params Replay(KOG::Call& call, int index) {
    int count = 0;
    const TEXT_s* const* texts = call.GetUtf8Texts(index, &count);
    return {count, texts};
  }
  static void Release(KOG::Call&, int) {}
};

/// A count, a selection that may be null, and the texts: recorded as the selection, then the texts.
struct SelectionIn {};
template <>
struct Spread<SelectionIn> {
  using Params = std::tuple<int, const bool*, const char* const*>;
  static constexpr int kRecords = 2;
  static void Record(const char* const* names, int count, const bool* selection,
                     const char* const* texts) {
    KOG_in_logical_array(count, selection, names[0]);
    KOG_in_string_array(count, texts, names[1]);
  }
  static Params Replay(KOG::Call& call, int index) {
    int count = 0;
    const bool* selection = call.GetLogicals(index, &count);
    const char* const* texts = call.GetTexts(index + 1, &count);
    return {count, selection, texts};
  }
  static void Release(KOG::Call&, int) {}
};

/// Texts out: the count and a new array of new texts, all the caller's.
struct TextsOut {};
template <>
struct Spread<TextsOut> {
  using Params = std::tuple<int*, char***>;
  static constexpr int kRecords = 1;
  static void Record(const char* const* names, int* count, char*** texts) {
    KOG_result_string_array(count, texts, names[0]);
  }
  static Params Replay(KOG::Call& call, int index) {
    return {call.OutCount(index), call.OutTextArray(index)};
  }
  static void Release(KOG::Call& call, int index);
};

/// A count, a selection and the texts out, all the caller's: recorded as the selection, then
/// the texts.
struct SelectionOut {};
template <>
struct Spread<SelectionOut> {
  using Params = std::tuple<int*, bool**, char***>;
  static constexpr int kRecords = 2;
  static void Record(const char* const* names, int* count, bool** selection, char*** texts) {
    KOG_out_logical_array(count, selection, names[0]);
    KOG_result_string_array(count, texts, names[1]);
  }
  static Params Replay(KOG::Call& call, int index) {
    return {call.OutCount(index), call.OutLogicalArray(index), call.OutTextArray(index + 1)};
  }
  static void Release(KOG::Call& call, int index);
};

template <class... Ds>
using SpreadParams = decltype(std::tuple_cat(std::declval<typename Spread<Ds>::Params>()...));

/// One automation method of arguments described by spreads: `Body(params...)` is what it does. A
/// method of records starts with This<T>; one of a service has none.
template <JournalClass& Type, const CallHead& Head, auto Body, class Params, class... Ds>
struct SpreadMethodOf;

template <JournalClass& Type, const CallHead& Head, auto Body, class... P, class... Ds>
struct SpreadMethodOf<Type, Head, Body, std::tuple<P...>, Ds...> {
  static int Unjournalled(P... params) { return Body(params...); }

  static int Journalled(P... params) {
    const std::tuple<P&...> all(params...);
    return RunJournalled(
        Type, Head, &Replay, ObjectOf(all), [&] { RecordFrom<0, 0, 0>(all); },
        [&] { return Body(params...); });
  }

  static void Replay(KOG::Call& call) {
    auto params = ReplayFrom<0, 0>(call);
    call.SetReplayCode(std::apply(Journalled, params));
    ReleaseFrom<0, 0>(call);
  }

  static int Entry(P... params) {
    return GuardEntry([&] { return Journalled(params...); });
  }

 private:
  template <std::size_t I>
  using Nth = Spread<std::tuple_element_t<I, std::tuple<Ds...>>>;

  template <class Tuple>
  static const void* ObjectOf(const Tuple& all) {
    if constexpr (sizeof...(Ds) > 0 && Nth<0>::kRecords == 0) {
      return std::get<0>(all);
    } else {
      return nullptr;
    }
  }

  template <std::size_t I, std::size_t Param, std::size_t Name, class Tuple>
  static void RecordFrom(const Tuple& all) {
    if constexpr (I < sizeof...(Ds)) {
      constexpr std::size_t kCount = std::tuple_size_v<typename Nth<I>::Params>;
      [&]<std::size_t... K>(std::index_sequence<K...>) {
        Nth<I>::Record(Head.arguments + Name, std::get<Param + K>(all)...);
      }(std::make_index_sequence<kCount>{});
      RecordFrom<I + 1, Param + kCount, Name + Nth<I>::kRecords>(all);
    }
  }

  template <std::size_t I, int Index>
  static auto ReplayFrom(KOG::Call& call) {
    if constexpr (I < sizeof...(Ds)) {
      return std::tuple_cat(Nth<I>::Replay(call, Index),
                            ReplayFrom<I + 1, Index + Nth<I>::kRecords>(call));
    } else {
      return std::tuple<>();
    }
  }

  template <std::size_t I, int Index>
  static void ReleaseFrom(KOG::Call& call) {
    if constexpr (I < sizeof...(Ds)) {
      Nth<I>::Release(call, Index);
      ReleaseFrom<I + 1, Index + Nth<I>::kRecords>(call);
    }
  }
};

template <JournalClass& Type, const CallHead& Head, auto Body, class... Ds>
using SpreadMethod = SpreadMethodOf<Type, Head, Body, SpreadParams<Ds...>, Ds...>;

/// The guard of an entry point: a handled exception makes it answer KOG_HANDLED_EXCEPTION.
template <class Call>
int GuardEntry(Call&& call) {
  try {
    KOG_wnt_on_enter_function();
    return call();
  } catch (...) {
    if (KOG_wnt_exception(KOG_LANGUAGE_EXCEPTION, nullptr)) return KOG_HANDLED_EXCEPTION;
    throw;
  }
}

template <JournalClass& Type, const CallHead& Head, auto Body, class Self, class... Args>
int Method<Type, Head, Body, Self, Args...>::Entry(Self* self, ParamType<Args>... args) {
  return GuardEntry([&] { return Journalled(self, args...); });
}

template <JournalClass& Type, const CallHead& Head, auto Body, class... Args>
int Service<Type, Head, Body, Args...>::Entry(ParamType<Args>... args) {
  return GuardEntry([&] { return Journalled(args...); });
}

template <JournalClass& Type, const CallHead& Head, auto Body, KOG_type_class_s*& Element,
          class Self>
int ArrayMethod<Type, Head, Body, Element, Self>::Entry(Self* self, int* count,
                                                        OM::Object*** array) {
  return GuardEntry([&] { return Journalled(self, count, array); });
}

// The simple properties of a class of persistent objects, for its test print and its owner.
enum class PropertyKind : int { Int, Double, Text };

struct SimpleProperty {
  PropertyKind kind;
  const char* name;       ///< The automation name, "ColorIndex".
  const char* alias;      ///< The lower-case form of a name of several words, or null.
  const char* getter;     ///< For the test print: "GetColorIndex".
  const char* printName;  ///< For the test print: "colorIdx".
  // Read through the unjournalled interface, written through the journalled one.
  int (*getInt)(void* object, int* value) = nullptr;
  int (*setInt)(void* object, int value) = nullptr;
  int (*getDouble)(void* object, double* value) = nullptr;
  int (*setDouble)(void* object, double value) = nullptr;
  int (*getText)(void* object, char** value) = nullptr;
  int (*setText)(void* object, const char* value) = nullptr;
};

/// The test print of an object of a "VyrnOpen.TaggedObject" class. `item` points to its tag.
void PrintTaggedObject(const char* className, std::span<const SimpleProperty> properties,
                       void* item, const char* label, int option);

/// A simple getter of a service, for its test print.
struct ServiceGetter {
  const char* getter;
  const char* printName;
  /// Runs the getter and prints its value; answers its code.
  int (*printValue)(const char* printName);
};

/// The test print of a "VyrnOpen.Object" class. An error that a getter raises gets the handler's
/// position in `file`, the name of the class's calls.
void PrintService(const char* className, const char* file, std::span<const ServiceGetter> getters,
                  void* item, const char* label, int option);

/// A simple getter of a short-lived record, for its test print.
struct RecordGetter {
  const char* getter;
  const char* printName;
  /// Runs the getter on the record and prints its value; answers its code.
  int (*printValue)(void* record, const char* printName);
};

/// The test print of a "VyrnOpen.TransientObject" class: `record` is the record itself, and
/// `shortName` the class's last name. `file` is as for PrintService.
void PrintRecord(const char* className, const char* shortName, const char* file,
                 std::span<const RecordGetter> getters, void* record, const char* label,
                 int option);

/// An owner that knows its class's properties from a table and hands every other name on.
class TablePropertyOwner : public KOG::TaggedObjectPropertyOwner {
 public:
  TablePropertyOwner(const char* className, std::span<const SimpleProperty> properties)
      : TaggedObjectPropertyOwner(className), m_properties(properties) {}

  void GetPropertyValues(void* object, Property::List& list) const override;
  void SetPropertyValues(void* object, const Property::List& list) const override;
  std::unique_ptr<Property::Value> GetPropertyValue(void* object,
                                                    const std::string& name) const override;
  void SetPropertyValue(void* object, const std::string& name,
                        const Property::Value& value) const override;

 private:
  const SimpleProperty* Find(const std::string& name) const;
  std::unique_ptr<Property::Value> MakeValue(void* object, const SimpleProperty& property) const;

  std::span<const SimpleProperty> m_properties;
};

// The two implementations of each class's interface, as the registration of the classes keeps them.

/// What the registration of a journalled class needs from the class's own file.
struct JournalledClassParts {
  KOG::IJAInterface* journalled;
  KOG::IJAInterface* unjournalled;
  void (*initialize)();
  void (*destroy)();
};

/// Which of an interface's two implementations a class is: the one that records each call in the
/// journal, or the one that runs the bodies straight. One class template serves as both.
enum class Recording { Journalled, Unjournalled };

/// The way into the method `M` that the implementation `R` takes.
template <class M, Recording R>
constexpr auto WayInto() {
  if constexpr (R == Recording::Journalled) {
    return &M::Journalled;
  } else {
    return &M::Unjournalled;
  }
}

/// Calls the method `M` the way of the implementation `R`.
template <class M, Recording R, class... Params>
int Invoke(Params... params) {
  return WayInto<M, R>()(params...);
}

/// The interface of a class by journal name. Raises when nobody registers one.
KOG::IJAInterface* FindInterface(const char* name, bool journalled);

template <class Interface>
Interface& Journalled(const char* name) {
  return *static_cast<Interface*>(FindInterface(name, true));
}
template <class Interface>
Interface& Unjournalled(const char* name) {
  return *static_cast<Interface*>(FindInterface(name, false));
}

/// An object as the journal and the property owners hand it over.
template <class T>
T* AsObject(void* object) {
  return static_cast<T*>(static_cast<OM::Object*>(object));
}

}  // namespace Zanth::Automation
