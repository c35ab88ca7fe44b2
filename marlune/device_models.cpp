/*
 * Finds a device's constant record by comparing its exact name with a table built at compile time.
 * The returned pointer leads into that table, so it stays valid and is never freed; an unknown
 * name gives null.
 */
#include "marlune/device_models.h"

#include <array>

namespace korvel::marlune {

namespace {

constexpr int32_t kCountryBulgaria = 128;
constexpr int32_t kCountryOther = 0x40000000;

constexpr std::array<DeviceModel, 3> kModels{{
    {u"KorvelHarvinKL_BGR", u"Korvel fiscal printer Harvin KL Bulgaria", 2, kCountryBulgaria, false},
    {u"KorvelHarvin_TZA", u"Korvel fiscal printer Harvin Tanzania", 200, kCountryOther, true},
    {u"KorvelHarvin_ZWE", u"Korvel fiscal printer Harvin Tanzania", 200, kCountryOther, true},
}};

}  // namespace

const DeviceModel* find_device_model(std::u16string_view device_name) {
    for (const DeviceModel& model : kModels)
        if (model.device_name == device_name) return &model;
    return nullptr;
}

}  // namespace korvel::marlune
