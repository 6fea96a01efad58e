// The one pattern of every journalled automation class: class set-up with the journal, the
// recording around a call's body, the error trap that turns errors into codes, the guard of the
// entry points, the test print and the property owners. Each class supplies tables; nothing
// else is written twice.
#pragma once

#include <exception>
#include <span>
#include <string>
#include <string_view>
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
  int attributes = 0;   ///< Method attributes to record; none when 0.
  bool pauses = false;  ///< Checks the selective pause.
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
/// records and runs it, Replay runs it again from a record, and Entry is its entry point.
template <JournalClass& Type, const CallHead& Head, auto Body, class Self, class... Args>
struct Method {
  using Recorded = Arguments<Head, Args...>;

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

/// The test print of a "VyrnOpen.Object" class.
void PrintService(const char* className, std::span<const ServiceGetter> getters, void* item,
                  const char* label, int option);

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

}  // namespace Zanth::Automation

namespace Zanth::Automation {

/// What the registration of a journalled class needs from the class's own file.
struct JournalledClassParts {
  KOG::IJAInterface* journalled;
  KOG::IJAInterface* unjournalled;
  void (*initialize)();
  void (*destroy)();
};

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
