#pragma once
// Table-driven data-field cases of the family's models, on the drivers' common case table.
#include "drivers/engine/testkit/driver_fixture.h"
#include "testing/data_field_kit.h"

namespace korvel::engine::testkit {

using korvel::testing::kit::always;
using korvel::testing::kit::case_name;
using korvel::testing::kit::FieldCase;
using korvel::testing::kit::Outcome;
using korvel::testing::kit::refused_when_checked;
using korvel::testing::kit::refuses;
using korvel::testing::kit::sends;

template <class Driver>
using DataFieldTest = korvel::testing::kit::DataFieldFixture<DriverTest<Driver>>;

}  // namespace korvel::engine::testkit
