/*
 * Builds one table of printer models from the entries of model_list.inc, looks records up in it by
 * exact name, and checks a command's data against a form.
 */
#include "testing/model_record.h"

#include <algorithm>
#include <stdexcept>

namespace korvel::testing {

// One function per file of testing/models/, listed by the build in model_list.inc.
namespace models {
#define MODEL(name) const ModelRecord& name();
#include "model_list.inc"
#undef MODEL
}  // namespace models

bool DataForm::accepts(std::string_view data) const {
    const size_t tab = data.rfind('\t');
    const std::string_view tail = tab == std::string_view::npos ? data : data.substr(tab + 1);
    // Empty `needs` and `refuses` both pass, so a default form accepts any data. With `needs` ","
    // the data "1,2\tA" fails, because only "A" is searched.
    return std::all_of(needs.begin(), needs.end(), [&](char c) { return tail.find(c) != std::string_view::npos; }) &&
           tail.find_first_of(refuses) == std::string_view::npos;
}

std::span<const ModelRecord* const> model_records() {
    // Static because the returned span merely points at this array, which must outlive the call;
    // the model functions run once, on the first call.
    static const ModelRecord* const records[] = {
#define MODEL(name) &models::name(),
#include "model_list.inc"
#undef MODEL
    };
    return records;
}

const ModelRecord* find_model(std::string_view name) {
    for (const ModelRecord* record : model_records())
        if (record->name == name) return record;
    return nullptr;
}

const ModelRecord& model_record(std::string_view name) {
    if (const ModelRecord* record = find_model(name)) return *record;
    throw std::invalid_argument("unknown printer model \"" + std::string(name) + "\"; known models: " + model_names());
}

std::string model_names() {
    std::string names;
    for (const ModelRecord* record : model_records()) {
        if (!names.empty()) names += ", ";
        names += record->name;
    }
    return names;
}

}  // namespace korvel::testing
