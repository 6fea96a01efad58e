// Every static data member and variable that the exported headers declare, by the library that
// defines it. A program that takes the address of one, or binds a reference to it, refers to the
// library's own copy: on Windows it imports the name from the DLL, which must therefore export it.
// The constants at namespace scope are left out, since each program holds its own copy of those.
#include <gtest/gtest.h>

#include <cstring>

#include "interface/kept.h"
#include "kog/analytics.h"
#include "kog/classes.h"
#include "kog/export.h"
#include "kog/journal.h"
#include "kog/properties.h"
#include "kog/session.h"
#include "kog/test_print.h"
#include "korv/address_table.h"
#include "korv/attr/description.h"
#include "korv/attr/service.h"
#include "korv/attr/value.h"
#include "korv/base64.h"
#include "korv/bit_mask.h"
#include "korv/call_stack.h"
#include "korv/callback.h"
#include "korv/clock.h"
#include "korv/code_coverage.h"
#include "korv/code_sets.h"
#include "korv/collapse.h"
#include "korv/compiler.h"
#include "korv/configuration.h"
#include "korv/content_repository.h"
#include "korv/counted_string.h"
#include "korv/debug.h"
#include "korv/devlog.h"
#include "korv/directory_files.h"
#include "korv/download_stream.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/event_source.h"
#include "korv/export.h"
#include "korv/feature_toggles.h"
#include "korv/file_channels.h"
#include "korv/file_errors.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/format.h"
#include "korv/l10n.h"
#include "korv/legacy_report.h"
#include "korv/legacy_text.h"
#include "korv/lib_qelmr.h"
#include "korv/lib_qelui.h"
#include "korv/library_callbacks.h"
#include "korv/loader.h"
#include "korv/log.h"
#include "korv/machine.h"
#include "korv/memory.h"
#include "korv/numbered_files.h"
#include "korv/numbers.h"
#include "korv/om/attributes.h"
#include "korv/om/collections.h"
#include "korv/om/graph.h"
#include "korv/om/hash.h"
#include "korv/om/link.h"
#include "korv/om/object.h"
#include "korv/om/part.h"
#include "korv/om/registration.h"
#include "korv/om/text_object.h"
#include "korv/om/undo.h"
#include "korv/om/unrecorded.h"
#include "korv/part_units.h"
#include "korv/process_statistics.h"
#include "korv/product.h"
#include "korv/record_files.h"
#include "korv/registry.h"
#include "korv/run_mode.h"
#include "korv/scope_exit.h"
#include "korv/search_services.h"
#include "korv/storage.h"
#include "korv/termination.h"
#include "korv/text.h"
#include "korv/thread_pool.h"
#include "korv/threading.h"
#include "korv/ui_state.h"
#include "korv/unicode.h"
#include "korv/units_code.h"
#include "korv/user_profile.h"
#include "korv/ustring.h"
#include "korv/windows.h"
#include "korv/xml.h"
#include "qelhost/export.h"
#include "qelhost/parts.h"
#include "qelmath/acom.h"
#include "qelmath/batch.h"
#include "qelmath/display.h"
#include "qelmath/export.h"
#include "qelmath/frames.h"
#include "qelmath/geometry.h"
#include "qelmath/planar.h"
#include "qelmath/solve.h"
#include "qelmath/tolerance.h"
#include "qelmath/vec3.h"
#include "qelmath/work_frame.h"
#include "qelutils/app/abort.h"
#include "qelutils/app/actor_system.h"
#include "qelutils/app/add_ons.h"
#include "qelutils/app/api_log.h"
#include "qelutils/app/application.h"
#include "qelutils/app/application_data.h"
#include "qelutils/app/color.h"
#include "qelutils/app/deferred_dialogs.h"
#include "qelutils/app/design_study.h"
#include "qelutils/app/dialogs.h"
#include "qelutils/app/engine_switches.h"
#include "qelutils/app/event_callbacks.h"
#include "qelutils/app/event_loop.h"
#include "qelutils/app/installer_info.h"
#include "qelutils/app/interfaces.h"
#include "qelutils/app/matching_defaults.h"
#include "qelutils/app/registry.h"
#include "qelutils/app/release_stamps.h"
#include "qelutils/app/replace.h"
#include "qelutils/app/replace_functions.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/app/selection.h"
#include "qelutils/app/startup.h"
#include "qelutils/app/startup_libraries.h"
#include "qelutils/app/state_data.h"
#include "qelutils/app/state_machine.h"
#include "qelutils/app/state_manager.h"
#include "qelutils/app/state_value.h"
#include "qelutils/app/stored_state.h"
#include "qelutils/app/stored_state_manager.h"
#include "qelutils/app/stream_provider.h"
#include "qelutils/app/task_update_handler.h"
#include "qelutils/app/temp_display.h"
#include "qelutils/app/timeouts.h"
#include "qelutils/app/timer_thread.h"
#include "qelutils/app/toggles.h"
#include "qelutils/app/toolbars.h"
#include "qelutils/app/ui_hooks.h"
#include "qelutils/app/usage_data.h"
#include "qelutils/app/versioning_service.h"
#include "qelutils/attributes/attribute_groups.h"
#include "qelutils/attributes/base_iterator.h"
#include "qelutils/attributes/caches.h"
#include "qelutils/attributes/checks.h"
#include "qelutils/attributes/class_properties.h"
#include "qelutils/attributes/copy.h"
#include "qelutils/attributes/data_elements.h"
#include "qelutils/attributes/depository.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/desc_groups.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/element_titles.h"
#include "qelutils/attributes/extension_data.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/key_sets.h"
#include "qelutils/attributes/maintenance.h"
#include "qelutils/attributes/object_copy.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/text_forms.h"
#include "qelutils/attributes/type_key.h"
#include "qelutils/attributes/types.h"
#include "qelutils/attributes/validation.h"
#include "qelutils/attributes/write.h"
#include "qelutils/automation/cloud.h"
#include "qelutils/automation/color_width.h"
#include "qelutils/automation/color_width_journal.h"
#include "qelutils/automation/config_file_resolver.h"
#include "qelutils/automation/constraint_manager.h"
#include "qelutils/automation/directories.h"
#include "qelutils/automation/dm_services.h"
#include "qelutils/automation/journal_indicators.h"
#include "qelutils/automation/listing_journal.h"
#include "qelutils/automation/load_library.h"
#include "qelutils/automation/materialise_service.h"
#include "qelutils/automation/mdp_exceptions.h"
#include "qelutils/automation/mould_design.h"
#include "qelutils/automation/options_journal.h"
#include "qelutils/automation/packages.h"
#include "qelutils/automation/poly_container.h"
#include "qelutils/automation/service_factory.h"
#include "qelutils/automation/sibling_libraries.h"
#include "qelutils/automation/string_validation.h"
#include "qelutils/automation/tcl_table.h"
#include "qelutils/clfile/boundary_geometry.h"
#include "qelutils/clfile/boundary_records.h"
#include "qelutils/clfile/clsf_checks.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_lines.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/clsf_replay.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/decimal_place.h"
#include "qelutils/clfile/edit_files.h"
#include "qelutils/clfile/file_routines.h"
#include "qelutils/clfile/legacy_routines.h"
#include "qelutils/clfile/listers.h"
#include "qelutils/clfile/menu_texts.h"
#include "qelutils/clfile/record_streams.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/clfile/tool_paths.h"
#include "qelutils/clfile/vocabulary.h"
#include "qelutils/clfile/wildcard.h"
#include "qelutils/core/amg.h"
#include "qelutils/core/app_data.h"
#include "qelutils/core/carr.h"
#include "qelutils/core/cerr.h"
#include "qelutils/core/cmem.h"
#include "qelutils/core/cmem_debug.h"
#include "qelutils/core/dlog_lines.h"
#include "qelutils/core/kdtree.h"
#include "qelutils/core/linked_list.h"
#include "qelutils/core/miter.h"
#include "qelutils/core/object_types.h"
#include "qelutils/core/qel_string.h"
#include "qelutils/core/qel_trcol.h"
#include "qelutils/core/qelerr.h"
#include "qelutils/core/rexp.h"
#include "qelutils/core/ring.h"
#include "qelutils/core/segment_duplicate_detector.h"
#include "qelutils/core/skiplist.h"
#include "qelutils/core/smvec.h"
#include "qelutils/core/smvecf.h"
#include "qelutils/core/stack_queue.h"
#include "qelutils/core/tag_graph.h"
#include "qelutils/core/tree.h"
#include "qelutils/core/vechash.h"
#include "qelutils/export.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/catalogue.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/converter.h"
#include "qelutils/units/custom_measure.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/custom_units.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/enumerations.h"
#include "qelutils/units/equivalence.h"
#include "qelutils/units/errors.h"
#include "qelutils/units/exchange.h"
#include "qelutils/units/fwd.h"
#include "qelutils/units/info_types.h"
#include "qelutils/units/kernel_factors.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/measure.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/measure_types.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/module.h"
#include "qelutils/units/old_type.h"
#include "qelutils/units/procedural.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/quantity_ref.h"
#include "qelutils/units/rational_def.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/rational_type.h"
#include "qelutils/units/rational_units.h"
#include "qelutils/units/root.h"
#include "qelutils/units/root_objects.h"
#include "qelutils/units/settings.h"
#include "qelutils/units/system_measure.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_quantity.h"
#include "qelutils/units/system_type.h"
#include "qelutils/units/system_units.h"
#include "qelutils/units/systems.h"
#include "qelutils/units/type.h"
#include "qelutils/units/type_ref.h"
#include "qelutils/units/unused_units.h"
#include "qelutils/vadovid/coordinator.h"
#include "qelutils/vadovid/node.h"
#include "qelutils/vadovid/node_link.h"
#include "qelutils/vadovid/node_list.h"
#include "qelutils/vadovid/pointer_array.h"
#include "qelutils/vadovid/presentation.h"
#include "qelutils/vadovid/reorder.h"
#include "qelutils/vadovid/sorting.h"
#include "qelutils/vadovid/spots.h"
#include "qelutils/vadovid/tree.h"
#include "qelutils/vadovid/user_state.h"
#include "qelutils/vaziver/console.h"
#include "qelutils/vaziver/discovery_content.h"
#include "qelutils/vaziver/discovery_manager.h"
#include "qelutils/vaziver/discovery_rule.h"
#include "qelutils/vaziver/discovery_rule_loader.h"
#include "qelutils/vaziver/document.h"
#include "qelutils/vaziver/document_elements.h"
#include "qelutils/vaziver/document_text.h"
#include "qelutils/vaziver/info_window.h"
#include "qelutils/vaziver/keyword_processor.h"
#include "qelutils/vaziver/listing_device.h"
#include "qelutils/vaziver/listing_output.h"
#include "qelutils/vaziver/notification_card.h"
#include "qelutils/vaziver/notification_card_list.h"
#include "qelutils/vaziver/notification_client.h"
#include "qelutils/vaziver/notification_manager.h"
#include "qelutils/vaziver/notification_popup.h"
#include "qelutils/vaziver/notification_view.h"
#include "qelutils/vaziver/rule_manager.h"
#include "qelutils/vaziver/search.h"
#include "qelutils/vaziver/template_processor.h"
#include "qelutils/vaziver/text_templates.h"
#include "tavdef/export.h"
#include "tavdef/number_format.h"
#include "tavdef/tool_defaults.h"
#include "yoxt/export.h"
#include "yoxt/module_root.h"
#include "yoxt/option_objects.h"
#include "yoxt/options.h"
#include "yoxt/preferences.h"
#include "yoxt/string_lists.h"

