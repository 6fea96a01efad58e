#include "containers/object_class.h"

namespace Zanth::Containers::ObjectClass {
namespace {

Table<OBJECT_descriptor_s> g_object{};

void DoNothing(void*) {}

void DeleteObject(void* object) { CMEM_private_delete_object(object, __LINE__, kSourceName); }

}  // namespace
}  // namespace Zanth::Containers::ObjectClass

namespace C = Zanth::Containers::ObjectClass;

void OBJECT_init_class() {
  if (C::g_object.filled) return;
  OBJECT_descriptor_s& table = C::g_object.descriptor;
  table.class_number = OBJECT_CLASS_NUMBER;
  table.operation = C::DoNothing;
  table.delete_object = C::DeleteObject;
  table.refused_operation = C::DoNothing;
  C::g_object.filled = true;
}

OBJECT_descriptor_s* OBJECT_ask_descriptor() { return &C::g_object.descriptor; }
