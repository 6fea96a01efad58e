// Recording and replay. The records form a tree of calls; the calls that are open at one time
// form a stack whose entries point into that tree.
#include "kog/journal.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "kog/classes.h"
#include "kog/session.h"
#include "korv/error.h"
#include "korv/om/object.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"
#include "korv/text.h"

namespace Zanth::KOG {

using Kind = Argument::Kind;

namespace {

std::vector<std::optional<std::string>> CopyTexts(int count, const char* const* texts) {
  std::vector<std::optional<std::string>> copies;
  for (int i = 0; texts != nullptr && i < count; ++i) {
    copies.push_back(texts[i] != nullptr ? std::optional<std::string>(texts[i]) : std::nullopt);
  }
  return copies;
}

}  // namespace

struct JournalImpl {
  bool recording = false;
  bool hadExceptionAnswer = false;
  bool filterAnswer = false;
  std::deque<Call> records;
  /// The open calls, innermost last; null for one that began while recording was off.
  std::vector<Call*> open;

  // The numbers of objects that are not tagged, both ways.
  std::uint64_t lastId = 0;
  std::unordered_map<const void*, std::uint64_t> idOf;
  /// An object of the manager is held weakly, so that a deleted one reads as gone even when
  /// another takes its address.
  struct Known {
    const void* object;
    bool managed;
    OM::WeakPointer weak;
    const void* Get() const { return managed ? weak.get() : object; }
  };
  std::unordered_map<std::uint64_t, Known> objectOf;
  /// While replaying: a recorded number, to how the journal names the object that the replayed
  /// call returned instead. It is looked up like any other, so a deleted one is seen as gone.
  std::unordered_map<std::uint64_t, ObjectRef> replayed;
  /// The recorded call whose replay is running, and how many calls deep the replay is.
  const Call* replaying = nullptr;
  std::size_t replayDepth = 0;
  /// The outermost call of a replay while recording is off: kept until it ends, so that the
  /// objects it returns stand in for the recorded ones all the same.
  std::unique_ptr<Call> unrecorded;

  static JournalImpl& Get() {
    static auto& journal = *new JournalImpl;
    return journal;
  }

  Call* Top() const { return open.empty() ? nullptr : open.back(); }

  void SetAttributes(int attributes) {
    if (Call* call = Top()) call->m_attributes = attributes;
  }
  void SetJavascriptName(const char* name) {
    if (Call* call = Top()) call->m_javascriptName = name != nullptr ? name : "";
  }
  void SetSelectivePause() {
    if (Call* call = Top()) call->m_selectivePause = true;
  }
  void SetThis(const void* object, bool implicit) {
    if (Call* call = Top()) call->m_this = implicit ? ObjectRef{.implicit = true} : RefOf(object);
  }

  void Start(const KOG_type_class_s* type, int kind, const char* name, ReplayFn replay,
             const char* signature) {
    const bool replayed = replaying != nullptr && open.size() == replayDepth;
    if (!recording && !replayed) {
      open.push_back(nullptr);
      return;
    }
    Call* parent = Top();
    // Only the calls on the open stack are pointed at, and a call's nested ones grow only while
    // none of them is open, so neither container moves what the stack points to.
    if (!recording) unrecorded = std::make_unique<Call>();
    Call& call = !recording          ? *unrecorded
                 : parent != nullptr ? parent->m_nested.emplace_back()
                                     : records.emplace_back();
    call.m_class = type;
    call.m_kind = kind;
    call.m_method = name != nullptr ? name : "";
    call.m_replay = replay;
    call.m_signature = signature != nullptr ? signature : "";
    open.push_back(&call);
  }

  ObjectRef RefOf(const void* object) {
    if (object == nullptr) return {};
    const auto* candidate = static_cast<const OM::Object*>(object);
    const bool managed = OM_valid_pointer(candidate);
    if (managed) {
      if (const unsigned tag = OM_ask_object_tag(candidate); tag != 0) return {.tag = tag};
    }
    if (const auto found = idOf.find(object); found != idOf.end()) {
      if (objectOf.at(found->second).Get() == object) return {.id = found->second};
      objectOf.erase(found->second);  // a dead object's address, taken by a new one
    }
    const std::uint64_t id = ++lastId;
    idOf[object] = id;
    objectOf.emplace(
        id, Known{object, managed, managed ? OM::WeakPointer(candidate) : OM::WeakPointer()});
    return {.id = id};
  }

  /// A stand-in that is gone no longer stands in, as after KOG_destroy_ptr.
  void* Resolve(const ObjectRef& ref) const {
    const auto mapped = ref.id != 0 ? replayed.find(ref.id) : replayed.end();
    void* standIn = mapped != replayed.end() ? Find(mapped->second) : nullptr;
    return standIn != nullptr ? standIn : Find(ref);
  }

