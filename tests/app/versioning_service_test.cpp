#include <gmock/gmock.h>

#include "korv/om/part.h"
#include "korv/om/undo.h"
#include "korv/product.h"
#include "qelutils/app/versioning_service.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using namespace Zanth;
using namespace Zanth::System;
using Lines = std::vector<std::string>;

Lines History(const NativeVersioningService& service) {
  std::vector<UString> lines;
  service.GetObjectInceptionAndEvolutionHistory(lines);
  Lines texts;
  for (const UString& line : lines) texts.emplace_back(line.c_str());
  return texts;
}

void SetCreated(NativeVersioningService& service, std::int16_t major, std::int16_t minor,
                std::int64_t options = 0, VyrnReleaseChannel channel = kMainChannel) {
  service.SetMajorAlgorithmVersion(major);
  service.SetMinorAlgorithmVersion(minor);
  service.SetVersionOptionAt(0, options);
  service.SetReleaseChannel(channel);
}

NativeVersion* Stamp(std::int16_t major, std::int16_t minor, std::vector<std::int64_t> options = {},
                     std::int16_t channel = kMainChannel) {
  std::int16_t version[3] = {major, minor, channel};
  return NativeVersionFactory::Create(version, std::move(options));
}

/// A service in a part, so that it can be saved.
NativeVersioningService* Held(PART_part* part, NativeVersioningService* service) {
  part->CreateHostObject()->AddSubObject(service);
  return service;
}

NativeVersioningService* LoadedService(const std::string& path) {
  PART_part* part = PART_load(path);
  const auto* host = OM::Cast<OM::HostObject>(part->GetObjects()[0]);
  return OM::Cast<NativeVersioningService>(host->GetSubObjects()[0]);
}

const Lines kUpdated = {"Current: Vyrn 11.0", "Updated: Vyrn 2206 (Main)"};
const Lines kRenewed = {"Current: Vyrn 2206 (Main) (renewed)",
                        "Updated (pre-renew): Vyrn 2206 (Main)",
                        "Renewed: Vyrn 2206 (Main), Was: Vyrn 11.0"};

TEST(VersioningService, AnUpdateAndARenewAreRecordedCopiedStoredAndUndone) {
  const std::string path = test::TempPath("renewed.prt");
  test::InNewProcess([&] {
    PART_part* part = PART_create();
    NativeVersioningService* service = Held(part, NativeVersioningServiceFactory::Create(11000));
    service->AddUpdateHistoryWithCurrentVersion();
    service->AddUpdateHistoryWithCurrentVersion();  // the same stamp is kept once
    EXPECT_EQ(History(*service), kUpdated);
    const int mark = UNDO_set_mark();
    service->RenewObjectVersion(nullptr, nullptr);
    EXPECT_EQ(History(*service), kRenewed);
    EXPECT_EQ(service->GetVyrnUpdateHistoryCount(), 0);
    NativeVersioningService* copy = NativeVersioningServiceFactory::Create(0);
    copy->CopyNativeVersioningObject(service);
    EXPECT_EQ(History(*copy), kRenewed);
    PART_save(part, path);
    UNDO_to_mark(mark);
    EXPECT_EQ(History(*service), kUpdated);
  });
  EXPECT_EQ(History(*LoadedService(path)), kRenewed);
}

TEST(VersioningService, AnOldPartFileIsConvertedOnce) {
  const std::string path = test::TempPath("legacy.prt");
  test::InNewProcess([&] {
    PART_part* part = PART_create();
    NativeVersioningService* service = Held(part, NativeVersioningServiceFactory::Create(0));
    OM::SetElement(service, NativeVersioningService::m_lastUpdatedVyrnVersionsAttId, 0, 85);
    OM::SetElement(service, NativeVersioningService::m_lastUpdatedVyrnVersionsAttId, 1, 0);
    OM::SetElement(service, NativeVersioningService::m_lastUpdatedVersionOptionAttId, 0, 6);
    PART_save(part, path);
  });
  NativeVersioningService* service = LoadedService(path);
  ASSERT_TRUE(service->HasLastUpdatedVyrnVersions());
  EXPECT_EQ(service->GetObsoleteLastUpdatedVyrnVersionAt(0), 85);
  EXPECT_EQ(test::RaisedCode([&] { service->GetObsoleteLastUpdatedVyrnVersionAt(2); }),
            OM::kErrorIndexOutOfRange);
  service->PartConvert();
  EXPECT_FALSE(service->HasLastUpdatedVyrnVersions());
  EXPECT_FALSE(service->HasLastUpdatedVersionOption());
  ASSERT_EQ(service->GetVyrnUpdateHistoryCount(), 2);
  EXPECT_EQ(service->GetVyrnUpdateHistoryAt(0), nullptr);
  const Lines converted = {"Current: Pre Vyrn 11.0", "Updated: Vyrn 8.5"};
  EXPECT_EQ(History(*service), converted);
  NativeVersioningService* copy = NativeVersioningServiceFactory::CreateWithLatestVersion();
  copy->CopyNativeVersioningObject(service);
  EXPECT_EQ(History(*copy), converted);
  EXPECT_EQ(copy->GetVyrnUpdateHistoryAt(0), nullptr) << "an empty entry is copied empty";
}

