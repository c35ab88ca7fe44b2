/*
 * Decides whether two registry values are the same and words the differences between two readings
 * of a key. changed_values relies on same_value, as the commit of a save does, so the warning
 * lists what stopped the save.
 */
#include "brisola/value_changes.h"

namespace korvel::brisola {

bool same_value(const std::optional<reg::Value>& a, const std::optional<reg::Value>& b) {
    if (!a || !b) return !a && !b;
    if (a->type != b->type) return false;
    switch (a->type) {
    case reg::ValueType::String: return a->text == b->text;
    case reg::ValueType::DWord: return a->dword == b->dword;
    case reg::ValueType::Binary: return a->binary == b->binary;
    }
    return false;
}

std::vector<std::string> changed_values(const std::map<std::string, std::optional<reg::Value>>& before,
                                        const std::map<std::string, std::optional<reg::Value>>& now,
                                        const std::set<std::string>& secret) {
    std::vector<std::string> lines;
    for (const auto& [name, value] : now) {
        const auto was = before.find(name);
        // A name absent from `before` also gets a line.
        if (was != before.end() && same_value(was->second, value)) continue;
        std::string shown;
        // Removal is tested before secrecy, so a deleted password shows as removed. A DWord prints
        // signed: 0xFFFFFFFF gives -1.
        if (!value)
            shown = "removed";
        else if (secret.contains(name))
            shown = "changed";
        else if (value->type == reg::ValueType::DWord)
            shown = std::to_string(static_cast<int32_t>(value->dword));
        else if (value->type == reg::ValueType::String)
            shown = "\"" + value->text + "\"";
        else
            shown = "changed";
        lines.push_back(name + ": " + shown);
    }
    return lines;
}

}  // namespace korvel::brisola
