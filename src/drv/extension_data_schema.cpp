// The classes of extension data, as the object manager knows them.
#include "korv/om/registration.h"
#include "qelutils/attributes/data_elements.h"
#include "schema_flags.h"

namespace Zanth::BaseTypes {
namespace {

using Registration::kUntyped;

constexpr const char* kObject = "Zanth::OM::Object";
constexpr const char* kTaggedObject = "Zanth::OM::TaggedObject";
constexpr const char* kSubObject = "Zanth::OM::SubObject";
constexpr const char* kDataElement = "Zanth::BaseTypes::DataElement";
constexpr const char* kReferenceElement = "Zanth::BaseTypes::ReferenceElement";
constexpr const char* kExtensionData = "Zanth::BaseTypes::ExtensionData";

// Equal for classes whose own attributes agree in type, shape and ownership.
std::uint32_t LayoutChecksum(const std::vector<OM::AttributeInfo>& attributes) {
  std::uint32_t checksum = 0;
  for (const OM::AttributeInfo& attribute : attributes) {
    const bool owned = (attribute.flags & OM::kOwned) != 0;
    const bool array = attribute.shape == OM::kVariableArray;
    if (attribute.type != OM::AttributeType::Reference) {
      checksum =
          checksum * 31 + (attribute.shape << 8) + static_cast<std::uint32_t>(attribute.type) + 1;
    } else if (owned) {
      checksum = checksum * 31 + (array ? 0xC4DBF145 : 0x5B0B1EC7);
    } else {
      checksum = checksum * 31 + (array ? 0xF2E8E915 : 0x18658503);
    }
  }
  return checksum;
}

OM::ClassDescription InSchema(const char* name, const char* parent, std::uint32_t number,
                              std::vector<OM::AttributeInfo> attributes) {
  const std::uint32_t checksum = LayoutChecksum(attributes);
  return {
      .name = name,
      .parent = parent,
      .number = number,
      .flags = OM::kSubObject,
      .schema = kExtensionData,
      .schema_version = 2,
      .checksum = checksum,
      .attributes = std::move(attributes),
  };
}

}  // namespace

/// An element class has the one attribute m_value, numbered one above the class.
struct ElementSchema {
  template <class Element>
  static OM::ClassRegistrant Register(const char* name, std::uint32_t number, std::uint32_t flags,
                                      const char* referenced_class = nullptr) {
    auto value = OM::Attribute<&Element::m_value>("m_value", number + 1, Element::m_valueAttId,
                                                  flags, referenced_class);
    if (std::is_same_v<Element, KvrTagElement> || std::is_same_v<Element, KvrTagArrayElement>) {
      value = std::move(value).As(OM::AttributeType::KernelTag);
    }
    const char* parent =
        std::is_base_of_v<ReferenceElement, Element> ? kReferenceElement : kDataElement;
    return OM::Register<Element>(InSchema(name, parent, number, {value}));
  }
};

// In the order of the schema's table, which puts most element classes before their parents.
const OM::ClassRegistrant BoolArrayElement::kRegistrant = ElementSchema::Register<BoolArrayElement>(
    "Zanth::BaseTypes::BoolArrayElement", 700, OM::kVariableLength);
const OM::ClassRegistrant BoolElement::kRegistrant =
    ElementSchema::Register<BoolElement>("Zanth::BaseTypes::BoolElement", 600, 0);
const OM::ClassRegistrant ByteArrayElement::kRegistrant = ElementSchema::Register<ByteArrayElement>(
    "Zanth::BaseTypes::ByteArrayElement", 300, OM::kVariableLength);
const OM::ClassRegistrant ByteElement::kRegistrant =
    ElementSchema::Register<ByteElement>("Zanth::BaseTypes::ByteElement", 200, 0);
const OM::ClassRegistrant DataElement::kRegistrant = OM::Register<DataElement>(
    InSchema(kDataElement, kSubObject, 100,
             {OM::Attribute<&DataElement::m_name>("m_name", 101, m_nameAttId, OM::kVariableLength)
                  .As(OM::AttributeType::String)}));

const OM::ClassRegistrant DoubleArrayElement::kRegistrant =
    ElementSchema::Register<DoubleArrayElement>("Zanth::BaseTypes::DoubleArrayElement", 1300,
                                                OM::kVariableLength);
const OM::ClassRegistrant DoubleElement::kRegistrant =
    ElementSchema::Register<DoubleElement>("Zanth::BaseTypes::DoubleElement", 1200, 0);
const OM::ClassRegistrant ExtensionData::kRegistrant =
    OM::Register<ExtensionData>(InSchema(kExtensionData, kSubObject, 10000,
                                         {OM::Attribute<&ExtensionData::m_dataElements>(
                                             "m_dataElements", 10001, m_dataElementsAttId,
                                             OM::kOwned | OM::kVariableLength, kDataElement)}));

const OM::ClassRegistrant Int64ArrayElement::kRegistrant =
    ElementSchema::Register<Int64ArrayElement>("Zanth::BaseTypes::Int64ArrayElement", 1100,
                                               OM::kVariableLength);
const OM::ClassRegistrant Int64Element::kRegistrant =
    ElementSchema::Register<Int64Element>("Zanth::BaseTypes::Int64Element", 1000, 0);
const OM::ClassRegistrant IntArrayElement::kRegistrant = ElementSchema::Register<IntArrayElement>(
    "Zanth::BaseTypes::IntArrayElement", 900, OM::kVariableLength);
const OM::ClassRegistrant IntElement::kRegistrant =
    ElementSchema::Register<IntElement>("Zanth::BaseTypes::IntElement", 800, 0);
const OM::ClassRegistrant OneWayPointerArrayElement::kRegistrant =
    ElementSchema::Register<OneWayPointerArrayElement>(
        "Zanth::BaseTypes::OneWayPointerArrayElement", 2600, kUntyped | OM::kVariableLength,
        kObject);
const OM::ClassRegistrant OneWayPointerElement::kRegistrant =
    ElementSchema::Register<OneWayPointerElement>("Zanth::BaseTypes::OneWayPointerElement", 2500,
                                                  kUntyped, kObject);
const OM::ClassRegistrant OneWayTagArrayElement::kRegistrant =
    ElementSchema::Register<OneWayTagArrayElement>("Zanth::BaseTypes::OneWayTagArrayElement", 2400,
                                                   kUntyped | OM::kVariableLength, kTaggedObject);
const OM::ClassRegistrant OneWayTagElement::kRegistrant = ElementSchema::Register<OneWayTagElement>(
    "Zanth::BaseTypes::OneWayTagElement", 2300, kUntyped, kTaggedObject);
const OM::ClassRegistrant KvrTagArrayElement::kRegistrant =
    ElementSchema::Register<KvrTagArrayElement>("Zanth::BaseTypes::KvrTagArrayElement", 2200,
                                                OM::kVariableLength);
const OM::ClassRegistrant KvrTagElement::kRegistrant =
    ElementSchema::Register<KvrTagElement>("Zanth::BaseTypes::KvrTagElement", 2100, 0);
const OM::ClassRegistrant PointerArrayElement::kRegistrant =
    ElementSchema::Register<PointerArrayElement>("Zanth::BaseTypes::PointerArrayElement", 1800,
                                                 0x1600000 | OM::kTwoWay | OM::kVariableLength,
                                                 kObject);
const OM::ClassRegistrant PointerElement::kRegistrant = ElementSchema::Register<PointerElement>(
    "Zanth::BaseTypes::PointerElement", 1700, 0x1600000 | OM::kTwoWay, kObject);
const OM::ClassRegistrant ReferenceElement::kRegistrant = OM::Register<ReferenceElement>(InSchema(
    kReferenceElement, kDataElement, 1400,
    {
        OM::Attribute<&ReferenceElement::m_traverseOnXfer>("m_traverseOnXfer", 1401,
                                                           m_traverseOnXferAttId)
            .Default(true),
        OM::Attribute<&ReferenceElement::m_allowDelete>("m_allowDelete", 1402, m_allowDeleteAttId)
            .Default(true),
        OM::Attribute<&ReferenceElement::m_traverseOnDelete>("m_traverseOnDelete", 1403,
                                                             m_traverseOnDeleteAttId),
        OM::Attribute<&ReferenceElement::m_notifyOnUpdate>("m_notifyOnUpdate", 1404,
                                                           m_notifyOnUpdateAttId)
            .Default(true),
    }));

const OM::ClassRegistrant SubObjectArrayElement::kRegistrant =
    ElementSchema::Register<SubObjectArrayElement>("Zanth::BaseTypes::SubObjectArrayElement", 2000,
                                                   OM::kOwned | OM::kVariableLength, kSubObject);
const OM::ClassRegistrant SubObjectElement::kRegistrant = ElementSchema::Register<SubObjectElement>(
    "Zanth::BaseTypes::SubObjectElement", 1900, OM::kOwned, kSubObject);
const OM::ClassRegistrant TagArrayElement::kRegistrant = ElementSchema::Register<TagArrayElement>(
    "Zanth::BaseTypes::TagArrayElement", 1600, 0x1600000 | OM::kTwoWay | OM::kVariableLength,
    kTaggedObject);
const OM::ClassRegistrant TagElement::kRegistrant = ElementSchema::Register<TagElement>(
    "Zanth::BaseTypes::TagElement", 1500, 0x41600000 | OM::kTwoWay, kTaggedObject);
const OM::ClassRegistrant UStringArrayElement::kRegistrant =
    ElementSchema::Register<UStringArrayElement>("Zanth::BaseTypes::UStringArrayElement", 500,
                                                 0x10000000 | OM::kVariableLength);
const OM::ClassRegistrant UStringElement::kRegistrant = ElementSchema::Register<UStringElement>(
    "Zanth::BaseTypes::UStringElement", 400, 0x10000000 | OM::kVariableLength);

}  // namespace Zanth::BaseTypes
