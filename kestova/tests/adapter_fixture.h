#pragma once
// The Kenya adapter on a fake driver, claimed on COM 3 at 115200 baud: two decimals, tax groups
// A to D enabled at 16, 8, 0 and 0 percent.
#include <gtest/gtest.h>

#include "fake_kenya_driver.h"

namespace korvel::kestova::test {

inline constexpr char kPrinterSettings[] = "1,2,KES,11110000,16.00,8.00,0.00,0.00";

class AdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.prepare = [](FakeKenyaDriver& d) { d.answer(83, {true, kPrinterSettings}); };
        adapter = fake.make();
        ASSERT_EQ(adapter->initPrinter(1, 3, 115200, u"", 0), 0);
        fp().sent.clear();
    }

    FakeKenyaDriver& fp() { return *fake.driver; }
    std::vector<Exchange>& sent() { return fp().sent; }

    FakeAdapter fake;
    std::unique_ptr<TOmbrel_KEN> adapter;
};

}  // namespace korvel::kestova::test
