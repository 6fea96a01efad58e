/*
 * Checks the process-wide catalogue of built-in measures, unit types and quantities: how lookups
 * answer, which texts are refused, how undo takes additions back out, and how entries are copied
 * into a part. Most tests run on a fixture under which the module has already started, and add
 * measures through one helper that creates first and registers second. The badge and translation
 * tests call InitModule themselves, because their data or texts must be in place before the start.
 * Undo marks frame many tests: whatever exists before the mark survives, and the lookups must
 * agree with what is left.
 */
#include "fixture.h"
#include "korv/l10n.h"
#include "korv/om/part.h"
#include "qelutils/units/system_measure.h"
#include "yoxt/preferences.h"

namespace Zanth::Part::Unit {
namespace {

using namespace Private;
using testing::HasSubstr;
using testing::IsEmpty;

using SystemRoot = UnitsTest;

// The built-in measures, Unitless with them.
constexpr int kBuiltInMeasures = QF_MEASURE_COUNT + 1;

// The type is added before the measure is registered, so that its texts are entered along with the
// measure's. Registering raises when a text clashes, but the measure has been created by then and
// stays in the system root until an undo or a deletion takes it out.
Measure* AddSystemMeasure(const UString& name, const UString& typeName, const UString& symbol) {
  Measure* measure = NewMeasure(SystemContext(), name);
  AddType(measure, typeName, symbol);
  AddMeasureToTable(measure);
  return measure;
}

TEST_F(SystemRoot, HoldsTheWholeCatalogueAndPassesItsOwnChecks) {
  QuantityRefVector quantities;
  GetSystemQuantities(&quantities);
  EXPECT_EQ(std::ssize(quantities), kSystemQuantityCount);
  for (const QuantityRef& quantity : quantities) {
    EXPECT_TRUE(quantity.GetRootMeasure().IsValid()) << GetName(quantity);
  }

  MeasureRefVector measures;
  GetSystemMeasures(&measures);
  // An assertion rather than an expectation, since front() and back() below need a list that is
  // not empty.
  ASSERT_EQ(std::ssize(measures), kBuiltInMeasures);
  EXPECT_EQ(GetName(measures.front()), "Unitless");
  EXPECT_EQ(GetName(measures.back()), "Volume Acceleration");
  int types = 0;
  for (const Measure* measure : Unit::GetUnitRoot()->GetMeasuresTable()->GetMeasureObjects()) {
    for (int i = 0; i < measure->GetNumberOfTypes(); ++i, ++types) {
      // Objects are compared, not names, so two types sharing a name would fail here: the lookup
      // can give back only one of them.
      EXPECT_EQ(GetSystemTypeWithName(measure->GetType(i)->GetName()).GetType(),
                measure->GetType(i));
    }
  }
  EXPECT_EQ(types, 968);
  EXPECT_THAT(Findings(SystemContext()), IsEmpty());

  // A second start is refused with an error, and the two counts below show that the refusal
  // entered nothing twice.
  EXPECT_EQ(test::RaisedCode([&] { InitModule(); }), kModuleAlreadyInitializedError);
  EXPECT_EQ(Unit::GetUnitRoot()->GetMeasureCount(), kBuiltInMeasures);
  EXPECT_EQ(Unit::GetUnitRoot()->GetQuantityCount(), kSystemQuantityCount);
}

TEST_F(SystemRoot, DerivesEachSystemsConversionData) {
  const auto data = [](System system, const char* type) {
    return GetConversionData(system, GetSystemTypeWithName(type));
  };
  // The pair is a factor and an offset into the base type of the system asked for. One foot is 12
  // inches, 0.3048 metres or 304800 micrometres.
  EXPECT_EQ(data(ENGLISH_UNIT_SYSTEM, "Feet"), ConversionData(12, 0));
  EXPECT_EQ(data(SI_UNIT_SYSTEM, "Feet"), ConversionData(0.3048, 0));
  EXPECT_EQ(data(MICRO_SCALE_UNIT_SYSTEM, "Feet"), ConversionData(304800, 0));
  // Temperatures need the offset too: 0 degrees Celsius is 491.67 Rankine, and 100 degrees is 100
  // * 1.8 + 491.67 = 671.67.
  EXPECT_EQ(data(ENGLISH_UNIT_SYSTEM, "Celsius"), ConversionData(1.8, 491.67));
  EXPECT_EQ(test::RaisedCode([&] { data(INVALID_UNIT_SYSTEM, "Feet"); }), kInvalidUnitSystemError);
}

// The system root has a fixed base system. Setting a default system, or setting or asking for info
// units, raises an error, whereas asking for the default system answers INVALID_UNIT_SYSTEM, and
// an assertion text is left to be read.
TEST_F(SystemRoot, IsMetricAndHasNoOtherSettings) {
  IRootObject* system = Unit::GetUnitRoot();
  EXPECT_EQ(system->GetBaseSystem(), METRIC_UNIT_SYSTEM);
  EXPECT_EQ(test::RaisedCode([&] { system->SetDefaultSystem(SI_UNIT_SYSTEM); }),
            OM::kErrorNotAllowed);
  EXPECT_EQ(test::RaisedCode([&] { system->SetInfoUnits(SI_DEFAULT_INFO_UNITS); }),
            OM::kErrorNotAllowed);
  EXPECT_EQ(test::RaisedCode([&] { system->GetInfoUnits(); }), OM::kErrorNotAllowed);
  EXPECT_EQ(system->GetDefaultSystem(), INVALID_UNIT_SYSTEM);
  EXPECT_THAT(TakeAssertions(), HasSubstr("Always condition false: false"));
}

TEST_F(SystemRoot, FindsMeasuresInAnyCaseAndTypesExactly) {
  // Each row pairs an answer with the name expected of it, nullptr meaning that nothing is found.
  // Case is ignored but blanks count: ElectricFieldStrength is not found by name when written with
  // blanks, only by its localized name. The NoBlanksUpper lookup does not normalize its argument,
  // so the caller must pass text already stripped and upper-cased. A dimensions key can be shared
  // by several measures and answers just one, so the key of pressure gives Fatigue Strength
  // Coefficient.
  const std::pair<MeasureRef, const char*> measures[] = {
      {GetSystemMeasureWithName("lENGTH"), "Length"},
      {GetSystemMeasureWithName(""), "Unitless"},
      {GetSystemMeasureWithName("Electric Field Strength"), nullptr},
      {GetSystemMeasureWithLocalizedName("electric field strength"), "ElectricFieldStrength"},
      {GetSystemMeasureWithString("mass_density"), "Mass Density"},
      {GetSystemMeasureWithString("MassDensity"), nullptr},
      {GetSystemMeasureWithNameNoBlanksUpper("Mass Density"), nullptr},
      {GetSystemMeasureWithDimensionsKey(DimensionsKey(32769)), "Length"},
      {GetSystemMeasureWithDimensionsKey(GetDimensionsKey(MeasureRef(QF_MEASURE_PRESSURE))),
       "Fatigue Strength Coefficient"},
      {GetSystemMeasureWithDimensionsKey(DimensionsKey()), nullptr},
      {GetSystemMeasureOf(MeasureRef(length.GetMeasure())), "Length"},
      {GetSystemMeasureOf(MeasureRef(NewMeasure(part, "AREA"))), "Area"},
      {GetSystemMeasureOf(MeasureRef(NewMeasure(part, "Snap"))), nullptr},
      {GetSystemMeasureOf(MeasureRef()), nullptr},
  };
  for (const auto& [found, name] : measures) {
    // EXPECT_STREQ accepts null pointers and treats null as equal only to null, so one line covers
    // both hits and misses.
    EXPECT_STREQ(found.IsValid() ? GetNameChars(found) : nullptr, name);
  }

  // Unlike measure names, type names must match in case. The string lookup below also accepts a
  // symbol, as mm shows.
  EXPECT_FALSE(GetSystemTypeWithName("millimeter").IsValid());
  EXPECT_EQ(GetName(GetSystemTypeWithString("mm")), "MilliMeter");
  EXPECT_EQ(GetName(GetSystemTypeWithLocalizedSymbol("A-s")), "Coulomb");
  EXPECT_EQ(GetName(GetSystemTypeWithNameNoBlanksUpper("MILLIMETER")), "MilliMeter");
  // Upper-casing can make different symbols equal, as it would mg and Mg; MG is settled in favour
  // of MegaGram.
  EXPECT_EQ(GetName(GetSystemTypeWithSymbolNoBlanksUpper("MG")), "MegaGram");
  EXPECT_EQ(GetName(GetSystemTypeWithSymbol("Pa(N/m^2)").GetMeasureRef()),
            "Fatigue Strength Coefficient");
}

// What each lookup of measures answers for each text of each built-in measure, as "text, lookup:
// name of the measure found", and the list of built-in measures.
std::vector<std::string> MeasureAnswersForEveryText() {
  using Lookup = MeasureRef (*)(const UString&);
  // The position in this array is the lookup number written into the answers, so the order matters
  // only for reading a failure.
  constexpr Lookup kLookups[] = {GetSystemMeasureWithName, GetSystemMeasureWithLocalizedName,
                                 GetSystemMeasureWithNameNoBlanksUpper, GetSystemMeasureWithString};
  std::vector<std::string> answers;
  const auto answer = [&](const std::string& asked, const MeasureRef& found) {
    answers.push_back(asked + ": " + (found.IsValid() ? GetNameChars(found) : "none"));
  };
  for (const Measure* measure : Unit::GetUnitRoot()->GetMeasuresTable()->GetMeasureObjects()) {
    // The localized name is lower-cased so that the lookups are also asked in a case other than
    // the stored one.
    const UString texts[] = {measure->GetName(), measure->GetLocalizedName().to_lower(),
                             measure->GetNameNoBlanksUpper()};
    for (const UString& text : texts) {
      for (std::size_t lookup = 0; lookup < std::size(kLookups); ++lookup) {
        answer(text.str() + ", " + std::to_string(lookup), kLookups[lookup](text));
      }
    }
    // Each measure gives 3 texts * 4 lookups + 1 key = 13 answers here. Being kept in a vector,
    // the answers also record the order of the measures.
    answer(std::to_string(measure->GetDimensionsKey().ToInt()),
           GetSystemMeasureWithDimensionsKey(measure->GetDimensionsKey()));
  }
  // Adds the public list in its own order, so a rebuild that entered the same measures in another
  // order would be noticed.
  for (const MeasureRef& measure : GetSystemMeasureRefs()) answer("listed", measure);
  return answers;
}

// What each lookup of unit types answers for each text of each built-in type, as "text, lookup:
// name of the type found".
std::vector<std::string> AnswersForEveryText() {
  using Lookup = TypeRef (*)(const UString&);
  constexpr Lookup kLookups[] = {GetSystemTypeWithName,
                                 GetSystemTypeWithLocalizedName,
                                 GetSystemTypeWithSymbol,
                                 GetSystemTypeWithLocalizedSymbol,
                                 GetSystemTypeWithString,
                                 GetSystemTypeWithNameNoBlanksUpper,
                                 GetSystemTypeWithSymbolNoBlanksUpper};
  std::vector<std::string> answers;
  for (const Measure* measure : Unit::GetUnitRoot()->GetMeasuresTable()->GetMeasureObjects()) {
    for (int i = 0; i < measure->GetNumberOfTypes(); ++i) {
      const Type* type = measure->GetType(i);
      // Every text goes to every lookup, including those meant for another kind of text, so that
      // misses are recorded as well as hits. With 968 types this makes 968 * 6 * 7 = 40656
      // answers.
      const UString texts[] = {type->GetName(),
                               type->GetLocalizedName(),
                               type->GetSymbol(),
                               type->GetLocalizedSymbol(),
                               type->GetNameNoBlanksUpper(),
                               type->GetSymbolNoBlanksUpper()};
      for (const UString& text : texts) {
        for (std::size_t lookup = 0; lookup < std::size(kLookups); ++lookup) {
          const TypeRef found = kLookups[lookup](text);
          // The measure is named along with the type, which shows in a failure where the lookup
          // landed.
          answers.push_back(text.str() + ", " + std::to_string(lookup) + ": " +
                            (found.IsValid() ? std::string(GetNameChars(found)) + " of " +
                                                   GetNameChars(found.GetMeasureRef())
                                             : "none"));
        }
      }
    }
  }
  return answers;
}

// The start-up enters the catalogue from what was worked out as the library was compiled; a
// rebuild registers each measure and type through the lookups.
TEST_F(SystemRoot, EntersTheCatalogueAsRegisteringItAgainWould) {
  // Both snapshots have to be taken before the maps are marked stale, or they would record the
  // rebuilt maps and the comparison would prove nothing.
  const std::vector<std::string> measuresAtStart = MeasureAnswersForEveryText();
  const std::vector<std::string> atStart = AnswersForEveryText();
  std::uint64_t noMeasures = 0;
  MarkSystemLookupMapsStale(&noMeasures);
  const std::vector<std::string> registered = AnswersForEveryText();
  EXPECT_EQ(MeasureAnswersForEveryText(), measuresAtStart);
  // The sizes are asserted first because the loop indexes both vectors by the length of one.
  // Comparing entry by entry stops at the first difference instead of reporting on tens of
  // thousands of strings.
  ASSERT_EQ(atStart.size(), registered.size());
  for (std::size_t i = 0; i < atStart.size(); ++i) ASSERT_EQ(atStart[i], registered[i]);
  // Fixed answers are needed besides the comparison, which would still pass if both ways of
  // filling the maps were wrong alike.
  EXPECT_EQ(GetName(GetSystemTypeWithSymbol("N-mm").GetMeasureRef()), "Moment");
  EXPECT_EQ(GetName(GetSystemTypeWithSymbolNoBlanksUpper("N-MM").GetMeasureRef()), "Moment");
}

TEST_F(SystemRoot, AddedMeasuresAreFoundByNameButHaveNoNumber) {
  Measure* snap = AddSystemMeasure("Snap", "SnapUnit", "snp");
  snap->SetLocalizedName("");
  // Registers a measure that is already in the table. The counts below rise by one in all, so the
  // second call does not list it again.
  AddMeasureToTable(snap);

  EXPECT_EQ(GetSystemMeasureWithName("snap").GetMyMeasure(), snap);
  EXPECT_EQ(std::ssize(GetSystemMeasureRefs()), kBuiltInMeasures + 1);
  EXPECT_EQ(Unit::GetUnitRoot()->GetMeasureCount(), kBuiltInMeasures + 1);
  // QF_MEASURE_COUNT is the first number past the built-in ones, where an added measure would land
  // if it were given a number. Neither access by number finds anything there.
  EXPECT_FALSE(GetSystemMeasureRef(QF_MEASURE_COUNT).IsValid());
  EXPECT_EQ(GetSystemMeasureObject(QF_MEASURE_COUNT), nullptr);
}

TEST_F(SystemRoot, RefusesTextsThatClash) {
  Measure* snap = AddSystemMeasure("Snap", "SnapUnit", "snp");
  snap->GetType(0)->SetLocalizedName("Local unit");
  snap->GetType(0)->SetLocalizedSymbol("loc");
  // The localized texts were set after the first registration, so Snap is registered again to
  // bring them into the lookups that the rows below clash with.
  AddMeasureToTable(snap);

  // Each row spoils one text and fills the rest with harmless letters, so that one check alone can
  // refuse it. Snap was given no localized name of its own and answers to Snap (local), which the
  // first and third rows run into. Measure names clash in any case, as SNAP (local) shows.
  const struct {
    const char *name, *localizedName, *type, *localizedType, *symbol, *localizedSymbol;
    int code;
    const char* message;
  } cases[] = {
      {"SNAP (local)", "b", "c", "", "e", "", kInvalidMeasureError,
       "for Measure that matches the localized name of another Measure with name Snap."},
      {"a", "snap", "c", "", "e", "", kInvalidMeasureError,
       "localized name snap for Measure a that matches the name of"},
      {"a", "Snap (local)", "c", "", "e", "", kInvalidMeasureError,
       "for Measure a that matches the localized name"},
      {"a", "b", "Local unit", "", "e", "", kInvalidMeasureError,
       "for Type that matches the localized name of another Type with name SnapUnit."},
      {"a", "b", "c", "Inch", "e", "", kInvalidUnitTypeError,
       "Attempt to use a localized name Inch for Unit Type c that matches the name another Unit "
       "Type."},
      {"a", "b", "c", "Local unit", "e", "", kInvalidUnitTypeError,
       "Attempt to use a localized name Local unit for Unit Type c that matches the localized name "
       "another Unit Type."},
      {"a", "b", "c", "", "loc", "", kInvalidMeasureError,
       "Attempt to use a symbol loc for Type with name c that matches the localized symbol of "
       "another Type with name SnapUnit."},
      {"a", "b", "c", "", "A-sec", "", kInvalidMeasureError,
       "Attempt to use a symbol A-sec for Type with name c that matches the symbol of another Type "
       "with name Coulomb."},
      {"a", "b", "c", "", "e", "mm", kInvalidMeasureError,
       "Attempt to use a localized symbol mm for Type with name c that matches the symbol of "
       "another Type with name MilliMeter."},
      {"a", "b", "c", "", "e", "loc", kInvalidMeasureError,
       "Attempt to use a localized symbol loc for Type with name c that matches the localized "
       "symbol of another Type with name SnapUnit."},
  };
  // Set after Snap is complete, so that undoing a row keeps the measure the next row has to clash
  // with.
  const int mark = UNDO_set_mark();
  for (const auto& c : cases) {
    Measure* measure = NewMeasure(SystemContext(), c.name);
    measure->SetLocalizedName(c.localizedName);
    // The factor keeps this type from converting as SnapUnit does, whose factor is left to the
    // default. Types that convert alike may share a symbol, and the row for loc has to be a real
    // clash.
    Type* type = AddType(measure, c.type, c.symbol, 2);
    type->SetLocalizedName(c.localizedType);
    type->SetLocalizedSymbol(c.localizedSymbol);
    const auto error = test::Raised([&] { AddMeasureToTable(measure); });
    // Asserted because the error is dereferenced right below.
    ASSERT_TRUE(error) << c.message;
    EXPECT_EQ(error->GetCode(), c.code);
    EXPECT_THAT(error->GetMessage(), HasSubstr(c.message));

    // A refused measure still exists, so it is undone before the next row reuses names such as a
    // and c. Only Snap then remains beyond the built-in measures.
    UNDO_to_mark(mark);
    EXPECT_EQ(std::ssize(GetSystemMeasureRefs()), kBuiltInMeasures + 1) << c.message;
  }
  // A type that converts alike may share the symbol, which stays with the first.
  AddSystemMeasure("Crackle", "CrackleUnit", "snp");
  EXPECT_EQ(GetName(GetSystemTypeWithSymbol("snp")), "SnapUnit");
}

TEST_F(SystemRoot, UndoTakesAdditionsOutOfEveryLookup) {
  // Quantities are created on first need. Asking for them before the mark keeps the undo from
  // taking the whole catalogue of quantities with it.
  GetSystemQuantityRefs();
  IRootObject* system = Unit::GetUnitRoot();
  const int mark = UNDO_set_mark();
  // The second round adds the same names again, which would clash or find dead objects if the
  // first undo had left entries behind.
  for (int round = 0; round < 2; ++round) {
    const TypeRef feet(GetTypeWithName(length, "Feet").GetType());
    const MeasureRef proxy = feet.GetMeasureRef();
    const MeasureRef snap(AddSystemMeasure("Snap", "SnapUnit", "snp"));
    Quantity* jolt = NewQuantity(SystemContext(), "Jolt", snap.GetTag());
    AddQuantityToTable(jolt);
    // The part finds a quantity of the system root, here by its localized name and in another
    // case.
    const QuantityRef quantity = GetQuantity(part, "jolt (LOCAL)");
    const TypeRef unit = GetType(part, "snp");
    ASSERT_TRUE(quantity.IsValid() && unit.IsValid());
    EXPECT_EQ(quantity.GetRootMeasure(), snap);
    EXPECT_EQ(root->GetMeasureCount(), 1);
    EXPECT_EQ(std::ssize(GetSystemQuantityRefs()), kSystemQuantityCount + 1);

    UNDO_to_mark(mark);
    // References held across the undo must notice that their objects are gone: they turn invalid,
    // and the quantity's pointer reads as null instead of dangling.
    EXPECT_FALSE(feet.IsValid() || proxy.IsValid() || snap.IsValid() || unit.IsValid() ||
                 quantity.IsValid());
    EXPECT_EQ(quantity.GetMyQuantity(), nullptr);
    EXPECT_FALSE(GetMeasure(part, "Snap").IsValid() || GetType(part, "snp").IsValid() ||
                 GetQuantity(part, "Jolt").IsValid());
    EXPECT_EQ(root->GetMeasureCount(), 0);
    EXPECT_EQ(system->GetMeasureCount(), kBuiltInMeasures);
    EXPECT_EQ(system->GetQuantityCount(), kSystemQuantityCount);
    EXPECT_EQ(std::ssize(GetSystemMeasureRefs()), kBuiltInMeasures);
    EXPECT_EQ(std::ssize(GetSystemQuantityRefs()), kSystemQuantityCount);
    // The built-in quantities must come through the undo both listed and findable, each name
    // leading back to the same quantity.
    for (const QuantityRef& kept : GetSystemQuantityRefs()) {
      EXPECT_EQ(GetSystemQuantityWithName(GetName(kept)), kept) << GetName(kept);
    }
  }
}

// A stale entry is more than a miss: it answers whatever is created at its address next.
TEST_F(SystemRoot, UndoForgetsTypesAddedToAKnownMeasure) {
  // The measure is older than the mark, so the undo removes only the type. Watching for lost
  // measures alone would miss this case.
  Measure* builtIn = GetSystemMeasureObject(QF_MEASURE_LENGTH);
  const int mark = UNDO_set_mark();
  // The factor is in millimetres: a furlong is 660 feet, and 660 * 304.8 = 201168.
  AddType(builtIn, "Furlong", "fur", 201168);
  AddMeasureToTable(builtIn);
  EXPECT_TRUE(GetSystemTypeWithSymbol("fur").IsValid());

  UNDO_to_mark(mark);
  // Creating several types makes it likely that one reuses the freed address. A stale entry for
  // fur would then lead to a valid type and the lookup would wrongly succeed.
  for (int i = 0; i < 10; ++i) AddType(length.GetMeasure(), "Other", "o");
  EXPECT_FALSE(GetSystemTypeWithSymbol("fur").IsValid());
}

// A rebuild would enter the localized name that Snap has been given since it was registered.
TEST_F(SystemRoot, AnUndoThatTakesNoMeasureAwayKeepsTheMaps) {
  Measure* snap = AddSystemMeasure("Snap", "SnapUnit", "snp");
  // Changing the name does not touch the maps, which still hold Snap (local). The change comes
  // before the mark, so neither undo below reverts it.
  snap->SetLocalizedName("Pop");
  const int mark = UNDO_set_mark();
  // Registering a known measure again gives the undo something to pass over without any measure
  // being lost.
  AddMeasureToTable(GetSystemMeasureObject(QF_MEASURE_LENGTH));
  EXPECT_EQ(std::ssize(GetSystemMeasureRefs()), kBuiltInMeasures + 1);
  UNDO_to_mark(mark);
  // The old localized name still answers and the new one does not, which proves that the maps were
  // kept and not rebuilt.
  EXPECT_EQ(GetSystemMeasureWithLocalizedName("Snap (local)").GetMyMeasure(), snap);
  EXPECT_FALSE(GetSystemMeasureWithLocalizedName("Pop").IsValid());

  // An undo that takes a measure away rebuilds them.
  AddSystemMeasure("Crackle", "CrackleUnit", "crk");
  UNDO_to_mark(mark);
  // The rebuild reads the names as they are now, so Pop is found from here on.
  EXPECT_EQ(GetSystemMeasureWithLocalizedName("Pop").GetMyMeasure(), snap);
  EXPECT_FALSE(GetSystemMeasureWithName("Crackle").IsValid());
}

TEST_F(SystemRoot, AnOldClashNeitherFailsALookupNorHidesLaterMeasures) {
  // The refused measure is deliberately left in the system root, where each later rebuild meets
  // its clash with mm again.
  EXPECT_EQ(test::RaisedCode([&] { AddSystemMeasure("Clash", "ClashUnit", "mm"); }),
            kInvalidMeasureError);
  AddSystemMeasure("Snap", "SnapUnit", "snp");
  const int mark = UNDO_set_mark();
  // Crackle exists only to be undone: losing a measure is what makes the maps be rebuilt. Snap
  // comes after Clash in the root, so it is found only if the rebuild carries on past the clash.
  AddSystemMeasure("Crackle", "CrackleUnit", "crk");
  UNDO_to_mark(mark);
  EXPECT_TRUE(GetSystemTypeWithSymbol("snp").IsValid());
}

TEST_F(SystemRoot, CreatesTheQuantitiesOnFirstNeedAndAgainAfterAnUndo) {
  IRootObject* system = Unit::GetUnitRoot();
  // The mark is set while no quantity exists yet, so the undo takes away all those that the
  // lookups create.
  const int mark = UNDO_set_mark();
  EXPECT_FALSE(GetSystemQuantityWithName("").IsValid());
  EXPECT_EQ(system->GetQuantityCount(), 0);
  const QuantityRef first = GetSystemQuantityWithName("displacement x");
  EXPECT_EQ(GetName(first), "Displacement X");
  // Rotational Speed is the localized name of RPM. The string lookup accepts it, while the
  // localized lookup below does not accept the plain name.
  EXPECT_EQ(GetName(GetSystemQuantityWithString("rotational speed")), "RPM");
  EXPECT_FALSE(GetSystemQuantityWithLocalizedName("RPM").IsValid());

  UNDO_to_mark(mark);
  EXPECT_FALSE(first.IsValid());
  // Counting does not create the quantities, or this would not be 0. Asking for the list on the
  // next line does.
  EXPECT_EQ(system->GetQuantityCount(), 0);
  EXPECT_EQ(std::ssize(GetSystemQuantityRefs()), kSystemQuantityCount);
  EXPECT_EQ(system->GetQuantityCount(), kSystemQuantityCount);
}

TEST_F(SystemRoot, ListsAQuantityOnceAndRefusesNamesThatClash) {
  IRootObject* system = Unit::GetUnitRoot();
  QuantitiesTable* table = system->GetQuantitiesTable(true);
  GetSystemQuantityRefs();
  Quantity* jolt = NewQuantity(SystemContext(), "Jolt", 0);
  // Jolt is put into the table directly and then registered, and the count shows that it is listed
  // only once.
  table->AddQuantityObject(jolt);
  AddQuantityToTable(jolt);
  EXPECT_EQ(system->GetQuantityCount(), kSystemQuantityCount + 1);

  const struct {
    const char *name, *localizedName, *message;
  } cases[] = {
      {"Rotational Speed", "b", "matches the localized name of another Quantity with name RPM."},
      {"rpm", "rpm", "localized name rpm for Quantity rpm that matches the name of"},
      {"a", "JOLT (local)",
       "for Quantity a that matches the localized name of another Quantity with name Jolt."},
  };
  for (const auto& c : cases) {
    // Nothing is undone between the rows, so all three refused quantities stay in the system root.
    // The checks after the loop depend on that.
    Quantity* quantity = NewQuantity(SystemContext(), c.name, 0);
    quantity->SetLocalizedName(c.localizedName);
    EXPECT_THAT(test::RaisedMessage([&] { AddQuantityToTable(quantity); }), HasSubstr(c.message));
  }

  // With Jolt gone, a no longer clashes and takes its place at the end of the list. The other two
  // refused quantities still clash with RPM and stay out, which gives one more than the built-in
  // count.
  OM_delete_object(jolt);
  QuantityRefVector quantities;
  GetSystemQuantities(&quantities);
  EXPECT_EQ(GetName(quantities.back()), "a");
  EXPECT_EQ(std::ssize(quantities), kSystemQuantityCount + 1);
}

TEST_F(SystemRoot, CopiesABuiltInMeasureAsAProxyAndRefusesBadContexts) {
  const Measure* builtIn = GetSystemMeasureObject(QF_MEASURE_MASS);
  EXPECT_EQ(test::RaisedCode([&] { CopyMeasureIntoContext(builtIn, kNoContext); }),
            kInvalidUnitContextError);
  // The context is checked before the measure: a null measure raises in a bad context, yet simply
  // gives null in a valid one, as further down.
  EXPECT_EQ(test::RaisedCode([&] { CopyMeasureIntoContext(nullptr, kNoContext); }),
            kInvalidUnitContextError);
  EXPECT_EQ(test::RaisedMessage([&] { CopyTypeIntoContext(builtIn->GetType(0), kNoContext); }),
            "Attempt to copy a measure into an invalid context");
  EXPECT_EQ(CopyMeasureIntoContext(nullptr, part), nullptr);
  EXPECT_EQ(CopyTypeIntoContext(nullptr, part), nullptr);
  EXPECT_THAT(test::RaisedMessage([&] { CopyMeasureIntoContext(builtIn, SystemContext()); }),
              HasSubstr("Attempt to create a new unit measure type in the system unit root"));

  const Measure* copy = CopyMeasureIntoContext(builtIn, part);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsOfClass(ProxySystemMeasureClassId));
  EXPECT_EQ(copy->GetUnitRoot(), root);
  // The part finds its proxy when asked with a reference to the built-in measure, so the two are
  // tied together.
  EXPECT_EQ(root->GetMeasureObject(MeasureRef(builtIn)), copy);

