// The persistent classes of unit roots and their tables. Part files hold these names: never change
// one.
#include "qelutils/units/root_objects.h"
#include "units/schema.h"

namespace Zanth::Part::Unit {

using namespace Schema;

// clang-format off
const OM::ClassRegistrant StringToTypeMap::kRegistrant = OM::Register<StringToTypeMap>({
    .name = kStringToTypeMap,
    .parent = kStringMap,
    .number = Transient(14),
    .flags = OM::kTransientClass,
    .schema = kMeasuresTable,
    .schema_aliases = {"Zanth::unit", "unit"},
    .schema_version = 1,
});

const OM::ClassRegistrant MeasuresTable::kRegistrant = OM::Register<MeasuresTable>({
    .name = kMeasuresTable,
    .aliases = {"UNIT_measures_table", "Zanth::UNIT_measures_table"},
    .parent = kTaggedObject,
    .number = 1000,
    .schema = kMeasuresTable,
    .schema_aliases = {"Zanth::unit", "unit"},
    .schema_version = 1,
    .checksum = 0xF2E8E915,
    .attributes = {
        Attribute<&MeasuresTable::m_measures>(
            "measures", 1010, measuresAttId,
            OM::kVariableLength | OM::kTwoWay | 0xa600000, kMeasure),
        Attribute<&MeasuresTable::m_unitRootObject>(
            "m_unitRootObject", Transient(0), m_unitRootObjectAttId, OM::kTransient | kUntyped),
        Attribute<&MeasuresTable::m_contextOnlyMeasuresSet>(
            "m_contextOnlyMeasuresSet", Transient(1), m_contextOnlyMeasuresSetAttId,
            OM::kTransient, kHashSet),
        Attribute<&MeasuresTable::m_customizedMeasuresSet>(
            "m_customizedMeasuresSet", Transient(2), m_customizedMeasuresSetAttId,
            OM::kTransient, kHashSet),
        Attribute<&MeasuresTable::m_dimensionsKeyToMeasureMap>(
            "m_dimensionsKeyToMeasureMap", Transient(3), m_dimensionsKeyToMeasureMapAttId,
            OM::kTransient, kIntMap),
        Attribute<&MeasuresTable::m_nameToMeasureMap>(
            "m_nameToMeasureMap", Transient(4), m_nameToMeasureMapAttId,
            OM::kTransient, kStringMap),
        Attribute<&MeasuresTable::m_localizedNameToMeasureMap>(
            "m_localizedNameToMeasureMap", Transient(5), m_localizedNameToMeasureMapAttId,
            OM::kTransient, kStringMap),
        Attribute<&MeasuresTable::m_nameNoBlanksToMeasureMap>(
            "m_nameNoBlanksToMeasureMap", Transient(6), m_nameNoBlanksToMeasureMapAttId,
            OM::kTransient, kStringMap),
        Attribute<&MeasuresTable::m_nameNoBlanksUpperToMeasureMap>(
            "m_nameNoBlanksUpperToMeasureMap", Transient(7), m_nameNoBlanksUpperToMeasureMapAttId,
            OM::kTransient, kStringMap),
        Attribute<&MeasuresTable::m_nameToTypeMap>(
            "m_nameToTypeMap", Transient(8), m_nameToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
        Attribute<&MeasuresTable::m_localizedNameToTypeMap>(
            "m_localizedNameToTypeMap", Transient(9), m_localizedNameToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
        Attribute<&MeasuresTable::m_symbolToTypeMap>(
            "m_symbolToTypeMap", Transient(10), m_symbolToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
        Attribute<&MeasuresTable::m_localizedSymbolToTypeMap>(
            "m_localizedSymbolToTypeMap", Transient(11), m_localizedSymbolToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
        Attribute<&MeasuresTable::m_nameNoBlanksUpperToTypeMap>(
            "m_nameNoBlanksUpperToTypeMap", Transient(12), m_nameNoBlanksUpperToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
        Attribute<&MeasuresTable::m_symbolNoBlanskUpperToTypeMap>(
            "m_symbolNoBlanskUpperToTypeMap", Transient(13), m_symbolNoBlanskUpperToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
    },
});

const OM::ClassRegistrant QuantitiesTable::kRegistrant = OM::Register<QuantitiesTable>({
    .name = kQuantitiesTable,
    .parent = kTaggedObject,
    .number = 1000,
    .schema = kQuantitiesTable,
    .schema_version = 1,
    .checksum = 0xF2E8E915,
    .attributes = {
        Attribute<&QuantitiesTable::m_quantities>(
            "m_quantities", 1010, m_quantitiesAttId,
            OM::kVariableLength | OM::kTwoWay | 0x2600000, kQuantity),
        Attribute<&QuantitiesTable::m_unitRootObject>(
            "m_unitRootObject", Transient(0), m_unitRootObjectAttId, OM::kTransient | kUntyped),
        Attribute<&QuantitiesTable::m_contextOnlyQuantitySet>(
            "m_contextOnlyQuantitySet", Transient(1), m_contextOnlyQuantitySetAttId,
            OM::kTransient, kHashSet),
        Attribute<&QuantitiesTable::m_customizedQuantitySet>(
            "m_customizedQuantitySet", Transient(2), m_customizedQuantitySetAttId,
            OM::kTransient, kHashSet),
        Attribute<&QuantitiesTable::m_nameToQuantityMap>(
            "m_nameToQuantityMap", Transient(3), m_nameToQuantityMapAttId,
            OM::kTransient, kStringMap),
        Attribute<&QuantitiesTable::m_localizedNameToQuantityMap>(
            "m_localizedNameToQuantityMap", Transient(4), m_localizedNameToQuantityMapAttId,
            OM::kTransient, kStringMap),
    },
});

const OM::ClassRegistrant SystemRootObject::kRegistrant = OM::Register<SystemRootObject>({
    .name = kSystemRootObject,
    .parent = kTaggedObject,
    .number = Transient(2),
    .flags = OM::kTransientClass,
    .schema = kSystemRootObject,
    .schema_version = 0,
    .attributes = {
        Attribute<&SystemRootObject::m_measuresTable>(
            "m_measuresTable", Transient(0), m_measuresTableAttId,
            OM::kTransient | 0x2000000, kMeasuresTable),
        Attribute<&SystemRootObject::m_quantitiesTable>(
            "m_quantitiesTable", Transient(1), m_quantitiesTableAttId,
            OM::kTransient | 0x2000000, kQuantitiesTable),
    },
});

const OM::ClassRegistrant RootObjectProxy::kRegistrant = OM::Register<RootObjectProxy>({
    .name = kRootObjectProxy,
    .parent = kTaggedObject,
    .number = Transient(5),
    .flags = OM::kTransientClass,
    .schema = kRootObjectProxy,
    .schema_version = 0,
    .attributes = {
        Attribute<&RootObjectProxy::m_persistentMeasuresTable>(
            "m_persistentMeasuresTable", Transient(0), m_persistentMeasuresTableAttId,
            OM::kTransient | 0x2000000, kMeasuresTable),
        Attribute<&RootObjectProxy::m_persistentQuantitiesTable>(
            "m_persistentQuantitiesTable", Transient(1), m_persistentQuantitiesTableAttId,
            OM::kTransient | 0x2000000, kQuantitiesTable),
        Attribute<&RootObjectProxy::m_baseSystem>(
            "m_baseSystem", Transient(2), m_baseSystemAttId, OM::kTransient),
        Attribute<&RootObjectProxy::m_defaultSystem>(
            "m_defaultSystem", Transient(3), m_defaultSystemAttId, OM::kTransient),
        Attribute<&RootObjectProxy::m_infoUnits>(
            "m_infoUnits", Transient(4), m_infoUnitsAttId, OM::kTransient),
    },
});
// clang-format on

}  // namespace Zanth::Part::Unit
