/*
 * Drives the QVM3 forwarding functions against a fixture module that logs each call as a new line
 * with an entry number, a colon and the arguments. A creation loads the module and sets
 * pvtbl_qvm3, after which the other forwarders can be called. The tests read the log with
 * TakeCalls, which empties it, so the order of calls and reads matters. A fake positioning group
 * service mixes its notices into the same text, which shows when the groups are told relative to
 * the module's calls.
 */
#include "qelutils/automation/constraint_manager.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "automation/fixture_libraries.h"
#include "automation/positioning_groups.h"
#include "korv/error.h"
#include "korv/om/undo.h"
#include "qelutils/automation/service_factory.h"
#include "support/errors.h"

namespace {

using testing::HasSubstr;
namespace Application = Zanth::DataManagement::Application;

// 0x1000 is 4096, the number that the expected logs show for this handle. Where a log shows 4097
// instead, the forwarder has first passed 4096 to entry 81 and then called its own entry with
// another handle.
void* const kHandle = reinterpret_cast<void*>(0x1000);

// Turns a number into a pointer that the log can show: Fake<void*>(301) is expected back as 301.
// No object lies behind such a pointer, so it may go only to entries that print or compare it,
// never to one that reads through it.
template <class T>
T Fake(std::uintptr_t value) {
  return reinterpret_cast<T>(value);
}

// The fixture hands over the calls so far and starts again from nothing. In the forwarder test a
// first read drops the creation's lines and the next one holds just "\n54:5401 5402", so a read
// inside an expectation changes what the next read sees.
std::string TakeCalls() {
  return test::FixtureFunction<const char*()>("qvm3", "QVM3_fixture_take_calls")();
}

// Two empty functions with different addresses. The tests compare a slot of a record with one
// address or the other to see which of the caller's fields landed there.
void Function0() {}
void Function1() {}

// GoogleTest builds a new object for each test, so each starts with empty notices and a zeroed
// frustum.
class ConstraintManager : public testing::Test {
 protected:
  ConstraintManager() {
    // Each notice writes what the module had been told before it.
    m_groups.onNotice = [this](const std::string& notice) {
      // Because reading empties the log, a notice carries just the calls since the previous read.
      // A deletion adds "\n82:4096" and then "\ndeleted", which shows that the module heard of it
      // before the groups did.
      m_notices += TakeCalls() + "\n" + notice;
    };
    test::UseAutomationFixtures();
    // The service is passed by address and is told of later creations and deletions, so m_groups
    // has to stay alive while a test makes them.
    Application::RegisterPositioningGroupService(&m_groups);
  }

  test::PositioningGroups m_groups;
  std::string m_notices;
  // The braces make the function pointers null, so a creation passes no callback of the caller's
  // until a test fills the fields.
  QVM3_frustum_fn_s m_frustum{};
};

// A plain test without the class above, whose constructor would already have made the fixture
// module available to a creation.
TEST(ConstraintManagerAbsent, NothingButACreationWorksWithoutTheModule) {
  QVM3_frustum_fn_s frustum{};
  EXPECT_EQ(test::RaisedCode([] { QVM3__add_g(kHandle, nullptr); }), QVM3_ERROR_NOT_LOADED);
  EXPECT_EQ(test::RaisedCode([] { QVM3__delete_dimension_system(kHandle); }),
            QVM3_ERROR_NOT_LOADED);
  EXPECT_EQ(test::RaisedCode([&] { QVM3__register_frustum_functions(kHandle, &frustum); }),
            QVM3_ERROR_NOT_LOADED);
  const auto error = test::Raised([&] { QVM3__create_dimension_sys(&frustum, 1, 2); });
  // Asserted and not just expected, since the checks that follow read through the optional.
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->GetCode(), QVM3_ERROR_NOT_LOADED);
  EXPECT_EQ(error->GetKind(), Zanth::Error::Exception::Kind::Severe);
  EXPECT_EQ(error->GetMessage(), "failed to load qvm3 loadable module");
  EXPECT_EQ(error->GetPositions().front().file, "qvm3_interface");
  // A failed load leaves the table pointer null and is not final: once the fixtures are in use,
  // the same creation succeeds.
  EXPECT_EQ(pvtbl_qvm3, nullptr);
  test::UseAutomationFixtures();
  EXPECT_EQ(QVM3__create_dimension_sys(&frustum, 1, 2), kHandle);
  // The text decoded from the code is shorter than the message raised by a refused registration,
  // which goes on with "functions".
  EXPECT_STREQ(ERROR_decode(QVM3_ERROR_FRUSTUM), "Failed to register QVM3 frustum");
}