  // A type that the system root lacks cannot be brought there.
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  CustomType* furlong =
      AddType(MeasureRef(other, QF_MEASURE_LENGTH).GetMeasure(), "Furlong", "fur", 201168);
  EXPECT_THAT(test::RaisedMessage([&] { CopyTypeIntoContext(furlong, SystemContext()); }),
              HasSubstr("Attempt to create a new unit type in the system unit root"));
  Type* brought = CopyTypeIntoContext(furlong, part);
  ASSERT_NE(brought, nullptr);
  EXPECT_NE(brought, furlong);
  EXPECT_EQ(brought->GetUnitRoot(), root);
  // Bringing the same type again gives the copy already made, not a second one.
  EXPECT_EQ(CopyTypeIntoContext(furlong, part), brought);
}

// The type already in the context wins by name; how the other differs is only logged.
TEST_F(SystemRoot, BringsATypeInAsTheContextsTypeOfThatName) {
  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  Measure* otherLength = MeasureRef(other, QF_MEASURE_LENGTH).GetMeasure();
  const Type* milliMeter = GetTypeWithName(length, "MilliMeter").GetType();
  const struct {
    const char* symbol;
    double factor;
    const char* logged;
  } cases[] = {
      {"MM", 1, ""},
      {"mil", 1,
       "same name (MilliMeter) as an existing unit type, but with a different symbol (mil)"},
      {"mm", 2, "same name (millimeter) as an existing unit type, but with different conversion"},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so that a message from the row before cannot satisfy or spoil this
    // one.
    log.Clear();
    CustomType* custom = AddType(otherLength, "millimeter", c.symbol, c.factor);
    EXPECT_EQ(CopyTypeIntoContext(custom, part), milliMeter) << c.symbol;
    if (*c.logged == 0) {
      EXPECT_EQ(log.log(), "") << c.symbol;
    } else {
      EXPECT_THAT(log.log(), HasSubstr(c.logged)) << c.symbol;
    }
    // Every row adds a type of the same name to the other part, so the last one has to go first.
    otherLength->RemoveType(custom);
  }

  // Against a custom type of the part, a built-in one gives way.
  const Type* feet = GetSystemTypeWithName("Feet").GetType();
  // Both symbol and factor are chosen to differ: a foot is 304.8 mm, not 300. Each difference is
  // logged with a message of its own, and the custom type is still the answer.
  CustomType* customFeet = AddType(length.GetMeasure(), "FEET", "f", 300);
  log.Clear();
  EXPECT_EQ(CopyTypeIntoContext(feet, part), customFeet);
  EXPECT_THAT(log.log(), HasSubstr("built-in unit type with same name (FEET) as a custom unit type "
                                   "in the context that has a different symbol (f)"));
  EXPECT_THAT(log.log(), HasSubstr("(FEET) as a custom unit type in the context, but with "
                                   "different conversion data"));
}

TEST_F(SystemRoot, CopiesAQuantityWithItsParentsIntoAPartOnly) {
  const Quantity* x = GetSystemQuantityWithName("Displacement X").GetMyQuantity();
  EXPECT_EQ(test::RaisedMessage([&] { CopyQuantityIntoContext(x, nullptr); }),
            "Attempt to copy a quantity into an invalid context");
  EXPECT_EQ(test::RaisedMessage([&] { CopyQuantityIntoContext(x, SystemContext()); }),
            "Attempt to create a new unit quantity type in the system unit root");
  EXPECT_EQ(CopyQuantityIntoContext(nullptr, part), nullptr);
  // None of the refused calls above left a quantity behind in the part.
  EXPECT_EQ(root->GetQuantityCount(), 0);

  const Quantity* copy = CopyQuantityIntoContext(x, part);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetUnitRoot(), root);
  EXPECT_EQ(root->GetQuantityObject(QuantityRef(x)), copy);
  EXPECT_NE(root->GetQuantityObject(GetSystemQuantityWithName("Displacement")), nullptr);
  // One call brings two quantities: Displacement X and its parent Displacement.
  EXPECT_EQ(root->GetQuantityCount(), 2);
}

