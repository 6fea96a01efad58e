#include "qelutils/core/vechash.h"

#include "korv/om/registration.h"

namespace Zanth {
namespace {

using OM::Attribute;
using OM::kTransient;

constexpr const char* kElem = "Zanth::VECHASH_elem";
constexpr const char* kHead = "Zanth::VECHASH_hashhead";
constexpr const char* kSchema = "Zanth::VECHASH";

}  // namespace

const OM::ClassRegistrant VECHASH_elem::kRegistrant = OM::Register<VECHASH_elem>({
    .name = kElem,
    .aliases = {"VECHASH_elem"},
    .parent = "Zanth::OM::Object",
    .number = 0x80000014,
    .flags = OM::kTransientClass,
    .schema = kSchema,
    .schema_aliases = {kSchema, "VECHASH"},
    .attributes =
        {
            Attribute<&VECHASH_elem::Coord>("Coord", 0x80000005, CoordAttId, kTransient),
            Attribute<&VECHASH_elem::next>("next", 0x80000007, nextAttId, kTransient, kElem),
            Attribute<&VECHASH_elem::ndx>("ndx", 0x80000006, ndxAttId, kTransient),
        },
});

const OM::ClassRegistrant VECHASH_hashhead::kRegistrant = OM::Register<VECHASH_hashhead>({
    .name = kHead,
    .aliases = {"VECHASH_hashhead"},
    .parent = "Zanth::OM::Object",
    .number = 0x80000013,
    .flags = OM::kTransientClass,
    .schema = kSchema,
    .schema_aliases = {kSchema, "VECHASH"},
    .attributes =
        {
            Attribute<&VECHASH_hashhead::next>("next", 0x80000000, nextAttId, kTransient, kHead),
            Attribute<&VECHASH_hashhead::table_entity>("table_entity", 0x80000004,
                                                       table_entityAttId, kTransient),
            Attribute<&VECHASH_hashhead::entries>("entries", 0x80000001, entriesAttId, kTransient),
            Attribute<&VECHASH_hashhead::table_hashcount>("table_hashcount", 0x80000002,
                                                          table_hashcountAttId, kTransient),
            Attribute<&VECHASH_hashhead::table_hashval>("table_hashval", 0x80000003,
                                                        table_hashvalAttId, kTransient)
                .Default(kEmpty),
        },
});

const OM::ClassRegistrant
    VECHASH_table::kRegistrant =
        OM::Register<VECHASH_table>(
            {
                .name = "Zanth::VECHASH_table",
                .aliases = {"VECHASH_table"},
                .parent = "Zanth::OM::Object",
                .number = 0x80000015,
                .flags = OM::kTransientClass,
                .schema = kSchema,
                .schema_aliases = {kSchema, "VECHASH"},
                .attributes =
                    {
                        Attribute<&VECHASH_table::vertex_tolerance>(
                            "vertex_tolerance", 0x80000009, vertex_toleranceAttId, kTransient)
                            .Default(kDefaultTolerance),
                        Attribute<&VECHASH_table::translate>("translate", 0x80000012,
                                                             translateAttId, kTransient),
                        Attribute<&VECHASH_table::tables>("tables", 0x80000008, tablesAttId,
                                                          kTransient, kHead),
                        Attribute<&VECHASH_table::findhead>("findhead", 0x8000000b, findheadAttId,
                                                            kTransient, kHead),
                        Attribute<&VECHASH_table::findprobe>("findprobe", 0x8000000a,
                                                             findprobeAttId, kTransient),
                        Attribute<&VECHASH_table::findhash>("findhash", 0x8000000c, findhashAttId,
                                                            kTransient),
                        Attribute<&VECHASH_table::vfactor>("vfactor",
                                                           0x8000000d, vfactorAttId, kTransient)
                            .Default(65536),
                        Attribute<&VECHASH_table::cvalue>("cvalue", 0x8000000e, cvalueAttId,
                                                          kTransient)
                            .Default(1024),
                        Attribute<&VECHASH_table::cmask>("cmask",
                                                         0x8000000f, cmaskAttId, kTransient)
                            .Default(1023),
                        Attribute<&VECHASH_table::cmlow>("cmlow",
                                                         0x80000010, cmlowAttId, kTransient)
                            .Default(16),
                        Attribute<&VECHASH_table::cmhigh>("cmhigh", 0x80000011, cmhighAttId,
                                                          kTransient)
                            .Default(1007),
                    },
            });

}  // namespace Zanth
