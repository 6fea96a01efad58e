/*
 * Lists measures, types and quantities of a part or of no context, and checks counts, order, names
 * and symbols. The lists are parallel: index i of the handles belongs to index i of the names or
 * symbols. Listing must not copy built-in measures into the part, while measures and types that
 * the part already holds must appear once, after the built-in ones. The variants that answer C
 * arrays hand them to the caller, who frees them with SM_free.
 */
#include "qelutils/units/enumerations.h"
#include "fixture.h"
#include "korv/storage.h"

namespace Zanth::Part::Unit {
namespace {

using testing::ElementsAre;

class Enumerations : public UnitsTest {};

TEST_F(Enumerations, ListEverythingOfAFreshPartWithoutCopyingIt) {
  MeasureRefVector measures;
  // Starts with one entry to show that names are appended: the 123 measures take indices 1 to 123,
  // so names[1] belongs to measures[0].
  UStringVector names{"earlier"};
  GetMeasuresAndNames(part, &measures, &names);
  ASSERT_EQ(measures.size(), 123U);
  ASSERT_EQ(names.size(), 124U);  // appended to
  EXPECT_EQ(names[1], "Unitless");
  EXPECT_EQ(names[2], "Length");
  EXPECT_EQ(measures[5].GetContext(), root->GetBaseOMObject());

  const char** localized = nullptr;
  GetMeasuresAndLocalizedNameChars(part->GetTag(), &measures, &localized);
  EXPECT_STREQ(localized[1], "Length");
  // One call frees this array; its strings are not freed separately, unlike those of the sorted
  // variant further down.
  SM_free(localized);

  TypeRefVector types;
  GetTypes(part, &types);
  EXPECT_EQ(types.size(), 968U);
  QuantityRefVector quantities;
  UStringVector quantityNames;
  GetQuantitiesAndNames(part, &quantities, &quantityNames);
  EXPECT_EQ(quantities.size(), 181U);
  EXPECT_EQ(quantityNames.size(), 181U);
  // Still zero after listing measures, types and quantities: the handles were made without
  // bringing a measure into the part.
  EXPECT_EQ(root->GetMeasureCount(), 0);

  // The vector still holds 123 handles from before and has 123 afterwards, so it is refilled, not
  // appended to.
  GetMeasures(kNoContext, &measures);
  EXPECT_EQ(measures.size(), 123U);
  EXPECT_EQ(measures[0].GetContext(), SystemContext());
}

TEST_F(Enumerations, ListAPartsOwnMeasureAfterTheBuiltInOnes) {
  CustomMeasure* snap = NewMeasure(part, "Snap");
  Private::AddMeasureToTable(snap);
  MeasureRefVector measures;
  const char** names = nullptr;
  GetMeasuresAndNameChars(part, &measures, &names);
  ASSERT_EQ(measures.size(), 124U);
  EXPECT_STREQ(names[123], "Snap");
  SM_free(names);

  // Asking by dimensions finds the part's own measure too, and here it is the sole match.
  GetMeasures(part, kSnapDimensions, &measures);
  ASSERT_EQ(measures.size(), 1U);
  EXPECT_EQ(GetName(measures[0]), "Snap");
  GetMeasures(kNoContext, &measures);
  EXPECT_EQ(measures.size(), 123U);
}

TEST_F(Enumerations, SortMeasuresByNameBelowTheLeadingGroup) {
  MeasureRefVector measures;
  UStringVector names, localized;
  GetMeasuresAndNamesSorted(part, &measures, &names, &localized, true);
  EXPECT_THAT(std::vector(names.begin(), names.begin() + 5),
              ElementsAre("Unitless", "Length", "Area", "Volume", "Acceleration"));
  // Starts by comparing index 4, Acceleration, with index 5. The four names before it are the
  // leading group, which does not follow the alphabet.
  for (std::size_t i = 5; i < names.size(); ++i) {
    EXPECT_LE(names[i - 1].collate_i(names[i]), 0) << names[i];
  }
  // Emptied so that index 0 below is the first name of the second call and not one left over from
  // the first.
  names.clear();
  localized.clear();
  GetMeasuresAndNamesSorted(part, &measures, &names, &localized, false);
  EXPECT_EQ(names[0], "Unitless");
  EXPECT_NE(names[1], "Length");

  char** nameCopies = nullptr;
  char** localizedCopies = nullptr;
  GetMeasuresAndNameCharsSorted(part, &measures, &nameCopies, &localizedCopies);
  EXPECT_STREQ(nameCopies[3], "Volume");
  EXPECT_STREQ(localizedCopies[3], "Volume");
  // Here each string is an allocation of its own and must go before the arrays that hold the
  // pointers.
  for (std::size_t i = 0; i < measures.size(); ++i)
    SM_free(nameCopies[i]), SM_free(localizedCopies[i]);
  SM_free(nameCopies);
  SM_free(localizedCopies);
}

// Takes over the array: the texts are copied into strings first and the array is then freed, so
// the caller must not use `symbols` afterwards.
std::vector<std::string> Symbols(const char** symbols, std::size_t count) {
  std::vector<std::string> texts(symbols, symbols + count);
  SM_free(symbols);
  return texts;
}

TEST_F(Enumerations, ShowTheTypesOfTheBaseSystemFirstAndMarkTheCurrentOne) {
  TypeRefVector types;
  const char** symbols = nullptr;
  int current = -1;
  GetTypesAndLocalizedSymbolCharsSorted(length, TypeRef(), &types, &symbols, &current);
  // The part is metric, so the eight metric symbols come first in alphabetical order and the three
  // English ones follow in theirs.
  EXPECT_THAT(Symbols(symbols, types.size()), ElementsAre("angstrom", "cm", "hm", "km", "m",
                                                          "micron", "mm", "nm", "ft", "in", "mi"));
  EXPECT_EQ(current, 6);  // the default type, MilliMeter

  GetTypesAndLocalizedSymbolChars(length, GetTypeWithName(length, "Inch"), &types, &symbols,
                                  &current);
  EXPECT_EQ(GetName(types[current]), "Inch");
  SM_free(symbols);

  PART_part* english = Host::CreatePart(ENGLISH_UNIT_SYSTEM);
  GetTypesAndLocalizedSymbolCharsSorted(MeasureRef(english, QF_MEASURE_LENGTH), TypeRef(), &types,
                                        &symbols, &current);
  // Compares just the first three entries, which are the English ones in an English part.
  EXPECT_THAT(Symbols(symbols, 3), ElementsAre("ft", "in", "mi"));

  // Set to something other than the expected 0, so that the check below proves the call wrote it.
  current = 7;
  GetTypesAndLocalizedSymbolChars(MeasureRef(part, QF_MEASURE_UNITLESS), TypeRef(), &types,
                                  &symbols, &current);
  // The unitless measure has no type, yet it gives one entry: an invalid handle paired with the
  // localized unitless text.
  ASSERT_EQ(types.size(), 1U);
  EXPECT_FALSE(types[0].IsValid());
  EXPECT_EQ(current, 0);
  EXPECT_THAT(Symbols(symbols, 1), ElementsAre(GetUnitlessMeasureLocalizedNameChars()));
}

TEST_F(Enumerations, ListAResolvedOrCustomTypeOnceAfterTheBuiltInOnes) {
  const TypeRef feet = GetTypeWithName(length, "Feet");
  feet.GetType();  // copies Length and Feet into the part
  AddType(MeasureRef(part, QF_MEASURE_LENGTH).GetMeasure(), "Furlong", "fur", 201168);
  TypeRefVector types;
  GetTypes(length, &types);
  // 11 built-in types and Furlong. Feet now exists in the part as well, and listing it twice would
  // give 13.
  ASSERT_EQ(types.size(), 12U);
  EXPECT_EQ(GetName(types[11]), "Furlong");
  EXPECT_EQ(types[11].GetContext(), root->GetBaseOMObject());

  GetTypes(MeasureRef(QF_MEASURE_LENGTH), &types);
  EXPECT_EQ(types.size(), 11U);
  EXPECT_EQ(test::RaisedCode([&] { GetTypes(MeasureRef(), &types); }), kInvalidMeasureError);
  EXPECT_EQ(test::RaisedCode([&] { GetTypes(length, nullptr); }), kNullPointerError);
  EXPECT_EQ(test::RaisedCode([&] { GetTypes(part, nullptr); }), kNullPointerError);
}

}  // namespace
}  // namespace Zanth::Part::Unit
