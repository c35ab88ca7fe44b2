#pragma once
// What the fiscal settings and payment names case table takes from the model: the family's
// values by default, a model's own in its tests/family_model.cpp.

namespace korvel::engine::family::test {

struct FiscalSettingsCases {
    bool payment_name_takes_rest = true;  // a payment name read back keeps its commas
    const char* last_payment_types = "KL";  // the last two letters of the payment types
};

}  // namespace korvel::engine::family::test
