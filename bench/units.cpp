#include <udunits2.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench.h"
#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/om/part.h"
#include "qelhost/parts.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/converter.h"
#include "qelutils/units/custom_units.h"
#include "qelutils/units/exchange.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/measure_types.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/module.h"
#include "qelutils/units/procedural.h"
#include "qelutils/units/root.h"
#include "qelutils/units/unused_units.h"

namespace {

using namespace Zanth::Part::Unit;

constexpr int kValueCount = 1'000'000;
constexpr int kLookupCount = 200'000;
constexpr double kInch = 25.4;

std::vector<double> Values() {
  std::vector<double> values(kValueCount);
  for (int i = 0; i < kValueCount; ++i) values[i] = 0.001 * i;
  return values;
}

// What both sides of a row convert, and where both write it, made once in the row's process and
// shared: each side made its own copy of the values and its own output for every round, and where
// the allocator placed the two moved a side by a fifth from one round or process to the next, so
// that one side could draw a slow placement and the other a fast one. (A store to the output that
// shares the last twelve bits of its address with a load of the values soon after can make that
// load wait for it.)
const std::vector<double>& Inches() {
  static const std::vector<double>* inches = new std::vector<double>(Values());
  return *inches;
}

// Cleared for each round, outside its timing.
std::vector<double>& Output(std::size_t count) {
  static std::vector<double>* out = new std::vector<double>;
  out->assign(count, 0.0);
  return *out;
}

bool ConvertedToMillimetres(const std::vector<double>& inches, const std::vector<double>& out) {
  for (std::size_t i = 0; i < inches.size(); ++i) {
    if (std::fabs(out[i] - inches[i] * kInch) > 1e-9 * (1 + out[i])) return false;
  }
  return true;
}

// Unit types that both sides know, of two measures, one of them with addends.
struct KnownType {
  QF_UNIT_MEASURE_TYPE_e measure;
  const char* ours;
  const char* peer;
};
constexpr KnownType kKnownTypes[] = {
    {QF_MEASURE_LENGTH, "Meter", "m"},           {QF_MEASURE_LENGTH, "MilliMeter", "mm"},
    {QF_MEASURE_LENGTH, "Inch", "in"},           {QF_MEASURE_LENGTH, "Feet", "ft"},
    {QF_MEASURE_LENGTH, "CentiMeter", "cm"},     {QF_MEASURE_LENGTH, "KiloMeter", "km"},
    {QF_MEASURE_LENGTH, "Micron", "um"},         {QF_MEASURE_LENGTH, "NanoMeter", "nm"},
    {QF_MEASURE_TEMPERATURE, "Celsius", "degC"}, {QF_MEASURE_TEMPERATURE, "Fahrenheit", "degF"},
    {QF_MEASURE_TEMPERATURE, "Kelvin", "K"},     {QF_MEASURE_TEMPERATURE, "Rankine", "degR"},
};
constexpr std::size_t kKnownCount = std::size(kKnownTypes);

// The built-in units, started once in the row's process.
struct OurUnits {
  OurUnits() {
    InitModule();
    const MeasureRef length(QF_MEASURE_LENGTH);
    inch = GetTypeWithName(length, "Inch");
    millimetre = GetTypeWithName(length, "MilliMeter");
    for (const KnownType& type : kKnownTypes) {
      known.push_back(GetTypeWithName(MeasureRef(type.measure), type.ours));
      bench::Require(known.back().IsValid(), "we know every unit type of the race");
    }
  }
  TypeRef inch;
  TypeRef millimetre;
  std::vector<TypeRef> known;
};

const OurUnits& Ours() {
  static const OurUnits* units = new OurUnits();
  return *units;
}

// The peer's database, read once in the row's process.
struct PeerUnits {
  PeerUnits() {
    ut_set_error_message_handler(ut_ignore);
    system = ut_read_xml(nullptr);
    bench::Require(system != nullptr, "the peer's database is read");
    inch = ut_get_unit_by_name(system, "inch");
    millimetre = ut_parse(system, "mm", UT_ASCII);
    bench::Require(inch != nullptr && millimetre != nullptr, "the peer knows both units");
    for (const KnownType& type : kKnownTypes) {
      known.push_back(ut_parse(system, type.peer, UT_ASCII));
      bench::Require(known.back() != nullptr, "the peer knows every unit type of the race");
    }
  }
  ut_system* system;
  ut_unit* inch;
  ut_unit* millimetre;
  std::vector<ut_unit*> known;
};

const PeerUnits& Peer() {
  static const PeerUnits* units = new PeerUnits();
  return *units;
}

void ConverterOurs(bench::Timer& timer) {
  const std::vector<double>& inches = Inches();
  std::vector<double>& out = Output(inches.size());
  const Converter converter(Ours().inch, Ours().millimetre);
  timer.Measure([&] {
    for (std::size_t i = 0; i < inches.size(); ++i) out[i] = converter.Convert(inches[i]);
  });
  bench::Require(ConvertedToMillimetres(inches, out), "inches become millimetres");
}

void ConverterPeer(bench::Timer& timer) {
  const std::vector<double>& inches = Inches();
  std::vector<double>& out = Output(inches.size());
  cv_converter* converter = ut_get_converter(Peer().inch, Peer().millimetre);
  timer.Measure([&] {
    for (std::size_t i = 0; i < inches.size(); ++i)
      out[i] = cv_convert_double(converter, inches[i]);
  });
  cv_free(converter);
  bench::Require(ConvertedToMillimetres(inches, out), "inches become millimetres");
}

// One value to convert from one unit type to another of its measure, each by its index above.
struct Conversion {
  std::uint8_t from;
  std::uint8_t to;
  double value;
};

// A million conversions between pairs drawn at random, so that no pair comes in a run.
const std::vector<Conversion>& Conversions() {
  static const std::vector<Conversion>* conversions = [] {
    std::mt19937_64 random(26);
    std::uniform_int_distribution<std::size_t> pick(0, kKnownCount - 1);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    auto* made = new std::vector<Conversion>(kValueCount);
    for (Conversion& conversion : *made) {
      const std::size_t from = pick(random);
      std::size_t to = pick(random);
      while (kKnownTypes[to].measure != kKnownTypes[from].measure) to = pick(random);
      conversion = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), value(random)};
    }
    return made;
  }();
  return *conversions;
}

