#pragma once
// KORVEL_FAMILY_DRIVER(ns, Class): the driver that a model's test program runs the family case
// tables against (`Model`, and `kClassName`, the class name its traces give), with the model's
// test namespace korvel::ns::test seeing the family's fixtures.
#include "drivers/engine/family/tests/family_records.h"

#define KORVEL_FAMILY_DRIVER(ns, Class)                          \
    namespace korvel::engine::family::test {                     \
    inline constexpr char kClassName[] = #Class;                 \
    using Model = ns::Class;                                     \
    }                                                            \
    namespace korvel::ns::test {                                 \
    using namespace engine::family::test;                        \
    }

// KORVEL_FAMILY_CASES(Receipt, .fiscal_text = 38), inside korvel::engine::family::test: the model's
// record of a table's cases (kReceiptCases<Model>) where it differs from the family's.
#define KORVEL_FAMILY_CASES(Topic, ...) \
    template <>                         \
    inline constexpr Topic##Cases k##Topic##Cases<Model> { __VA_ARGS__ }
