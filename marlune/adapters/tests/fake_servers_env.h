#pragma once
// The adapter tests' world: a private registry folder with the fake printer servers registered
// in place of Sorvik's and Pelmora's classes, and the fake's control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/fake_server.h"

namespace korvel::testing {

FakeServerControl& fake();

// Each test starts with a fake that has forgotten everything.
class FakeServerTest : public ::testing::Test {
protected:
    void SetUp() override { fake().reset(); }

    // The recorded calls' member names, in order.
    static std::vector<std::string> members_called();
    // The calls of one member.
    static std::vector<FakeCall> calls_of(const std::string& member);
    // A reply with Result and named outputs.
    static FakeReply answer(int32_t result, std::vector<std::pair<std::string, std::u16string>> outputs = {});
    static FakeReply flag(bool value);
    static FakeReply failing(com::HRESULT hr = com::RPC_E_DISCONNECTED);
};

}  // namespace korvel::testing