// Both sides' results are held to the peer's, worked out once outside the timing.
const std::vector<double>& PeerResults();

void RequireConvertedAsPeer(const std::vector<double>& out) {
  const std::vector<double>& expected = PeerResults();
  bool same = out.size() == expected.size();
  for (std::size_t i = 0; same && i < out.size(); ++i) {
    same = std::fabs(out[i] - expected[i]) <= 1e-9 * (1 + std::fabs(expected[i]));
  }
  bench::Require(same, "every value converts as the peer converts it");
}

// The peer as its users convert among a working set of units: one converter for each pair, made
// when the pair first comes and kept for the pairs that follow. Made, kept and freed in the clock.
class KeptConverters {
 public:
  KeptConverters() = default;
  KeptConverters(const KeptConverters&) = delete;
  KeptConverters& operator=(const KeptConverters&) = delete;
  ~KeptConverters() {
    for (cv_converter* converter : m_converters) cv_free(converter);
  }

  cv_converter* For(std::size_t from, std::size_t to) {
    cv_converter*& converter = m_converters[from * kKnownCount + to];
    if (converter == nullptr) converter = ut_get_converter(Peer().known[from], Peer().known[to]);
    return converter;
  }

 private:
  std::array<cv_converter*, kKnownCount * kKnownCount> m_converters{};
};

// The converter is found before the value is read: read as the call's argument, the value was
// read first and kept on the stack across the lookup, which might make a converter, so that every
// conversion stored and read it back.
void ConvertByPeer(std::vector<double>& out) {
  const std::vector<Conversion>& conversions = Conversions();
  KeptConverters converters;
  for (std::size_t i = 0; i < conversions.size(); ++i) {
    const Conversion& c = conversions[i];
    cv_converter* const converter = converters.For(c.from, c.to);
    out[i] = cv_convert_double(converter, c.value);
  }
}

const std::vector<double>& PeerResults() {
  static const std::vector<double>* results = [] {
    auto* made = new std::vector<double>(Conversions().size());
    ConvertByPeer(*made);
    return made;
  }();
  return *results;
}