  /// The object as it is now, without the stand-ins of a replay.
  void* Find(const ObjectRef& ref) const {
    if (ref.tag != 0) return OM::TagToTypedPointer(ref.tag, OM::ObjectClassId);
    if (ref.id == 0) return nullptr;
    const auto found = objectOf.find(ref.id);
    return found != objectOf.end() ? const_cast<void*>(found->second.Get()) : nullptr;
  }

  Argument* Add(Kind kind, const char* name, bool output) {
    Call* call = Top();
    if (call == nullptr) return nullptr;
    Argument& argument = call->m_arguments.emplace_back();
    argument.kind = kind;
    argument.output = output;
    argument.name = name != nullptr ? name : "";
    return &argument;
  }

  void ReadOutput(Argument& argument) {
    argument.written = true;
    switch (argument.kind) {
      case Kind::Int:
      case Kind::Enum:
        argument.intValue = *static_cast<int*>(argument.out);
        break;
      case Kind::Double:
        argument.doubleValue = *static_cast<double*>(argument.out);
        break;
      case Kind::Logical:
        argument.logicalValue = *static_cast<bool*>(argument.out);
        break;
      case Kind::String: {
        const char* text = *static_cast<char**>(argument.out);
        argument.text = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
        break;
      }
      case Kind::Struct: {
        const auto* bytes = static_cast<const unsigned char*>(argument.out);
        argument.bytes.assign(bytes, bytes + argument.bytes.size());
        break;
      }
      case Kind::Pointer:
        argument.objects = {RefOf(*static_cast<void**>(argument.out))};
        break;
      case Kind::PointerArray: {
        void** array = *static_cast<void***>(argument.out);
        const int count = array != nullptr ? *argument.outCount : 0;
        argument.objects.clear();
        for (int i = 0; i < count; ++i) argument.objects.push_back(RefOf(array[i]));
        break;
      }
      case Kind::Utf8String: {
        const TEXT_s* text = *static_cast<TEXT_s**>(argument.out);
        argument.text =
            text != nullptr ? std::optional<std::string>(TEXT_ask_chars(text)) : std::nullopt;
        break;
      }
      case Kind::StringArray: {
        char** texts = *static_cast<char***>(argument.out);
        argument.nullArray = texts == nullptr;
        argument.texts = CopyTexts(texts != nullptr ? *argument.outCount : 0, texts);
        break;
      }
      case Kind::LogicalArray: {
        const bool* values = *static_cast<bool**>(argument.out);
        argument.nullArray = values == nullptr;
        const int count = values != nullptr ? *argument.outCount : 0;
        argument.logicals.assign(values, values + count);
        break;
      }
      case Kind::Utf8StringArray:
        break;  // never an output
    }
    argument.out = nullptr;
    argument.outCount = nullptr;
  }

  /// The objects that a replayed call returned stand in for those that the recorded call did.
  void MapReplayedObjects(const Call& recorded, const Call& replay) {
    const std::size_t count = std::min(recorded.m_arguments.size(), replay.m_arguments.size());
    for (std::size_t i = 0; i < count; ++i) {
      const Argument& was = recorded.m_arguments[i];
      const Argument& now = replay.m_arguments[i];
      if (was.kind != now.kind || !was.written || !now.written) continue;
      for (std::size_t j = 0; j < std::min(was.objects.size(), now.objects.size()); ++j) {
        if (was.objects[j].id == 0 || Find(now.objects[j]) == nullptr) continue;
        replayed[was.objects[j].id] = now.objects[j];
      }
    }
  }

  void End(int code) {
    if (open.empty()) return;
    Call* call = open.back();
    open.pop_back();
    if (call == nullptr) return;
    call->m_ended = true;
    call->m_code = code;
    for (Argument& argument : call->m_arguments) {
      if (argument.output && argument.out != nullptr && code == 0) ReadOutput(argument);
      argument.out = nullptr;
      argument.outCount = nullptr;
    }
    if (replaying != nullptr && open.size() == replayDepth) MapReplayedObjects(*replaying, *call);
    if (call == unrecorded.get()) unrecorded.reset();
  }

  /// A call that an exception leaves: closed with no outputs, and with the error's code when it
  /// is known.
  void Abandon(std::optional<int> code) {
    if (open.empty()) return;
    if (Call* call = open.back(); call != nullptr) {
      if (code) call->m_code = *code;
      for (Argument& argument : call->m_arguments) {
        argument.out = nullptr;
        argument.outCount = nullptr;
      }
      if (call == unrecorded.get()) unrecorded.reset();
    }
    open.pop_back();
  }

