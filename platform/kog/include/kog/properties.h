// Simple properties of journalled objects by name, for hosts that read and write them without
// knowing the class. Each journalled class of objects registers an owner that knows its own
// properties and hands every other name to the owner of its superclass.
//
//   Zanth::Property::Owner* owner = Zanth::KOG::PropertyMapper::GetPropertyOwner("VyrnOpen.CDF");
//   std::unique_ptr<Zanth::Property::Value> index = owner->GetPropertyValue(definition,
//   "ColorIndex"); owner->SetPropertyValue(definition, "color_index", Zanth::Property::Integer(7));
//
// The journal supplies the owner of "VyrnOpen.TaggedObject", the root of every such chain. All of
// it belongs to the UI thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kog/export.h"

namespace Zanth::Property {

/// One value. Asking for another kind than the value holds raises kErrorWrongKind.
class KOG_API Value {
 public:
  enum class Kind : int { Integer, Double, String };

  virtual ~Value();
  virtual Kind GetKind() const = 0;
  virtual std::unique_ptr<Value> Clone() const = 0;
  int GetInteger() const;
  double GetDouble() const;
  const std::string& GetString() const;
};

class KOG_API Integer final : public Value {
 public:
  explicit Integer(int value = 0) : m_value(value) {}
  void SetValue(int value) { m_value = value; }
  int GetValue() const { return m_value; }
  Kind GetKind() const override { return Kind::Integer; }
  std::unique_ptr<Value> Clone() const override { return std::make_unique<Integer>(m_value); }

 private:
  int m_value;
};

class KOG_API Double final : public Value {
 public:
  explicit Double(double value = 0) : m_value(value) {}
  void SetValue(double value) { m_value = value; }
  double GetValue() const { return m_value; }
  Kind GetKind() const override { return Kind::Double; }
  std::unique_ptr<Value> Clone() const override { return std::make_unique<Double>(m_value); }

 private:
  double m_value;
};

class KOG_API String final : public Value {
 public:
  explicit String(std::string value = {}) : m_value(std::move(value)) {}
  void SetValue(std::string value) { m_value = std::move(value); }
  const std::string& GetValue() const { return m_value; }
  Kind GetKind() const override { return Kind::String; }
  std::unique_ptr<Value> Clone() const override { return std::make_unique<String>(m_value); }

 private:
  std::string m_value;
};

/// Named values; names are compared as given.
class KOG_API List {
 public:
  /// Keeps a copy of `value`; a null one removes the name.
  void SetValue(const std::string& name, const Value* value);
  /// Null when the list has no such name. Valid until that name changes.
  const Value* GetProperty(const std::string& name) const;
  /// The text of a name; the empty text when the list has no such name. Raises kErrorWrongKind
  /// for a value that is no text.
  const std::string& GetString(const std::string& name) const;
  const std::map<std::string, std::unique_ptr<Value>>& GetValues() const { return m_values; }

 private:
  std::map<std::string, std::unique_ptr<Value>> m_values;
};

/// The properties of one block of a dialog. The block is only named, never read.
class KOG_API Info {
 public:
  explicit Info(void* block, List list = {}) : m_block(block), m_list(std::move(list)) {}

  void* AskBlock() const { return m_block; }
  const List& AskList() const { return m_list; }
  List& AskList() { return m_list; }

 private:
  void* m_block;
  List m_list;
};

inline constexpr int kErrorWrongKind = 3700001;
inline constexpr int kErrorUnknownProperty = 3700002;
/// A property owner was asked for a property of a null object.
inline constexpr int kErrorNullObject = 68;

/// Reads and writes the properties of objects of one class. `object` is the object as the class's
/// automation calls take it.
class KOG_API Owner {
 public:
  virtual ~Owner();
  virtual void GetPropertyValues(void* object, List& list) const = 0;
  /// Sets each property of the class that `list` holds; others are skipped.
  virtual void SetPropertyValues(void* object, const List& list) const = 0;
  /// Null for a name that no owner of the chain knows.
  virtual std::unique_ptr<Value> GetPropertyValue(void* object, const std::string& name) const = 0;
  /// Raises kErrorUnknownProperty for a name that no owner of the chain knows.
  virtual void SetPropertyValue(void* object, const std::string& name,
                                const Value& value) const = 0;
};

}  // namespace Zanth::Property

namespace Zanth::KOG {

struct KOG_API PropertyMapper {
  /// The latest owner registered for a class wins. `owner` must outlive its registration.
  static void RegisterPropertyOwner(const char* class_name, const char* superclass_name,
                                    Property::Owner* owner);
  static void UnregisterPropertyOwner(const Property::Owner* owner);
  /// Null for a class without an owner.
  static Property::Owner* GetPropertyOwner(const char* class_name);
  /// The owner of the superclass named at registration; null when there is none.
  static Property::Owner* GetSuperclassOwner(const Property::Owner* owner);
};

/// The owner of "VyrnOpen.TaggedObject": its one property is the read-only "Tag", the object's
/// tag in the object manager. Every journalled class of persistent objects derives its owner
/// from this one.
class KOG_API TaggedObjectPropertyOwner : public Property::Owner {
 public:
  TaggedObjectPropertyOwner();
  /// Registers under `class_name` with "VyrnOpen.TaggedObject" as superclass.
  explicit TaggedObjectPropertyOwner(const char* class_name);
  ~TaggedObjectPropertyOwner() override;

  void GetPropertyValues(void* object, Property::List& list) const override;
  void SetPropertyValues(void* object, const Property::List& list) const override;
  std::unique_ptr<Property::Value> GetPropertyValue(void* object,
                                                    const std::string& name) const override;
  void SetPropertyValue(void* object, const std::string& name,
                        const Property::Value& value) const override;

 protected:
  /// The superclass owner; raises kErrorUnknownProperty when there is none.
  const Property::Owner& Superclass() const;
};

}  // namespace Zanth::KOG
