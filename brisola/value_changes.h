#pragma once
// Registry values compared as the configurator compares what it read with what a key holds.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace korvel::brisola {

// Equal type and data; two missing values are equal.
bool same_value(const std::optional<reg::Value>& a, const std::optional<reg::Value>& b);

// "Baudrate: 9600", "Printer IP: \"10.0.0.5\"", "Operator 3: changed" (a secret name shows no
// data), "ZReportsFolder: removed": one line per name of `now` whose value differs from `before`.
std::vector<std::string> changed_values(const std::map<std::string, std::optional<reg::Value>>& before,
                                        const std::map<std::string, std::optional<reg::Value>>& now,
                                        const std::set<std::string>& secret);

}  // namespace korvel::brisola
