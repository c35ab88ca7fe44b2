#pragma once
// KORVEL_FAMILY_DRIVER(ns, Class): the driver of a model's tests (`Model`, and `kClassName`, the
// class name its traces give), with the model's test namespace korvel::ns::test seeing the
// family's fixtures.
#define KORVEL_FAMILY_DRIVER(ns, Class)            \
    namespace korvel::engine::family::test {       \
    inline constexpr char kClassName[] = #Class;   \
    using Model = ns::Class;                       \
    }                                              \
    namespace korvel::ns::test {                   \
    using namespace engine::family::test;          \
    }
