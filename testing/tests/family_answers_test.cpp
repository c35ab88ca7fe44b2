// What every printer of the template family answers alike: service cash (70), the names of the
// payment types I to L (85), the date and time of the last fiscal-memory record (86), the tax
// rates (97) and the items report's result letter (111).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "answer_items.h"
#include "played_model.h"

namespace korvel::testing {
namespace {

class FamilyAnswers : public ::testing::TestWithParam<const char*> {
protected:
    Reply send(uint8_t cmd, std::string data = "") { return printer_.send(cmd, std::move(data)); }

    PlayedModel printer_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Models, FamilyAnswers,
                         ::testing::Values("harvin", "jostel", "pyrrel", "kalmet", "kalmetd", "brenna", "lisket",
                                           "dovrel", "nostra", "tessaro"),
                         [](const auto& info) { return std::string(info.param); });

// The result letter, the cash in the drawer and the day's service cash in and out; "F" for more
// out than the drawer holds.
TEST_P(FamilyAnswers, ServiceCashBooksTheDrawer) {
    EXPECT_EQ(send(70, "10.00").data, "P,10.00,10.00,0.00");
    EXPECT_EQ(send(70, "-3.50").data, "P,6.50,10.00,3.50");
    EXPECT_EQ(send(70, "-6.51").data, "F,6.50,10.00,3.50");
    EXPECT_EQ(send(70, "0").data, "P,6.50,10.00,3.50");
}

// A write answers its result letter; a read answers the name written.
TEST_P(FamilyAnswers, PaymentNamesAreKeptPerType) {
    EXPECT_EQ(send(85, "J,VOUCHER").data, "P");
    EXPECT_EQ(send(85, "L,CARD").data, "P");
    EXPECT_EQ(send(85, "J").data, "VOUCHER");
    EXPECT_EQ(send(85, "L").data, "CARD");
}

// Nineteen characters: the day, the month, the year in four digits, the hour, minute and second
// at fixed places.
TEST_P(FamilyAnswers, LastRecordTimeHasItsFixedPlaces) {
    const std::string time = send(86, "T").data;
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d\d.\d\d.\d{4} \d\d:\d\d:\d\d)"))) << time;
}

// Eight real numbers, the rates the fiscal settings (83) end with.
TEST_P(FamilyAnswers, TaxRatesAreThoseOfTheFiscalSettings) {
    const std::vector<std::string> rates = split(send(97).data);
    const std::vector<std::string> settings = split(send(83).data);
    ASSERT_EQ(rates.size(), 8u);
    ASSERT_GE(settings.size(), 8u);
    EXPECT_EQ(rates, std::vector<std::string>(settings.end() - 8, settings.end()));
    for (const std::string& rate : rates) EXPECT_TRUE(is_real(rate)) << rate;
}

TEST_P(FamilyAnswers, ItemsReportAnswersItsResultLetter) { EXPECT_EQ(send(111, "S").data, "P"); }

}  // namespace
}  // namespace korvel::testing
