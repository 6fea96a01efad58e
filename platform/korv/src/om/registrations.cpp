// The manager's own classes.
#include <utility>

#include "korv/code_sets.h"
#include "korv/memory.h"
#include "korv/om/collections.h"
#include "korv/om/graph.h"
#include "korv/om/part.h"
#include "korv/om/registration.h"
#include "korv/om/text_object.h"

namespace Zanth::OM {
namespace {

// Classes name their parents by text. Each parent in this file is defined above its children, and
// dynamic initialization within a file runs from top to bottom, so its registrant is built first.
constexpr const char* kObject = "Zanth::OM::Object";
constexpr const char* kMethodicObject = "Zanth::OM::MethodicObject";
constexpr const char* kTaggedObject = "Zanth::OM::TaggedObject";

const ClassRegistrant kObjectRegistrant({.name = kObject}, &ObjectClassId, nullptr, 0);

}  // namespace

// m_userAttributeList is owned, so PartWriter can follow it to a target whose parent is this
// object. m_userAttributeSource is a plain reference and does not bring in a target that is a
// child of its holder.
const ClassRegistrant MethodicObject::kRegistrant = Register<MethodicObject>({
    .name = kMethodicObject,
    .parent = kObject,
    .attributes =
        {
            Attribute<&MethodicObject::m_userAttributeList>("m_userAttributeList", 1,
                                                            m_userAttributeListAttId, kOwned),
            Attribute<&MethodicObject::m_userAttributeSource>(
                "m_userAttributeSource", 2, m_userAttributeSourceAttId, 0, kMethodicObject),
        },
});

const ClassRegistrant TaggedObject::kRegistrant =
    Register<TaggedObject>({.name = kTaggedObject, .parent = kMethodicObject});

// The classes derived from it in this file, Utf8TextObject and OptAttValue, set kSubObject again
// in their own registration.
const ClassRegistrant SubObject::kRegistrant = Register<SubObject>(
    {.name = "Zanth::OM::SubObject", .parent = kMethodicObject, .flags = kSubObject});

const ClassRegistrant Stub::kRegistrant =
    Register<Stub>({.name = "Zanth::OM::Stub", .parent = kTaggedObject, .flags = kTransientClass});

// Derives from Object directly and so has none of the user attributes of MethodicObject.
// PartWriter compares parents with an object of this class to tell what belongs to the part.
const ClassRegistrant RootObject::kRegistrant = Register<RootObject>({
    .name = "Zanth::OM::RootObject",
    .parent = kObject,
    .flags = kTransientClass,
    .attributes =
        {
            Attribute<&RootObject::m_name>("m_name", 1, m_nameAttId, kTransient),
            Attribute<&RootObject::m_head>("m_head", 2, m_headAttId, kTransient),
        },
});

const ClassRegistrant Utf8TextObject::kRegistrant = Register<Utf8TextObject>({
    .name = "Zanth::OM::Utf8TextObject",
    .parent = "Zanth::OM::SubObject",
    .flags = kSubObject,
    .attributes = {Attribute<&Utf8TextObject::m_text>("m_text", 1, m_textAttId)},
});

Utf8TextObject* Utf8TextObject::Make(Utf8String text) {
  auto* object = Create<Utf8TextObject>();
  object->m_text = std::move(text);
  return object;
}

}  // namespace Zanth::OM

Zanth::OM::Utf8TextObject* OM_create_string(const char* text) {
  return Zanth::OM::Utf8TextObject::Make(Zanth::OM::Utf8String(text));
}

Zanth::OM::Utf8TextObject* OM_create_utf8_string(const char* text) {
  // Null skips the conversion and goes straight on to OM_create_string.
  if (text == nullptr) return OM_create_string(nullptr);
  // The converted text is held by valid until OM_create_string has returned.
  const Zanth::Memory::SMPtr<char> valid(TEXT_cs_convert_to_utf8(text, TEXT_CODESET_UTF8));
  return OM_create_string(valid.get());
}

void OM_delete_string(Zanth::OM::Utf8TextObject* text) {
  if (text == nullptr) return;
  // The class is checked while the object still exists, before anything is deleted.
  OM_check_ptr_class(text, Zanth::OM::Utf8TextObjectClassId);
  OM_delete_object(text);
}

void OM_delete_utf8_string(Zanth::OM::Utf8TextObject* text) { OM_delete_string(text); }

