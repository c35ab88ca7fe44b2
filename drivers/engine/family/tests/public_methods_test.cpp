// Every public method of the model's driver against a call by name on the wire. The build names
// the model's generated method list (KORVEL_FAMILY_METHOD_LIST) and its prefix, whose record
// (family_models.h) gives the number of methods.
#include <iterator>

#include "drivers/engine/family/tests/family_cases.h"
#include "drivers/engine/family/tests/family_models.h"
#include "drivers/engine/testkit/public_methods.h"

namespace korvel::engine::family::test {
namespace {

const PublicMethod<Model> kMethods[] = {
#define METHOD(name) {#name, &Model::name},
#include KORVEL_FAMILY_METHOD_LIST
#undef METHOD
};

class KORVEL_FAMILY_NAME(PublicMethods) : public PublicMethodTest<Model> {};

// The two methods of the status command are the driver's own, not rows of the table.
TEST_F(KORVEL_FAMILY_NAME(PublicMethods), EveryPublicMethodRunsItsRow) {
    EXPECT_EQ(std::size(kMethods), family_model(KORVEL_FAMILY_PREFIX).driver_core.table_methods);
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    // Enough comma items for the longest answer; the journal's text reads keep it whole.
    expect_each_runs_its_row(kMethods, items(14));
}

}  // namespace
}  // namespace korvel::engine::family::test
