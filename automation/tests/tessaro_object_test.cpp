// What the Tessaro class does through its own interface on the Tessaro simulator beyond the
// family's built-in members: arguments in their order, and results that come from the driver.
#include "automation/CS_BGR_Tessaro.h"
#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kTessaro{"tessaro", "CS_BGR_Tessaro"};
using TessaroObjectTest = ClassObjectTest<kTessaro>;

TEST_F(TessaroObjectTest, ArgumentsReachTheDriverInTheirOrder) {
    const Object o = connected();
    EXPECT_EQ(o.call(u"CMD_44_0_0", {VARIANT(u"3"), VARIANT(u"1")}).result.i4(), 0);
    EXPECT_EQ(last_request().data, "3,1");
    EXPECT_EQ(o.call(u"CMD_120_0_0", {VARIANT(u"C"), VARIANT(u"12"), VARIANT(u"Общо")}).result.i4(), 0);
    EXPECT_EQ(last_request().data, "C12,\xCE\xE1\xF9\xEE");
}

TEST_F(TessaroObjectTest, OutputsComeFromTheDriverNotFromTheClient) {
    const Object o = connected();
    Outputs<1> document(u"stale");
    EXPECT_EQ(o.call(u"CMD_113_0_0", document.args()).result.i4(), 0);
    EXPECT_EQ(document.texts[0], u"311");
}

}  // namespace
}  // namespace korvel::automation::test
