// Every public command method, as the build writes it from its row: its parameters have the
// directions of the row's head in the same order, and calling it directly sends and returns what
// a call by name does.
#include <iterator>

#include "harvin_fixture.h"

namespace korvel::harvin::test {
namespace {

const PublicMethod<THarvin_BGR_KL> kMethods[] = {
#define METHOD(name) {#name, &THarvin_BGR_KL::name},
#include "u_Harvin_BGR_KL_method_list.inc"
#undef METHOD
};

class HarvinPublicMethods : public PublicMethodTest<THarvin_BGR_KL> {};

TEST_F(HarvinPublicMethods, EveryPublicMethodRunsItsRow) {
    EXPECT_EQ(std::size(kMethods), 228u);
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    // Enough comma items for the longest answer; the journal's text reads keep it whole.
    expect_each_runs_its_row(kMethods, "v0,v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13");
}

}  // namespace
}  // namespace korvel::harvin::test
