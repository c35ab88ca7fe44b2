#pragma once
// The Tanzania driver's data-field cases, on the drivers' common case table.
#include <string>
#include <utility>
#include <vector>

#include "tanzania_fixture.h"
#include "testing/data_field_kit.h"

namespace korvel::pelmora::tests {

using namespace korvel::testing::kit;

// Sent as it is without the checks, refused with `code` with them.
inline FieldCase refused(const char* method, std::vector<std::string> inputs, const std::string& bytes,
                         int32_t code) {
    return refused_when_checked(method, std::move(inputs), bytes, bytes, code);
}

using TanzaniaDataField = korvel::testing::kit::DataFieldFixture<TanzaniaTest>;

}  // namespace korvel::pelmora::tests