void ConvertPairsPeer(bench::Timer& timer) {
  PeerResults();
  std::vector<double>& out = Output(Conversions().size());
  timer.Measure([&] { ConvertByPeer(out); });
  RequireConvertedAsPeer(out);
}

// Our side of the same conversions, through `convert` on what `known` holds for each type. The
// forms of `Convert` take the value by reference, and each row of theirs hands it where it lies,
// as a caller converting stored values does: a lambda that took it by value would store its copy
// for every call and make the conversion read that back, a cost of the row and not of the caller.
template <class Known, class Convert>
void ConvertPairsOurs(bench::Timer& timer, const Known& known, Convert convert) {
  PeerResults();
  const std::vector<Conversion>& conversions = Conversions();
  std::vector<double>& out = Output(conversions.size());
  timer.Measure([&] {
    for (std::size_t i = 0; i < conversions.size(); ++i) {
      const Conversion& c = conversions[i];
      out[i] = convert(known[c.from], known[c.to], c.value);
    }
  });
  RequireConvertedAsPeer(out);
}

void ConvertHandlesOurs(bench::Timer& timer) {
  ConvertPairsOurs(timer, Ours().known,
                   [](const TypeRef& from, const TypeRef& to, const double& value) {
                     return Convert(from, to, value);
                   });
}

// The same types in a part: handles of the built-in types with the part for their context, which
// see the part's copies of them.
void ConvertHandlesInAPartOurs(bench::Timer& timer) {
  const OurUnits& units = Ours();
  static Zanth::PART_part* const part = Zanth::Host::CreatePart(METRIC_UNIT_SYSTEM);
  std::vector<TypeRef> inPart;
  for (const TypeRef& type : units.known) {
    inPart.emplace_back(part, type.GetType());
    bench::Require(inPart.back().GetType()->GetUnitRoot() == part->GetUnitRoot(),
                   "the part sees its copy of every unit type of the race");
  }
  ConvertPairsOurs(timer, inPart, [](const TypeRef& from, const TypeRef& to, const double& value) {
    return Convert(from, to, value);
  });
}

void ConvertTypesOurs(bench::Timer& timer) {
  std::vector<const Type*> types;
  for (const TypeRef& type : Ours().known) types.push_back(type.GetType());
  ConvertPairsOurs(timer, types, [](const Type* from, const Type* to, const double& value) {
    return Convert(from, to, value);
  });
}

void ConvertTagsOurs(bench::Timer& timer) {
  std::vector<unsigned> tags;
  for (const TypeRef& type : Ours().known) tags.push_back(type.GetTag());
  ConvertPairsOurs(timer, tags, [](unsigned from, unsigned to, double value) {
    return Zanth::UNIT_convert_value(from, to, value);
  });
}

// One pair over and over, as a run of values of one attribute converts: a million inches to
// millimetres.
template <class Convert>
void ConvertOnePairOurs(bench::Timer& timer, Convert convert) {
  const std::vector<double>& inches = Inches();
  std::vector<double>& out = Output(inches.size());
  timer.Measure([&] {
    for (std::size_t i = 0; i < inches.size(); ++i) out[i] = convert(inches[i]);
  });
  bench::Require(ConvertedToMillimetres(inches, out), "inches become millimetres");
}

// The value by reference, where it lies, as above.
void ConvertOnePairOfHandlesOurs(bench::Timer& timer) {
  const TypeRef inch = Ours().inch;
  const TypeRef millimetre = Ours().millimetre;
  ConvertOnePairOurs(timer, [&](const double& value) { return Convert(inch, millimetre, value); });
}

void ConvertOnePairOfTagsOurs(bench::Timer& timer) {
  const unsigned inch = Ours().inch.GetTag();
  const unsigned millimetre = Ours().millimetre.GetTag();
  ConvertOnePairOurs(
      timer, [&](double value) { return Zanth::UNIT_convert_value(inch, millimetre, value); });
}

