// The library as a host loads it at run time: what its loading registers, and a clean end of the
// process. Each case runs a program that links only the platform (fixtures/app/library_loader).
#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "korv/file_system.h"
#include "support/files.h"

namespace {

// The journal names of the library's journalled classes.
const std::vector<std::string> kJournalClasses = {
    "VyrnOpen.CDF",
    "VyrnOpen.ColorDefinition",
    "VyrnOpen.ColorWidth",
    "VyrnOpen.CustomWidth",
    "VyrnOpen.ListingWindow",
    "VyrnOpen.LogFile",
    "VyrnOpen.Options.ChangeList",
    "VyrnOpen.Options.DraftingStandardChangeList",
    "VyrnOpen.Options.OptionsManager",
    "VyrnOpen.WidthDefinition",
};

// The classes that the library registers with the object manager, by whether parts store them.
const std::vector<std::string> kPersistentClasses = {
    // Extension data.
    "Zanth::BaseTypes::BoolArrayElement",
    "Zanth::BaseTypes::BoolElement",
    "Zanth::BaseTypes::ByteArrayElement",
    "Zanth::BaseTypes::ByteElement",
    "Zanth::BaseTypes::DataElement",
    "Zanth::BaseTypes::DoubleArrayElement",
    "Zanth::BaseTypes::DoubleElement",
    "Zanth::BaseTypes::ExtensionData",
    "Zanth::BaseTypes::Int64ArrayElement",
    "Zanth::BaseTypes::Int64Element",
    "Zanth::BaseTypes::IntArrayElement",
    "Zanth::BaseTypes::IntElement",
    "Zanth::BaseTypes::KvrTagArrayElement",
    "Zanth::BaseTypes::KvrTagElement",
    "Zanth::BaseTypes::OneWayPointerArrayElement",
    "Zanth::BaseTypes::OneWayPointerElement",
    "Zanth::BaseTypes::OneWayTagArrayElement",
    "Zanth::BaseTypes::OneWayTagElement",
    "Zanth::BaseTypes::PointerArrayElement",
    "Zanth::BaseTypes::PointerElement",
    "Zanth::BaseTypes::ReferenceElement",
    "Zanth::BaseTypes::SubObjectArrayElement",
    "Zanth::BaseTypes::SubObjectElement",
    "Zanth::BaseTypes::TagArrayElement",
    "Zanth::BaseTypes::TagElement",
    "Zanth::BaseTypes::UStringArrayElement",
    "Zanth::BaseTypes::UStringElement",
    // Units.
    "Zanth::Part::Unit::BasicMeasure",
    "Zanth::Part::Unit::BasicQuantity",
    "Zanth::Part::Unit::CustomMeasure",
    "Zanth::Part::Unit::CustomQuantity",
    "Zanth::Part::Unit::CustomType",
    "Zanth::Part::Unit::Measure",
    "Zanth::Part::Unit::MeasuresTable",
    "Zanth::Part::Unit::OldType",
    "Zanth::Part::Unit::ProxySystemMeasure",
    "Zanth::Part::Unit::ProxySystemQuantity",
    "Zanth::Part::Unit::QuantitiesTable",
    "Zanth::Part::Unit::Quantity",
    "Zanth::Part::Unit::RationalMeasure",
    "Zanth::Part::Unit::RationalType",
    "Zanth::Part::Unit::SystemType",
    "Zanth::Part::Unit::Type",
    // Versioning.
    "Zanth::System::NativeVersion",
    "Zanth::System::NativeVersioningService",
    "Zanth::System::RenewRecord",
};

const std::vector<std::string> kTransientClasses = {
    // Units of the running application.
    "Zanth::Part::Unit::RootObjectProxy",
    "Zanth::Part::Unit::StringToTypeMap",
    "Zanth::Part::Unit::SystemMeasure",
    "Zanth::Part::Unit::SystemQuantity",
    "Zanth::Part::Unit::SystemRootObject",
    // Attribute sets.
    "Zanth::Attr::ObjectByKeyAttributesHashSet",
    "Zanth::Attr::ObjectByKeyAttributesWithoutRevHashSet",
    "Zanth::Attr::TAttributeDescriptionDepositoryCollector",
    "Zanth::Attr::ValidationResult",
    // Dialog state tables.
    "Zanth::State::EnablerData",
    "Zanth::State::EnablerDataEv",
    "Zanth::State::OData",
    "Zanth::State::OManager",
    "Zanth::State::OValue",
    "Zanth::State::SList",
    // Colour, width and bitmap definitions.
    "Zanth::Vaziver::CDF",
    "Zanth::Vaziver::ColorDefinition",
    "Zanth::Vaziver::ColorWidth",
    "Zanth::Vaziver::ConfiguredBitmapHolder",
    "Zanth::Vaziver::CustomWidth",
    "Zanth::Vaziver::WidthDefinition",
    // The vertex hash and the transient collector.
    "Zanth::VECHASH_elem",
    "Zanth::VECHASH_hashhead",
    "Zanth::VECHASH_table",
    "Zanth::QEL_TRCOL",
};

/// What a run of the loader wrote, by the first word of each line: the rest of each line that
/// starts with `word`.
std::vector<std::string> Facts(const std::string& facts, const std::string& word) {
  std::vector<std::string> found;
  std::istringstream lines(facts);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(word + " ")) found.push_back(line.substr(word.size() + 1));
  }
  return found;
}

