// The interfaces ICSSorvik and ICSFP_KENYA against their tables (interfaces/legacy.cpp): position,
// DISPID, name and every parameter with its direction and type.
#include <gtest/gtest.h>

#include "automation/CSSorvik.h"
#include "automation/class_factories.h"
#include "legacy_entries.h"

namespace korvel::automation::test {
namespace {

TEST(LegacyInterfaces, ICSSorvik) {
    const com::InterfaceInfo& info = ICSSorvik_info();
    EXPECT_EQ(info.name(), "ICSSorvik");
    EXPECT_EQ(info.iid(), com::make_guid("{6182798D-B4CD-439A-A30F-CC86E6DFF201}"));
    EXPECT_TRUE(info.dual());
    EXPECT_EQ(info.help(), "Dispatch interface for CSSorvik Object");
    expect_legacy_entries(info, icssorvik_interface);
}

TEST(LegacyInterfaces, ICSFP_KENYA) {
    const com::InterfaceInfo& info = ICSFP_KENYA_info();
    EXPECT_EQ(info.name(), "ICSFP_KENYA");
    EXPECT_EQ(info.iid(), com::make_guid("{E6AE9B3A-EC32-4839-88F8-7FCFF0D17075}"));
    expect_legacy_entries(info, icsfp_kenya_interface);
}

// Both classes are the first two of the server's factories, under their ProgIDs.
TEST(LegacyInterfaces, FirstTwoFactories) {
    const auto infos = sorvik_class_infos();
    ASSERT_GE(infos.size(), 2u);
    EXPECT_EQ(infos[0].prog_id, "Sorvik.CSSorvik");
    EXPECT_EQ(infos[0].clsid(), com::make_guid("{8A22F25B-3E9A-4B47-86DC-B922CE424DD7}"));
    EXPECT_EQ(infos[0].description(), "CSSorvik Object");
    EXPECT_EQ(infos[1].prog_id, "Sorvik.CSFP_KENYA");
    EXPECT_EQ(infos[1].clsid(), com::make_guid("{2BB2AA88-5FFF-4B59-AE8D-41E42CCCF2EE}"));
    EXPECT_EQ(infos[1].threading_model, "Apartment");
}

}  // namespace
}  // namespace korvel::automation::test