// The log gives the steps in order. Entry 80 creates, entry 63 sets option 3 and then 24, entry 68
// fetches the callbacks in force and entry 67 registers the merged ones; then the groups are told.
// Fetching has to come before registering, because the merge keeps the module's own functions
// where the caller has no field.
TEST_F(ConstraintManager, ACreationSetsItsOptionsMergesTheCallBacksAndTellsTheGroups) {
  EXPECT_EQ(QVM3__create_dimension_sys(&m_frustum, 1.5, 2.5), kHandle);
  // Kept to show that a second creation goes on with the table already loaded.
  QVM3_vtbl_s* table = pvtbl_qvm3;
  EXPECT_EQ(m_notices,
            "\n80:0 1.5 2.5\n81:4096\n63:4097 3\n81:4096\n63:4097 24"
            "\n81:4096\n68:4097\n81:4096\n67:4097\ncreated");
  QVM3__create_dimension_sys(&m_frustum, 1.5, 2.5);
  EXPECT_EQ(pvtbl_qvm3, table);
  QVM3__delete_dimension_system(kHandle);
  // Just the end is compared, because the second creation has added its own calls and another
  // "created" before the deletion.
  EXPECT_THAT(m_notices, testing::EndsWith("\n82:4096\ndeleted"));
}

// The last argument, 77, turns up as the first one of entry 80, where a plain creation passes 0.
// Entries 84 and 83 follow with the handle 4096 itself, ahead of the options and the ordinary
// callbacks, whose calls are the same as in a plain creation.
TEST_F(ConstraintManager, TheExtensionsCreationRegistersItsCallBacksFirst) {
  YQV3_frustum_fn_s extension{{&Function0, &Function1, &Function0, &Function1}};
  EXPECT_EQ(QVM3__create_yqv_dimension_sys(&m_frustum, &extension, 1.5, 2.5, Fake<void*>(77)),
            kHandle);
  EXPECT_EQ(m_notices,
            "\n80:77 1.5 2.5\n84:4096\n83:4096\n81:4096\n63:4097 3\n81:4096\n63:4097 24"
            "\n81:4096\n68:4097\n81:4096\n67:4097\ncreated");
  const auto* record =
      test::FixtureFunction<const YQV3_frustum_fn_s*()>("qvm3", "QVM3_fixture_yqv_frustum")();
  // The fields go in as Function0, Function1, Function0, Function1, yet slots 0 and 1 hold
  // Function0 and slots 2 and 3 hold Function1. A copy in unchanged order would leave Function1 in
  // slot 1 and fail here. With two functions the checks tell the pairs apart, not which of two
  // equal fields went to which slot.
  EXPECT_EQ(record->functions[1], &Function0);
  EXPECT_EQ(record->functions[3], &Function1);
  EXPECT_EQ(record->functions[0], &Function0);
  EXPECT_EQ(record->functions[2], &Function1);
}