TEST(VersioningService, CreationStampsAndTheLegacyMigration) {
  const struct {
    int code;
    std::int16_t major;
  } codes[] = {{11000, 1100}, {0x100000, 1100}, {0, 1}, {12345, 1}};
  for (const auto& c : codes) {
    NativeVersioningService* service = NativeVersioningServiceFactory::Create(c.code);
    EXPECT_EQ(service->GetMajorAlgorithmVersion(), c.major) << c.code;
    EXPECT_EQ(service->GetVersionOptionLength(), 1);
    EXPECT_EQ(service->GetVersionOptionAt(0), 0);
  }
  NativeVersioningService* old = NativeVersioningServiceFactory::Create(0);
  old->ForceMigratePreVyrn11VersionToVyrn11();
  EXPECT_TRUE(old->IsVyrn11Version());
  const auto error = test::Raised([&] { old->ForceMigratePreVyrn11VersionToVyrn11(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetCode(), kErrorLegacyMigration);
  EXPECT_EQ(error->GetKind(), Error::Exception::Kind::Severe);
  ASSERT_FALSE(error->GetPositions().empty());
  EXPECT_EQ(error->GetPositions().front().file, "System_NativeVersioningService");
  EXPECT_EQ(error->GetPositions().front().line, 1600);

  NativeVersioningService* latest = NativeVersioningServiceFactory::CreateWithLatestVersion();
  latest->AddUpdateHistoryWithCurrentVersion();
  latest->AddRenewHistoryWithCurrentVersion();
  EXPECT_EQ(latest->GetVyrnUpdateHistoryCount(), 0);
  EXPECT_EQ(latest->GetVyrnRenewHistoryCount(), 0);
  EXPECT_TRUE(latest->IsNativeVersionSameAsCurrentVersion());
  EXPECT_TRUE(latest->IsVyrn2206Version());
}

TEST(VersioningService, ARenewKeepsTheCreatedOptionsThatAreSet) {
  NativeVersioningService* service = NativeVersioningServiceFactory::Create(11000);
  SetCreated(*service, 1100, 2);
  service->SetVersionOptionAt(1, 6);
  service->SetVyrnUpdateHistoryAt(0, Stamp(1200, 0));
  service->AddRenewHistoryWithCurrentVersion();
  const RenewRecord* record = service->GetVyrnRenewHistoryAt(0);
  EXPECT_EQ(record->GetPreRenewVersion()->GetVyrnVersionOptionLength(), 1);
  EXPECT_EQ(record->GetPreRenewVersion()->GetVyrnVersionOptionAt(0), 6);
  EXPECT_EQ(service->GetVyrnUpdateHistoryCount(), 1);
  EXPECT_EQ(service->GetVyrnUpdateHistoryAt(0), nullptr) << "moved into the record";
  EXPECT_EQ(record->GetPreRenewUpdateHistoryAt(0)->GetVyrnVersionAt(0), 1200);

  OM::RenewableStatus status = OM::kNotRenewable;
  service->CanRenewObjectVersion(nullptr, &status);
  EXPECT_EQ(status, OM::kNotRenewable);
  status = static_cast<OM::RenewableStatus>(0);
  service->CanRenewObjectVersion(nullptr, &status);
  EXPECT_EQ(status, OM::kRenewable);
}

TEST(VersioningService, ReleasePredicatesTurnAtTheirRelease) {
  // For each predicate, the first release at which it holds and the last before it.
  struct Turn {
    bool (NativeVersioningService::*predicate)() const;
    std::int16_t major, minor;
  };
  const Turn later[] = {
      {&NativeVersioningService::IsVyrn11OrLaterVersion, 1100, 0},
      {&NativeVersioningService::IsVyrn1101OrLaterVersion, 1100, 1},
      {&NativeVersioningService::IsVyrn1102OrLaterVersion, 1100, 2},
      {&NativeVersioningService::IsVyrn12OrLaterVersion, 1200, 0},
      {&NativeVersioningService::IsVyrn1201OrLaterVersion, 1200, 1},
      {&NativeVersioningService::IsVyrn1202OrLaterVersion, 1200, 2},
      {&NativeVersioningService::IsVyrn1847OrLaterVersion, 1847, 0},
      {&NativeVersioningService::IsVyrn1851OrLaterVersion, 1847, 1},
      {&NativeVersioningService::IsVyrn1859OrLaterVersion, 1847, 2},
      {&NativeVersioningService::IsVyrn1867OrLaterVersion, 1847, 3},
      {&NativeVersioningService::IsVyrn1872OrLaterVersion, 1872, 0},
      {&NativeVersioningService::IsVyrn1876OrLaterVersion, 1872, 1},
      {&NativeVersioningService::IsVyrn1899OrLaterVersion, 1899, 0},
      {&NativeVersioningService::IsVyrn1903OrLaterVersion, 1899, 1},
      {&NativeVersioningService::IsVyrn1907OrLaterVersion, 1899, 2},
      {&NativeVersioningService::IsVyrn1915OrLaterVersion, 1899, 3},
      {&NativeVersioningService::IsVyrn1926OrLaterVersion, 1926, 0},
      {&NativeVersioningService::IsVyrn1930OrLaterVersion, 1926, 1},
      {&NativeVersioningService::IsVyrn1953OrLaterVersion, 1953, 0},
      {&NativeVersioningService::IsVyrn1957OrLaterVersion, 1953, 1},
      {&NativeVersioningService::IsVyrn1965OrLaterVersion, 1953, 2},
      {&NativeVersioningService::IsVyrn1969OrLaterVersion, 1953, 3},
      {&NativeVersioningService::IsVyrn1980OrLaterVersion, 1980, 0},
      {&NativeVersioningService::IsVyrn1984OrLaterVersion, 1980, 1},
      {&NativeVersioningService::IsVyrn1988OrLaterVersion, 1980, 2},
      {&NativeVersioningService::IsVyrn2007OrLaterVersion, 2007, 0},
      {&NativeVersioningService::IsVyrn2206OrLaterVersion, 2206, 0},
  };
  NativeVersioningService* service = NativeVersioningServiceFactory::Create(11000);
  for (const auto& p : later) {
    SetCreated(*service, p.major, p.minor);
    EXPECT_TRUE((service->*p.predicate)()) << p.major << "." << p.minor;
    SetCreated(*service, p.minor == 0 ? p.major - 1 : p.major, p.minor == 0 ? 9 : p.minor - 1);
    EXPECT_FALSE((service->*p.predicate)()) << "before " << p.major << "." << p.minor;
  }
  // A predicate of one release holds there and no longer at the next minor release.
  const Turn exact[] = {
      {&NativeVersioningService::IsVyrn11Version, 1100, 0},
      {&NativeVersioningService::IsVyrn1101Version, 1100, 1},
      {&NativeVersioningService::IsVyrn1102Version, 1100, 2},
      {&NativeVersioningService::IsVyrn12Version, 1200, 0},
      {&NativeVersioningService::IsVyrn1201Version, 1200, 1},
      {&NativeVersioningService::IsVyrn1202Version, 1200, 2},
      {&NativeVersioningService::IsVyrn1847Version, 1847, 0},
      {&NativeVersioningService::IsVyrn1872Version, 1872, 0},
      {&NativeVersioningService::IsVyrn1899Version, 1899, 0},
      {&NativeVersioningService::IsVyrn1926Version, 1926, 0},
      {&NativeVersioningService::IsVyrn1953Version, 1953, 0},
      {&NativeVersioningService::IsVyrn1980Version, 1980, 0},
      {&NativeVersioningService::IsVyrn2007Version, 2007, 0},
      {&NativeVersioningService::IsVyrn2206Version, 2206, 0},
  };
  for (const auto& p : exact) {
    SetCreated(*service, p.major, p.minor);
    EXPECT_TRUE((service->*p.predicate)()) << p.major << "." << p.minor;
    SetCreated(*service, p.major, p.minor + 1);
    EXPECT_FALSE((service->*p.predicate)()) << p.major << "." << p.minor + 1;
  }
  SetCreated(*service, 1953, 3);
  EXPECT_TRUE(service->IsVyrn1953Series());
}

TEST(VersioningService, OptionPredicatesNeedTheirReleaseAndTheirBit) {
  using Predicate = bool (NativeVersioningService::*)() const;
  const struct {
    Predicate predicate;
    std::int16_t major, minor;
    int bit;
  } rows[] = {
      {&NativeVersioningService::IsOptionSetForVyrn11MP0KorvathHF3, 1100, 0, 0},
      {&NativeVersioningService::IsOptionSetForVyrn1101KorvathHF2, 1100, 1, 1},
      {&NativeVersioningService::IsOptionSetForVyrn1101MP3, 1100, 1, 2},
      {&NativeVersioningService::IsOptionSetForVyrn1101YRTHF2, 1100, 1, 3},
      {&NativeVersioningService::IsOptionSetForVyrn1101MP6, 1100, 1, 4},
      {&NativeVersioningService::IsOptionSetForVyrn1102MP1, 1100, 2, 5},
      {&NativeVersioningService::IsOptionSetForVyrn1101KorvathHF5Delta, 1100, 1, 6},
      {&NativeVersioningService::IsOptionSetForVyrn1102MP2, 1100, 2, 7},
      {&NativeVersioningService::IsOptionSetForVyrn1102MP1KorvathHF1, 1100, 2, 8},
      {&NativeVersioningService::IsOptionSetForVyrn1102MP1YRTHF1, 1100, 2, 9},
      {&NativeVersioningService::IsOptionSetForVyrn1102MP4, 1100, 2, 10},
      {&NativeVersioningService::IsOptionSetForVyrn1102MP7, 1100, 2, 11},
      {&NativeVersioningService::IsOptionSetForVyrn1101MP8, 1100, 1, 12},
      {&NativeVersioningService::IsOptionSetForVyrn1201MP1, 1200, 1, 13},
      {&NativeVersioningService::IsOptionSetForVyrn1102MP8, 1100, 2, 14},
      {&NativeVersioningService::IsOptionSetForVyrn1201MP3, 1200, 1, 15},
      {&NativeVersioningService::IsOptionSetForVyrn1202MP2, 1200, 2, 16},
      {&NativeVersioningService::IsOptionSetForVyrn1202MP3, 1200, 2, 17},
      {&NativeVersioningService::IsOptionSetForVyrn1102MP12, 1100, 2, 18},
      {&NativeVersioningService::IsOptionSetForVyrn1202MP1RZHF1, 1200, 2, 19},
      {&NativeVersioningService::IsOptionSetForVyrn1202MP5, 1200, 2, 20},
      {&NativeVersioningService::IsOptionSetForVyrn1202MP7, 1200, 2, 22},
      {&NativeVersioningService::IsOptionSetForVyrn1202MP9, 1200, 2, 23},
      {&NativeVersioningService::IsOptionSetForVyrn1202MP13, 1200, 2, 24},
      {&NativeVersioningService::IsOptionSetForVyrn1946B3700, 1926, 5, 25},
      {&NativeVersioningService::IsOptionSetForVyrn1965TavorinHF4, 1980, 0, 26},
  };
  NativeVersioningService* service = NativeVersioningServiceFactory::Create(11000);
  for (const auto& r : rows) {
    SetCreated(*service, r.major, r.minor, std::int64_t{1} << r.bit);
    EXPECT_TRUE((service->*r.predicate)()) << "bit " << r.bit;
    SetCreated(*service, r.major, r.minor, ~(std::int64_t{1} << r.bit));
    EXPECT_FALSE((service->*r.predicate)()) << "without bit " << r.bit;
    SetCreated(*service, 1000, r.minor, std::int64_t{1} << r.bit);
    EXPECT_FALSE((service->*r.predicate)()) << "another release, bit " << r.bit;
  }
  // The Selmar fix stands on top of 11.0.2 MP8.
  SetCreated(*service, 1100, 2, 1 << 21);
  EXPECT_FALSE(service->IsOptionSetForVyrn1102MP8SelmarHF1());
  SetCreated(*service, 1100, 2, 1 << 21 | 1 << 14);
  EXPECT_TRUE(service->IsOptionSetForVyrn1102MP8SelmarHF1());
  EXPECT_TRUE(service->IsNativeVersionOptionRecognizable());
  SetCreated(*service, 1100, 2, std::int64_t{1} << 27);
  EXPECT_FALSE(service->IsNativeVersionOptionRecognizable());
}

TEST(VersioningService, UpdatesAnswerForTheirReleaseOrElseTheCreatedOne) {
  NativeVersioningService* service = NativeVersioningServiceFactory::Create(11000);
  SetCreated(*service, 1100, 1, 1 << 2);
  EXPECT_TRUE(service->WasUpdatedInVyrn1101(false)) << "no updates: the created stamp";
  EXPECT_FALSE(service->WasUpdatedInVyrn1101BaseVersion(false));
  service->SetVyrnUpdateHistoryAt(0, Stamp(1100, 1));
  service->SetVyrnUpdateHistoryAt(1, Stamp(1200, 1, {1 << 13}));
  EXPECT_TRUE(service->WasUpdatedInVyrn1101BaseVersion(false));
  EXPECT_FALSE(service->WasUpdatedInVyrn1101BaseVersion(true));
  EXPECT_TRUE(service->WasUpdatedInVyrn1201(true));
  EXPECT_FALSE(service->WasUpdatedInVyrn1202(false));
  EXPECT_TRUE(service->WasUpdatedInVyrn1201MPs());
  EXPECT_FALSE(service->WasUpdatedInVyrn1201BaseVersion());
  EXPECT_FALSE(service->WasUpdatedInVyrn1847OrLater());
  service->SetVyrnUpdateHistoryAt(2, nullptr);
  EXPECT_FALSE(service->WasUpdatedInVyrn1201(true)) << "an empty last entry";
  service->SetVyrnUpdateHistoryAt(2, Stamp(1899, 2));
  EXPECT_TRUE(service->WasUpdatedInVyrn1847OrLater());
  EXPECT_TRUE(service->WasUpdatedInVyrn1899Series());
  EXPECT_FALSE(service->WasUpdatedInVyrn1926Series());
}

TEST(VersioningService, NewerAndOlderUpdates) {
  NativeVersioningService* service = NativeVersioningServiceFactory::Create(11000);
  SetCreated(*service, 1953, 1, 4);
  EXPECT_FALSE(service->WasUpdatedInVersionNewerThanVersionCreated(true));
  service->SetVyrnUpdateHistoryAt(0, Stamp(1953, 1, {}, kBetaChannel));
  EXPECT_TRUE(service->WasUpdatedInVersionNewerThanVersionCreated(false)) << "a later channel";
  EXPECT_FALSE(service->WasUpdatedInVersionOlderThanVersionCreated(false)) << "nor older";
  EXPECT_TRUE(service->WasUpdatedInVersionOlderThanVersionCreated(true)) << "fewer options";
  service->SetVyrnUpdateHistoryAt(0, Stamp(1872, 0, {8}));
  EXPECT_FALSE(service->WasUpdatedInVersionNewerThanVersionCreated(false));
  EXPECT_TRUE(service->WasUpdatedInVersionNewerThanVersionCreated(true)) << "more options";
  EXPECT_TRUE(service->WasUpdatedInVersionOlderThanVersionCreated(false));
}

TEST(VersioningService, LaterThanTheRunningBuild) {
  // Only the channel differs the other way round: a beta build finds a main-channel object later.
  // The running channel is asked once per run, so this run asks it first, in a child; where an
  // earlier test of the same run asked it already, the case cannot be set up here.
  test::InNewProcess([] {
    VersionInformation::SetCurrent({.channelType = "Beta"});
    std::int16_t running[3];
    GetRunningRelease(running);
    if (running[2] != kBetaChannel) return;
    NativeVersioningService* beta = NativeVersioningServiceFactory::Create(11000);
    SetCreated(*beta, 2206, 0);
    EXPECT_TRUE(beta->IsNativeVersionLaterThanCurrentVersion());
    SetCreated(*beta, 2206, 0, 0, kBetaChannel);
    EXPECT_FALSE(beta->IsNativeVersionLaterThanCurrentVersion());
  });
  NativeVersioningService* service = NativeVersioningServiceFactory::Create(11000);
  const struct {
    std::int16_t major, minor;
    VyrnReleaseChannel channel;
    bool later;
  } cases[] = {
      {2206, 0, kMainChannel, false}, {2206, 0, kBetaChannel, true}, {2212, 0, kMainChannel, true},
      {2007, 9, kMainChannel, false}, {2206, 1, kMainChannel, true},
  };
  for (const auto& c : cases) {
    SetCreated(*service, c.major, c.minor, 0, c.channel);
    EXPECT_EQ(service->IsNativeVersionLaterThanCurrentVersion(), c.later)
        << c.major << "." << c.minor << " in " << c.channel;
  }
  SetCreated(*service, 2206, 0);
  service->SetVersionOptionLength(0);
  EXPECT_EQ(test::RaisedCode([&] { service->IsNativeVersionSameAsCurrentVersion(); }),
            OM::kErrorIndexOutOfRange);
}

}  // namespace
