/*
 * Registers the sample classes with the object manager as the program starts, through one static
 * registrant per class, run in the order written here. A record gives the class its name, its
 * parent by name and, where needed, flags. Attribute ties a member to a name, a number and the id
 * variable that tests pass to the generic setters.
 */
#include "sample_classes.h"

#include "korv/om/registration.h"

namespace test {

using OM::Attribute;

// Test::Node is not registered yet when this runs, so the parent can only be looked up later. An
// image that names the class OLD_leaf__ still loads.
const OM::ClassRegistrant Leaf::kRegistrant =
    OM::Register<Leaf>({.name = "Test::Leaf", .aliases = {"OLD_leaf__"}, .parent = "Test::Node"});

// The attribute names are compared when an image is loaded, so renaming one makes images saved
// before refused. The last three have no member in Node and are reached through their ids.
const OM::ClassRegistrant
    Node::kRegistrant =
        OM::Register<Node>(
            {
                .name = "Test::Node",
                .parent = "Zanth::OM::TaggedObject",
                .properties = {"Test::Marked"},
                .attributes =
                    {
                        Attribute<&Node::m_number>("m_number", 1, m_numberAttId)
                            .With({"Test::Input"}),
                        Attribute<&Node::m_point>("m_point", 2, m_pointAttId).Default(1.5),
                        Attribute<&Node::m_name>("m_name", 3, m_nameAttId),
                        Attribute<&Node::m_cache>("m_cache", 4, m_cacheAttId, OM::kTransient),
                        Attribute<&Node::m_pointer>("m_pointer", 5, m_pointerAttId),
                        Attribute<&Node::m_shorts>("m_shorts", 6, m_shortsAttId),
                        Attribute<&Node::m_texts>("m_texts", 7, m_textsAttId),
                        Attribute<&Node::m_partner>("m_partner", 8, m_partnerAttId, OM::kTwoWay)
                            .As(OM::AttributeType::Tag),
                        Attribute<&Node::m_pair>("m_pair", 9,
                                                 m_pairAttId, 0, "Test::NeverRegistered"),
                        Attribute<&Node::m_links>("m_links", 10, m_linksAttId, OM::kTwoWay),
                        Attribute<&Node::m_children>("m_children", 11, m_childrenAttId, OM::kOwned),
                        Attribute<&Node::om_opt_att_values>("om_opt_att_values",
                                                            12, om_opt_att_valuesAttId, OM::kOwned),
                        OM::OptionalAttribute<short[2]>("m_oldPair", 13, m_oldPairAttId),
                        OM::OptionalAttribute<OM::Utf8String>("m_oldName", 14, m_oldNameAttId),
                        OM::OptionalAttribute<OM::Vla<long long>>("m_oldWords",
                                                                  15, m_oldWordsAttId),
                    },
            });

const OM::ClassRegistrant Scratch::kRegistrant = OM::Register<Scratch>(
    {.name = "Test::Scratch", .parent = "Zanth::OM::TaggedObject", .flags = OM::kTransientClass});

// always_stored outweighs the transient class flag: a Kept owned by a stored node comes back on
// load, and so does its map, although m_map is flagged transient too.
const OM::ClassRegistrant Kept::kRegistrant = OM::Register<Kept>({
    .name = "Test::Kept",
    .parent = "Zanth::OM::SubObject",
    .flags = OM::kTransientClass | OM::kSubObject,
    .always_stored = true,
    .attributes = {Attribute<&Kept::m_map>("m_map", 1, m_mapAttId, OM::kTransient)},
});

const OM::ClassRegistrant Setting::kRegistrant = OM::Register<Setting>(
    {.name = "Test::Setting", .parent = "Test::Node", .exempt_from_undo = true});

}  // namespace test
