// Every public method of the Jostel driver against a call by name on the wire.
#include <iterator>

#include "drivers/engine/testkit/public_methods.h"
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::jostel::test {
namespace {

const engine::testkit::PublicMethod<TJostel_BGR_KL> kMethods[] = {
#define METHOD(name) {#name, &TJostel_BGR_KL::name},
#include "u_Jostel_BGR_KL_method_list.inc"
#undef METHOD
};

class JostelPublicMethods : public engine::testkit::PublicMethodTest<TJostel_BGR_KL> {};

TEST_F(JostelPublicMethods, EveryPublicMethodRunsItsRow) {
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    // Enough comma items for the longest answer; the journal's text reads keep it whole.
    expect_each_runs_its_row(kMethods, "v0,v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13");
}

}  // namespace
}  // namespace korvel::jostel::test
