#include "qelutils/core/vechash.h"

#include "korv/om/registration.h"
#include "schema_flags.h"

namespace Zanth {
namespace {

using OM::Attribute;
using OM::kTransient;
using Registration::Transient;

constexpr const char* kElem = "Zanth::VECHASH_elem";
constexpr const char* kHead = "Zanth::VECHASH_hashhead";
constexpr const char* kSchema = "Zanth::VECHASH";

}  // namespace

const OM::ClassRegistrant VECHASH_elem::kRegistrant = OM::Register<VECHASH_elem>({
    .name = kElem,
    .aliases = {"VECHASH_elem"},
    .parent = "Zanth::OM::Object",
    .number = Transient(20),
    .flags = OM::kTransientClass,
    .schema = kSchema,
    .schema_aliases = {kSchema, "VECHASH"},
    .attributes =
        {
            Attribute<&VECHASH_elem::Coord>("Coord", Transient(5), CoordAttId, kTransient),
            Attribute<&VECHASH_elem::next>("next", Transient(7), nextAttId, kTransient, kElem),
            Attribute<&VECHASH_elem::ndx>("ndx", Transient(6), ndxAttId, kTransient),
        },
});

const OM::ClassRegistrant VECHASH_hashhead::kRegistrant = OM::Register<VECHASH_hashhead>({
    .name = kHead,
    .aliases = {"VECHASH_hashhead"},
    .parent = "Zanth::OM::Object",
    .number = Transient(19),
    .flags = OM::kTransientClass,
    .schema = kSchema,
    .schema_aliases = {kSchema, "VECHASH"},
    .attributes =
        {
            Attribute<&VECHASH_hashhead::next>("next", Transient(0), nextAttId, kTransient, kHead),
            Attribute<&VECHASH_hashhead::table_entity>("table_entity", Transient(4),
                                                       table_entityAttId, kTransient),
            Attribute<&VECHASH_hashhead::entries>("entries", Transient(1), entriesAttId,
                                                  kTransient),
            Attribute<&VECHASH_hashhead::table_hashcount>("table_hashcount", Transient(2),
                                                          table_hashcountAttId, kTransient),
            Attribute<&VECHASH_hashhead::table_hashval>("table_hashval", Transient(3),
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
                .number = Transient(21),
                .flags = OM::kTransientClass,
                .schema = kSchema,
                .schema_aliases = {kSchema, "VECHASH"},
                .attributes =
                    {
                        Attribute<&VECHASH_table::vertex_tolerance>(
                            "vertex_tolerance", Transient(9), vertex_toleranceAttId, kTransient)
                            .Default(kDefaultTolerance),
                        Attribute<&VECHASH_table::translate>("translate", Transient(18),
                                                             translateAttId, kTransient),
                        Attribute<&VECHASH_table::tables>("tables", Transient(8), tablesAttId,
                                                          kTransient, kHead),
                        Attribute<&VECHASH_table::findhead>("findhead", Transient(11),
                                                            findheadAttId, kTransient, kHead),
                        Attribute<&VECHASH_table::findprobe>("findprobe", Transient(10),
                                                             findprobeAttId, kTransient),
                        Attribute<&VECHASH_table::findhash>("findhash", Transient(12),
                                                            findhashAttId, kTransient),
                        Attribute<&VECHASH_table::vfactor>("vfactor", Transient(13),
                                                           vfactorAttId, kTransient)
                            .Default(65536),
                        Attribute<&VECHASH_table::cvalue>("cvalue", Transient(14),
                                                          cvalueAttId, kTransient)
                            .Default(1024),
                        Attribute<&VECHASH_table::cmask>("cmask",
                                                         Transient(15), cmaskAttId, kTransient)
                            .Default(1023),
                        Attribute<&VECHASH_table::cmlow>("cmlow",
                                                         Transient(16), cmlowAttId, kTransient)
                            .Default(16),
                        Attribute<&VECHASH_table::cmhigh>("cmhigh", Transient(17),
                                                          cmhighAttId, kTransient)
                            .Default(1007),
                    },
            });

}  // namespace Zanth