// A built-in measure whose types carry a base or default badge twice, or lack one, stops the
// start-up with the name of the measure and of the badge. The rows are changed before the start.
struct BadBadge {
  std::uint32_t badge;
  bool twice;  ///< Else the measure lacks it.
  const char* message;

  // GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in a
  // failure, instead of its raw bytes.
  friend void PrintTo(const BadBadge& c, std::ostream* out) {
    *out << (c.twice ? "twice " : "lacking ") << c.badge;
  }
};

// Derives from the plain GoogleTest class because the module must not have started yet: the flags
// are read during InitModule, and a start that has already happened would be refused with another
// error.
class SystemRootBadges : public testing::TestWithParam<BadBadge> {};

TEST_P(SystemRootBadges, StopTheStartWithTheirOwnError) {
  auto& row = const_cast<MeasureData&>(GetMeasureData(QF_MEASURE_LENGTH));
  const std::uint32_t badge = GetParam().badge;
  bool added = false;
  // For a lacking badge the flag is cleared on all types of Length. For a double one it is set on
  // the first type without it, and added stops the loop from marking more, so one holder becomes
  // two.
  for (TypeData& type : row.GetTypes()) {
    if (!GetParam().twice) {
      type.m_flags &= ~badge;
    } else if (!added && (type.m_flags & badge) == 0) {
      type.m_flags |= badge;
      added = true;
    }
  }
  const auto error = test::Raised([] { InitModule(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetCode(), kMissingBadgeError);
  EXPECT_EQ(error->GetMessage(), GetParam().message);
}

// The messages are compared whole, so each row has to repeat the module's text letter for letter.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, SystemRootBadges,
    testing::Values(
        BadBadge{MetricBase, true,
                 "Attempt to create Measure Length with multiple metric base Types"},
        BadBadge{SiBase, true, "Attempt to create Measure Length with multiple SI base Types"},
        BadBadge{EnglishBase, true,
                 "Attempt to create Measure Length with multiple english base Types"},
        BadBadge{MicroScaleBase, true,
                 "Attempt to create Measure Length with multiple micro scale base Types"},
        BadBadge{MetricSystemDefault, true,
                 "Attempt to create Measure Length with multiple metric default Types"},
        BadBadge{EnglishSystemDefault, true,
                 "Attempt to create Measure Length with multiple english default Types"},
        BadBadge{MicroScaleSystemDefault, true,
                 "Attempt to create Measure Length with multiple micro scale default Types"},
        BadBadge{MetricBase, false, "Attempt to create Measure Length with no metric base Type"},
        BadBadge{EnglishBase, false, "Attempt to create Measure Length with no english base Type"},
        BadBadge{MicroScaleBase, false,
                 "Attempt to create Measure Length with no micro scale base Type"},
        BadBadge{MetricSystemDefault, false,
                 "Attempt to create Measure Length with no default metric Type"},
        BadBadge{EnglishSystemDefault, false,
                 "Attempt to create Measure Length with no defaut english Type"},
        BadBadge{MicroScaleSystemDefault, false,
                 "Attempt to create Measure Length with no default micro scale Type"}),
    [](const testing::TestParamInfo<BadBadge>& info) {
      // The word in front is needed because a badge can occur in both kinds of row and GoogleTest
      // wants unique names of letters and digits. A badge of 4 would give Twice4 and Lacking4.
      return (info.param.twice ? "Twice" : "Lacking") + std::to_string(info.param.badge);
    });

// With a translation installed, the start-up checks and enters the translated texts.
void StartTranslated(const std::vector<::Zanth::System::L10N::Translation>& texts) {
  // Static, so that the library is registered once, on the first call, and stays registered after
  // the function returns.
  static const ::Zanth::System::L10N::LibraryRegistrant library("libqelutils");
  ::Zanth::System::L10N::InstallCatalogue("libqelutils", texts);
  // Has to come last: the start reads the localized texts, and a translation installed later would
  // not be in the maps it fills.
  InitModule();
}

TEST(TranslatedSystemRoot, FindsTypesByTheirTranslatedTexts) {
  StartTranslated({{"UnitTypeSymbolInch", "zoll", "Units Manager"}});
  EXPECT_EQ(GetName(GetSystemTypeWithLocalizedSymbol("zoll")), "Inch");
  EXPECT_EQ(GetName(GetSystemTypeWithString("zoll")), "Inch");
  // The translation replaces the localized symbol, while the plain symbol keeps answering through
  // its own lookup.
  EXPECT_FALSE(GetSystemTypeWithLocalizedSymbol("in").IsValid());
  EXPECT_EQ(GetName(GetSystemTypeWithSymbol("in")), "Inch");
}

TEST(TranslatedSystemRoot, RefusesATranslatedNameThatIsAnotherTypesName) {
  // The clash is found during the start itself, so InitModule is what raises, with the same kind
  // of error as a clashing type added later.
  const auto error = test::Raised([] {
    StartTranslated({{"UnitTypeNameFeet", "Inch", "Units Manager"}});
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetCode(), kInvalidUnitTypeError);
  EXPECT_THAT(error->GetMessage(),
              HasSubstr("localized name Inch for Unit Type Feet that matches the name another"));
}

TEST(DefaultUnitSystem, KeepsTheLastAcceptedCustomerDefault) {
  // The steps share state and must run in this order, as each answer may come from an earlier
  // step. Micro scale and -1 are not accepted: before any accepted value the answer is
  // INVALID_UNIT_SYSTEM, and after SI it stays SI. INVALID_UNIT_SYSTEM itself is accepted and
  // replaces metric in the last step.
  const std::pair<int, System> steps[] = {
      {MICRO_SCALE_UNIT_SYSTEM, INVALID_UNIT_SYSTEM}, {SI_UNIT_SYSTEM, SI_UNIT_SYSTEM},
      {MICRO_SCALE_UNIT_SYSTEM, SI_UNIT_SYSTEM},      {-1, SI_UNIT_SYSTEM},
      {METRIC_UNIT_SYSTEM, METRIC_UNIT_SYSTEM},       {INVALID_UNIT_SYSTEM, INVALID_UNIT_SYSTEM}};
  for (const auto& [preference, answer] : steps) {
    YOXT_set_int(kDefaultUnitSystemPreference, preference);
    EXPECT_EQ(AskDefaultUnitSystem(), answer) << preference;
  }
}

}  // namespace
}  // namespace Zanth::Part::Unit
