/*
 * Holds the device table and its lookups to literal values, then checks the text that explains a
 * refused open. Lookups return pointers, and the tests compare addresses as well as contents: both
 * finders must give the same row, and related rows must refer to the same family object. The
 * expected names are written out again here, so a row added to the table fails the first test
 * until its case is added as well.
 */
#include "opos/device_models.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "opos/open_refusal.h"

namespace korvel::opos {
namespace {

TEST(DeviceModels, EachDeviceOnceWithItsFamilysServiceObject) {
    std::set<std::u16string_view> names;
    // insert reports false in second for a name already in the set, so a repeated row fails here
    // and names.size() counts distinct names.
    for (const DeviceModel& model : device_models()) EXPECT_TRUE(names.insert(model.device_name).second);
    const struct {
        std::u16string_view name;
        ServiceObject served_by;
        std::string_view prog_id;
        // The adapter is no unique key: the ZWE row expects Harvin_TZA, the same adapter as the
        // TZA row.
        Adapter adapter;
    } cases[] = {
        {u"KorvelHarvinKL_BGR", ServiceObject::Marlune, "Korvel.Fendra.1", Adapter::HarvinKL_BGR},
        {u"KorvelHarvin_TZA", ServiceObject::Marlune, "Korvel.Fendra.1", Adapter::Harvin_TZA},
        {u"KorvelHarvin_ZWE", ServiceObject::Marlune, "Korvel.Fendra.1", Adapter::Harvin_TZA},
        {u"KorvelOmbrel_KEN", ServiceObject::Kestova, "Kestova.KENOmbrelSO", Adapter::Ombrel_KEN},
    };
    // With the lookups below, equal counts leave no room for a device that has no case here.
    EXPECT_EQ(names.size(), std::size(cases));
    for (const auto& c : cases) {
        const DeviceModel* model = find_device_model(c.name, c.served_by, NameMatch::Exact);
        // ASSERT ends the test on a null result, before the next lines dereference it.
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->service().prog_id, c.prog_id);
        EXPECT_EQ(model->adapter, c.adapter);
        EXPECT_EQ(find_any_device_model(c.name), model);
    }
}

TEST(DeviceModels, NamesCompareExactlyOrWithoutLetterCase) {
    EXPECT_EQ(find_device_model(u"korvelharvin_tza", ServiceObject::Marlune, NameMatch::Exact), nullptr);
    EXPECT_NE(find_device_model(u"korvelharvin_tza", ServiceObject::Marlune, NameMatch::IgnoringCase), nullptr);
    // The name is spelt exactly right but belongs to Kestova, so ignoring letter case must not
    // loosen the match on the service object.
    EXPECT_EQ(find_device_model(u"KorvelOmbrel_KEN", ServiceObject::Marlune, NameMatch::IgnoringCase), nullptr);
    // A prefix is no match, though three device names begin with this text.
    EXPECT_EQ(find_any_device_model(u"KorvelHarvin"), nullptr);
}

TEST(DeviceModels, KestovaServesOneDeviceAndMarluneSeveral) {
    EXPECT_EQ(only_device_of(ServiceObject::Kestova).device_name, u"KorvelOmbrel_KEN");
    // Marlune has three devices, so asking for its one device throws instead of picking a row.
    EXPECT_THROW(only_device_of(ServiceObject::Marlune), std::logic_error);
}

TEST(DeviceModels, TheHarvinDevicesShareTheirFamily) {
    const DeviceModel& bgr = *find_any_device_model(u"KorvelHarvinKL_BGR");
    const DeviceModel& tza = *find_any_device_model(u"KorvelHarvin_TZA");
    const DeviceModel& zwe = *find_any_device_model(u"KorvelHarvin_ZWE");
    // Comparing addresses proves one shared family object; equal copies would not pass.
    EXPECT_EQ(&bgr.family, &tza.family);
    EXPECT_EQ(&tza.family, &zwe.family);
    EXPECT_EQ(bgr.family.payment_lines, u"1, P, N, C, D, I, J, K, L");
    EXPECT_EQ(bgr.description, u"Korvel fiscal printer Harvin KL Bulgaria");
    EXPECT_EQ(zwe.description, u"Korvel fiscal printer Harvin Tanzania");
    EXPECT_EQ(bgr.actual_currency, 2);
    EXPECT_EQ(bgr.country_code, 128);
    EXPECT_EQ(zwe.actual_currency, 200);
    EXPECT_EQ(zwe.country_code, 0x40000000);
    EXPECT_EQ(zwe.label, "(ZWE) Harvin");
    // The space at the end belongs to the label, and the comparison fails without it.
    EXPECT_EQ(find_any_device_model(u"KorvelOmbrel_KEN")->label, "(KEN) Ombrel ");
    // The loop covers both families, so the Kenya device must carry the same defaults as the
    // Harvin ones.
    for (const DeviceModel& model : device_models()) {
        const PropertyDefaults& d = model.family.defaults;
        EXPECT_EQ(d.description_length, 46);
        EXPECT_EQ(d.message_length, 46);
        EXPECT_EQ(d.message_type, 24);
        EXPECT_EQ(d.num_header_lines, 6);
        EXPECT_EQ(d.num_trailer_lines, 2);
        EXPECT_EQ(d.num_vat_rates, 8);
        EXPECT_EQ(d.contractor_id, 3);
        EXPECT_EQ(d.date_type, 4);
    }
}

TEST(OpenRefusal, NamesTheServiceObjectTheDeviceNeeds) {
    // The device exists but was asked of the wrong service object, so the text must name the prog
    // id it belongs to, not the one that was asked.
    const std::string other = open_refusal(u"KorvelHarvinKL_BGR", ServiceObject::Kestova);
    EXPECT_NE(other.find("KorvelHarvinKL_BGR is a device of the service object Korvel.Fendra.1"), std::string::npos)
        << other;
    EXPECT_NE(other.find("brisola --add-device KorvelHarvinKL_BGR Korvel.Fendra.1"), std::string::npos) << other;
    // For an unknown name there is no owner to point to, so the text names the service object that
    // was asked.
    const std::string unknown = open_refusal(u"Till7", ServiceObject::Marlune);
    EXPECT_NE(unknown.find("Till7 is no device of the service object Korvel.Fendra.1"), std::string::npos) << unknown;
}

}  // namespace
}  // namespace korvel::opos
