#pragma once
// The models of the family's case tables, as records: each model's tests/family_model.cpp states
// its record once (its suite prefix, class name, driver, the topics it runs and where its cases
// differ from the family's), and the topics' suites run for the record of the model's program.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/engine/family/tests/family_records.h"
#include "drivers/engine/template_driver.h"

namespace korvel::engine::family::test {

// The case tables of the family, one per file engine/family/tests/<topic>_test.cpp.
enum class Topic {
    barcode_record,
    clock_device,
    closure_reads,
    daily_reports,
    departments,
    departments_operators_logo,
    display_settings,
    driver_core,
    fiscal_memory_reports,
    fiscal_settings,
    item_database,
    item_reports,
    journal_reads,
    logo_row_answers,
    nonfiscal_header,
    operators,
    receipt,
    rot_rec_text_line,
    sales,
    settings_payments,
    subtotal,
    count,   // not a table: the number of them
};

// Every table but those left out: the lists of most models' records.
inline std::vector<Topic> every_table_but(std::initializer_list<Topic> left_out) {
    std::vector<Topic> topics;
    for (int t = 0; t < static_cast<int>(Topic::count); ++t) {
        const auto topic = static_cast<Topic>(t);
        if (std::ranges::find(left_out, topic) == left_out.end()) topics.push_back(topic);
    }
    return topics;
}
inline std::vector<Topic> every_table() { return every_table_but({}); }

struct FamilyModel {
    const char* prefix;       // of the model's suites: Kalmet/SaleFields...
    const char* class_name;   // the class that the driver's traces name
    std::unique_ptr<TemplateDriver> (*make_driver)(int port, int baudrate);
    std::vector<Topic> topics;   // the tables the model runs
    // Where the model's cases differ from the family's.
    ReceiptCases receipt{};
    SalesCases sales{};
    SubtotalCases subtotal{};
    DriverCoreCases driver_core{};
    DisplaySettingsCases display_settings{};
    DepartmentsCases departments{};
    ItemDatabaseCases item_database{};
    ItemReportsCases item_reports{};
    DailyReportsCases daily_reports{};
    FiscalSettingsCases fiscal_settings{};
    JournalReadsCases journal_reads{};
    ClosureReadsCases closure_reads{};

    bool runs(Topic topic) const { return std::ranges::find(topics, topic) != topics.end(); }
};

// The driver of a record: `Driver` on the port.
template <class Driver>
std::unique_ptr<TemplateDriver> driver_of(int port, int baudrate) {
    return std::make_unique<Driver>(port, baudrate);
}

inline std::vector<const FamilyModel*>& family_models() {
    static std::vector<const FamilyModel*> models;
    return models;
}

// The record of the model with that suite prefix, where the program holds it.
inline const FamilyModel* find_family_model(std::string_view prefix) {
    for (const FamilyModel* model : family_models()) {
        if (model->prefix == prefix) return model;
    }
    return nullptr;
}
inline const FamilyModel& family_model(std::string_view prefix) {
    if (const FamilyModel* model = find_family_model(prefix)) return *model;
    throw std::logic_error("no family record of the model " + std::string(prefix) + " in this program");
}

// A record file holds one entry, which adds its record to the program's models.
struct FamilyModelEntry {
    explicit FamilyModelEntry(const FamilyModel& model) { family_models().push_back(&model); }
};

// The record of the model whose program this is (named by its family_model_driver.h), with the
// fields where it differs, and the entry that adds it.
#define KORVEL_FAMILY_RECORD(...)                                                              \
    const FamilyModel kFamilyRecord{.prefix = KORVEL_FAMILY_PREFIX, .class_name = kClassName, \
                                    .make_driver = driver_of<Model>, __VA_ARGS__};             \
    const FamilyModelEntry kFamilyRecordEntry(kFamilyRecord)

}  // namespace korvel::engine::family::test
