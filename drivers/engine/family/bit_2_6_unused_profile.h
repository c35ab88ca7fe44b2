#pragma once
// The profile of the models that do not use status bit 2.6 and whose failed exchange always ends
// as -4 or -5 (no method reports the link's time-out): the family's texts otherwise. Header only:
// the profile belongs to the driver layer, not to the row sets' core.
#include <string>
#include <utility>

#include "drivers/engine/family_profile.h"

namespace korvel::engine::family {

inline ModelProfile bit_2_6_unused_profile(std::string class_name) {
    ModelProfile p = family_profile(std::move(class_name));
    mark_not_used(p, {status_entry(2, 6)});
    p.timeout_reporting_methods.clear();
    return p;
}

}  // namespace korvel::engine::family
