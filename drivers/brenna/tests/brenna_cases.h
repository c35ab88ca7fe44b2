#pragma once
// What the case tables of the Brenna rows share: the driver test kit on TBrenna_BGR_KL, and the
// printer refusing a command.
#include <string>

#include "drivers/brenna/u_Brenna_BGR_KL.h"
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/engine/testkit/refused_cases.h"

namespace korvel::brenna::test {

using namespace engine::testkit;

using BrennaTest = DriverTest<TBrenna_BGR_KL>;
using BrennaDataField = DataFieldTest<TBrenna_BGR_KL>;
using BrennaAnswers = AnswerTest<TBrenna_BGR_KL>;

// The printer refuses the command with the bit "command cannot be performed in the current
// fiscal mode" set.
class BrennaRefused : public RefusedByThePrinter<TBrenna_BGR_KL> {
protected:
    void expect_refusal() {
        expect_failure_with_the_answer_kept_only_when_asked(
            with_bits({{1, 1}}),
            kLead + kStatusHeading + "# If command cannot be performed in the current fiscal mode.\r\n");
    }
};

}  // namespace korvel::brenna::test