  void Forget(const void* object) {
    const auto found = idOf.find(object);
    if (found == idOf.end()) return;
    const std::uint64_t id = found->second;
    objectOf.erase(id);
    idOf.erase(found);
    std::erase_if(replayed, [id](const auto& entry) { return entry.second.id == id; });
  }
};

namespace {

JournalImpl& J() { return JournalImpl::Get(); }

}  // namespace

namespace {

bool Refers(const Argument& argument) {
  return argument.kind == Kind::Pointer || argument.kind == Kind::PointerArray;
}

bool ObjectsLive(const Call& call) {
  if (!call.GetThis().implicit && J().Resolve(call.GetThis()) == nullptr) return false;
  for (const Argument& argument : call.GetArguments()) {
    if (argument.output || !Refers(argument)) continue;
    for (const ObjectRef& ref : argument.objects) {
      if (J().Resolve(ref) == nullptr) return false;
    }
  }
  return true;
}

}  // namespace

const char* Call::GetClassName() const { return m_class != nullptr ? m_class->name.c_str() : ""; }

void* Call::GetObject() const { return m_this.implicit ? nullptr : J().Resolve(m_this); }

const std::deque<Call>& GetRecords() { return J().records; }

void ClearRecords() {
  // Open calls point into the records; they are dropped from the stack, not from the program.
  for (Call*& call : J().open) call = nullptr;
  J().records.clear();
}

std::vector<int> Replay(const std::deque<Call>& calls) {
  return Replay(std::vector<Call>(calls.begin(), calls.end()));
}

std::vector<int> Replay(std::vector<Call> calls) {
  JournalImpl& journal = J();
  const bool wasReplaying = KOG_is_replaying();
  const Call* outerCall = journal.replaying;
  const std::size_t outerDepth = journal.replayDepth;
  KOG_set_replaying(true);
  const Zanth::ScopeExit restore([&] {
    KOG_set_replaying(wasReplaying);
    journal.replaying = outerCall;
    journal.replayDepth = outerDepth;
  });
  std::vector<int> codes;
  codes.reserve(calls.size());
  for (Call& call : calls) {
    if (call.GetReplayFn() == nullptr) {
      call.SetReplayCode(kReplayNotReplayable);
    } else if (!ObjectsLive(call)) {
      call.SetReplayCode(kReplayDeadObject);
    } else {
      journal.replaying = &call;
      journal.replayDepth = journal.open.size();
      call.GetReplayFn()(call);
    }
    codes.push_back(call.GetReplayCode());
  }
  return codes;
}

}  // namespace Zanth::KOG

using Zanth::KOG::J;
using Zanth::KOG::Kind;

void KOG_start_recording() { J().recording = true; }
void KOG_stop_recording() { J().recording = false; }
bool KOG_is_recording() { return J().recording; }

void KOG_start_call(const KOG_type_class_s* type, const char* method, Zanth::KOG::ReplayFn replay,
                    const char* signature) {
  J().Start(type, 0, method, replay, signature);
}

void KOG_start_property_call(const KOG_type_class_s* type, int kind, const char* property,
                             Zanth::KOG::ReplayFn replay, const char* signature) {
  J().Start(type, kind, property, replay, signature);
}

void KOG_set_method_attributes(int attributes) { J().SetAttributes(attributes); }
void KOG_set_javascript_method(const char* name) { J().SetJavascriptName(name); }
void KOG_check_selective_pause() { J().SetSelectivePause(); }
void KOG_this_ptr(const void* object) { J().SetThis(object, false); }
void KOG_this_implicit() { J().SetThis(nullptr, true); }

void KOG_in_int(const int* value, const char* name) {
  if (auto* argument = J().Add(Kind::Int, name, false)) argument->intValue = *value;
}

void KOG_in_double(const double* value, const char* name, int) {
  if (auto* argument = J().Add(Kind::Double, name, false)) argument->doubleValue = *value;
}

void KOG_in_string(const char* text, const char* name) {
  if (auto* argument = J().Add(Kind::String, name, false); argument != nullptr && text != nullptr) {
    argument->text = text;
  }
}

void KOG_in_enum(const KOG_type_enum_s* type, const int* value, const char* name) {
  if (auto* argument = J().Add(Kind::Enum, name, false)) {
    argument->type = type;
    argument->intValue = *value;
  }
}