TEST_F(ConstraintManager, TheCallersCallBacksLandWhereTheMapSaysAndTheOthersStay) {
  // Loads the module, without which the registration below would raise. The fields are still null
  // at this point and are filled afterwards, so the functions counted below come from the separate
  // registration.
  QVM3__create_dimension_sys(&m_frustum, 1, 2);
  for (int field = 0; field < 59; ++field) m_frustum.functions[field] = &Function0;
  // Two fields differ from the rest so that their places can be recognised: 45 and 58 are expected
  // to fill slots 14 and 81. As both hold the same function, the checks do not tell which of them
  // went where.
  m_frustum.functions[45] = &Function1;
  m_frustum.functions[58] = &Function1;
  EXPECT_EQ(QVM3__register_frustum_functions(kHandle, &m_frustum), 1);
  const auto* record =
      test::FixtureFunction<const QVM3_frustum_functions*()>("qvm3", "QVM3_fixture_frustum")();
  void (*own)() = nullptr;
  // The fixture writes the address of its own function through the argument, as the value to
  // expect in slots that the caller does not set.
  test::FixtureFunction<void(void (**)())>("qvm3", "QVM3_fixture_own_frustum_function")(&own);
  int set = 0;
  // The assignment binds last, so each slot adds 1 or 0. The sum has to equal the number of
  // fields: two fields sent to one slot would give 58, and one field sent to two slots would give
  // 60.
  for (auto* function : record->functions) set += function == &Function0 || function == &Function1;
  EXPECT_EQ(set, 59);
  EXPECT_EQ(record->functions[14], &Function1);
  EXPECT_EQ(record->functions[81], &Function1);
  EXPECT_EQ(record->functions[0], &Function0);
  EXPECT_EQ(record->functions[92], &Function0);
  // Slots that no field of the caller reaches. They have to keep the module's own function, which
  // a merge into a zeroed record would lose. The slot's number is printed when a check fails.
  for (const int kept : {17, 18, 22, 26, 29, 31, 38, 41, 49, 61, 67, 72, 78, 85, 91}) {
    EXPECT_EQ(record->functions[kept], own) << kept;
  }
}

TEST_F(ConstraintManager, ARefusedFrustumRaisesAndTellsNobody) {
  test::UseAutomationFixtures();
  // Loaded by hand, so that the refusal can be switched on before the first creation.
  QVM3_load_module();
  test::FixtureFunction<void(bool)>("qvm3", "QVM3_fixture_refuse_frustum")(true);
  YQV3_frustum_fn_s extension{};
  EXPECT_EQ(test::RaisedMessage([&] { QVM3__create_dimension_sys(&m_frustum, 1, 2); }),
            "Failed to register QVM3 frustum functions");
  // The same refusal gives another message here, because the extension's callbacks are registered
  // before the ordinary ones and so fail first.
  EXPECT_EQ(test::RaisedMessage(
                [&] { QVM3__create_yqv_dimension_sys(&m_frustum, &extension, 1, 2, nullptr); }),
            "Failed to register YQV3 frustum functions");
  // The groups are told after the registration, so an exception raised there leaves no notice at
  // all.
  EXPECT_EQ(m_notices, "");
}

TEST_F(ConstraintManager, AnUndoPastTheLoadForgetsTheModule) {
  // The mark has to come before the creation. The module is loaded inside it, so going back to the
  // mark undoes the load as well and leaves the table pointer null.
  const int mark = UNDO_set_mark();
  QVM3__create_dimension_sys(&m_frustum, 1, 2);
  UNDO_to_mark(mark);
  EXPECT_EQ(pvtbl_qvm3, nullptr);
  // The fixtures are still in use, so this shows that a reset does not load the module by itself;
  // the creation after it does.
  EXPECT_EQ(test::RaisedCode([] { QVM3__reset(kHandle); }), QVM3_ERROR_NOT_LOADED);
  EXPECT_EQ(QVM3__create_dimension_sys(&m_frustum, 1, 2), kHandle);
  UNDO_drop_mark(mark);
}

TEST_F(ConstraintManager, WithoutPositioningGroupsTheNoticeIsSkipped) {
  // Takes back the service that the constructor registered. The creation and the deletion then
  // have nobody to tell and must still go through without raising.
  Application::RegisterPositioningGroupService(nullptr);
  EXPECT_EQ(QVM3__create_dimension_sys(&m_frustum, 1, 2), kHandle);
  QVM3__delete_dimension_system(kHandle);
}

