#pragma once
// The Brenna refusal: the printer refuses the command with the bit "command cannot be performed
// in the current fiscal mode" set.
#include <string>

#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::brenna::test {

class BrennaRefusedInFiscalMode : public BrennaRefused {
protected:
    void expect_refusal() {
        expect_failure_with_the_answer_kept_only_when_asked(
            with_bits({{1, 1}}),
            kLead + kStatusHeading + "# If command cannot be performed in the current fiscal mode.\r\n");
    }
};

}  // namespace korvel::brenna::test
