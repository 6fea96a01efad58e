// Checking what the journal recorded.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "kog/journal.h"

namespace test {

/// Expects `call` to be a call of that kind (0 a method, 1 a get, 2 a set), name and signature,
/// which ended with the code 0.
inline void ExpectSuccessfulCall(const Zanth::KOG::Call& call, int kind, const std::string& name,
                                 const std::string& signature) {
  EXPECT_EQ(call.GetSignature(), signature);
  EXPECT_EQ(call.GetKind(), kind) << signature;
  EXPECT_EQ(call.GetMethod(), name) << signature;
  EXPECT_TRUE(call.IsEnded() && call.GetCode() == 0) << signature;
}

/// A copy of what the journal holds now, for a test that records or replays more before it has
/// read them all: the journal's own list grows with each call.
inline std::deque<Zanth::KOG::Call> RecordsSoFar() { return Zanth::KOG::GetRecords(); }

}  // namespace test
