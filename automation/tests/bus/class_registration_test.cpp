// Each model class registered beside Harvin by -RegServerPerUser and gone after
// -UnregServerPerUser, one row a class.
#include <ostream>
#include <string>

#include "model_world.h"

namespace korvel::automation::test {

// Beside ClassWorld, where the test's parameter printer finds it.
std::ostream& operator<<(std::ostream& out, const ClassWorld& w) { return out << w.model; }

namespace {

class ClassRegistration : public ModelWorld, public ::testing::WithParamInterface<ClassWorld> {
protected:
    ClassRegistration() : ModelWorld(GetParam()) {}
};

TEST_P(ClassRegistration, KeysWrittenBesideHarvinAndRemoved) { expect_registered(); }

INSTANTIATE_TEST_SUITE_P(Classes, ClassRegistration,
                         ::testing::Values(kBrenna, kDovrel, kJostel, kKalmet, kKalmetD, kLisket, kNostra, kPyrrel,
                                           kTessaro),
                         [](const ::testing::TestParamInfo<ClassWorld>& info) { return std::string(info.param.model); });

}  // namespace
}  // namespace korvel::automation::test
