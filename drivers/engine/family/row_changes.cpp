/*
 * Edits and joins row lists, with rows identified by the method name in their head.
 */
#include "drivers/engine/family/row_changes.h"

#include <algorithm>
#include <stdexcept>

namespace korvel::engine::family {

// A head without a parenthesis is returned whole.
std::string method_name(const Row& row) { return row.head.substr(0, row.head.find('(')); }

namespace {

// Finds the first row of that name, and throws rather than return the end iterator, which callers
// dereference or erase.
RowList::iterator find_method(RowList& rows, const std::string& name) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return method_name(r) == name; });
    if (row == rows.end()) throw std::invalid_argument("no row " + name + " in the family");
    return row;
}

}  // namespace

// Works on its own copy of the rows. Replacing comes before removing, so a method named in both
// lists ends up removed, and one listed twice as missing throws. Extra rows are appended without a
// look at their names.
RowList with_changes(RowList rows, const RowChanges& changes) {
    for (const Row& changed : changes.changed) *find_method(rows, method_name(changed)) = changed;
    for (const std::string& name : changes.missing) rows.erase(find_method(rows, name));
    rows.insert(rows.end(), changes.extra.begin(), changes.extra.end());
    return rows;
}

// Keeps the order of the parts and does not merge rows of the same name.
RowList joined(std::initializer_list<RowList> parts) {
    RowList rows;
    for (const RowList& part : parts) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

}  // namespace korvel::engine::family