namespace {

using test::Kept;

// The body expects nothing at run time: if a name is not exported, the program does not link. The
// type of each variable is deduced, so unlike the signature test this one does not fix it. A
// static member's address is an ordinary pointer, and taking it from outside the class needs
// public access, so a member made private fails to compile. A new static member or variable in an
// exported header needs a line under its library.
TEST(ExportedData, EachStaticMemberAndVariableIsTheLibrarysOwn) {
  // libkorv
  Kept(&MACH__checking_level);
  // Functions can be called on Windows without an import declaration, because the linker supplies
  // a small jump to them. Variables have no such help: the header must declare them as imported
  // for the program, or the reference stays unresolved.
  Kept(&RDEBUG__enabled);
  // A static member of an interface class needs a definition in the library like that of any other
  // class; having virtual functions does not provide one.
  Kept(&Zanth::ContentManager::Repository::IRepositoryBuilder::kLibraryName);
  // Names ending in ClassId are variables beside a class, in its namespace, not members of it.
  // Those ending in AttId are static members inside the class. A class may have a ClassId line
  // without any AttId line, as this one does.
  Kept(&Zanth::OM::HashSetClassId);
  // Within a library the lines mostly follow the alphabet by qualified name. The members of a
  // class come before its ClassId, because a colon sorts before letters. Keeping that order makes
  // it easy to compare a header with the list.
  Kept(&Zanth::OM::HostObject::m_referencesAttId);
  Kept(&Zanth::OM::HostObject::m_subObjectsAttId);
  Kept(&Zanth::OM::HostObjectClassId);
  // The second test reads this same id and expects it to be filled in, so this line and that one
  // have to change together if the member is renamed.
  Kept(&Zanth::OM::MethodicObject::m_userAttributeListAttId);
  Kept(&Zanth::OM::MethodicObject::m_userAttributeSourceAttId);
  Kept(&Zanth::OM::MethodicObjectClassId);
  // A variable in a Detail namespace counts as well when an exported header declares it. Header
  // code is compiled into each program that includes it, so with a private copy there, what the
  // library writes would not be seen by that code.
  Kept(&Zanth::OM::Detail::g_changeCount);
  Kept(&Zanth::OM::ObjectClassId);
  Kept(&Zanth::OM::OptAttValueClassId);
  Kept(&Zanth::OM::RootObject::m_headAttId);
  Kept(&Zanth::OM::RootObject::m_nameAttId);
  Kept(&Zanth::OM::RootObjectClassId);
  Kept(&Zanth::OM::SetClassId);
  Kept(&Zanth::OM::StorableObjectClassId);
  Kept(&Zanth::OM::StubClassId);
  Kept(&Zanth::OM::SubObjectClassId);
  Kept(&Zanth::OM::TaggedObjectClassId);
  Kept(&Zanth::OM::TwoHashSetClassId);
  // A separate id from TwoHashSetClassId a line above. Both have to be exported, as one class id
  // cannot stand for the other.
  Kept(&Zanth::OM::UnrecordedTwoHashSetClassId);
  Kept(&Zanth::OM::Utf8TextObject::m_textAttId);
  Kept(&Zanth::OM::Utf8TextObjectClassId);
  // Here the prefix belongs to the type name and is no namespace: the variable lies directly in
  // Zanth, and its name is the type's name with ClassId appended.
  Kept(&Zanth::OM_int_object_mapClassId);
  Kept(&Zanth::OM_string_object_mapClassId);
  // The ids of the part class are static members that outside code can name, although the part
  // objects themselves come from the host library, as the listing test does with CreatePart.
  Kept(&Zanth::PART_part::m_descriptionDepositoryAttId);
  Kept(&Zanth::PART_part::m_objectsAttId);
  Kept(&Zanth::PART_part::m_realParameterNumbersAttId);
  Kept(&Zanth::PART_part::m_realParametersAttId);
  Kept(&Zanth::PART_part::m_unitRootAttId);
  Kept(&Zanth::PART_part::m_unitSettingsAttId);
  Kept(&Zanth::PART_partClassId);
  // Two interfaces in this namespace have a library name and a type name each. The same short
  // names recur in other classes, so the full qualification tells which variable is meant.
  Kept(&Zanth::System::ILibQelui::kLibraryName);
  Kept(&Zanth::System::ILibQelui::kTypeName);
  Kept(&Zanth::System::LibQelmrInterface::kLibraryName);
  Kept(&Zanth::System::LibQelmrInterface::kTypeName);
  // A constant that is just read can be folded into the program, and then no reference to the
  // library remains. Taking the address prevents that: the language counts it as a use that needs
  // the definition, so a constant with a value in the header but no exported definition shows up
  // at link time.
  Kept(&Zanth::UString::npos);
  // A variable of the global namespace. On Linux its symbol is the bare name, without scope or
  // type, so a changed type would still link there.
  Kept(&pvtbl_qelxml);
  // libkog
  Kept(&Zanth::KOG::Autotest::m_subobjectNesting);
  // libyoxt
  Kept(&Zanth::YOXT_changeClassId);
  // The classes of this library appear with their ClassId alone. They too lie directly in Zanth,
  // so the name before ClassId has to be kept whole, with its YOXT prefix.
  Kept(&Zanth::YOXT_int_valueClassId);
  Kept(&Zanth::YOXT_logical_valueClassId);
  Kept(&Zanth::YOXT_prefClassId);
  Kept(&Zanth::YOXT_pref_intClassId);
  Kept(&Zanth::YOXT_pref_listClassId);
  Kept(&Zanth::YOXT_pref_logicalClassId);
  Kept(&Zanth::YOXT_pref_realClassId);
  Kept(&Zanth::YOXT_pref_reorder_sel_listClassId);
  Kept(&Zanth::YOXT_pref_stringClassId);
  Kept(&Zanth::YOXT_pref_string_listClassId);
  // The utf8 classes have ids of their own beside those of the string classes, for the single
  // preference, the list and the value alike. Adding a further text form therefore means adding
  // lines in several places.
  Kept(&Zanth::YOXT_pref_utf8stringClassId);
  Kept(&Zanth::YOXT_pref_utf8string_listClassId);
  Kept(&Zanth::YOXT_real_valueClassId);
  Kept(&Zanth::YOXT_recorded_valueClassId);
  Kept(&Zanth::YOXT_reorder_sel_valueClassId);
  Kept(&Zanth::YOXT_string_valueClassId);
  Kept(&Zanth::YOXT_utf8string_valueClassId);
  Kept(&Zanth::YOXT_valueClassId);
  // libqelmath
  Kept(&acom);
  // libqelutils
  Kept(&UNIT_part_info_unit_changed_reason);
  // The hash set with this member and the variant without revision below are different classes.
  // The variant has a ClassId line but no member id of its own.
  Kept(&Zanth::Attr::ObjectByKeyAttributesHashSet::m_setByPointerAttId);
  Kept(&Zanth::Attr::ObjectByKeyAttributesHashSetClassId);
  Kept(&Zanth::Attr::ObjectByKeyAttributesWithoutRevHashSetClassId);
  Kept(&Zanth::Attr::TAttributeDescriptionDepositoryCollectorClassId);
  // The ids of one class stand together, one for each of its listed attributes, and the class id
  // closes the group. This shape repeats through the rest of the list, so a group that ends
  // without its ClassId line is easy to spot.
  Kept(&Zanth::Attr::ValidationResult::m_attributeOwnerAttId);
  Kept(&Zanth::Attr::ValidationResult::m_errorCodeAttId);
  Kept(&Zanth::Attr::ValidationResult::m_errorMessageAttId);
  Kept(&Zanth::Attr::ValidationResult::m_titleAttId);
  Kept(&Zanth::Attr::ValidationResultClassId);
  // The element classes come in pairs, a single value and an array, and each of the two has a
  // value id and a class id. A new kind of element therefore adds four lines. There are twelve
  // such pairs from here to UStringElement, 48 lines, and the other nine lines of the block belong
  // to DataElement, ExtensionData and ReferenceElement.
  Kept(&Zanth::BaseTypes::BoolArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::BoolArrayElementClassId);
  Kept(&Zanth::BaseTypes::BoolElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::BoolElementClassId);
  Kept(&Zanth::BaseTypes::ByteArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::ByteArrayElementClassId);
  Kept(&Zanth::BaseTypes::ByteElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::ByteElementClassId);
  // The name id is listed for this class and not for the others in the namespace. A static member
  // is also found through a derived class, so naming it through one would give this same variable
  // and not a second one.
  Kept(&Zanth::BaseTypes::DataElement::m_nameAttId);
  Kept(&Zanth::BaseTypes::DataElementClassId);
  Kept(&Zanth::BaseTypes::DoubleArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::DoubleArrayElementClassId);
  Kept(&Zanth::BaseTypes::DoubleElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::DoubleElementClassId);
  Kept(&Zanth::BaseTypes::ExtensionData::m_dataElementsAttId);
  Kept(&Zanth::BaseTypes::ExtensionDataClassId);
  // The signature test takes the address of this class's factory. The ids here are data and need
  // their own export, since exporting the factory function does not bring them along.
  Kept(&Zanth::BaseTypes::Int64ArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::Int64ArrayElementClassId);
  Kept(&Zanth::BaseTypes::Int64Element::m_valueAttId);
  Kept(&Zanth::BaseTypes::Int64ElementClassId);
  Kept(&Zanth::BaseTypes::IntArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::IntArrayElementClassId);
  Kept(&Zanth::BaseTypes::IntElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::IntElementClassId);
  Kept(&Zanth::BaseTypes::KvrTagArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::KvrTagArrayElementClassId);
  Kept(&Zanth::BaseTypes::KvrTagElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::KvrTagElementClassId);
  Kept(&Zanth::BaseTypes::OneWayPointerArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::OneWayPointerArrayElementClassId);
  Kept(&Zanth::BaseTypes::OneWayPointerElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::OneWayPointerElementClassId);
  Kept(&Zanth::BaseTypes::OneWayTagArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::OneWayTagArrayElementClassId);
  Kept(&Zanth::BaseTypes::OneWayTagElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::OneWayTagElementClassId);
  Kept(&Zanth::BaseTypes::PointerArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::PointerArrayElementClassId);
  Kept(&Zanth::BaseTypes::PointerElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::PointerElementClassId);
  // The exception among the element classes: four ids for how a reference is treated, and no value
  // id of its own.
  Kept(&Zanth::BaseTypes::ReferenceElement::m_allowDeleteAttId);
  Kept(&Zanth::BaseTypes::ReferenceElement::m_notifyOnUpdateAttId);
  Kept(&Zanth::BaseTypes::ReferenceElement::m_traverseOnDeleteAttId);
  Kept(&Zanth::BaseTypes::ReferenceElement::m_traverseOnXferAttId);
  Kept(&Zanth::BaseTypes::ReferenceElementClassId);
  Kept(&Zanth::BaseTypes::SubObjectArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::SubObjectArrayElementClassId);
  Kept(&Zanth::BaseTypes::SubObjectElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::SubObjectElementClassId);
  Kept(&Zanth::BaseTypes::TagArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::TagArrayElementClassId);
  Kept(&Zanth::BaseTypes::TagElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::TagElementClassId);
  Kept(&Zanth::BaseTypes::UStringArrayElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::UStringArrayElementClassId);
  Kept(&Zanth::BaseTypes::UStringElement::m_valueAttId);
  Kept(&Zanth::BaseTypes::UStringElementClassId);
  Kept(&Zanth::DataManagement::Services::Cloud::IOperationService::kDuplicateName);
  // Four classes called ServiceFactory have a member of this name, three in namespaces for one
  // service and one in the common namespace. They are four variables with four symbols, so
  // shortening the qualification could silently pick another one.
  Kept(&Zanth::DataManagement::Services::Cloud::ServiceFactory::m_serviceFactory);
  // These members are state that the library keeps for the whole process. The test takes their
  // addresses without reading or writing them, so it can run before or after other tests without
  // changing the mode they see.
  Kept(&Zanth::DataManagement::Services::Cloud::Utils::m_cloudTemplatesFound);
  Kept(&Zanth::DataManagement::Services::Cloud::Utils::m_enabledCapabilities);
  Kept(&Zanth::DataManagement::Services::Cloud::Utils::m_forcedPellowMode);
  Kept(&Zanth::DataManagement::Services::Cloud::Utils::m_isCloudMode);
  Kept(&Zanth::DataManagement::Services::Cloud::Utils::m_isCloudModeChecked);
  Kept(&Zanth::DataManagement::Services::Cloud::Utils::m_isImportOperationInProgress);
  Kept(&Zanth::DataManagement::Services::Cloud::Utils::m_uploadFilesDuringImport);
  Kept(&Zanth::DataManagement::Services::JWZ::ServiceFactory::m_serviceFactory);
  Kept(&Zanth::DataManagement::Services::Lumbra::ServiceFactory::m_serviceFactory);
  Kept(&Zanth::DataManagement::Services::ServiceFactory::m_serviceFactory);
  // Two pairs of constants, one with Cloud in the name and one without. The names differ by that
  // word alone, so one member of a pair is easily mistaken for the other.
  Kept(&Zanth::DataManagement::StringValidation::kCloudInvalidCharacters);
  Kept(&Zanth::DataManagement::StringValidation::kCloudTooLong);
  Kept(&Zanth::DataManagement::StringValidation::kInvalidCharacters);
  Kept(&Zanth::DataManagement::StringValidation::kTooLong);
  // Unlike the four lines above it, this is not one of the constants but the member that the class
  // keeps beside them.
  Kept(&Zanth::DataManagement::StringValidation::m_stringValidation);
  Kept(&Zanth::MaterialiseService::kKernelUnavailable);
  // Another class, VECHASH_table, has a constant of the same name further down. The two are
  // independent, and a change to one does not reach the other.
  Kept(&Zanth::Math::SegmentDuplicateDetector::kDefaultTolerance);
  // The base type ids exist for four systems: English, metric, micro scale and SI. The system
  // default ids exist for the first three, and SI has none in this list. With the two override ids
  // and the id of the types that makes ten lines.
  Kept(&Zanth::Part::Unit::BasicMeasure::m_defaultTypeOverrideAttId);
  Kept(&Zanth::Part::Unit::BasicMeasure::m_englishBaseTypeAttId);
  Kept(&Zanth::Part::Unit::BasicMeasure::m_englishSystemDefaultTypeAttId);
  Kept(&Zanth::Part::Unit::BasicMeasure::m_infoTypeOverrideAttId);
  Kept(&Zanth::Part::Unit::BasicMeasure::m_metricBaseTypeAttId);
  Kept(&Zanth::Part::Unit::BasicMeasure::m_metricSystemDefaultTypeAttId);
  Kept(&Zanth::Part::Unit::BasicMeasure::m_microScaleBaseTypeAttId);
  Kept(&Zanth::Part::Unit::BasicMeasure::m_microScaleSystemDefaultTypeAttId);
  Kept(&Zanth::Part::Unit::BasicMeasure::m_siBaseTypeAttId);
  Kept(&Zanth::Part::Unit::BasicMeasure::m_typesAttId);
  Kept(&Zanth::Part::Unit::BasicMeasureClassId);
  // The names of both members return in ProxySystemQuantity below, as separate variables. Each
  // class registers its attributes under its own ids, so both groups have to be listed.
  Kept(&Zanth::Part::Unit::BasicQuantity::m_dbFormatTypeAttId);
  Kept(&Zanth::Part::Unit::BasicQuantity::m_defaultTypeOverrideAttId);
  Kept(&Zanth::Part::Unit::BasicQuantityClassId);
  Kept(&Zanth::Part::Unit::CustomMeasure::m_descriptionAttId);
  Kept(&Zanth::Part::Unit::CustomMeasure::m_dimensionsAttId);
  Kept(&Zanth::Part::Unit::CustomMeasure::m_dimensionsKeyAttId);
  Kept(&Zanth::Part::Unit::CustomMeasure::m_localizedDescriptionAttId);
  Kept(&Zanth::Part::Unit::CustomMeasure::m_localizedNameAttId);
  Kept(&Zanth::Part::Unit::CustomMeasure::m_nameAttId);
  // The same member name stands under several classes of this namespace, among them the two
  // tables, the old type and the proxies. The class in front is the only thing that tells the
  // symbols apart.
  Kept(&Zanth::Part::Unit::CustomMeasure::m_unitRootObjectAttId);
  Kept(&Zanth::Part::Unit::CustomMeasureClassId);
  Kept(&Zanth::Part::Unit::CustomQuantity::m_abbreviationAttId);
  Kept(&Zanth::Part::Unit::CustomQuantity::m_descriptionAttId);
  Kept(&Zanth::Part::Unit::CustomQuantity::m_localizedDescriptionAttId);
  Kept(&Zanth::Part::Unit::CustomQuantity::m_localizedNameAttId);
  Kept(&Zanth::Part::Unit::CustomQuantity::m_nameAttId);
  Kept(&Zanth::Part::Unit::CustomQuantity::m_referencingObjectTagAttId);
  Kept(&Zanth::Part::Unit::CustomQuantity::m_unitRootObjectAttId);
  Kept(&Zanth::Part::Unit::CustomQuantityClassId);
  // Three systems, English, metric and SI, contribute three ids each: a flag, a conversion addend
  // and a conversion factor. The other seven lines are for the texts and the measure, so the class
  // has sixteen member ids.
  Kept(&Zanth::Part::Unit::CustomType::m_customLocalizedDescriptionAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_customLocalizedNameAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_customLocalizedSymbolAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_descriptionAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_englishAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_englishConversionAddendAttId);
  // The addend and the factor have separate ids, since a conversion such as degrees Celsius to
  // Fahrenheit needs both, a factor of 1.8 and then 32 added.
  Kept(&Zanth::Part::Unit::CustomType::m_englishConversionFactorAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_measureAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_metricAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_metricConversionAddendAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_metricConversionFactorAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_nameAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_siAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_siConversionAddendAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_siConversionFactorAttId);
  Kept(&Zanth::Part::Unit::CustomType::m_symbolAttId);
  Kept(&Zanth::Part::Unit::CustomTypeClassId);
  // An interface can be listed without a class id, when a name constant is the one static member
  // it declares.
  Kept(&Zanth::Part::Unit::IRootObject::kInterfaceName);
  Kept(&Zanth::Part::Unit::MeasureClassId);
  // The maps of the table have an id each, because the same measure or type can be looked up by
  // different keys: by name, by localised name, by symbol or by dimensions, and in forms without
  // blanks or in upper case. A new lookup map brings a new line here.
  Kept(&Zanth::Part::Unit::MeasuresTable::m_contextOnlyMeasuresSetAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_customizedMeasuresSetAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_dimensionsKeyToMeasureMapAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_localizedNameToMeasureMapAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_localizedNameToTypeMapAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_localizedSymbolToTypeMapAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_nameNoBlanksToMeasureMapAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_nameNoBlanksUpperToMeasureMapAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_nameNoBlanksUpperToTypeMapAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_nameToMeasureMapAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_nameToTypeMapAttId);
  // The spelling of a member is its symbol. Names must be copied from the header letter by letter,
  // this one included, because correcting a spelling would rename an exported variable and break
  // programs already built.
  Kept(&Zanth::Part::Unit::MeasuresTable::m_symbolNoBlanskUpperToTypeMapAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_symbolToTypeMapAttId);
  Kept(&Zanth::Part::Unit::MeasuresTable::m_unitRootObjectAttId);
  // Without the m_ prefix that its neighbours have, and after them because lower-case letters sort
  // by the whole word. Prefixes are not uniform in this list, so do not search the headers for m_
  // alone.
  Kept(&Zanth::Part::Unit::MeasuresTable::measuresAttId);
  Kept(&Zanth::Part::Unit::MeasuresTableClassId);
  // This class mixes several naming styles: plain names, names with en_ and mt_ prefixes, and m_
  // members. The text_ names stand beside the plain ones as further variables, so neither form can
  // replace the other.
  Kept(&Zanth::Part::Unit::OldType::descriptionAttId);
  Kept(&Zanth::Part::Unit::OldType::display_nameAttId);
  Kept(&Zanth::Part::Unit::OldType::en_add_conv_factorAttId);
  Kept(&Zanth::Part::Unit::OldType::en_mult_conv_factorAttId);
  Kept(&Zanth::Part::Unit::OldType::m_englishAttId);
  Kept(&Zanth::Part::Unit::OldType::m_measureAttId);
  Kept(&Zanth::Part::Unit::OldType::m_metricAttId);
  Kept(&Zanth::Part::Unit::OldType::m_qfUnitMeasureTypeAttId);
  Kept(&Zanth::Part::Unit::OldType::m_siAttId);
  Kept(&Zanth::Part::Unit::OldType::m_unitRootObjectAttId);
  Kept(&Zanth::Part::Unit::OldType::mt_add_conv_factorAttId);
  Kept(&Zanth::Part::Unit::OldType::mt_mult_conv_factorAttId);
  Kept(&Zanth::Part::Unit::OldType::nameAttId);
  // NativeVersioningService has a member of this name too. They are two variables, although
  // nothing but the class in front of them differs.
  Kept(&Zanth::Part::Unit::OldType::om_opt_att_valuesAttId);
  Kept(&Zanth::Part::Unit::OldType::siMetricConversionAddendAttId);
  Kept(&Zanth::Part::Unit::OldType::siMetricConversionFactorAttId);
  Kept(&Zanth::Part::Unit::OldType::text_descriptionAttId);
  Kept(&Zanth::Part::Unit::OldType::text_display_nameAttId);
  Kept(&Zanth::Part::Unit::OldType::text_nameAttId);
  Kept(&Zanth::Part::Unit::OldType::unit_idAttId);
  Kept(&Zanth::Part::Unit::OldType::user_definedAttId);
  Kept(&Zanth::Part::Unit::OldTypeClassId);
  // Three of these names also occur in BasicMeasure: the two overrides and the types. If a class
  // did not declare such a member itself but inherited it, the line would still compile and give
  // the base class's variable, so these lines should follow the declarations in the header.
  Kept(&Zanth::Part::Unit::ProxySystemMeasure::m_defaultTypeOverrideAttId);
  Kept(&Zanth::Part::Unit::ProxySystemMeasure::m_infoTypeOverrideAttId);
  Kept(&Zanth::Part::Unit::ProxySystemMeasure::m_qfUnitMeasureTypeAttId);
  Kept(&Zanth::Part::Unit::ProxySystemMeasure::m_typesAttId);
  Kept(&Zanth::Part::Unit::ProxySystemMeasure::m_unitRootObjectAttId);
  Kept(&Zanth::Part::Unit::ProxySystemMeasureClassId);
  Kept(&Zanth::Part::Unit::ProxySystemQuantity::m_dbFormatTypeAttId);
  Kept(&Zanth::Part::Unit::ProxySystemQuantity::m_defaultTypeOverrideAttId);
  Kept(&Zanth::Part::Unit::ProxySystemQuantity::m_quantityTypeAttId);
  Kept(&Zanth::Part::Unit::ProxySystemQuantity::m_referencingObjectTagAttId);
  Kept(&Zanth::Part::Unit::ProxySystemQuantity::m_unitRootObjectAttId);
  Kept(&Zanth::Part::Unit::ProxySystemQuantityClassId);
  // The counterpart of the measures table, with maps by name and by localised name but none by
  // symbol or dimensions.
  Kept(&Zanth::Part::Unit::QuantitiesTable::m_contextOnlyQuantitySetAttId);
  Kept(&Zanth::Part::Unit::QuantitiesTable::m_customizedQuantitySetAttId);
  Kept(&Zanth::Part::Unit::QuantitiesTable::m_localizedNameToQuantityMapAttId);
  Kept(&Zanth::Part::Unit::QuantitiesTable::m_nameToQuantityMapAttId);
  Kept(&Zanth::Part::Unit::QuantitiesTable::m_quantitiesAttId);
  Kept(&Zanth::Part::Unit::QuantitiesTable::m_unitRootObjectAttId);
  Kept(&Zanth::Part::Unit::QuantitiesTableClassId);
  Kept(&Zanth::Part::Unit::QuantityClassId);
  // A rational measure is held as two parallel attributes, the constituent measures and their
  // exponents. A speed, for example, would be length and time with the exponents 1 and -1.
  Kept(&Zanth::Part::Unit::RationalMeasure::m_constituentMeasuresAttId);
  Kept(&Zanth::Part::Unit::RationalMeasure::m_exponentsAttId);
  Kept(&Zanth::Part::Unit::RationalMeasure::m_localizedAttId);
  Kept(&Zanth::Part::Unit::RationalMeasureClassId);
  Kept(&Zanth::Part::Unit::RationalType::m_constituentTypesAttId);
  Kept(&Zanth::Part::Unit::RationalType::m_exponentsAttId);
  Kept(&Zanth::Part::Unit::RationalType::m_localizedAttId);
  // The rational type has ids for its localised description, name and symbol; the rational measure
  // above has none of these three.
  Kept(&Zanth::Part::Unit::RationalType::m_localizedDescriptionAttId);
  Kept(&Zanth::Part::Unit::RationalType::m_localizedNameAttId);
  Kept(&Zanth::Part::Unit::RationalType::m_localizedSymbolAttId);
  Kept(&Zanth::Part::Unit::RationalTypeClassId);
  Kept(&Zanth::Part::Unit::RootObjectProxy::m_baseSystemAttId);
  Kept(&Zanth::Part::Unit::RootObjectProxy::m_defaultSystemAttId);
  Kept(&Zanth::Part::Unit::RootObjectProxy::m_infoUnitsAttId);
  // The tables of this proxy and those of SystemRootObject below carry different names, so the ids
  // of one class cannot be used to reach the tables of the other.
  Kept(&Zanth::Part::Unit::RootObjectProxy::m_persistentMeasuresTableAttId);
  Kept(&Zanth::Part::Unit::RootObjectProxy::m_persistentQuantitiesTableAttId);
  Kept(&Zanth::Part::Unit::RootObjectProxyClassId);
  // A class id with no member ids, which is complete as it stands: a class need not declare static
  // attribute ids.
  Kept(&Zanth::Part::Unit::StringToTypeMapClassId);
  Kept(&Zanth::Part::Unit::SystemMeasure::m_customLocalizedDescriptionAttId);
  Kept(&Zanth::Part::Unit::SystemMeasure::m_customLocalizedNameAttId);
  // The same short name is used in OldType, ProxySystemMeasure and here, for three separate ids.
  Kept(&Zanth::Part::Unit::SystemMeasure::m_qfUnitMeasureTypeAttId);
  Kept(&Zanth::Part::Unit::SystemMeasureClassId);
  Kept(&Zanth::Part::Unit::SystemQuantity::m_customLocalizedDescriptionAttId);
  Kept(&Zanth::Part::Unit::SystemQuantity::m_customLocalizedNameAttId);
  Kept(&Zanth::Part::Unit::SystemQuantity::m_quantityTypeAttId);
  Kept(&Zanth::Part::Unit::SystemQuantityClassId);
  Kept(&Zanth::Part::Unit::SystemRootObject::m_measuresTableAttId);
  Kept(&Zanth::Part::Unit::SystemRootObject::m_quantitiesTableAttId);
  Kept(&Zanth::Part::Unit::SystemRootObjectClassId);
  // Of the three customisable texts the symbol is the one that the system measure and the system
  // quantity lack in their groups above.
  Kept(&Zanth::Part::Unit::SystemType::m_customLocalizedDescriptionAttId);
  Kept(&Zanth::Part::Unit::SystemType::m_customLocalizedNameAttId);
  Kept(&Zanth::Part::Unit::SystemType::m_customLocalizedSymbolAttId);
  Kept(&Zanth::Part::Unit::SystemType::m_idAttId);
  Kept(&Zanth::Part::Unit::SystemType::m_measureAttId);
  Kept(&Zanth::Part::Unit::SystemTypeClassId);
  Kept(&Zanth::Part::Unit::TypeClassId);
  Kept(&Zanth::QEL_TRCOL::orphansAttId);
  Kept(&Zanth::QEL_TRCOLClassId);
  // EnablerData and EnablerDataEv differ by two letters and share two member names, the enabler
  // value and the localised value. The class name has to be read to its end when lines are moved
  // or added.
  Kept(&Zanth::State::EnablerData::m_enablerAttId);
  Kept(&Zanth::State::EnablerData::m_enablerValueAttId);
  Kept(&Zanth::State::EnablerData::m_valueLocalizedAttId);
  Kept(&Zanth::State::EnablerDataClassId);
  Kept(&Zanth::State::EnablerDataEv::m_enablerValueAttId);
  Kept(&Zanth::State::EnablerDataEv::m_stateAttId);
  Kept(&Zanth::State::EnablerDataEv::m_valueLocalizedAttId);
  Kept(&Zanth::State::EnablerDataEvClassId);
  Kept(&Zanth::State::OData::m_enablerToStatePlusValueMapAttId);
  Kept(&Zanth::State::OData::m_respondersAttId);
  Kept(&Zanth::State::OData::m_stateListsAttId);
  Kept(&Zanth::State::OData::m_stateToValueMapAttId);
  Kept(&Zanth::State::ODataClassId);
  // The manager's ids name the containers and helpers it holds, while the ids of the data and
  // value classes are listed in their own groups. Moving an attribute from one class to the other
  // changes its symbol, even if the short name stays.
  Kept(&Zanth::State::OManager::m_enablerDataEvsAttId);
  Kept(&Zanth::State::OManager::m_enablerMapAttId);
  Kept(&Zanth::State::OManager::m_enablersAttId);
  Kept(&Zanth::State::OManager::m_stateDataAttId);
  Kept(&Zanth::State::OManager::m_stateNotifierAttId);
  Kept(&Zanth::State::OManagerClassId);
  Kept(&Zanth::State::OValue::m_actionsAttId);
  Kept(&Zanth::State::OValue::m_mutuallyExclusiveGroupNameAttId);
  Kept(&Zanth::State::OValue::m_respondersAttId);
  Kept(&Zanth::State::OValue::m_stateAttId);
  Kept(&Zanth::State::OValueClassId);
  Kept(&Zanth::State::SList::m_stateIDsAttId);
  Kept(&Zanth::State::SListClassId);
  // Six products have a code and a name each, and one constant for an unknown product closes the
  // group, thirteen lines in all. A const member of a class has external linkage, unlike a const
  // variable at namespace scope, which is why these need exporting.
  Kept(&Zanth::System::MSIInstallProductInfo::kMachiningProductCode);
  Kept(&Zanth::System::MSIInstallProductInfo::kMachiningProductName);
  Kept(&Zanth::System::MSIInstallProductInfo::kMainProductCode);
  Kept(&Zanth::System::MSIInstallProductInfo::kMainProductName);
  // The Saas constants occur twice, with and without Simulation in front, and stand for separate
  // pairs.
  Kept(&Zanth::System::MSIInstallProductInfo::kSaasProductCode);
  Kept(&Zanth::System::MSIInstallProductInfo::kSaasProductName);
  Kept(&Zanth::System::MSIInstallProductInfo::kSimulationProductCode);
  Kept(&Zanth::System::MSIInstallProductInfo::kSimulationProductName);
  Kept(&Zanth::System::MSIInstallProductInfo::kSimulationSaasProductCode);
  Kept(&Zanth::System::MSIInstallProductInfo::kSimulationSaasProductName);
  Kept(&Zanth::System::MSIInstallProductInfo::kStudentProductCode);
  Kept(&Zanth::System::MSIInstallProductInfo::kStudentProductName);
  Kept(&Zanth::System::MSIInstallProductInfo::kUnknownProduct);
  // The release channel and version option ids come back in the versioning service below. The
  // version class and the service store these attributes separately.
  Kept(&Zanth::System::NativeVersion::m_releaseChannelAttId);
  Kept(&Zanth::System::NativeVersion::m_versionOptionAttId);
  Kept(&Zanth::System::NativeVersion::m_versionsAttId);
  Kept(&Zanth::System::NativeVersionClassId);
  Kept(&Zanth::System::NativeVersioningService::m_backwardCompatibilityRiskAttId);
  Kept(&Zanth::System::NativeVersioningService::m_enableVersioningInPatchOrHotFixAttId);
  Kept(&Zanth::System::NativeVersioningService::m_lastUpdatedVersionOptionAttId);
  Kept(&Zanth::System::NativeVersioningService::m_lastUpdatedVyrnVersionsAttId);
  Kept(&Zanth::System::NativeVersioningService::m_majorAlgorithmVersionAttId);
  Kept(&Zanth::System::NativeVersioningService::m_minorAlgorithmVersionAttId);
  Kept(&Zanth::System::NativeVersioningService::m_releaseChannelAttId);
  Kept(&Zanth::System::NativeVersioningService::m_versionOptionAttId);
  // Renew and update have a history id each, and the renew record below has an id for an update
  // history of its own. Three ids are involved, so check the class as well as the word when
  // changing one.
  Kept(&Zanth::System::NativeVersioningService::m_vyrnRenewHistoryAttId);
  Kept(&Zanth::System::NativeVersioningService::m_vyrnUpdateHistoryAttId);
  Kept(&Zanth::System::NativeVersioningService::om_opt_att_valuesAttId);
  Kept(&Zanth::System::NativeVersioningServiceClassId);
  Kept(&Zanth::System::RenewRecord::m_preRenewUpdateHistoryAttId);
  Kept(&Zanth::System::RenewRecord::m_preRenewVersionAttId);
  Kept(&Zanth::System::RenewRecordClassId);
  Kept(&Zanth::VECHASH_elem::CoordAttId);
  // Here the member ids have no m_ prefix and repeat the short field names; nextAttId exists in
  // the hash head as well.
  Kept(&Zanth::VECHASH_elem::ndxAttId);
  Kept(&Zanth::VECHASH_elem::nextAttId);
  Kept(&Zanth::VECHASH_elemClassId);
  Kept(&Zanth::VECHASH_hashhead::entriesAttId);
  // This constant and the next stand between attribute ids, because the order goes by name and not
  // by kind. An address is needed from them all the same: a function that takes such a constant by
  // const reference refers to the definition, not to the value alone.
  Kept(&Zanth::VECHASH_hashhead::kEmpty);
  Kept(&Zanth::VECHASH_hashhead::kSlots);
  Kept(&Zanth::VECHASH_hashhead::nextAttId);
  Kept(&Zanth::VECHASH_hashhead::table_entityAttId);
  Kept(&Zanth::VECHASH_hashhead::table_hashcountAttId);
  Kept(&Zanth::VECHASH_hashhead::table_hashvalAttId);
  Kept(&Zanth::VECHASH_hashheadClassId);
  Kept(&Zanth::VECHASH_table::cmaskAttId);
  Kept(&Zanth::VECHASH_table::cmhighAttId);
  Kept(&Zanth::VECHASH_table::cmlowAttId);
  Kept(&Zanth::VECHASH_table::cvalueAttId);
  Kept(&Zanth::VECHASH_table::findhashAttId);
  Kept(&Zanth::VECHASH_table::findheadAttId);
  Kept(&Zanth::VECHASH_table::findprobeAttId);
  // The default tolerance is a constant of the class, while vertex_toleranceAttId a few lines down
  // is the id of an attribute that each table can hold with its own value.
  Kept(&Zanth::VECHASH_table::kDefaultTolerance);
  Kept(&Zanth::VECHASH_table::tablesAttId);
  Kept(&Zanth::VECHASH_table::translateAttId);
  Kept(&Zanth::VECHASH_table::vertex_toleranceAttId);
  Kept(&Zanth::VECHASH_table::vfactorAttId);
  Kept(&Zanth::VECHASH_tableClassId);
  // A limit of the class and no attribute id. ColorDefinition and WidthDefinition have such limits
  // too, each under its own name.
  Kept(&Zanth::Vaziver::CDF::cdfMaxColors);
  Kept(&Zanth::Vaziver::CDF::m_colorDefinitionsAttId);
  Kept(&Zanth::Vaziver::CDFClassId);
  Kept(&Zanth::Vaziver::ColorDefinition::cdfMaxName);
  Kept(&Zanth::Vaziver::ColorDefinition::m_clrIndexAttId);
  Kept(&Zanth::Vaziver::ColorDefinition::m_clrNameAttId);
  Kept(&Zanth::Vaziver::ColorDefinition::m_clrValsAttId);
  Kept(&Zanth::Vaziver::ColorDefinition::m_favoriteIndexAttId);
  Kept(&Zanth::Vaziver::ColorDefinitionClassId);
  Kept(&Zanth::Vaziver::ColorWidth::m_widthAttId);
  // The width and its source are separate attributes, here and again for the single width in
  // WidthDefinition.
  Kept(&Zanth::Vaziver::ColorWidth::m_widthSourceAttId);
  Kept(&Zanth::Vaziver::ColorWidthClassId);
  Kept(&Zanth::Vaziver::ConfiguredBitmapHolder::m_configuredBitmapsMapAttId);
  Kept(&Zanth::Vaziver::ConfiguredBitmapHolder::m_selectedBitmapNameAttId);
  Kept(&Zanth::Vaziver::ConfiguredBitmapHolderClassId);
  Kept(&Zanth::Vaziver::CustomWidth::m_nameAttId);
  Kept(&Zanth::Vaziver::CustomWidth::m_widthAttId);
  Kept(&Zanth::Vaziver::CustomWidthClassId);
  Kept(&Zanth::Vaziver::Discovery::IDiscoveryContentRuleLoader::kLibraryName);
  Kept(&Zanth::Vaziver::WidthDefinition::m_colorWidthsAttId);
  Kept(&Zanth::Vaziver::WidthDefinition::m_customWidthsAttId);
  Kept(&Zanth::Vaziver::WidthDefinition::m_singleAttId);
  Kept(&Zanth::Vaziver::WidthDefinition::m_singleSourceAttId);
  Kept(&Zanth::Vaziver::WidthDefinition::m_singleWidthAttId);
  Kept(&Zanth::Vaziver::WidthDefinition::m_unitsAttId);
  Kept(&Zanth::Vaziver::WidthDefinition::m_useAttId);
  // The maximum numbers of colours and widths are two constants, so a change to one limit leaves
  // the other alone.
  Kept(&Zanth::Vaziver::WidthDefinition::wdfMaxColors);
  Kept(&Zanth::Vaziver::WidthDefinition::wdfMaxWidths);
  Kept(&Zanth::Vaziver::WidthDefinitionClassId);
  // From here on the names are global variables. They have no namespace to keep them apart, so a
  // global of the same name defined in a program would clash with them, or on Linux take the place
  // of the library's variable.
  Kept(&bacomm);
  Kept(&betrim);
  Kept(&clfout);
  Kept(&clsave);
  Kept(&clsdat);
  Kept(&cvp1);
  // A common word such as this can be hidden by a nearer declaration. The name resolves to the
  // library's variable as long as the unnamed namespace above declares nothing called the same.
  Kept(&edit);
  Kept(&fmgcom);
  Kept(&globap);
  Kept(&globat);
  Kept(&iferr);
  Kept(&lathcs);
  Kept(&machsp);
  Kept(&mdcmt);
  // The address is taken whatever the type is: for an array the result is a pointer to the whole
  // array, not to its first element, so Kept receives its full type.
  Kept(&poly_vtbl);
  Kept(&ppcomc);
  Kept(&pt2ptp);
  Kept(&pt2ptt);
  Kept(&ptpdis);
  // Like the table variables of the other groups, this is data, and exporting functions declared
  // in the same header would not cover it.
  Kept(&pvtbl_qvm3);
  Kept(&pvtbl_tcl);
  Kept(&trnsf);
}

// The program sees the values that the libraries gave them, not copies of its own.
TEST(ExportedData, TheAddressesReachTheLibrariesValues) {
  // The declared type shows what is imported: a const pointer, stored in the library, to the text.
  // Reading it goes through the imported address, so a wrong import would give other text or fail.
  // EXPECT_STREQ compares the characters, since two equal texts may lie at different addresses.
  const char* const* code = Kept(&Zanth::System::MSIInstallProductInfo::kMainProductCode);
  EXPECT_STREQ(*code, "{6C1E0B3A-52D4-4F87-9B21-3D7A8E0F4C11}");
  // An address alone does not show that an id is usable. Nothing in this test starts a module, so
  // the registration that sets info must have taken place before the body runs.
  EXPECT_NE(Kept(&Zanth::OM::MethodicObject::m_userAttributeListAttId)->info, nullptr);
  // A second id from the same library but from another class, so the check does not rest on the
  // registration of one class.
  EXPECT_NE(Kept(&Zanth::PART_part::m_unitRootAttId)->info, nullptr);
  // A class id is compared as a value, with kNoClass standing for a class that has not been
  // registered. This one comes from libqelutils, so the registration of a second library is
  // covered as well.
  EXPECT_NE(*Kept(&Zanth::Part::Unit::MeasureClassId), Zanth::OM::kNoClass);
}

}  // namespace