// The peer's converter of the pair, made in the clock as the first value comes.
void ConvertOnePairPeer(bench::Timer& timer) {
  const PeerUnits& peer = Peer();
  const std::vector<double>& inches = Inches();
  std::vector<double>& out = Output(inches.size());
  timer.Measure([&] {
    cv_converter* converter = nullptr;
    for (std::size_t i = 0; i < inches.size(); ++i) {
      if (converter == nullptr) converter = ut_get_converter(peer.inch, peer.millimetre);
      out[i] = cv_convert_double(converter, inches[i]);
    }
    cv_free(converter);
  });
  bench::Require(ConvertedToMillimetres(inches, out), "inches become millimetres");
}

// Names and symbols that both know, alternately: each side looks a name up by name and a symbol
// by symbol.
constexpr const char* kOurTexts[] = {"Inch", "m", "Kilogram", "kg", "Newton", "N"};
constexpr const char* kPeerTexts[] = {"inch", "m", "kilogram", "kg", "newton", "N"};
constexpr bool IsSymbol(int i) { return i % 2 == 1; }

void LookupOurs(bench::Timer& timer) {
  const OurUnits& units = Ours();
  const auto* context = static_cast<const Zanth::OM::MethodicObject*>(nullptr);
  std::vector<Zanth::UString> texts(std::begin(kOurTexts), std::end(kOurTexts));
  int found = 0;
  timer.Measure([&] {
    for (int i = 0; i < kLookupCount; ++i) {
      const Zanth::UString& text = texts[i % texts.size()];
      found += (IsSymbol(i) ? GetTypeWithSymbol(context, text) : GetTypeWithName(context, text))
                   .IsValid();
    }
  });
  bench::Require(found == kLookupCount && units.inch.IsValid(), "every text is found");
}

void LookupPeer(bench::Timer& timer) {
  const PeerUnits& peer = Peer();
  int found = 0;
  timer.Measure([&] {
    for (int i = 0; i < kLookupCount; ++i) {
      const char* text = kPeerTexts[i % std::size(kPeerTexts)];
      ut_unit* unit = IsSymbol(i) ? ut_get_unit_by_symbol(peer.system, text)
                                  : ut_get_unit_by_name(peer.system, text);
      found += unit != nullptr;
      ut_free(unit);
    }
  });
  bench::Require(found == kLookupCount, "every text is found");
}

// Starting happens once per process, so each sample starts in a process of its own: a fresh start
// of the bench program, as a user's program starts, rather than a fork of this one.
const bench::FreshStart kStartOursOnce("units/start ours", [] {
  MACH__checking_level = 0;
  InitModule();
  return GetTypeWithName(MeasureRef(QF_MEASURE_LENGTH), "Inch").IsValid();
});
const bench::FreshStart kStartPeerOnce("units/start the peer", [] {
  ut_set_error_message_handler(ut_ignore);
  ut_system* system = ut_read_xml(nullptr);
  return system != nullptr && ut_get_unit_by_name(system, "inch") != nullptr;
});

void StartOurs(bench::Timer& timer) { kStartOursOnce.Time(timer); }

void StartPeer(bench::Timer& timer) { kStartPeerOnce.Time(timer); }

// A part whose host objects refer each to the next, the last to Inch; Mass is resolved and unused.
void RemoveUnused(bench::Timer& timer, std::size_t count) {
  const OurUnits& units = Ours();
  Zanth::PART_part* part = Zanth::Host::CreatePart(METRIC_UNIT_SYSTEM);
  GetTypeWithName(MeasureRef(part, QF_MEASURE_MASS), "Kilogram").GetType();
  Zanth::OM::HostObject* previous = part->CreateHostObject();
  for (std::size_t i = 1; i < count; ++i) {
    Zanth::OM::HostObject* next = part->CreateHostObject();
    previous->AddReference(next);
    previous = next;
  }
  previous->AddReference(TypeRef(part, units.inch.GetType()).GetType());
  timer.Measure([&] { RemoveUnusedQuantitiesMeasuresAndTypes(part->GetTag(), 0); });
  const MeasuresTable* table = part->GetUnitRoot()->GetMeasuresTable();
  bench::Require(
      table->GetMeasureWithName("Length").IsValid() && !table->GetMeasureWithName("Mass").IsValid(),
      "Length stays and Mass goes");
  PART_close(part);
}

