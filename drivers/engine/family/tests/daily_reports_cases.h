#pragma once
// What the daily reports cases take from the model: the family's values by default, a model's
// own in its tests/family_model.cpp.

namespace korvel::engine::family::test {

struct DailyReportsCases {
    bool record_letter_leads_number = true;  // command 64 answers "P0012,...", not "P,0012,..."
};

}  // namespace korvel::engine::family::test