TEST_F(ConstraintManager, TheBoundedDistanceIsReportedInACheckingRun) {
  QVM3__create_dimension_sys(&m_frustum, 1, 2);
  test::LogCapture log;
  // The report depends on this level, so it is set before the call. The call is reported and still
  // forwarded: it returns 5, the answer of its entry.
  MACH__checking_level = 1;
  EXPECT_EQ(QVM3__add_bounded_d(kHandle, nullptr, nullptr, nullptr), Fake<void*>(5));
  EXPECT_THAT(log.assertions(), HasSubstr("false"));
}

// Arguments are numbered by entry and position: 6203 is the third argument after the handle for
// entry 62, so an exchanged or dropped one shows in the log. Results name the entry too: entry 3
// answers with the pointer 3, and entry 33, which returns a double, with 33.5.
TEST_F(ConstraintManager, EveryForwarderReachesItsEntryWithItsArguments) {
  QVM3__create_dimension_sys(&m_frustum, 1, 2);
  // Drops the lines of the creation, which would otherwise stand before the first expected call.
  TakeCalls();
  auto* file = Fake<QVM3_file*>(5401);
  // Takes no handle, so no line of entry 81 comes before it, and it returns its first argument
  // instead of the entry's number. The two null arguments do not appear in the log.
  EXPECT_EQ(QVM3__file_construct_full(file, Fake<std::FILE*>(5402), nullptr, nullptr), file);
  EXPECT_EQ(TakeCalls(), "\n54:5401 5402");
  EXPECT_EQ(QVM3__add_g(kHandle, Fake<void*>(301)), Fake<void*>(3));
  EXPECT_EQ(QVM3__add_e(kHandle, Fake<void*>(1801)), Fake<void*>(18));
  EXPECT_EQ(QVM3__add_relative_transform(kHandle, Fake<void*>(8701)), Fake<void*>(87));
  EXPECT_EQ(QVM3__add_r(kHandle, Fake<void*>(601), Fake<void*>(602)), Fake<void*>(6));
  EXPECT_EQ(QVM3__add_vd(kHandle, Fake<void*>(1501), Fake<void*>(1502)), Fake<void*>(15));
  EXPECT_EQ(QVM3__add_d(kHandle, Fake<void*>(401), Fake<void*>(402), Fake<void*>(403)),
            Fake<void*>(4));
  EXPECT_EQ(QVM3__add_bounded_d(kHandle, Fake<void*>(501), Fake<void*>(502), Fake<void*>(503)),
            Fake<void*>(5));
  EXPECT_EQ(QVM3__parameter_node(kHandle, Fake<void*>(7601), Fake<void*>(7602), Fake<void*>(7603)),
            Fake<void*>(76));
  EXPECT_EQ(QVM3__add_dp(kHandle, Fake<void*>(7801), Fake<void*>(7802), Fake<void*>(7803)),
            Fake<void*>(78));
  EXPECT_EQ(
      QVM3__add_d3(kHandle, Fake<void*>(701), Fake<void*>(702), Fake<void*>(703), Fake<void*>(704)),
      Fake<void*>(7));
  // Doubles get a fraction of .25, which binary holds exactly and which would be lost if the value
  // went through an integer on its way.
  EXPECT_EQ(QVM3__add_e_const(kHandle, Fake<void*>(1901), 1902.25), Fake<void*>(19));
  EXPECT_EQ(QVM3__add_pattern(kHandle, Fake<void*>(8501), Fake<void*>(8502),
                              static_cast<YQV_pattern_type>(8503)),
            Fake<void*>(85));
  EXPECT_EQ(QVM3__add_spline_g(kHandle, Fake<void*>(6901), Fake<QVM3_bs_data*>(6902),
                               Fake<QVM3_bs_status*>(6903)),
            Fake<void*>(69));
  EXPECT_EQ(QVM3__add_csc_spline_g(kHandle, Fake<void*>(8801), Fake<YQV_csc_bs_data*>(8802),
                                   Fake<QVM3_bs_status*>(8803)),
            Fake<void*>(88));
  // No result is compared for this call and the five after it, so their lines in the log are the
  // proof that they arrived.
  QVM3__fix(kHandle, Fake<void*>(801));
  QVM3__erase_g(kHandle, Fake<void*>(1001));
  QVM3__erase_d(kHandle, Fake<void*>(1101));
  QVM3__erase_v(kHandle, Fake<void*>(1301));
  QVM3__erase_e(kHandle, Fake<void*>(1401));
  QVM3__fix_p(kHandle, Fake<void*>(7701));
  // The cast lets a result be compared with the entry's number when its type is an enumeration
  // that does not convert by itself.
  EXPECT_EQ(static_cast<int>(QVM3__move_to_set(kHandle, Fake<void*>(901), Fake<void*>(902))), 9);
  EXPECT_EQ(static_cast<int>(
                QVM3__add_v_to_e(kHandle, Fake<void*>(2001), Fake<void*>(2002), Fake<void*>(2003))),
            20);
  EXPECT_EQ(static_cast<int>(
                QVM3__add_v_to_e_value(kHandle, 2101.25, Fake<void*>(2102), Fake<void*>(2103))),
            21);
  QVM3__set_resolution(kHandle, 2201.25, 2202.25);
  EXPECT_EQ(static_cast<int>(QVM3__status_g(kHandle, Fake<void*>(2401))), 24);
  EXPECT_EQ(static_cast<int>(QVM3__status_p(kHandle, Fake<void*>(2901))), 29);
  EXPECT_EQ(static_cast<int>(QVM3__status_d(kHandle, Fake<void*>(2501))), 25);
  EXPECT_EQ(static_cast<int>(
                QVM3__enquire_transform(kHandle, Fake<void*>(3101), Fake<QVM3_matrix>(3102))),
            31);
  EXPECT_EQ(
      static_cast<int>(QVM3__enquire_transform2(kHandle, Fake<void*>(3201), Fake<QVM3_matrix>(3202),
                                                Fake<double*>(3203), Fake<double*>(3204))),
      32);
  EXPECT_EQ(QVM3__enquire_value(kHandle, Fake<void*>(3301)), 33.5);
  EXPECT_EQ(QVM3__enquire_pattern_value(kHandle, Fake<void*>(8601)), 86.5);
  QVM3__enquire_help_point(kHandle, Fake<void*>(3401), Fake<void*>(3402), Fake<double*>(3403));
  EXPECT_EQ(QVM3__enquire_help_parameter(kHandle, Fake<void*>(3501), Fake<void*>(3502)), 35.5);
  QVM3__enquire_help_parameters(kHandle, Fake<void*>(3601), Fake<void*>(3602), Fake<double*>(3603),
                                Fake<double*>(3604));
  EXPECT_EQ(static_cast<int>(QVM3__constraint_balance(kHandle, Fake<int*>(3701), Fake<int*>(3702),
                                                      Fake<int*>(3703))),
            37);
  QVM3__evaluate(kHandle, static_cast<QVM3_evaluate_mode>(3801));
  EXPECT_EQ(static_cast<int>(QVM3__re_evaluate(kHandle, static_cast<int>(3901),
                                               static_cast<QVM3_evaluate_mode>(3902))),
            39);
  QVM3__reset(kHandle);
  EXPECT_EQ(static_cast<int>(QVM3__move_and_evaluate(
                kHandle, static_cast<int>(4101), Fake<void**>(4102), Fake<QVM3_matrix*>(4103),
                Fake<double*>(4104), static_cast<QVM3_move_eval_mode>(4105))),
            41);
  EXPECT_EQ(static_cast<int>(QVM3__dynamic_evaluate(
                kHandle, static_cast<int>(4201), Fake<void**>(4202), Fake<QVM3_matrix>(4203),
                Fake<QVM3_drag_result*>(4204), static_cast<QVM3_drag_transformation>(4205),
                static_cast<QVM3_drag_mode>(4206), static_cast<QVM3_drag_option>(4207))),
            42);
  EXPECT_EQ(static_cast<int>(QVM3__dynamic_evaluate2(
                kHandle, static_cast<int>(4301), Fake<void**>(4302), static_cast<int>(4303),
                Fake<void**>(4304), Fake<QVM3_matrix*>(4305), Fake<QVM3_drag_result*>(4306),
                static_cast<QVM3_drag_transformation>(4307), static_cast<QVM3_drag_mode>(4308),
                static_cast<QVM3_drag_option>(4309))),
            43);
  EXPECT_EQ(static_cast<int>(QVM3__dynamic_evaluate_ray(
                kHandle, Fake<void*>(4401), Fake<double*>(4402), Fake<double*>(4403),
                Fake<QVM3_drag_result*>(4404), static_cast<QVM3_drag_mode>(4405),
                static_cast<QVM3_drag_option>(4406))),
            44);
  EXPECT_EQ(static_cast<int>(QVM3__dynamic_evaluate_ray2(
                kHandle, static_cast<int>(4501), Fake<void**>(4502), Fake<double*>(4503),
                Fake<double*>(4504), Fake<QVM3_drag_result*>(4505),
                static_cast<QVM3_drag_mode>(4506), static_cast<QVM3_drag_option>(4507))),
            45);
  QVM3__undo_evaluation(kHandle, static_cast<QVM3_undo_mode>(4601));
  EXPECT_EQ(static_cast<int>(
                QVM3__check(kHandle, Fake<void*>(4701), Fake<void*>(4702), Fake<void*>(4703))),
            47);
  // Texts are real strings and not faked pointers, because the log shows their characters: the
  // entry reads through the pointer.
  EXPECT_EQ(static_cast<int>(QVM3__debug_xmit(kHandle, "t4801", static_cast<int>(4802))), 48);
  EXPECT_EQ(static_cast<int>(QVM3__journal(kHandle)), 49);
  EXPECT_EQ(static_cast<int>(QVM3__journal_by_ptr(kHandle, Fake<QVM3_file*>(5501),
                                                  static_cast<unsigned int>(5502),
                                                  static_cast<int>(5503))),
            55);
  QVM3__set_g_label(kHandle, Fake<void*>(5001), "t5002");
  QVM3__set_d_label(kHandle, Fake<void*>(5101), "t5102");
  QVM3__set_v_label(kHandle, Fake<void*>(5201), "t5202");
  QVM3__set_e_label(kHandle, Fake<void*>(5301), "t5302");
  EXPECT_EQ(static_cast<int>(QVM3__list_g_nodes(kHandle, static_cast<int>(5601), Fake<void**>(5602),
                                                Fake<void**>(5603))),
            56);
  EXPECT_EQ(static_cast<int>(QVM3__list_d_nodes(kHandle, static_cast<int>(5701), Fake<void**>(5702),
                                                Fake<void**>(5703))),
            57);
  // Seventeen pointers, 6201 to 6217. Many share a type, so the compiler would accept two of them
  // exchanged; the numbers in the log would not match.
  EXPECT_EQ(static_cast<int>(QVM3__underdefined_dof(
                kHandle, Fake<void*>(6201), Fake<int*>(6202), Fake<int*>(6203), Fake<int*>(6204),
                Fake<int*>(6205), Fake<QVM3_dof_status*>(6206), Fake<double*>(6207),
                Fake<QVM3_dof_status*>(6208), Fake<double*>(6209), Fake<QVM3_dof_status*>(6210),
                Fake<double*>(6211), Fake<QVM3_dof_status*>(6212), Fake<double*>(6213),
                Fake<QVM3_dof_status*>(6214), Fake<double*>(6215), Fake<QVM3_dof_status*>(6216),
                Fake<double*>(6217))),
            62);
  QVM3__set_option(kHandle, static_cast<QVM3_option>(6301));
  EXPECT_EQ(
      static_cast<int>(QVM3__set_option2(kHandle, static_cast<int>(6401), static_cast<int>(6402))),
      64);
  EXPECT_EQ(static_cast<int>(QVM3__option_state(kHandle, static_cast<int>(6501), Fake<int*>(6502))),
            65);
  EXPECT_EQ(
      static_cast<int>(QVM3__option_default(kHandle, static_cast<int>(6601), Fake<int*>(6602))),
      66);
  // A real record, since the answer is read from it. Slot 17 is one of those that keep the
  // module's own function, so it is set although m_frustum holds only null pointers.
  QVM3_frustum_functions record{};
  QVM3__enquire_frustum_functions(kHandle, &record);
  EXPECT_NE(record.functions[17], nullptr);
  EXPECT_EQ(
      static_cast<int>(QVM3__update_spline(kHandle, Fake<void*>(7001), Fake<QVM3_bs_data*>(7002))),
      70);
  EXPECT_EQ(
      static_cast<int>(QVM3__enquire_spline(kHandle, Fake<void*>(7101), Fake<QVM3_bs_data*>(7102))),
      71);
  EXPECT_EQ(
      static_cast<int>(QVM3__transform_spline(kHandle, Fake<void*>(7201), Fake<QVM3_matrix>(7202))),
      72);
  EXPECT_EQ(static_cast<int>(QVM3__spline_parameter_limits(
                kHandle, Fake<void*>(7301), Fake<double*>(7302), Fake<double*>(7303))),
            73);
  EXPECT_EQ(static_cast<int>(QVM3__spline_evaluator(
                kHandle, Fake<void*>(7401), 7402.25, static_cast<int>(7403),
                static_cast<QVM3_discontinuity_side>(7404), Fake<double*>(7405))),
            74);
  EXPECT_EQ(static_cast<int>(QVM3__spline_discontinuities(kHandle, Fake<void*>(7501),
                                                          static_cast<int>(7502), Fake<int*>(7503),
                                                          Fake<double*>(7504))),
            75);
  EXPECT_EQ(static_cast<int>(QVM3__enquire_chirality(kHandle, Fake<void*>(7901), Fake<int*>(7902),
                                                     Fake<int*>(7903))),
            79);
  EXPECT_EQ(static_cast<int>(
                QVM3__update_csc_spline(kHandle, Fake<void*>(8901), Fake<YQV_csc_bs_data*>(8902))),
            89);
  EXPECT_EQ(static_cast<int>(
                QVM3__enquire_csc_spline(kHandle, Fake<void*>(9001), Fake<YQV_csc_bs_data*>(9002))),
            90);
  EXPECT_EQ(static_cast<int>(
                QVM3__enquire_spline_max_curvature(kHandle, Fake<void*>(9101), Fake<double*>(9102),
                                                   Fake<double*>(9103), Fake<double*>(9104))),
            91);
  EXPECT_EQ(static_cast<int>(
                QVM3__enquire_spline_length(kHandle, Fake<void*>(9201), Fake<double*>(9202))),
            92);
  EXPECT_EQ(static_cast<int>(QVM3__enquire_spline_section_length(
                kHandle, Fake<void*>(9301), Fake<double*>(9302), static_cast<int>(9303),
                static_cast<int>(9304))),
            93);
  EXPECT_EQ(
      static_cast<int>(QVM3__enquire_spline_status(
          kHandle, Fake<void*>(9401), Fake<QVM3_bs_status*>(9402), Fake<unsigned int*>(9403))),
      94);
  // The lines follow the order of the calls above, so a call added or moved there needs its line
  // at the same place here. Entries 85 to 94 get the handle 4096 directly, while the others come
  // after entry 81 and get 4097. Entry 54 is not among them because its line has been read
  // already.
  EXPECT_EQ(TakeCalls(),
            "\n81:4096\n3:4097 301"
            "\n81:4096\n18:4097 1801"
            "\n87:4096 8701"
            "\n81:4096\n6:4097 601 602"
            "\n81:4096\n15:4097 1501 1502"
            "\n81:4096\n4:4097 401 402 403"
            "\n81:4096\n5:4097 501 502 503"
            "\n81:4096\n76:4097 7601 7602 7603"
            "\n81:4096\n78:4097 7801 7802 7803"
            "\n81:4096\n7:4097 701 702 703 704"
            "\n81:4096\n19:4097 1901 1902.25"
            "\n85:4096 8501 8502 8503"
            "\n81:4096\n69:4097 6901 6902 6903"
            "\n88:4096 8801 8802 8803"
            "\n81:4096\n8:4097 801"
            "\n81:4096\n10:4097 1001"
            "\n81:4096\n11:4097 1101"
            "\n81:4096\n13:4097 1301"
            "\n81:4096\n14:4097 1401"
            "\n81:4096\n77:4097 7701"
            "\n81:4096\n9:4097 901 902"
            "\n81:4096\n20:4097 2001 2002 2003"
            "\n81:4096\n21:4097 2101.25 2102 2103"
            "\n81:4096\n22:4097 2201.25 2202.25"
            "\n81:4096\n24:4097 2401"
            "\n81:4096\n29:4097 2901"
            "\n81:4096\n25:4097 2501"
            "\n81:4096\n31:4097 3101 3102"
            "\n81:4096\n32:4097 3201 3202 3203 3204"
            "\n81:4096\n33:4097 3301"
            "\n86:4096 8601"
            "\n81:4096\n34:4097 3401 3402 3403"
            "\n81:4096\n35:4097 3501 3502"
            "\n81:4096\n36:4097 3601 3602 3603 3604"
            "\n81:4096\n37:4097 3701 3702 3703"
            "\n81:4096\n38:4097 3801"
            "\n81:4096\n39:4097 3901 3902"
            "\n81:4096\n40:4097"
            "\n81:4096\n41:4097 4101 4102 4103 4104 4105"
            "\n81:4096\n42:4097 4201 4202 4203 4204 4205 4206 4207"
            "\n81:4096\n43:4097 4301 4302 4303 4304 4305 4306 4307 4308 4309"
            "\n81:4096\n44:4097 4401 4402 4403 4404 4405 4406"
            "\n81:4096\n45:4097 4501 4502 4503 4504 4505 4506 4507"
            "\n81:4096\n46:4097 4601"
            "\n81:4096\n47:4097 4701 4702 4703"
            "\n81:4096\n48:4097 t4801 4802"
            "\n81:4096\n49:4097"
            "\n81:4096\n55:4097 5501 5502 5503"
            "\n81:4096\n50:4097 5001 t5002"
            "\n81:4096\n51:4097 5101 t5102"
            "\n81:4096\n52:4097 5201 t5202"
            "\n81:4096\n53:4097 5301 t5302"
            "\n81:4096\n56:4097 5601 5602 5603"
            "\n81:4096\n57:4097 5701 5702 5703"
            "\n81:4096\n62:4097 6201 6202 6203 6204 6205 6206 6207 6208 6209 6210 6211 6212 6213 "
            "6214 6215 6216 6217"
            "\n81:4096\n63:4097 6301"
            "\n81:4096\n64:4097 6401 6402"
            "\n81:4096\n65:4097 6501 6502"
            "\n81:4096\n66:4097 6601 6602"
            "\n81:4096\n68:4097"
            "\n81:4096\n70:4097 7001 7002"
            "\n81:4096\n71:4097 7101 7102"
            "\n81:4096\n72:4097 7201 7202"
            "\n81:4096\n73:4097 7301 7302 7303"
            "\n81:4096\n74:4097 7401 7402.25 7403 7404 7405"
            "\n81:4096\n75:4097 7501 7502 7503 7504"
            "\n81:4096\n79:4097 7901 7902 7903"
            "\n89:4096 8901 8902"
            "\n90:4096 9001 9002"
            "\n91:4096 9101 9102 9103 9104"
            "\n92:4096 9201 9202"
            "\n93:4096 9301 9302 9303 9304"
            "\n94:4096 9401 9402 9403");
}

}  // namespace
