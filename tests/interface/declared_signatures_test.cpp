// Callers outside the library declare these functions with plain pointers where the library
// only reads, and the mangled name of a function follows its parameter types. Each address is
// taken here through a pointer of the type that callers declare: a changed declaration then
// fails to compile, and a lost or renamed export fails to link, on both systems.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "interface/kept.h"
#include "korv/l10n.h"
#include "korv/legacy_text.h"
#include "qelutils/app/add_ons.h"
#include "qelutils/app/color.h"
#include "qelutils/app/deferred_dialogs.h"
#include "qelutils/app/release_stamps.h"
#include "qelutils/app/replace.h"
#include "qelutils/app/state_machine.h"
#include "qelutils/app/toolbars.h"
#include "qelutils/attributes/data_elements.h"
#include "qelutils/attributes/maintenance.h"
#include "qelutils/automation/materialise_service.h"
#include "qelutils/automation/string_validation.h"
#include "qelutils/clfile/wildcard.h"
#include "qelutils/core/carr.h"
#include "qelutils/core/cmem_debug.h"
#include "qelutils/core/dlog_lines.h"
#include "qelutils/core/qel_string.h"
#include "qelutils/core/qel_trcol.h"
#include "qelutils/core/ring.h"
#include "qelutils/core/skiplist.h"
#include "qelutils/core/vechash.h"
#include "qelutils/units/catalogue.h"
#include "qelutils/units/custom_measure.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/exchange.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/measure.h"
#include "qelutils/units/old_type.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/quantity_ref.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/rational_type.h"
#include "qelutils/units/system_measure.h"
#include "qelutils/units/system_quantity.h"
#include "qelutils/units/system_type.h"
#include "qelutils/units/system_units.h"
#include "qelutils/units/type.h"
#include "qelutils/vadovid/node.h"
#include "qelutils/vaziver/discovery_content.h"
#include "qelutils/vaziver/listing_device.h"
#include "qelutils/vaziver/listing_output.h"

