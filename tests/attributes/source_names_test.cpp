// The attribute facade and the type keys raise under the module names by which they are known,
// whatever the files they are built from.
#include <gmock/gmock.h>

#include <functional>

#include "korv/om/part.h"
#include "qelutils/attributes/type_key.h"
#include "qelutils/attributes/write.h"
#include "support/errors.h"
#include "support/held_object.h"

namespace {

namespace A = Zanth::Attr;

TEST(SourceNames, RaisesCarryTheModuleName) {
  const unsigned tag = test::NewObject(PART_create())->GetTag();
  A::TypeKey key("X", "a");
  key.AddAttribute(A::Desc("CONTEXT_0", A::String));
  A::Desc clash("Other", A::String);
  clash.SetAlias("Context_0");
  A::AttrVector two;
  for (int index : {0, 1}) {
    two.emplace_back(index);
    two.back().SetIndex(static_cast<unsigned>(index));
  }
  const struct {
    const char* module;
    std::function<void()> call;
  } cases[] = {
      {"Attr", [&] { A::SetUserAttribute(tag, A::Desc("Single", A::Integer), two); }},
      {"Attr_TypeKey", [&] { key.AddAttribute(clash); }},
  };
  for (const auto& c : cases) {
    const auto error = test::Raised(c.call);
    ASSERT_TRUE(error) << c.module;
    EXPECT_EQ(error->GetPositions().front().file, c.module);
  }
}

}  // namespace
