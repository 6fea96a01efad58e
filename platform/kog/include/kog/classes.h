// The journal's classes, structures and enumerations, and the registries through which any
// library finds the implementations of a journalled class by its journal name.
//
//   static Zanth::KOG::ClassInitializer kInit("Shop.Drill", &journalled, &unjournalled);
//   static Zanth::KOG::FileInitializer kFile("Shop.Drill", InitDrill, DestroyDrill);
//   auto* drill = static_cast<Drill_Interface*>(
//       Zanth::KOG::ClassInitializer::GetJournalledInterface("Shop.Drill"));
//
// Handles live for the whole process, also after their class is destroyed, since records keep
// pointing at them. Everything here belongs to the UI thread, and works during static
// construction and destruction.
#pragma once

#include <string>
#include <vector>

#include "kog/export.h"

/// A journal class. Made by KOG_create_class or KOG_lookup_or_create_class.
struct KOG_type_class_s {
  std::string name;
  std::string base;
  int attribute = 0;
  bool created = false;  ///< By KOG_create_class, and not destroyed since.
  void (*dispose)(void* object) = nullptr;
};

struct KOG_type_struct_s {
  struct Field {
    std::string name;
    int basic_type;  ///< 2 for a real.
    int offset;
  };
  std::string name;
  int size = 0;
  std::vector<Field> fields;
};

struct KOG_type_enum_s {
  std::string name;
  int size = 0;
  std::vector<std::pair<std::string, int>> members;
};

/// Creates the class, or makes an existing one created again with that base.
KOG_API KOG_type_class_s* KOG_create_class(const char* name, const char* base);
KOG_API KOG_type_class_s* KOG_lookup_or_create_class(const char* name);
/// Null for a name that was never made.
KOG_API KOG_type_class_s* KOG_lookup_class(const char* name);
KOG_API void KOG_set_class_attribute(KOG_type_class_s* type, int attribute);
KOG_API void KOG_destroy_class(const char* name, const char* base);
/// Gives a class of short-lived records the function that releases one of them.
KOG_API void KOG_register_dispose_fn(const char* name, void (*dispose)(void* object));
/// Releases `object` through its class's dispose function; false when the class has none.
KOG_API bool KOG_dispose_object(const char* class_name, void* object);

/// Makes the structure, or answers the one of that name.
KOG_API KOG_type_struct_s* KOG_create_struct(const char* name, int size);
KOG_API void KOG_add_field(KOG_type_struct_s* type, const char* field, int basic_type, int offset,
                           int option);
KOG_API KOG_type_enum_s* KOG_lookup_or_create_enum(const char* name, int size);
KOG_API void KOG_add_enum_member(KOG_type_enum_s* type, const char* member, int value);

namespace Zanth::KOG {

/// What every journalled class's interface derives from.
class KOG_API IJAInterface {
 public:
  virtual ~IJAInterface();
  /// The class's fixed code.
  virtual unsigned GetInterfaceCode() const = 0;
};

/// Registers the two implementations of a journalled class while it lives.
class KOG_API ClassInitializer {
 public:
  ClassInitializer(const char* name, IJAInterface* journalled, IJAInterface* unjournalled);
  ~ClassInitializer();
  ClassInitializer(const ClassInitializer&) = delete;
  ClassInitializer& operator=(const ClassInitializer&) = delete;

  /// Null for a name that nobody registers.
  static IJAInterface* GetJournalledInterface(const char* name);
  static IJAInterface* GetUnjournalledInterface(const char* name);

 private:
  std::string m_name;
};

/// Registers the functions that set up and remove a journal class while it lives.
class KOG_API FileInitializer {
 public:
  using Function = void (*)();

  FileInitializer(const char* name, Function initialize, Function destroy);
  /// Runs the destroy function, which removes the class if it exists.
  ~FileInitializer();
  FileInitializer(const FileInitializer&) = delete;
  FileInitializer& operator=(const FileInitializer&) = delete;

  /// Runs the class's set-up function, which does its work once. Does nothing for a name that
  /// nobody registers.
  static void Initialize(const char* name);

 private:
  std::string m_name;
};

}  // namespace Zanth::KOG