namespace {

using namespace Zanth;
using namespace Zanth::Part::Unit;
using test::Kept;
using Zanth::OM::MethodicObject;

// The protected initialisers, named through classes that only lift their access.
struct BasicMeasureInit : BasicMeasure {
  using BasicMeasure::InitCreateBasicMeasure;
};
// The using-declaration lifts the access but leaves the function a member of
// System::NativeVersion, so its address still has the base class's pointer type.
struct NativeVersionInit : System::NativeVersion {
  using System::NativeVersion::InitCreate;
};

// The explicit template argument is the check. A function's address converts to a pointer type
// only if the parameter types and the return type agree, apart from a noexcept that may be
// dropped. The return type matters here, because the mangled names used on Linux leave it out for
// ordinary functions, so a change there would link unnoticed. Nothing is called: the test passes
// once it has compiled and linked.
TEST(DeclaredSignatures, ProceduralFunctionsTakeTheirDeclaredParameters) {
  // Of the six pointers the fifth alone points to const. Constness behind a pointer belongs to the
  // type and the mangled name; a const on the parameter itself would not.
  Kept<void (*)(int*, int*, int*, int*, const int*, int*)>(&l1021a);
  Kept<void (*)(int*)>(&CMEM_set_debug_pool_array);
  // The plain, pointer and mapped arrays have three unrelated tag types, so a function of one
  // family cannot stand in for another here. The length comes back through the int pointer as well
  // as in the return type's int.
  Kept<int (*)(CARR_array_t_tag*, int*)>(&CARR_ask_array_length);
  Kept<int (*)(CARR_ptrarray_t_tag*, int*)>(&CARR_ask_ptrarray_length);
  Kept<int (*)(CARR_maparray_t_tag*, int*)>(&CARR_ask_maparray_length);
  Kept<void* (*)(CARR_maparray_t_tag*, int)>(&CARR_ask_maparray_element);
  Kept<int (*)(CARR_maparray_t_tag*, int, void**, int*)>(&CARR__resolve_maparray_index);
  Kept<int (*)(CARR_maparray_t_tag*)>(&CARR__ask_num_arrays);
  Kept<int (*)(CARR_array_t_tag*, CARR_array_t_tag**)>(&CARR_copy_array);
  Kept<int (*)(CARR_array_t_tag*, void*)>(&CARR_append_to_array);
  Kept<int (*)(CARR_maparray_t_tag*, void*)>(&CARR_append_to_maparray);
  // The element comes before the int, in both insert functions.
  Kept<int (*)(CARR_array_t_tag*, void*, int)>(&CARR_insert_into_array);
  Kept<int (*)(CARR_maparray_t_tag*, void*, int)>(&CARR_insert_into_maparray);
  Kept<void (*)(SKIPLIST_s*, SKIPLIST_s*, void*, void*)>(&SKIPLIST_add_all);
  Kept<SKIPLIST_elem_s* (*)(SKIPLIST_s*)>(&SKIPLIST_get_first);
  Kept<int (*)(char*, char***)>(&DLOG_split_string_into_lines);
  // The const sits on the pointers in the array, not on the characters. That makes a type, and a
  // symbol, different from those of both char** and const char**.
  Kept<void (*)(char* const*, int, char**)>(&DLOG_combine_lines_into_string);
  Kept<void (*)(TEXT_s**, int, TEXT_s**)>(&DLOG_combine_lines_into_string_iti);
  Kept<void (*)(char*, int*, int)>(&QEL_STRING_qel_to_c);
  // Both texts are plain char*, so callers need writable buffers, as the last test in this program
  // shows with its arrays.
  Kept<int (*)(char*, char*)>(&QEL_STRING_compare_num);
  Kept<bool (*)(char*, char*)>(&QEL_STRING_standard_filter);
  Kept<void (*)(int*, int*, int*, int*, int*)>(&um0351);
  Kept<void (*)(const double*, int*, int*)>(&xlres);
  Kept<void (*)(RING_header_s*, char*, int)>(&RING_private_set_current_ring);
  // Differs from the function above by an int in front of the text, so the two must not be
  // exchanged.
  Kept<void (*)(RING_header_s*, int, char*, int)>(&RING_validate);
  Kept<VECHASH_table* (*)(double, double*)>(&VECHASH_init_with_parameters);
  Kept<VECHASH_elem* (*)(VECHASH_elem*, VECHASH_table*)>(&VECHASH_locate_element);
  // Takes const text but returns a plain char*; adding const to the result would break callers
  // that store it in a char*.
  Kept<char* (*)(const char*)>(&nat110);

  // The comparator and allocator of the set are part of its type and so of the symbol, even though
  // the set is passed by pointer.
  Kept<bool (*)(MethodicObject*, std::set<unsigned int>*)>(
      &Attr::CollectAttributeExpressionsOnObject);
  Kept<REPLACE_func_e (*)(char*)>(&REPLACE_ask_function_number);
  Kept<int (*)(char*, int, STATE_MACH_machine_s*, void*)>(&STATE_MACH_read_file);
  Kept<bool (*)(STATE_MACH_line_reader_s*, int, STATE_MACH_token_decoder_s*, int, const char**,
                int*)>(&STATE_MACH_get_valid_token);
  Kept<bool (*)(STATE_MACH_line_reader_s*, int, STATE_MACH_id_data_s*, const char**, int*, bool)>(
      &STATE_MACH_get_valid_option);
  // Extends the parameters of the function above by an int* and a const char***, placed before the
  // closing bool, not after it.
  Kept<bool (*)(STATE_MACH_line_reader_s*, int, STATE_MACH_id_data_s*, const char**, int*, int*,
                const char***, bool)>(&STATE_MACH_get_option_w_values);
  Kept<int (*)(STATE_MACH_line_reader_s*)>(&STATE_MACH_ask_line_count);
  Kept<char* (*)(STATE_MACH_line_reader_s*)>(&STATE_MACH_get_file_name);
  // The function pointer and the void* behind it belong together as callback and context: the
  // callback's own second parameter is a void*.
  Kept<void (*)(QELUI_MESSAGE_BOX_TYPE, char*, char**, int, bool, MT_BUTTONS_t*,
                void (*)(int, void*), void*, const char*)>(&MT_deferred_message_dialog);
  Kept<void (*)(int, char*, char*)>(&TBR__interactive_error);
  Kept<void (*)(COLOR__function_table_s*)>(&COLOR__init_color_lookup);
  // The two texts go by value and the list by const reference. Exchanging the two ways would look
  // the same in a call but change the symbol.
  Kept<void (*)(UString, UString, const std::vector<UString>&, const char*, const char*)>(
      &APP_register_add_on);
  Kept<void (*)(UString)>(&APP_unregister_add_on);
  Kept<void (*)(double*, int*)>(&COLOR_adjust_for_contrast_with_rgb);

  Kept<void (*)(int*, int*, int*, int*)>(&g520);
  // The closing int has a default, as the four-argument calls in the listing test show. A default
  // is not part of a function's type, so a call through such a pointer has to supply it.
  Kept<void (*)(unsigned, const char*, double*, double*, int)>(&base_ListWin_OutputPoint);
  Kept<void (*)(unsigned, char*, const char* const*, double*, double*, int)>(
      &base_ListWin_OutputPoint_general);
  // Two overloads share this name, one with a leading part tag and one without. Without an
  // explicit type the address would be ambiguous, and naming both types proves that both exist.
  Kept<void (*)(unsigned, char*, const char* const*, double*)>(&base_ListWin_OutputCoordinates);
  Kept<void (*)(char*, const char* const*, double*)>(&base_ListWin_OutputCoordinates);
  Kept<void (*)(unsigned, char*, const char* const*, double*)>(
      &base_ListWin_OutputCoordinates_NewLine);
  Kept<void (*)(char*, const char* const*, double*)>(&base_ListWin_OutputCoordinates_NewLine);
  Kept<void (*)(unsigned, const char*, double*)>(&base_ListWin_OutputMatrix);
  Kept<void (*)(const char*, double*)>(&base_ListWin_OutputMatrix);
  Kept<void (*)(int*, int*)>(&g530);
  Kept<void (*)(int*, double*)>(&g531);
  Kept<void (*)(int*, const char*, int*)>(&g532);
  // The one function of this numbered group that does not begin with an int pointer: the part tag
  // is passed by value.
  Kept<void (*)(unsigned, int*, double*, double*)>(&g533);
  Kept<void (*)(int*)>(&g534);
  Kept<void (*)(int*)>(&g536);
}

TEST(DeclaredSignatures, ClassMembersTakeTheirDeclaredParameters) {
  Kept<bool (QuantityRef::*)(QuantityRef&)>(&QuantityRef::HasSameDerivedQuantity);
  // The derived classes must also return the base pointer. An override that returned its own class
  // would be valid C++, but its address would not convert to the type asked for here.
  Kept<Measure* (Measure::*)(MethodicObject*) const>(&Measure::CopyObject);
  Kept<Measure* (CustomMeasure::*)(MethodicObject*) const>(&CustomMeasure::CopyObject);
  Kept<Measure* (SystemMeasure::*)(MethodicObject*) const>(&SystemMeasure::CopyObject);
  Kept<Measure* (ProxySystemMeasure::*)(MethodicObject*) const>(&ProxySystemMeasure::CopyObject);
  Kept<Measure* (RationalMeasure::*)(MethodicObject*) const>(&RationalMeasure::CopyObject);
  Kept<Type* (Type::*)(MethodicObject*) const>(&Type::CopyObject);
  Kept<Type* (CustomType::*)(MethodicObject*) const>(&CustomType::CopyObject);
  Kept<Type* (SystemType::*)(MethodicObject*) const>(&SystemType::CopyObject);
  Kept<Type* (RationalType::*)(MethodicObject*) const>(&RationalType::CopyObject);
  Kept<Type* (OldType::*)(MethodicObject*) const>(&OldType::CopyObject);
  Kept<Quantity* (Quantity::*)(MethodicObject*) const>(&Quantity::CopyObject);
  Kept<Quantity* (CustomQuantity::*)(MethodicObject*) const>(&CustomQuantity::CopyObject);
  Kept<Quantity* (SystemQuantity::*)(MethodicObject*) const>(&SystemQuantity::CopyObject);
  Kept<Quantity* (ProxySystemQuantity::*)(MethodicObject*) const>(&ProxySystemQuantity::CopyObject);
  // A pointer to a derived class's member does not convert to one of the base class. This line
  // compiles because the using-declaration leaves the member in its base.
  Kept<void (BasicMeasure::*)(MethodicObject*)>(&BasicMeasureInit::InitCreateBasicMeasure);

  // The two overloads differ in the second parameter alone, a measure reference or the enumeration
  // value.
  Kept<ProxySystemMeasure* (*)(MethodicObject*, const MeasureRef&)>(
      &ProxySystemMeasureFactory::CreateProxySystemMeasure);
  Kept<ProxySystemMeasure* (*)(MethodicObject*, const QF_UNIT_MEASURE_TYPE_e&)>(
      &ProxySystemMeasureFactory::CreateProxySystemMeasure);
  Kept<RationalMeasure* (*)(MethodicObject*, const MeasureRefVector&, const std::vector<int>&)>(
      &RationalMeasureFactory::CreateRationalMeasure);
  // The type fixes the number and kinds of the parameters. The three texts and the three bools in
  // a row have equal types, so their order has to be kept by hand.
  Kept<CustomType* (*)(MethodicObject*, const UString&, const UString&, const UString&,
                       const ConversionData&, bool, bool, bool)>(
      &CustomTypeFactory::CreateCustomType);
  Kept<SystemType* (*)(MethodicObject*, short)>(&SystemTypeFactory::CreateSystemType);
  // The list of ints stands before the list of types here, whereas the rational measure takes its
  // list of ints last.
  Kept<RationalType* (*)(MethodicObject*, const std::vector<int>&, const TypeRefVector&)>(
      &RationalTypeFactory::CreateRationalType);
  // DBFormat goes by value here and by const reference in the function below.
  Kept<CustomQuantity* (*)(MethodicObject*, const UString&, const UString&, const UString&,
                           const UString&, const UString&, DBFormat, unsigned int)>(
      &CustomQuantityFactory::CreateCustomQuantity);
  Kept<ProxySystemQuantity* (*)(MethodicObject*, int, const DBFormat&, unsigned int)>(
      &ProxySystemQuantityFactory::CreateProxySystemQuantity);
  // The const and non-const overloads are both needed. Calls would still compile if the plain one
  // were dropped, since the pointers convert to const, but programs already built would no longer
  // find its symbol.
  Kept<Measure* (*)(Measure*, MethodicObject*)>(&Private::CopyMeasureIntoContext);
  Kept<Type* (*)(Type*, MethodicObject*)>(&Private::CopyTypeIntoContext);
  Kept<Measure* (*)(const Measure*, const MethodicObject*)>(&Private::CopyMeasureIntoContext);
  Kept<Type* (*)(const Type*, const MethodicObject*)>(&Private::CopyTypeIntoContext);
  Kept<void (*)(void*)>(&Private::MarkSystemLookupMapsStale);
  Kept<void (OldType::*)(IRootObject*)>(&OldType::SetUnitRootObject);
  Kept<const Private::SystemQuantityData* (*)(const int&)>(&Private::GetSystemQuantityData);
  Kept<const Private::SystemQuantityData* (*)(const QuantityType&)>(
      &Private::GetSystemQuantityData);

  // std::int64_t is long on 64-bit Linux and long long on Windows. It must stay spelled this way,
  // as these are distinct types with distinct symbols; the array element factory below names long
  // long itself.
  Kept<void (System::NativeVersion::*)(short*, std::vector<std::int64_t>)>(
      &NativeVersionInit::InitCreate);
  Kept<System::NativeVersion* (*)(short*, std::vector<std::int64_t>)>(
      &System::NativeVersionFactory::Create);
  Kept<std::string (DataManagement::StringValidation::*)()>(
      &DataManagement::StringValidation::GetVyrnLocaleFromRizedLang);
  Kept<void (Vaziver::Discovery::DiscoveryContent::*)(
      Memory::SharedPtr<ContentManager::Repository::IContent>)>(
      &Vaziver::Discovery::DiscoveryContent::LoadContent);
  // The const behind the parameter list is part of a member's type, so dropping it from the
  // declaration would fail here.
  Kept<int (Vaziver::VADOvid::Node::*)(Vaziver::VADOvid::Node*) const>(
      &Vaziver::VADOvid::Node::GetTreeDepthToAncestor);
}

// LoadLibrary is named as a member of MaterialiseService further down, which works through this
// struct without deriving a new function.
struct MaterialiseServiceLoad : MaterialiseService {
  using MaterialiseService::LoadLibrary;
};
// The same lifting of access for the initialiser of the extension data.
struct ExtensionDataInit : BaseTypes::ExtensionData {
  using BaseTypes::ExtensionData::InitCreate;
};

// Forms that the interface names, with their parameters in the declared order.
TEST(DeclaredSignatures, NamedFormsAreDeclaredAsCallersWriteThem) {
  // The ellipsis belongs to the type, so a replacement that takes a va_list or a parameter pack
  // does not fit.
  Kept<void (*)(const char*, ...)>(&base_ListWin_OutputPrintf);
  Kept<void (*)(char*, const char*, const int*, int*, ...)>(&xledit);
  // Overloaded on the first parameter: a context object here, a part tag in the line below.
  Kept<QuantityRef (*)(const MethodicObject*, const MeasureRefVector&, const std::vector<int>&,
                       const UString&, const UString&, const UString&)>(&GetQuantity);
  Kept<QuantityRef (*)(unsigned, const MeasureRefVector&, const std::vector<int>&, const UString&,
                       const UString&, const UString&)>(&GetQuantity);
  // A const node goes in and a writable one comes out, so callers can change the child that was
  // found.
  Kept<QELXML_node_s* (*)(const QELXML_node_s*, const UString&)>(&Private::FindChildElement);
  Kept<UString (*)(const QELXML_node_s*)>(&Private::GetElementText);
  Kept<bool (*)(const Measure*)>(&Private::MeasureHasUserDefinedType);
  Kept<UString (*)(const Quantity*)>(&Private::GetReferencedQuantityOrMeasureName);
  Kept<void (*)(QELXML_handle_s*, QELXML_node_s*, const RationalMeasure*)>(
      &Private::WriteConstituentMeasures);
  Kept<void (*)(const MethodicObject*, QELXML_handle_s*, QELXML_node_s*)>(
      &Private::WriteUnitQuantities);
  Kept<BaseTypes::Int64ArrayElement* (*)(const char*, const Zanth::vector<long long>&)>(
      &BaseTypes::Int64ArrayElementFactory::Create);
  Kept<void (BaseTypes::ExtensionData::*)()>(&ExtensionDataInit::InitCreate);
  Kept<System::Loader::Module* (MaterialiseService::*)()>(&MaterialiseServiceLoad::LoadLibrary);

  // The object manager's construction callbacks, named after their classes.
  using Construct = OM::Object* (*)(void*, int, void*);
  // The callbacks fit a plain function pointer because they are static members; a non-static one
  // would need a pointer to member.
  Kept<Construct>(&VECHASH_elem::CreateVECHASH_elemCallback);
  Kept<Construct>(&VECHASH_hashhead::CreateVECHASH_hashheadCallback);
  Kept<Construct>(&VECHASH_table::CreateVECHASH_tableCallback);
  Kept<Construct>(&QEL_TRCOL::CreateQEL_TRCOLCallback);
  Kept<Construct>(&Type::CreateTypeCallback);
}

// Through the declared pointers the functions still do their work.
TEST(DeclaredSignatures, CallsThroughTheDeclaredPointersAnswerAsBefore) {
  // Writable arrays for functions that take char*. The pattern fits the name with "*" standing for
  // "ile" and "?" for "0".
  char file2[] = "file2", file10[] = "file10", pattern[] = "f*1?", name[] = "file10";
  // Compares the digits as numbers, 2 before 10. A plain character comparison would put "file10"
  // first, because "1" sorts before "2".
  EXPECT_LT(Kept<int (*)(char*, char*)>(&QEL_STRING_compare_num)(file2, file10), 0);
  EXPECT_TRUE(Kept<bool (*)(char*, char*)>(&QEL_STRING_standard_filter)(pattern, name));
  char message[] = "##12Stop";
  // The "##12" prefix is removed and the text behind it returned.
  EXPECT_STREQ(Kept<char* (*)(const char*)>(&nat110)(message), "Stop");

  CARR_array_t_tag* array = CARR_create_array(sizeof(int), 1, 1);
  int element = 7, length = 0;
  // Appending to the empty array returns 1. The length is then checked both as the return value
  // and through the pointer.
  EXPECT_EQ(Kept<int (*)(CARR_array_t_tag*, void*)>(&CARR_append_to_array)(array, &element), 1);
  EXPECT_EQ(Kept<int (*)(CARR_array_t_tag*, int*)>(&CARR_ask_array_length)(array, &length), 1);
  EXPECT_EQ(length, 1);
  // The array from CARR_create_array belongs to the caller and has to be released here.
  CARR_free_array(array);
}

}  // namespace
