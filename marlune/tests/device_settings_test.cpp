// The device settings key in a private registry: what is read, what is written, and what a
// missing key or value does.
#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "service_fixture.h"

namespace korvel::testing {
namespace {

using namespace marlune;
using reg::Root;

class SettingsTest : public ServiceTest {
protected:
    void SetUp() override { ASSERT_EQ(so.OpenService(u"", kBulgaria), 0); }
    std::string key = device_key(kBulgaria);
};

TEST_F(SettingsTest, ConnectionValues) {
    struct Case {
        const char* port;
        int32_t number;
    };
    for (const Case& c : {Case{"COM12:", 12}, Case{"COM3", 3}, Case{"/dev/ttyUSB0", 0}, Case{"none", 0}}) {
        reg::write_string(Root::LocalMachine, key, "RS-232 Port", c.port);
        ConnectionSettings s;
        ASSERT_TRUE(so.readConnectionSettings(s)) << c.port;
        EXPECT_EQ(s.port, c.number) << c.port;
    }
    reg::write_dword(Root::LocalMachine, key, "Communication Type", 2);
    reg::write_string(Root::LocalMachine, key, "Printer IP", "192.168.1.20");
    reg::write_dword(Root::LocalMachine, key, "Printer IP Port", 4999);
    ConnectionSettings s;
    ASSERT_TRUE(so.readConnectionSettings(s));
    EXPECT_EQ(s.communicationType, 2);
    EXPECT_EQ(s.baudRate, 115200);
    EXPECT_EQ(s.printerIP, u"192.168.1.20");
    EXPECT_EQ(s.ipPort, 4999);
}

TEST_F(SettingsTest, EveryConnectionValueIsNeededEvenForASerialPrinter) {
    for (const char* name : {"RS-232 Port", "Baudrate", "Communication Type", "Printer IP", "Printer IP Port"}) {
        write_device_key(kBulgaria);
        reg::delete_value(Root::LocalMachine, key, name);
        ConnectionSettings s;
        EXPECT_FALSE(so.readConnectionSettings(s)) << name;
    }
    write_device_key(kBulgaria);
    reg::write_string(Root::LocalMachine, key, "Printer IP", std::string(50, '1'));
    ConnectionSettings s;
    EXPECT_FALSE(so.readConnectionSettings(s)) << "an IP text that does not fit its 50 units";
    reg::delete_key(Root::LocalMachine, key);
    EXPECT_FALSE(so.readConnectionSettings(s));
}

TEST_F(SettingsTest, ValuesAreReadWhateverTheirRegistryType) {
    reg::Value bytes;
    bytes.type = reg::ValueType::Binary;
    bytes.binary = {0x80, 0x25};
    reg::write_value(Root::LocalMachine, key, "Baudrate", bytes);
    ConnectionSettings s;
    ASSERT_TRUE(so.readConnectionSettings(s));
    EXPECT_EQ(s.baudRate, 9600);
    reg::write_string(Root::LocalMachine, key, "Baudrate", "9600");
    EXPECT_FALSE(so.readConnectionSettings(s)) << "a text longer than four bytes does not fit a DWORD";
}

TEST_F(SettingsTest, PasswordsAreCutToNineteenUnits) {
    reg::write_string(Root::LocalMachine, key, "Operator 4", "ABCDEFGHIJKLMNOPQRSTUVWXY");
    ASSERT_TRUE(so.readOperatorPassword(4));
    EXPECT_EQ(so.operatorPassword, u"ABCDEFGHIJKLMNOPQRS");
    EXPECT_FALSE(so.readOperatorPassword(5));
    EXPECT_EQ(so.operatorPassword, u"ABCDEFGHIJKLMNOPQRS");
}

// A key that no SetPOSID has written yet gives operator 1 and till 1; a value that is there but
// does not fit, or a missing password, fails, and the password is then kept.
TEST_F(SettingsTest, OperatorContextWithoutSetPosIdIsTheFirstOperatorAndTill) {
    reg::delete_value(Root::LocalMachine, key, "Last Operator");
    reg::delete_value(Root::LocalMachine, key, "Last OPOSID");
    EXPECT_TRUE(so.readOperatorContext());
    EXPECT_EQ(so.operatorNumber, 1);
    EXPECT_EQ(so.tillNumber, 1);
    EXPECT_EQ(so.operatorPassword, u"0001");

    so.operatorPassword = u"old";
    reg::Value eight_bytes;
    eight_bytes.type = reg::ValueType::Binary;
    eight_bytes.binary.assign(8, 1);
    reg::write_value(Root::LocalMachine, key, "Last OPOSID", eight_bytes);
    EXPECT_FALSE(so.readOperatorContext());
    reg::write_dword(Root::LocalMachine, key, "Last OPOSID", 12);
    reg::write_dword(Root::LocalMachine, key, "Last Operator", 2);
    EXPECT_FALSE(so.readOperatorContext()) << "no password of operator 2";
    EXPECT_EQ(so.operatorPassword, u"old");
    reg::write_dword(Root::LocalMachine, key, "Last Operator", 3);
    EXPECT_TRUE(so.readOperatorContext());
    EXPECT_EQ(so.operatorPassword, u"3333");
    EXPECT_EQ(so.tillNumber, 12);
}

TEST_F(SettingsTest, SetPosIdIsReadBackAtTheNextEnable) {
    ASSERT_EQ(so.ClaimDevice(100), 0);
    so.SetPropertyNumber(3, 1);
    ASSERT_EQ(so.SetPOSID(u"5", u"3"), 0);
    ASSERT_EQ(so.Close(), 0);

    CFiscalPrinters next(factory());
    enable(next);
    EXPECT_EQ(next.operatorNumber, 3);
    EXPECT_EQ(next.tillNumber, 5);
    EXPECT_EQ(next.operatorPassword, u"3333");
}

TEST_F(SettingsTest, ReceiptMessagesByMessageType) {
    std::u16string text;
    ASSERT_TRUE(so.readRecMessage(text, 1000));
    EXPECT_EQ(text, u"Note: ");
    reg::write_string(Root::LocalMachine, key + "\\RecMsgs", "Without Uplift", "-");
    so.MessageType = 50;
    ASSERT_TRUE(so.readRecMessage(text, 1000));
    EXPECT_EQ(text, u"-");
    so.MessageType = 51;
    EXPECT_FALSE(so.readRecMessage(text, 1000));
    so.MessageType = 0;
    EXPECT_FALSE(so.readRecMessage(text, 1000));
}

TEST_F(SettingsTest, AMissingKeyIsNoFailureForTheWritersAndClaimed) {
    reg::delete_key(Root::LocalMachine, key);
    std::optional<uint32_t> claimed = 5;
    EXPECT_TRUE(so.readClaimed(claimed));
    EXPECT_FALSE(claimed.has_value());
    EXPECT_TRUE(so.writeClaimed(0));
    EXPECT_TRUE(so.writeDayOpened(1));
    EXPECT_TRUE(so.writeOperatorContext());
    EXPECT_FALSE(reg::key_exists(Root::LocalMachine, key)) << "the service object never creates the key";
    EXPECT_FALSE(so.readOperatorContext());
}

TEST_F(SettingsTest, AMissingClaimedValueInAnExistingKeyIsAReadFailure) {
    std::optional<uint32_t> claimed;
    EXPECT_FALSE(so.readClaimed(claimed));
    EXPECT_EQ(so.ClearOutput(), 106);
    reg::write_dword(Root::LocalMachine, key, "Claimed", 0);
    EXPECT_TRUE(so.readClaimed(claimed));
    EXPECT_EQ(claimed, 0u);
}

TEST_F(SettingsTest, WritesThatTheStoreRefusesFail) {
    lock_registry();
    EXPECT_FALSE(so.writeClaimed(0));
    EXPECT_FALSE(so.writeOperatorContext());
    ConnectionSettings s;
    EXPECT_TRUE(so.readConnectionSettings(s)) << "reads go on";
}

}  // namespace
}  // namespace korvel::testing