namespace Zanth::OM {

// m_next makes a chain in which each value owns the following one. PartWriter adds one link per
// turn of its loop: from A it reaches B, whose parent is A, and from B it reaches C, whose parent
// is B.
const ClassRegistrant OptAttValue::kRegistrant = Register<OptAttValue>({
    .name = "Zanth::OM::OptAttValue",
    .parent = "Zanth::OM::SubObject",
    .flags = kSubObject,
    .attributes =
        {
            Attribute<&OptAttValue::m_name>("m_name", 1, m_nameAttId),
            Attribute<&OptAttValue::m_integers>("m_integers", 2, m_integersAttId),
            Attribute<&OptAttValue::m_reals>("m_reals", 3, m_realsAttId),
            Attribute<&OptAttValue::m_texts>("m_texts", 4, m_textsAttId),
            Attribute<&OptAttValue::m_next>("m_next", 5, m_nextAttId, kOwned),
        },
});

const ClassRegistrant Set::kRegistrant =
    Register<Set>({.name = "Zanth::OM::Set", .parent = kMethodicObject, .flags = kTransientClass});

const ClassRegistrant HashSet::kRegistrant = Register<HashSet>(
    {.name = "Zanth::OM::HashSet", .parent = "Zanth::OM::Set", .flags = kTransientClass});

const ClassRegistrant TwoHashSet::kRegistrant = Register<TwoHashSet>(
    {.name = "Zanth::OM::TwoHashSet", .parent = "Zanth::OM::HashSet", .flags = kTransientClass});

// Manager::RecordsChangesOf is false for an exempt class, so OM__log takes no snapshot of such a
// set, whatever the step. The parent, TwoHashSet, sets no exemption.
const ClassRegistrant UnrecordedTwoHashSet::kRegistrant = Register<UnrecordedTwoHashSet>({
    .name = "Zanth::OM::UnrecordedTwoHashSet",
    .parent = "Zanth::OM::TwoHashSet",
    .flags = kTransientClass,
    .exempt_from_undo = true,
});

// m_references is not owned, so storing a host does not pull in another object's children through
// it, as m_subObjects does with the host's own.
const ClassRegistrant HostObject::kRegistrant = Register<HostObject>({
    .name = "Zanth::OM::HostObject",
    .parent = kTaggedObject,
    .attributes =
        {
            Attribute<&HostObject::m_subObjects>("m_subObjects", 1, m_subObjectsAttId, kOwned),
            Attribute<&HostObject::m_references>("m_references", 2, m_referencesAttId, kTwoWay),
        },
});

}  // namespace Zanth::OM

namespace Zanth {

// No attributes are declared: the entries are reached through Collections, and PartWriter writes
// them after the attributes. There this class id also decides the form of the key, an integer for
// this map and a text for any other.
const OM::ClassRegistrant OM_int_object_map::kRegistrant = OM::Register<OM_int_object_map>(
    {.name = "Zanth::OM_int_object_map", .parent = OM::kMethodicObject});

const OM::ClassRegistrant OM_string_object_map::kRegistrant = OM::Register<OM_string_object_map>(
    {.name = "Zanth::OM_string_object_map", .parent = OM::kMethodicObject});

// A part is the start of its own image: PartWriter adds it first and then follows its attributes,
// yet leaves out any other part that they or the group's members lead to.
const OM::ClassRegistrant PART_part::kRegistrant = OM::Register<PART_part>({
    .name = "Zanth::PART_part",
    .parent = OM::kTaggedObject,
    .attributes =
        {
            OM::Attribute<&PART_part::m_objects>("m_objects", 1, m_objectsAttId),
            OM::Attribute<&PART_part::m_unitRoot>("m_unitRoot", 2, m_unitRootAttId, OM::kTransient),
            OM::Attribute<&PART_part::m_unitSettings>("m_unitSettings", 3, m_unitSettingsAttId),
            OM::Attribute<&PART_part::m_descriptionDepository>("m_descriptionDepository", 4,
                                                               m_descriptionDepositoryAttId),
            OM::Attribute<&PART_part::m_realParameterNumbers>("m_realParameterNumbers", 5,
                                                              m_realParameterNumbersAttId),
            OM::Attribute<&PART_part::m_realParameters>("m_realParameters", 6,
                                                        m_realParametersAttId),
        },
});

}  // namespace Zanth