struct Loaded {
  bool ran = false;
  std::string facts;
};

/// Runs the loader on the library with `start` ("start" or "load") and `unload` ("unload" or
/// "keep"), asking the journal for `journalClasses`, and answers whether the process ended with 0
/// and what it wrote.
Loaded Load(const char* start, const char* unload,
            const std::vector<std::string>& journalClasses = {}) {
  const std::string facts = test::TempPath("loaded.txt");
  const std::string loader = test::ProgramPath("library_loader");
  std::vector<Zanth::UString> arguments = {test::SharedLibraryPath("qelutils"), start, unload,
                                           facts.c_str()};
  arguments.insert(arguments.end(), journalClasses.begin(), journalClasses.end());
  const int status = CFI_spawn(loader.c_str(), arguments);
  return {status == 0, test::ReadFile(facts)};
}

TEST(LibraryLoading, RegistersItsClassesItsTenJournalClassesAndItsCatalogue) {
  const Loaded loaded = Load("load", "keep", kJournalClasses);
  ASSERT_TRUE(loaded.ran);
  EXPECT_THAT(Facts(loaded.facts, "catalogue"),
              testing::ElementsAre("unregistered then registered"));
  EXPECT_THAT(Facts(loaded.facts, "journalled"), testing::ElementsAreArray(kJournalClasses));

  std::vector<std::string> persistent;
  std::vector<std::string> transient;
  for (const std::string& fact : Facts(loaded.facts, "class")) {
    const std::size_t blank = fact.rfind(' ');
    (fact.substr(blank + 1) == "persistent" ? persistent : transient)
        .push_back(fact.substr(0, blank));
  }
  EXPECT_THAT(persistent, testing::UnorderedElementsAreArray(kPersistentClasses));
  EXPECT_THAT(transient, testing::UnorderedElementsAreArray(kTransientClasses));
}

TEST(LibraryLoading, TheProcessEndsCleanlyWhetherOrNotTheLibraryWasStarted) {
  for (const char* start : {"load", "start"}) {
    for (const char* unload : {"keep", "unload"}) {
      const Loaded loaded = Load(start, unload);
      EXPECT_TRUE(loaded.ran) << start << " and " << unload;
      EXPECT_EQ(loaded.facts.ends_with("started\n"), start == std::string("start"));
    }
  }
}

}  // namespace
