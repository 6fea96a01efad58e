// The persistent classes behind the handles: the tables of a root, the roots, unit types and
// quantities, reached as other libraries of the application reach them.
#include <functional>
#include <string>

#include "fixture.h"
#include "kog/session.h"
#include "korv/format.h"
#include "korv/storage.h"
#include "qelutils/units/custom_measure.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/old_type.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/rational_type.h"
#include "qelutils/units/root_objects.h"
#include "qelutils/units/system_measure.h"
#include "qelutils/units/system_quantity.h"
#include "qelutils/units/system_type.h"
#include "yoxt/preferences.h"

namespace Zanth::Part::Unit {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;

class Model : public UnitsTest {
 protected:
  MeasuresTable* Measures() const { return root->GetMeasuresTable(); }
  QuantitiesTable* Quantities() const { return root->GetQuantitiesTable(true); }
  static MeasuresTable* SystemMeasures() { return GetUnitRoot()->GetMeasuresTable(); }
};

// Reaches the protected clean-up of a root as the roots themselves would.
struct RootCleaner : IRootObject {
  static void Clean(const IRootObject& root) { (root.*(&RootCleaner::CleanUnitsTable))(); }
};

TEST_F(Model, MeasuresTableTellsPartOnlyMeasuresFromBuiltInOnes) {
  const Measure* proxy = length.GetMeasure();
  // Maps and sets built before the additions must follow them.
  ASSERT_TRUE(Measures()->GetMeasureWithName("Length").IsValid());
  EXPECT_FALSE(Measures()->GetContextOnlyMeasureWithName("Length").IsValid());
  MeasureRefVector none;
  Measures()->GetContextOnlyMeasures(&none);
  EXPECT_TRUE(none.empty());

  CustomMeasure* foo = NewMeasure(part, "Foo");
  Measures()->AddMeasureObject(foo);
  AddType(foo, "Snap", "snp");
  EXPECT_EQ((Measures()->GetMeasureWithName("Foo")).GetMyMeasure(), foo);
  EXPECT_EQ((Measures()->GetContextOnlyMeasureWithName("Foo")).GetMyMeasure(), foo);
  EXPECT_EQ((Measures()->GetContextOnlyMeasureWithString("Foo (local)")).GetMyMeasure(), foo);
  EXPECT_EQ(Measures()->GetTypeWithSymbol("snp").GetType()->GetMeasureRef().GetMeasure(), foo);
  EXPECT_EQ(
      (Measures()->GetMeasureWithDimensionsKey(DimensionsKey(kSnapDimensions))).GetMyMeasure(),
      foo);
  EXPECT_EQ((Measures()->GetMeasureWithName("Length")).GetMyMeasure(), proxy);
  MeasureRefVector contextOnly;
  Measures()->GetContextOnlyMeasures(&contextOnly);
  ASSERT_EQ(contextOnly.size(), 1U);
  EXPECT_EQ(GetName(contextOnly[0]), "Foo");

  // A measure of the same dimensions comes second; a key goes only with the measure that has it.
  CustomMeasure* twin = NewMeasure(part, "Twin");
  Measures()->AddMeasureObject(twin);
  const DimensionsKey snap(kSnapDimensions);
  EXPECT_EQ(Measures()->GetMeasureWithDimensionsKey(snap).GetMyMeasure(), foo);
  Measures()->RemoveMeasureObject(foo);
  EXPECT_FALSE(Measures()->GetMeasureWithName("Foo").IsValid());
  EXPECT_FALSE(Measures()->GetTypeWithSymbol("snp").IsValid());
  EXPECT_EQ(Measures()->GetMeasureWithDimensionsKey(snap).GetMyMeasure(), twin);
  Measures()->RemoveMeasureObject(twin);
  EXPECT_FALSE(Measures()->GetMeasureWithDimensionsKey(snap).IsValid());
  Measures()->AddMeasureObject(twin);
  EXPECT_FALSE(Measures()->GetEquivalentContextOnlyMeasure(MeasureRef(part, foo)).IsValid());
  // A measure that comes back with its types joins the index of symbols that the lookup built.
  ASSERT_FALSE(Measures()->GetTypeWithSymbol("snp").IsValid());
  Measures()->AddMeasureObject(foo);  // back, for the part to own it when it closes
  const TypeRef back = Measures()->GetTypeWithSymbol("snp");
  ASSERT_TRUE(back.IsValid());
  EXPECT_EQ(back.GetType()->GetMeasureRef().GetMeasure(), foo);
}

TEST_F(Model, MeasuresTableFindsAnInternalNameBeforeALocalizedOne) {
  CustomMeasure* first = NewMeasure(part, "Bar", kSnapDimensions);
  CustomMeasure* second = NewMeasure(part, "Bar (local)", Dimensions(0, 2, -4, 0, 0, 0, 0, 0, 0));
  Measures()->AddMeasureObject(first);
  EXPECT_EQ((Measures()->GetMeasureWithString("Bar (local)")).GetMyMeasure(), first);
  Measures()->AddMeasureObject(second);
  EXPECT_EQ((Measures()->GetMeasureWithString("Bar (local)")).GetMyMeasure(), second);
  EXPECT_FALSE(Measures()->GetMeasureWithNameNoBlanksUpper("Bar (local)").IsValid());
  EXPECT_EQ((Measures()->GetMeasureWithNameNoBlanksUpper("BAR_(LOCAL)")).GetMyMeasure(), second);
}

TEST_F(Model, TablesReportRepeatedNamesButAcceptThem) {
  Measures()->AddMeasureObject(NewMeasure(part, "Twin"));
  Measures()->AddMeasureObject(NewMeasure(part, "Twin"));
  const unsigned parent = length.GetTag();
  Quantities()->AddQuantityObject(NewQuantity(part, "Pair", parent));
  Quantities()->AddQuantityObject(NewQuantity(part, "Pair", parent));
  const std::vector<std::string> findings = Findings(Measures());
  EXPECT_THAT(findings, Contains(HasSubstr("has duplicate measure name Twin")));
  EXPECT_THAT(findings, Contains(HasSubstr("has duplicate localized measure name Twin (local)")));
  EXPECT_THAT(findings, Contains(HasSubstr("has duplicate quantity name Pair")));
  EXPECT_THAT(findings, Contains(HasSubstr("has duplicate localized quantity name Pair (local)")));
}

TEST_F(Model, SystemTablesListNoPartSetsAndRefuseEquivalents) {
  MeasureRefVector measures;
  SystemMeasures()->GetContextOnlyMeasures(&measures);
  SystemMeasures()->GetCustomizedMeasures(&measures);
  EXPECT_TRUE(measures.empty());
  EXPECT_EQ(test::RaisedCode([&] {
              SystemMeasures()->GetEquivalentCustomizedMeasure(MeasureRef(QF_MEASURE_LENGTH));
            }),
            kInvalidUnitContextError);
  EXPECT_FALSE(SystemMeasures()->GetEquivalentContextOnlyMeasure(MeasureRef()).IsValid());

  const QuantityRef displacement = GetQuantity(kNoContext, "Displacement");
  QuantitiesTable* quantities = GetUnitRoot()->GetQuantitiesTable(false);
  ASSERT_NE(quantities, nullptr);
  QuantityRefVector none;
  quantities->GetCustomizedQuantities(&none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(test::RaisedCode([&] { quantities->GetEquivalentContextOnlyQuantity(displacement); }),
            kInvalidUnitContextError);
}

TEST_F(Model, QuantitiesTableTellsCustomQuantitiesFromProxies) {
  const QuantityRef displacement(part, GetQuantity(kNoContext, "Displacement"));
  ASSERT_NE(displacement.GetQuantity(), nullptr);
  EXPECT_TRUE(Quantities()->GetQuantityWithName("Displacement").IsValid());
  EXPECT_FALSE(Quantities()->GetContextOnlyQuantityWithName("Displacement").IsValid());
  EXPECT_FALSE(Quantities()->GetEquivalentCustomizedQuantity(displacement).IsValid());

  // A custom quantity is the part's own even under a built-in name.
  CustomQuantity* own = NewQuantity(part, "Velocity", length.GetTag());
  Quantities()->AddQuantityObject(own);
  EXPECT_EQ(
      (Quantities()->GetContextOnlyQuantityWithLocalizedName("Velocity (local)")).GetMyQuantity(),
      own);
  EXPECT_EQ((Quantities()->GetQuantityWithString("Velocity (local)")).GetMyQuantity(), own);
  QuantityRefVector contextOnly;
  Quantities()->GetContextOnlyQuantities(&contextOnly);
  ASSERT_EQ(contextOnly.size(), 1U);
  EXPECT_EQ(GetName(contextOnly[0]), "Velocity");

  Quantities()->RemoveQuantityObject(own);
  EXPECT_FALSE(Quantities()->GetQuantityWithName("Velocity").IsValid());
  EXPECT_FALSE(Quantities()->GetQuantityWithLocalizedName("Velocity (local)").IsValid());
  Quantities()->AddQuantityObject(own);
}

TEST_F(Model, ANewPartRootHasItsSettingsAndNoQuantities) {
  auto* objectInFile = static_cast<const OM::TaggedObject*>(root->GetBaseOMObject());
  RootObjectProxy* fresh =
      RootObjectProxyFactory::CreateRootObjectProxy(objectInFile, SI_UNIT_SYSTEM);
  EXPECT_EQ(fresh->GetBaseSystem(), SI_UNIT_SYSTEM);
  EXPECT_EQ(fresh->GetDefaultSystem(), YOXT_ask_int("Vyrn_DefaultUnitSystem"));
  EXPECT_EQ(fresh->GetInfoUnits(), UNSET_INFO_UNITS);
  EXPECT_EQ(fresh->GetQuantityCount(), 0);
  EXPECT_EQ(fresh->GetQuantitiesTable(false), nullptr);

  RootObjectProxy* unplaced =
      RootObjectProxyFactory::CreateRootObjectProxy(nullptr, SI_UNIT_SYSTEM);
  EXPECT_EQ(TakeAssertions(), "objectInFile != nullptr\n");
  EXPECT_EQ(unplaced->GetBaseSystem(), SI_UNIT_SYSTEM);
  QuantitiesTable* table = fresh->GetQuantitiesTable(true);
  EXPECT_NE(table, nullptr);
  EXPECT_EQ(fresh->GetQuantitiesTable(true), table);
  EXPECT_EQ(fresh->GetSidContext(), nullptr);
  auto* face =
      static_cast<IRootObject*>(fresh->GetInterfaceByName("Zanth::Part::Unit::IRootObject"));
  ASSERT_EQ(face, fresh);
  EXPECT_EQ(face->GetBaseOMObject(), fresh);
  EXPECT_EQ(fresh->GetInterfaceByTypeInfo(typeid(IRootObject)), face);
  OM_delete_object(fresh);
}

TEST_F(Model, TheSystemRootStaysMetricWithoutSettings) {
  IRootObject* system = GetUnitRoot();
  EXPECT_EQ(system->GetBaseSystem(), METRIC_UNIT_SYSTEM);
  EXPECT_EQ(system->GetSidContext(), nullptr);
  EXPECT_EQ(test::RaisedCode([&] { system->SetDefaultSystem(ENGLISH_UNIT_SYSTEM); }),
            OM::kErrorNotAllowed);
  EXPECT_EQ(test::RaisedCode([&] { system->GetInfoUnits(); }), OM::kErrorNotAllowed);
  EXPECT_EQ(test::RaisedCode([&] { system->SetInfoUnits(UNSET_INFO_UNITS); }),
            OM::kErrorNotAllowed);
  EXPECT_EQ(system->GetDefaultSystem(), INVALID_UNIT_SYSTEM);
  EXPECT_THAT(TakeAssertions(), HasSubstr("false"));
}

TEST_F(Model, CleaningKeepsOwnAndCatalogueTypesAndStaleOnesInUse) {
  Measure* proxy = length.GetMeasure();
  const int built = proxy->GetNumberOfTypes();
  AddType(proxy, "Own", "own");
  const auto stale = [&](short id) {
    SystemType* type = SystemTypeFactory::CreateSystemType(part, id);
    type->SetMeasure(proxy);
    proxy->AddType(type);
    return type;
  };
  SystemType* unused = stale(90);
  SystemType* overriding = stale(91);
  SystemType* next = stale(92);
  proxy->SetInfoTypeOverride(overriding);

  RootCleaner::Clean(*root);
  EXPECT_FALSE(OM_valid_pointer(unused));
  EXPECT_FALSE(OM_valid_pointer(next));  // moved into the place of the first and went too
  ASSERT_TRUE(OM_valid_pointer(overriding));
  EXPECT_EQ(proxy->GetNumberOfTypes(), built + 2);
  proxy->SetInfoTypeOverride(nullptr);
}

TEST_F(Model, ATypeMayGoWhileOnlyUnitsUseIt) {
  Measure* proxy = length.GetMeasure();
  CustomType* furlong = AddType(proxy, "Furlong", "fur", 201168);
  Measures()->GetTypeWithName("Furlong");  // the maps hold it too
  EXPECT_EQ(furlong->can_delete(), OM_DELETE_ALLOWED);

  CustomQuantity* race = NewQuantity(part, "Race", length.GetTag());
  race->SetDefaultTypeOverride(furlong);
  EXPECT_EQ(furlong->can_delete(), OM_DELETE_REFUSED);
  std::vector<const OM::Object*> dependents;
  furlong->ask_more_dependents(
      0,
      [](OM::Object* object, void* data) {
        static_cast<std::vector<const OM::Object*>*>(data)->push_back(object);
      },
      &dependents);
  EXPECT_THAT(dependents, Contains(race));
  race->SetDefaultTypeOverride(nullptr);
  OM_delete_object(race);

  EXPECT_EQ(GetTypeWithName(length, "Inch").GetType()->can_delete(), OM_DELETE_REFUSED);
  char* journalName = furlong->ask_journal_class_name();
  EXPECT_STREQ(journalName, "VyrnOpen.Unit");
  SM_free(journalName);
}

TEST_F(Model, AbstractOperationsNameThemselvesTheirObjectAndItsClass) {
  const Measure* measure = length.GetMeasure();
  const Type* inch = GetTypeWithName(length, "Inch").GetType();
  const Quantity* displacement =
      QuantityRef(part, GetQuantity(kNoContext, "Displacement X")).GetQuantity();
  const struct {
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[&] { measure->Measure::GetName(); },
       Format("Attempt to invoke abstract method Measure::GetName on &%p of class %s", measure,
              "Zanth::Part::Unit::ProxySystemMeasure")},
      {[&] { inch->Type::GetName(); },
       Format("Attempt to invoke abstract method Type::GetName on &%p of class %s", inch,
              "Zanth::Part::Unit::SystemType")},
      {[&] { displacement->Quantity::GetName(); },
       Format("Attempt to invoke abstract method Quantity::GetName on &%p of class %s",
              displacement, "Zanth::Part::Unit::ProxySystemQuantity")},
      {[&] { root->IRootObject::GetBaseSystem(); },
       Format("Attempt to invoke abstract method IRootObject::GetBaseSystem on &%p of class %s",
              root, "Zanth::Part::Unit::RootObjectProxy")},
  };
  for (const auto& c : cases) {
    const auto error = test::Raised(c.call);
    ASSERT_TRUE(error) << c.message;
    EXPECT_EQ(error->GetCode(), OM::kErrorAbstractMethod);
    EXPECT_EQ(error->GetMessage(), c.message);
  }
}

TEST_F(Model, CustomTypesDeriveTheirSystemDataFromTheirMetricData) {
  CustomType* hand = AddType(length.GetMeasure(), " Cubic Milli Meter ", "", 25.4);
  EXPECT_EQ(hand->GetNameNoBlanks(), "Cubic_Milli_Meter");
  EXPECT_EQ(hand->GetNameNoBlanksUpper(), "CUBIC_MILLI_METER");
  EXPECT_EQ(hand->GetId(), -1);
  EXPECT_TRUE(hand->IsUserDefined());
  EXPECT_DOUBLE_EQ(hand->GetConversionData(SI_UNIT_SYSTEM).GetFactor(), 0.0254);
  EXPECT_DOUBLE_EQ(hand->GetSiConversionFactor(), 0.0254);
  EXPECT_DOUBLE_EQ(hand->GetConversionData(ENGLISH_UNIT_SYSTEM).GetFactor(), 1);
  hand->SetConversionData({50.8, 0});
  EXPECT_DOUBLE_EQ(hand->GetConversionData(SI_UNIT_SYSTEM).GetFactor(), 0.0508);
  EXPECT_DOUBLE_EQ(hand->GetConversionData(ENGLISH_UNIT_SYSTEM).GetFactor(), 2);
  EXPECT_EQ(test::RaisedCode([&] { hand->GetConversionData(MICRO_SCALE_UNIT_SYSTEM); }),
            kInvalidUnitSystemError);

  // A type outside any measure has no root and is damaged.
  CustomType* loose =
      CustomTypeFactory::CreateCustomType(part, "Loose", "ls", "", {1, 0}, true, false, false);
  EXPECT_EQ(loose->GetUnitRoot(), nullptr);
  EXPECT_THAT(Findings(loose), Contains(HasSubstr("has an invalid measure")));
  OM_delete_object(loose);

  // Each empty text of a type is a finding of its own.
  Measure* snap = NewMeasure(part, "Snap");
  CustomType* bare =
      CustomTypeFactory::CreateCustomType(part, "", "", "", {1, 0}, true, false, false);
  snap->AddType(bare);
  const std::string prefix = Format("Unit Type &%p with ID -1 in Measure Snap has no ", bare);
  EXPECT_THAT(Findings(bare),
              IsSupersetOf({prefix + "name", prefix + "symbol", prefix + "description"}));

  hand->SetSymbol("hd");
  EXPECT_EQ(hand->GetLocalizedSymbol(), "hd");
  hand->SetLocalizedName("Handbreit");
  EXPECT_THAT(TakeAssertions(), HasSubstr("GetUnitRoot() == Private::GetUnitRoot()"));
  EXPECT_EQ(hand->GetLocalizedName(), " Cubic Milli Meter ");
}

TEST_F(Model, SystemTypesReadTheirRowAndShareTheirLocalizedTexts) {
  const auto* inch = static_cast<const SystemType*>(GetTypeWithName(length, "Inch").GetType());
  EXPECT_DOUBLE_EQ(inch->GetConversionData(METRIC_UNIT_SYSTEM).GetFactor(), 25.4);
  EXPECT_TRUE(inch->IsEnglish());
  EXPECT_FALSE(inch->IsMetric());
  const Type* meter = GetTypeWithName(length, "Meter").GetType();
  EXPECT_TRUE(meter->IsMetric() && meter->IsSi() && !meter->IsEnglish());
  EXPECT_DOUBLE_EQ(meter->GetConversionData(MICRO_SCALE_UNIT_SYSTEM).GetFactor(), 1e6);
  EXPECT_EQ(test::RaisedCode([&] { meter->GetConversionData(INVALID_UNIT_SYSTEM); }),
            kInvalidUnitSystemError);
  EXPECT_EQ(test::RaisedCode([&] {
              GetTypeWithName(length, "Meter").GetType()->SetConversionData({2, 0});
            }),
            kInvalidUnitContextError);

  Type* original =
      const_cast<Type*>(GetTypeWithName(MeasureRef(QF_MEASURE_LENGTH), "Inch").GetType());
  original->SetLocalizedSymbol("zoll");
  EXPECT_EQ(original->GetLocalizedSymbol(), "zoll");
  EXPECT_EQ(inch->GetLocalizedSymbol(), "zoll");
  // A recorded session must replay the same whatever the user has renamed.
  KOG::Autotest::SetMode(KOG::Autotest::Mode::Recording);
  EXPECT_EQ(inch->GetLocalizedSymbol(), "in");
  EXPECT_STREQ(original->GetLocalizedSymbolChars(), "in");
  KOG::Autotest::SetMode(KOG::Autotest::Mode::Off);
  EXPECT_STREQ(original->GetLocalizedSymbolChars(), "zoll");
  const_cast<SystemType*>(inch)->SetLocalizedSymbol("pouce");
  EXPECT_THAT(TakeAssertions(), HasSubstr("GetUnitRoot() == Private::GetUnitRoot()"));
  original->SetLocalizedSymbol("");
  EXPECT_EQ(inch->GetLocalizedSymbol(), "in");
}

TEST_F(Model, QuantitiesKeepTheirNamesFormatsAndParents) {
  CustomQuantity* loud = NewQuantity(part, "Loudness", length.GetTag(), DB_FORMAT_FACTOR_20);
  EXPECT_EQ(loud->GetDBFormatType(), DB_FORMAT_FACTOR_20);
  static_cast<Quantity*>(loud)->SetDBFormatType(NO_DB_FORMAT);
  EXPECT_EQ(loud->GetDBFormatType(), NO_DB_FORMAT);
  EXPECT_TRUE(loud->HasName("Loudness (local)"));
  EXPECT_TRUE(loud->HasName("Loudness"));
  EXPECT_TRUE(loud->IsCustomized());
  loud->SetLocalizedName("");
  EXPECT_EQ(loud->GetLocalizedName(), "");

  CustomQuantity* named = NewQuantity(part, "Displacement", length.GetTag());
  EXPECT_FALSE(named->IsCustomized());
  named->SetDefaultTypeOverride(GetTypeWithName(length, "Feet").GetType());
  EXPECT_TRUE(named->IsCustomized());
  named->SetDefaultTypeOverride(nullptr);
  OM_delete_object(named);
  OM_delete_object(loud);

  const QuantityRef x = GetQuantity(kNoContext, "Displacement X");
  const auto* system = static_cast<const SystemQuantity*>(x.GetMyQuantity());
  EXPECT_FALSE(system->IsCustomized());
  EXPECT_EQ(system->GetReferencingObjectTag(), GetQuantity(kNoContext, "Displacement").GetMyTag());
  const auto* displacement =
      static_cast<const SystemQuantity*>((GetQuantity(kNoContext, "Displacement")).GetMyQuantity());
  EXPECT_EQ(displacement->GetReferencingObjectTag(), MeasureRef(QF_MEASURE_LENGTH).GetMyTag());
  const DBFormat rowFormat = system->GetDBFormatType();
  system->SetDBFormatType(rowFormat == NO_DB_FORMAT ? DB_FORMAT_FACTOR_10 : NO_DB_FORMAT);
  EXPECT_EQ(system->GetDBFormatType(), rowFormat);
}

TEST_F(Model, ProxyQuantitiesShowTheSystemTextsAndTakeNoneOfTheirOwn) {
  auto* system = const_cast<Quantity*>((GetQuantity(kNoContext, "Displacement X")).GetMyQuantity());
  Quantity* proxy = QuantityRef(part, GetQuantity(kNoContext, "Displacement X")).GetQuantity();
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->GetReferencingObjectTag(),
            QuantityRef(part, GetQuantity(kNoContext, "Displacement")).GetTag());
  system->SetLocalizedName("Verschiebung X");
  EXPECT_EQ(proxy->GetLocalizedName(), "Verschiebung X");
  system->SetLocalizedName("");
  EXPECT_EQ(test::RaisedCode([&] { proxy->SetLocalizedName("X"); }), kInvalidQuantityError);
  EXPECT_EQ(test::RaisedCode([&] { proxy->SetLocalizedDescription("X"); }), kInvalidQuantityError);
  EXPECT_EQ(test::RaisedCode([&] { proxy->SetDBFormatType(NO_DB_FORMAT); }),
            OM::kErrorAbstractMethod);
  EXPECT_THAT(test::RaisedMessage([&] { proxy->SetDBFormatType(NO_DB_FORMAT); }),
              HasSubstr("Attempt to invoke abstract method Quantity::SetDBFormatType on &"));

  EXPECT_EQ(system->CopyObject(SystemContext()), nullptr);
  EXPECT_THAT(TakeAssertions(), HasSubstr("context->GetUnitRoot() != GetUnitRoot()"));
}

TEST(UnitsClasses, TakeTheirNumbersInTheAlphabeticalOrderOfTheirNames) {
  const int alphabetical[] = {
      BasicMeasureClassId,        BasicQuantityClassId,   CustomMeasureClassId,
      CustomQuantityClassId,      CustomTypeClassId,      MeasureClassId,
      MeasuresTableClassId,       OldTypeClassId,         ProxySystemMeasureClassId,
      ProxySystemQuantityClassId, QuantitiesTableClassId, QuantityClassId,
      RationalMeasureClassId,     RationalTypeClassId,    RootObjectProxyClassId,
      StringToTypeMapClassId,     SystemMeasureClassId,   SystemQuantityClassId,
      SystemRootObjectClassId,    SystemTypeClassId,      TypeClassId,
  };
  for (std::size_t i = 1; i < std::size(alphabetical); ++i) {
    EXPECT_EQ(alphabetical[i], alphabetical[0] + static_cast<int>(i)) << "class " << i;
  }
}

}  // namespace
}  // namespace Zanth::Part::Unit
