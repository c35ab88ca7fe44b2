#pragma once
// Each class's interface as its type library declares it, entry by entry, defined beside the
// class's own member tests and checked for every class by one suite.
#include <span>

#include "member_checks.h"

namespace korvel::automation::test {

std::span<const Declared> brenna_declared();
std::span<const Declared> dovrel_declared();
std::span<const Declared> jostel_declared();
std::span<const Declared> kalmet_declared();
std::span<const Declared> kalmetd_declared();
std::span<const Declared> lisket_declared();
std::span<const Declared> nostra_declared();
std::span<const Declared> tessaro_declared();

}  // namespace korvel::automation::test