void KOG_in_struct(const KOG_type_struct_s* type, const void* value, const char* name) {
  if (auto* argument = J().Add(Kind::Struct, name, false)) {
    argument->type = type;
    const auto* bytes = static_cast<const unsigned char*>(value);
    argument->bytes.assign(bytes, bytes + (value != nullptr ? type->size : 0));
  }
}

void KOG_in_logical(const bool* value, const char* name) {
  if (auto* argument = J().Add(Kind::Logical, name, false)) argument->logicalValue = *value;
}

void KOG_in_utf8_string(const TEXT_s* text, const char* name) {
  if (auto* argument = J().Add(Kind::Utf8String, name, false);
      argument != nullptr && text != nullptr) {
    argument->text = TEXT_ask_chars(text);
  }
}

void KOG_in_string_array(int count, const char* const* texts, const char* name) {
  if (auto* argument = J().Add(Kind::StringArray, name, false)) {
    argument->nullArray = texts == nullptr;
    argument->texts = Zanth::KOG::CopyTexts(count, texts);
  }
}

void KOG_in_utf8_string_array(int count, const TEXT_s* const* texts, const char* name) {
  if (auto* argument = J().Add(Kind::Utf8StringArray, name, false)) {
    argument->nullArray = texts == nullptr;
    for (int i = 0; texts != nullptr && i < count; ++i) {
      argument->texts.push_back(texts[i] != nullptr
                                    ? std::optional<std::string>(TEXT_ask_chars(texts[i]))
                                    : std::nullopt);
    }
  }
}

void KOG_in_logical_array(int count, const bool* values, const char* name) {
  if (auto* argument = J().Add(Kind::LogicalArray, name, false)) {
    argument->nullArray = values == nullptr;
    if (values != nullptr && count > 0) argument->logicals.assign(values, values + count);
  }
}

namespace {

Zanth::KOG::Argument* AddOutput(Kind kind, void* out, const char* name,
                                const void* type = nullptr) {
  auto* argument = J().Add(kind, name, true);
  if (argument != nullptr) {
    argument->out = out;
    argument->type = type;
  }
  return argument;
}

}  // namespace

void KOG_result_int(int* out, const char* name) { AddOutput(Kind::Int, out, name); }
void KOG_result_double(double* out, const char* name) { AddOutput(Kind::Double, out, name); }
void KOG_result_logical(bool* out, const char* name) { AddOutput(Kind::Logical, out, name); }
void KOG_result_string(char** out, const char* name) { AddOutput(Kind::String, out, name); }

void KOG_result_enum(const KOG_type_enum_s* type, int* out, const char* name) {
  AddOutput(Kind::Enum, out, name, type);
}

void KOG_result_struct(const KOG_type_struct_s* type, void* out, const char* name) {
  if (auto* argument = AddOutput(Kind::Struct, out, name, type)) argument->bytes.resize(type->size);
}

void KOG_result_ptr(const KOG_type_class_s* type, void** out, const char* name) {
  AddOutput(Kind::Pointer, out, name, type);
}

void KOG_result_ptr_array(const KOG_type_class_s* type, int* count, void*** array,
                          const char* name) {
  if (auto* argument = AddOutput(Kind::PointerArray, array, name, type)) argument->outCount = count;
}

void KOG_result_utf8_string(TEXT_s** out, const char* name) {
  AddOutput(Kind::Utf8String, out, name);
}

void KOG_result_string_array(int* count, char*** texts, const char* name) {
  if (auto* argument = AddOutput(Kind::StringArray, texts, name)) argument->outCount = count;
}

void KOG_out_logical_array(int* count, bool** values, const char* name) {
  if (auto* argument = AddOutput(Kind::LogicalArray, values, name)) argument->outCount = count;
}

void KOG_end_of_arguments() {}

void KOG_end_call(int code) { J().End(code); }

void KOG_destroy_ptr(const void* object) { J().Forget(object); }

int KOG_run_disposer(int (*dispose)(void* record), void* record) {
  return dispose != nullptr ? dispose(record) : 0;
}

int KOG_ask_open_calls() { return static_cast<int>(J().open.size()); }

void KOG_abandon_open_calls(int keep) {
  while (static_cast<int>(J().open.size()) > std::max(keep, 0)) J().Abandon(std::nullopt);
}

bool KOG_had_exception(int code) {
  const bool travels = J().hadExceptionAnswer;
  if (travels) J().Abandon(code);
  return travels;
}

void KOG_set_had_exception_answer(bool travels_on) { J().hadExceptionAnswer = travels_on; }

void KOG_wnt_on_enter_function() {}

bool KOG_wnt_exception(unsigned, void*) { return J().filterAnswer; }

void KOG_set_exception_filter_answer(bool handles) { J().filterAnswer = handles; }