// A part with `count` custom types of Length, written to a file.
void ExportCustomTypes(bench::Timer& timer, std::size_t count) {
  Ours();  // starts the module
  Zanth::PART_part* part = Zanth::Host::CreatePart(METRIC_UNIT_SYSTEM);
  const MeasureRef length(part, QF_MEASURE_LENGTH);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = "Custom" + std::to_string(i);
    CreateType(length, name, "c" + std::to_string(i), "", ConversionData(1.0 + i, 0), true, false,
               false);
  }
  Zanth::UString folder;
  bench::Require(CFI_ask_temporary_directory(&folder) == 0, "a temporary folder");
  const Zanth::UString path = folder + "/bench_units_export.xml";
  int status = -1;
  timer.Measure([&] { status = ExportToXml(part->GetTag(), path); });
  bench::Require(status == 0, "the file is written");
  CFI_delete_file(path.c_str());
  PART_close(part);
}

const bench::GrowthRow kExport({.area = bench::Area::kCustomUnits,
                                .name = "units/export a part of 1,000 custom types",
                                .run = ExportCustomTypes,
                                .size = 1'000,
                                .limit = 25});

const bench::GrowthRow kRemoveUnused({.area = bench::Area::kCustomUnits,
                                      .name = "units/remove unused units of 100,000 host objects",
                                      .run = RemoveUnused,
                                      .size = 100'000,
                                      .limit = 25});

const bench::Row kConverter({.area = bench::Area::kUnitConversion,
                             .name = "units/Converter::Convert of a million values",
                             .ours = ConverterOurs,
                             .peer_name = "UDUNITS-2 cv_convert_double",
                             .peer = ConverterPeer,
                             .limit = 1.0});
constexpr const char* kKeptPeer = "UDUNITS-2 converter kept per pair";
const bench::Row kConvertHandles({.area = bench::Area::kUnitConversion,
                                  .name = "units/Convert on unit type handles, a million values",
                                  .ours = ConvertHandlesOurs,
                                  .peer_name = kKeptPeer,
                                  .peer = ConvertPairsPeer,
                                  .limit = 1.0});
const bench::Row kConvertHandlesInAPart(
    {.area = bench::Area::kUnitConversion,
     .name = "units/Convert on handles of built-in types in a part, a million values",
     .ours = ConvertHandlesInAPartOurs,
     .peer_name = kKeptPeer,
     .peer = ConvertPairsPeer,
     .limit = 1.0});
const bench::Row kConvertTypes({.area = bench::Area::kUnitConversion,
                                .name = "units/Convert on two unit types, a million values",
                                .ours = ConvertTypesOurs,
                                .peer_name = kKeptPeer,
                                .peer = ConvertPairsPeer,
                                .limit = 1.0});
const bench::Row kConvertTags({.area = bench::Area::kUnitConversion,
                               .name = "units/UNIT_convert_value by tags, a million values",
                               .ours = ConvertTagsOurs,
                               .peer_name = kKeptPeer,
                               .peer = ConvertPairsPeer,
                               .limit = 1.0});
const bench::Row kConvertOnePairOfHandles(
    {.area = bench::Area::kUnitConversion,
     .name = "units/Convert on unit type handles, one pair over and over",
     .ours = ConvertOnePairOfHandlesOurs,
     .peer_name = kKeptPeer,
     .peer = ConvertOnePairPeer,
     .limit = 1.0});
const bench::Row kConvertOnePair(
    {.area = bench::Area::kUnitConversion,
     .name = "units/UNIT_convert_value by tags, one pair over and over",
     .ours = ConvertOnePairOfTagsOurs,
     .peer_name = kKeptPeer,
     .peer = ConvertOnePairPeer,
     .limit = 1.0});
const bench::Row kLookup({.area = bench::Area::kUnitConversion,
                          .name = "units/built-in unit type by name and by symbol",
                          .ours = LookupOurs,
                          .peer_name = "UDUNITS-2 ut_get_unit_by_name, _by_symbol",
                          .peer = LookupPeer,
                          .limit = 1.0});
const bench::Row kStart({.area = bench::Area::kUnitConversion,
                         .name = "units/start the module at checking level 0",
                         .ours = StartOurs,
                         .peer_name = "UDUNITS-2 ut_read_xml",
                         .peer = StartPeer,
                         .limit = 0.5});

}  // namespace
