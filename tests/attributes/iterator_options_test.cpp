// The filters of the cursors. Walks need the host's service; its tests walk.
#include <gmock/gmock.h>

#include "qelutils/attributes/iterator.h"

namespace {

namespace A = Zanth::Attr;

// Many filters come in pairs, and setting one may switch the other. The order of the calls
// therefore decides the outcome, and a reordered sequence of setters may leave a different filter.
TEST(IteratorOptions, SettersSwitchTheirCompanionOptions) {
  A::Iterator it;
  // The two kinds of unset filter exclude each other: the one set last stays, and the other falls
  // back to none.
  it.SetIncludeOnlyUnset(A::INCLUDE_UNSET_ALL);
  it.SetIncludeAlsoUnset(A::INCLUDE_UNSET_PDM_BASED);
  EXPECT_EQ(it.IncludeOnlyUnset(), A::INCLUDE_UNSET_NONE);
  it.SetIncludeOnlyUnset(A::INCLUDE_UNSET_ALL);
  EXPECT_EQ(it.IncludeAlsoUnset(), A::INCLUDE_UNSET_NONE);

  it.SetIncludeAll(true);
  EXPECT_TRUE(it.IsBasicSearch());
  // "Only" needs "also". Switching "only" on brings "also" with it, and switching "also" off takes
  // "only" away. For deleted attributes, switching "only" off takes "also" away too.
  it.SetIncludeOnlyHandleCaches(true);
  EXPECT_TRUE(it.IncludeAlsoHandleCaches());
  it.SetIncludeAlsoHandleCaches(false);
  EXPECT_FALSE(it.IncludeOnlyHandleCaches());
  it.SetIncludeOnlyDeleted(true);
  EXPECT_TRUE(it.IncludeAlsoDeleted());
  it.SetIncludeOnlyDeleted(false);
  EXPECT_FALSE(it.IncludeAlsoDeleted());

  EXPECT_FALSE(it.SetIncludeOnlyNonCaches(true));
  it.SetIncludeOnlyCaches(true);
  EXPECT_FALSE(it.IncludeOnlyNonCaches());
  // The answer of this setter is not the value passed in: true answers false here, and the false
  // that follows answers true.
  EXPECT_FALSE(it.SetIncludeAlsoUndefined(true));
  EXPECT_TRUE(it.SetIncludeAlsoUndefined(false));

  EXPECT_TRUE(it.IgnoreCategory());
  it.SetIncludeOnlyCategory("Mass");
  EXPECT_FALSE(it.IgnoreCategory());
  // Blanks around the alias are trimmed before it is kept.
  it.SetIncludeOnlyTitleAlias("  Weight ");
  EXPECT_EQ(it.GetIncludeOnlyTitleAlias(), "Weight");

  it.Reset();
  EXPECT_TRUE(it.IgnoreCategory());
  EXPECT_EQ(it.GetIncludeOnlyType(), A::Any);
  EXPECT_FALSE(it.IncludeOnlyCaches());
  EXPECT_EQ(it.GetIncludeOnlyTitleAlias(), "");
}

TEST(IteratorOptions, ACopyKeepsTheFiltersButNotTheArrayOptions) {
  A::Iterator it;
  it.SetIncludeOnlyTitle(" Hole ");
  it.SetIncludeOnlyType(A::Integer);
  it.SetIncludeOnlyArrays(true);
  it.SetIgnoreNonZeroArrayElementIndices(true);
  // Asking for one element index also turns on the filter for array elements, as the copy shows
  // below.
  it.SetIncludeOnlyArrayElementIndex(2);
  it.SetGetDescInFull(true);
  const A::Iterator copy(it);
  EXPECT_EQ(copy.GetIncludeOnlyTitle(), "Hole");
  EXPECT_EQ(copy.GetIncludeOnlyType(), A::Integer);
  EXPECT_EQ(copy.GetIncludeOnlyArrayElementIndex(), 2);
  EXPECT_TRUE(copy.IncludeOnlyArrayElement());
  EXPECT_TRUE(copy.IsGetDescInFull());
  // These two options were true in the source of the copy, so code that copies a cursor has to set
  // them again.
  EXPECT_FALSE(copy.IncludeOnlyArrays());
  EXPECT_FALSE(copy.IgnoreNonZeroArrayElementIndices());
}

TEST(IteratorOptions, DescriptionFiltersKeepTheirRules) {
  A::DescIterator it;
  it.SetIncludeOnlyPdmBased(true);
  it.SetIncludeAlsoPdmBased(false);
  EXPECT_FALSE(it.IncludeOnlyPdmBased());
  it.SetIncludeOnlyPdmBased(true);
  EXPECT_TRUE(it.IncludeAlsoPdmBased());

  // Both filters are set, but the copy takes over the title and drops the alias.
  it.SetIncludeOnlyTitle(" Weight");
  it.SetIncludeOnlyTitleAlias("W ");
  it.SetIncludeAlsoNonAccessible(true);
  it.SetIncludeDescInFull(false);
  const A::DescIterator copy(it);
  EXPECT_EQ(copy.GetIncludeOnlyTitle(), "Weight");
  EXPECT_EQ(copy.GetIncludeOnlyTitleAlias(), "");
  EXPECT_FALSE(copy.IncludeDescInFull());

  it.Reset();
  // This option was set to true above and still reads true after the reset, unlike the filters
  // below, which are cleared.
  EXPECT_TRUE(it.IncludeAlsoNonAccessible());
  EXPECT_TRUE(it.IncludeDescInFull());
  EXPECT_FALSE(it.IncludeOnlyPdmBased());
  EXPECT_EQ(it.GetIncludeOnlyTitle(), "");
}

TEST(IteratorOptions, NoObjectEndsEveryWalk) {
  A::Desc desc;
  A::Attr value;
  A::AttrVector values;
  const A::Iterator it;
  // The cast picks the overload for objects. In the calls by tag, 0u matches unsigned exactly,
  // where a plain 0 would convert equally well to a pointer.
  EXPECT_FALSE(it.GetNext(static_cast<const Zanth::OM::MethodicObject*>(nullptr), &desc, &value));
  EXPECT_FALSE(it.GetNext(0u, &desc, &values));
  A::DescIterator descriptions;
  EXPECT_FALSE(descriptions.GetNext(0u, &desc));
  const A::HandleIterator handles;
  A::Handle* handle = nullptr;
  bool unset = false;
  EXPECT_FALSE(handles.GetNext(0u, &handle, &desc, &value, &unset));
}

}  // namespace
