// What every journalled class shares: set-up, the error trap, the test prints and the owners.
#include "journalled.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "korv/storage.h"
#include "korv/text.h"

namespace Zanth::Automation {

void InitializeClass(JournalClass& type) {
  if (type.initialised) return;
  type.initialised = true;
  if (type.IsService()) {
    KOG::FileInitializer::Initialize(kSession);
    type.session = KOG_lookup_or_create_class(kSession);
  }
  if (type.lookUp != nullptr) type.lookUp();
  type.handle = KOG_create_class(type.name, type.base);
  if (type.complete != nullptr) type.complete();
  if (std::string_view(type.base) == kTaggedObject) KOG_set_class_attribute(type.handle, 1);
  KOG_test_register_print_fn(type.name, type.print);
  if (std::string_view(type.base) == kTransientObject) {
    KOG_register_dispose_fn(type.name, type.dispose);
  }
}

void DestroyClass(const JournalClass& type) { KOG_destroy_class(type.name, type.base); }

namespace {

/// The caught error as this library's type, with the handler's position on it; acknowledged when
/// its code is above 65, and marked as handled.
Error::Exception Handle(const std::exception& caught, const char* file, int line, int mode,
                        bool mayTravel) {
  Error::Exception error = Error::Capture(caught, file, line, mode);
  if (mayTravel && KOG_had_exception(error.askCode())) error.Rethrow();
  if (error.askCode() > kAcknowledgeAbove) error.Report();
  error.MarkHandled();
  return error;
}

}  // namespace

int TrapError(const std::exception& caught, const char* file, int line) {
  return Handle(caught, file, line, kTrapHandlingMode, true).askCode();
}

void PrintTaggedObject(const char* className, std::span<const SimpleProperty> properties,
                       void* item, const char* label, int option) {
  const unsigned tag = item != nullptr ? *static_cast<const unsigned*>(item) : 0;
  if (label != nullptr) KOG_test_print_tag_start(tag, label, option);
  if (KOG::Autotest::APIPrintEnabled(className)) {
    for (const SimpleProperty& property : properties) {
      switch (property.kind) {
        case PropertyKind::Int:
          KOG_test_print_int_prop(property.getter, tag, property.getInt, property.printName);
          break;
        case PropertyKind::Double:
          KOG_test_print_double_prop(property.getter, tag, property.getDouble, property.printName);
          break;
        case PropertyKind::Text:
          KOG_test_print_string_prop(property.getter, tag, property.getText, property.printName);
          break;
      }
    }
    if (KOG::Autotest::m_subobjectNesting == 1) {
      KOG_test_print_subobjects_of_object(item, label, 0);
    }
    KOG_test_print_tag_of_class(tag, kTaggedObject, nullptr, 0);
  }
  KOG_test_print_call_custom_print_fn(item, label, className);
  if (label != nullptr) KOG_test_print_tag_end();
}

namespace {

/// One getter's block of a test print; an error that the getter raises prints as its code.
template <class Print>
void PrintMethod(const char* getter, const char* file, Print&& print) {
  KOG_test_print_method_start(getter);
  int code = 0;
  try {
    code = print();
  } catch (const std::exception& caught) {
    code = Handle(caught, file, __LINE__, 0, false).askCode();
  }
  if (code != 0) KOG_test_print_error(getter, code);
  KOG_test_print_method_end(getter);
}

}  // namespace

void PrintService(const char* className, const char* file, std::span<const ServiceGetter> getters,
                  void* item, const char* label, int option) {
  const unsigned tag = item != nullptr ? *static_cast<const unsigned*>(item) : 0;
  if (label != nullptr) KOG_test_print_tag_start(tag, label, option);
  if (KOG::Autotest::APIPrintEnabled(className)) {
    for (const ServiceGetter& getter : getters) {
      PrintMethod(getter.getter, file, [&] { return getter.printValue(getter.printName); });
    }
    KOG_test_print_tag_of_class(tag, kServiceObject, nullptr, 0);
  }
  KOG_test_print_call_custom_print_fn(item, label, className);
  if (label != nullptr) KOG_test_print_ptr_end();
}

void PrintRecord(const char* className, const char* shortName, const char* file,
                 std::span<const RecordGetter> getters, void* record, const char* label,
                 int option) {
  if (label != nullptr) KOG_test_print_ptr_start(record, shortName, label, option);
  if (KOG::Autotest::APIPrintEnabled(className)) {
    for (const RecordGetter& getter : getters) {
      PrintMethod(getter.getter, file, [&] { return getter.printValue(record, getter.printName); });
    }
  }
  KOG_test_print_call_custom_print_fn(record, label, className);
  if (label != nullptr) KOG_test_print_ptr_end();
}

namespace {

// Names are matched without regard to the case of ASCII letters only.
bool SameFolded(const std::string& a, const char* b) {
  return b != nullptr &&
         std::ranges::equal(a, std::string_view(b), {}, STR_ascii_toupper, STR_ascii_toupper);
}

[[noreturn]] void PropertyError(int code) { ERROR_raise(KORV_HERE, code, "prop err"); }

void Check(int code) {
  if (code != 0) PropertyError(code);
}

}  // namespace

const SimpleProperty* TablePropertyOwner::Find(const std::string& name) const {
  for (const SimpleProperty& property : m_properties) {
    if (SameFolded(name, property.name) || SameFolded(name, property.alias)) return &property;
  }
  return nullptr;
}

std::unique_ptr<Property::Value> TablePropertyOwner::MakeValue(
    void* object, const SimpleProperty& property) const {
  switch (property.kind) {
    case PropertyKind::Int: {
      int value = 0;
      if (object != nullptr) Check(property.getInt(object, &value));
      return std::make_unique<Property::Integer>(value);
    }
    case PropertyKind::Double: {
      double value = 0;
      if (object != nullptr) Check(property.getDouble(object, &value));
      return std::make_unique<Property::Double>(value);
    }
    case PropertyKind::Text: {
      char* value = nullptr;
      if (object != nullptr) Check(property.getText(object, &value));
      const std::unique_ptr<char, void (*)(char*)> owned(value, [](char* text) { SM_free(text); });
      return std::make_unique<Property::String>(value != nullptr ? value : "");
    }
  }
  return nullptr;
}

void TablePropertyOwner::GetPropertyValues(void* object, Property::List& list) const {
  for (const SimpleProperty& property : m_properties) {
    list.SetValue(property.name, MakeValue(object, property).get());
  }
  Superclass().GetPropertyValues(object, list);
}

void TablePropertyOwner::SetPropertyValues(void* object, const Property::List& list) const {
  for (const SimpleProperty& property : m_properties) {
    if (const Property::Value* value = list.GetProperty(property.name)) {
      SetPropertyValue(object, property.name, *value);
    }
  }
  Superclass().SetPropertyValues(object, list);
}

std::unique_ptr<Property::Value> TablePropertyOwner::GetPropertyValue(
    void* object, const std::string& name) const {
  if (object == nullptr) ERROR_raise(KORV_HERE, Property::kErrorNullObject, "null ptr");
  const SimpleProperty* property = Find(name);
  return property != nullptr ? MakeValue(object, *property)
                             : Superclass().GetPropertyValue(object, name);
}

void TablePropertyOwner::SetPropertyValue(void* object, const std::string& name,
                                          const Property::Value& value) const {
  const SimpleProperty* property = Find(name);
  if (property == nullptr) return Superclass().SetPropertyValue(object, name, value);
  switch (property->kind) {
    case PropertyKind::Int:
      return Check(property->setInt(object, value.GetInteger()));
    case PropertyKind::Double:
      return Check(property->setDouble(object, value.GetDouble()));
    case PropertyKind::Text:
      return Check(property->setText(object, value.GetString().c_str()));
  }
}

}  // namespace Zanth::Automation

namespace Zanth::Automation {

void Arg<char**>::Release(KOG::Call& call, int index) { SM_free(*call.OutText(index)); }

void Arg<Utf8Copy>::Release(KOG::Call& call, int index) { TEXT_free(*call.OutUtf8Text(index)); }

void Spread<TextsOut>::Release(KOG::Call& call, int index) {
  SM_free_texts(*call.OutCount(index), *call.OutTextArray(index));
}

void Spread<SelectionOut>::Release(KOG::Call& call, int index) {
  SM_free(*call.OutLogicalArray(index));
  SM_free_texts(*call.OutCount(index), *call.OutTextArray(index + 1));
}

}  // namespace Zanth::Automation

namespace Zanth::Automation {

KOG::IJAInterface* FindInterface(const char* name, bool journalled) {
  KOG::IJAInterface* found = journalled ? KOG::ClassInitializer::GetJournalledInterface(name)
                                        : KOG::ClassInitializer::GetUnjournalledInterface(name);
  if (found == nullptr) {
    ERROR_raise(KORV_HERE, Error::kInternalError, "No journalled class %s is registered", name);
  }
  return found;
}

}  // namespace Zanth::Automation
