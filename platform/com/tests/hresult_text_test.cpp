// HRESULTs as people read them: the code, its name and its text.
#include "platform/com/hresult_text.h"

#include <gtest/gtest.h>

namespace korvel::com {
namespace {

TEST(HresultText, CodeNameAndText) {
    const struct {
        HRESULT hr;
        const char* described;
    } cases[] = {
        {REGDB_E_CLASSNOTREG, "0x80040154 REGDB_E_CLASSNOTREG (Class not registered)"},
        {DISP_E_TYPEMISMATCH, "0x80020005 DISP_E_TYPEMISMATCH (Type mismatch)"},
        {E_ACCESSDENIED, "0x80070005 E_ACCESSDENIED (Access is denied)"},
        {S_OK, "0x00000000 S_OK (Success)"},
        {make_hresult(0x80041234), "0x80041234"},  // a code without a name here
    };
    for (const auto& c : cases) EXPECT_EQ(describe_hresult(c.hr), c.described);
    EXPECT_EQ(hresult_name(CO_E_SERVER_EXEC_FAILURE), "CO_E_SERVER_EXEC_FAILURE");
    EXPECT_EQ(hresult_text(make_hresult(0x80041234)), "");
}

}  // namespace
}  // namespace korvel::com
