// The data fields of the Nostra rows under the four combinations of the input checks and the
// cutting switch: the byte examples, the model's limits and the refusals with their codes.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::nostra::test {
namespace {

// One byte over the 20 that commands 35, 47 and the display sale take. Both strings must stay
// above kFields: objects of one file are initialized in order, and the table's initializer reads
// them.
const std::string k21 = text(21, 'd');
// Five bytes over the 30 that the item line of CMD_49_0_1 takes, so its cut form is k35.substr(0,
// 30).
const std::string k35 = text(35, 'l');

// The inputs of CMD_57_0_0 with one of them replaced.
std::vector<std::string> client(size_t at, std::string value) {
    // These six values pass every input check, as the row with client(0, "123456789") shows, since
    // it puts back the default. A refused row therefore fails through its replaced input alone.
    // Changing a default to a value outside its limits would alter the code or the bytes of all
    // the CMD_57_0_0 rows.
    std::vector<std::string> inputs = {"123456789", "Seller", "Receiver", "Client", "1234567890", "Street 1"};
    // The index is not checked, so it must be 0 to 5.
    inputs[at] = std::move(value);
    return inputs;
}
// Builds the expected bytes of CMD_57_0_0 from the same inputs as the call. A cut row joins a
// second list in which only the limited input is shorter: 37 letters go in at index 3, and the
// field with cutting on is the join with 36.
std::string client_field(const std::vector<std::string>& inputs) {
    std::string field;
    // The tab depends on the text gathered so far and not on the position, so the first input must
    // not be empty. Later empty ones keep their place: client(5, "") ends in "1234567890" and a
    // tab.
    for (const auto& input : inputs) field += (field.empty() ? "" : "\t") + input;
    return field;
}

// An always row expects the same bytes under all four switch settings. A refused_when_checked row
// gives the field with cutting on, then with it off, then the code of the input checks. Only
// lengths are cut: in CMD_49_0_1 the 35 letters become 30 and "BB" becomes "B", code -10502. A
// value out of range goes out unchanged in both columns: CMD_44_0_0 sends "100" with -10511 for
// too large and "0" with -10512 for too small. The code for text that is no number varies by
// command: "x" gives -10510 in CMD_87_0_1, -10511 in CMD_101_0_0 and -10512 in CMD_88_0_0.
const FieldCase kFields[] = {
    // Display, non-fiscal text, options, paper feed.
    refused_when_checked("CMD_35_0_0", {k21}, k21.substr(0, 20), k21, -10502),
    refused_when_checked("CMD_47_0_0", {k21}, k21.substr(0, 20), k21, -10502),
    always("CMD_42_0_0", {text(46)}, text(46)),
    refused_when_checked("CMD_42_0_0", {text(47)}, text(46), text(47), -10502),
    always("CMD_43_0_0", {"C", "1"}, "C1"),
    always("CMD_43_0_0", {"C", ""}, "C"),
    always("CMD_43_0_1", {"C"}, "IC"),
    always("CMD_44_0_0", {"99"}, "99"),
    refused_when_checked("CMD_44_0_0", {"0"}, "0", "0", -10512),
    refused_when_checked("CMD_44_0_0", {"100"}, "100", "100", -10511),
    refused_when_checked("CMD_44_0_0", {"abc"}, "abc", "abc", -10511),
    // Sales.
    always("CMD_49_3_3", {"5", "1.20", "3", "-10"}, "\t5\t1.20*3,-10"),
    always("CMD_49_6_1", {"Bread", "B", "0.80"}, "Bread\tB0.80"),
    always("CMD_49_6_2", {"L2", "B", "1"}, "\nL2\tB1"),
    always("CMD_49_9_3", {"60", "1"}, "\t60\t1"),
    always("CMD_49_3_3", {"05", "1", "1", "99"}, "\t05\t1*1,99"),
    refused_when_checked("CMD_49_0_1", {k35, "BB", "1", "1", "0"}, k35.substr(0, 30) + "\tB1*1,0",
                         k35 + "\tBB1*1,0", -10502),
    refused_when_checked("CMD_49_5_3", {"61", "1", "1"}, "\t61\t1*1", "\t61\t1*1", -10511),
    refused_when_checked("CMD_49_5_3", {"123", "1", "1"}, "\t123\t1*1", "\t123\t1*1", -10511),
    refused_when_checked("CMD_49_5_3", {"0", "1", "1"}, "\t0\t1*1", "\t0\t1*1", -10512),
    refused_when_checked("CMD_49_7_3", {"A", "1", "-99.01"}, "\tA1,-99.01", "\tA1,-99.01", -10507),
    refused_when_checked("CMD_49_0_0", {"", "x", "A", "1", "1", "100"}, "\nx\tA1*1,100", "\nx\tA1*1,100", -10500),
    // The display sale takes 20 bytes.
    always("CMD_52_1_2", {text(20), "60", "1", "2"}, text(20) + "\t60\t1*2"),
    refused_when_checked("CMD_52_0_2", {k21, "A", "1", "2"}, k21.substr(0, 20) + "\tA1*2", k21 + "\tA1*2", -10502),
    refused_when_checked("CMD_52_1_0", {"x", "61", "1", "1", "0"}, "x\t61\t1*1,0", "x\t61\t1*1,0", -10511),
    // The sale of a programmed item.
    always("CMD_58_3_2", {"", "5", "1"}, "5*1"),
    always("CMD_58_1_2", {"", "5", "1"}, "D5*1"),
    always("CMD_58_0_0", {"", "12", "3", "2", "-5"}, "D12\t3\t*2,-5"),
    refused_when_checked("CMD_58_2_2", {"+", "1", "61", "1"}, "+1\t61\t*1", "+1\t61\t*1", -10511),
    refused_when_checked("CMD_58_3_2", {"--", "5", "1"}, "-5*1", "--5*1", -10502),
    // Subtotal and period sums.
    always("CMD_51_0_2", {"1", "0", "5.00"}, "10;5.00"),
    always("CMD_51_0_0", {"-1", "1"}, "-11"),
    refused_when_checked("CMD_51_0_0", {"2", "0"}, "20", "20", -10511),
    refused_when_checked("CMD_50_0_0", {"0101245", "010124"}, "010124,010124", "0101245,010124", -10502),
    // The six limited fields of the invoice client.
    always("CMD_57_0_0", client(0, "123456789"), client_field(client(0, "123456789"))),
    refused_when_checked("CMD_57_0_0", client(3, text(37, 'c')), client_field(client(3, text(36, 'c'))),
                         client_field(client(3, text(37, 'c'))), -10502),
    refused_when_checked("CMD_57_0_0", client(4, "123456789"), client_field(client(4, "123456789")),
                         client_field(client(4, "123456789")), -10503),
    refused_when_checked("CMD_57_0_0", client(4, "123456789012345"), client_field(client(4, "12345678901234")),
                         client_field(client(4, "123456789012345")), -10502),
    refused_when_checked("CMD_57_0_0", client(5, ""), client_field(client(5, "")), client_field(client(5, "")),
                         -10500),
    // Clock, reports, sound.
    refused_when_checked("CMD_61_0_0", {"0101202400", "12:00"}, "01012024 12:00", "0101202400 12:00", -10502),
    refused_when_checked("CMD_70_0_0", {""}, "", "", -10505),
    always("CMD_76_0_0", {}, "T"),
    always("CMD_80_0_0", {text(60)}, text(60)),
    // Payment names: the letters "N,C,D,I,J" only.
    refused_when_checked("CMD_85_0_0", {"P", "Cash"}, "P,Cash", "P,Cash", -10504),
    refused_when_checked("CMD_85_0_1", {"K"}, "K", "K", -10504),
    // Departments 1 to 60.
    always("CMD_87_0_1", {"60", "B", text(28)}, "60,B," + text(28)),
    refused_when_checked("CMD_87_0_1", {"61", "B", "x"}, "61,B,x", "61,B,x", -10511),
    refused_when_checked("CMD_87_0_1", {"x", "B", "x"}, "x,B,x", "x,B,x", -10510),
    refused_when_checked("CMD_88_0_0", {"x"}, "x", "x", -10512),
    // Operators 1 to 30, passwords 1 to 8 bytes, the drawer pulse 5 to 100.
    always("CMD_101_0_0", {"30", "1", "12345678"}, "30,1,12345678"),
    refused_when_checked("CMD_101_0_0", {"31", "1", "2"}, "31,1,2", "31,1,2", -10511),
    refused_when_checked("CMD_101_0_0", {"0", "", "2"}, "0,,2", "0,,2", -10512),
    refused_when_checked("CMD_101_0_0", {"x", "1", "2"}, "x,1,2", "x,1,2", -10511),
    refused_when_checked("CMD_101_0_0", {"1", "123456789", "2"}, "1,12345678,2", "1,123456789,2", -10502),
    refused_when_checked("CMD_102_0_0", {"1", "1", text(25)}, "1,1," + text(24), "1,1," + text(25), -10502),
    always("CMD_106_0_0", {"5"}, "5"),
    always("CMD_106_0_0", {"100"}, "100"),
    refused_when_checked("CMD_106_0_0", {"4"}, "4", "4", -10512),
    refused_when_checked("CMD_106_0_0", {"101"}, "101", "101", -10511),
    refused_when_checked("CMD_106_0_0", {"x"}, "x", "x", -10511),
    refused_when_checked("CMD_92_0_0", {" 1"}, " 1", " 1", -10504),
    refused_when_checked("CMD_100_0_0", {text(41)}, text(40), text(41), -10502),
    // Items report: the last number at most 999999999, groups 1 to 99.
    always("CMD_111_0_0", {"S", "1", "999999999"}, "S1,999999999"),
    refused_when_checked("CMD_111_0_0", {"S", "1", "1000000000"}, "S1,1000000000", "S1,1000000000", -10511),
    refused_when_checked("CMD_111_0_0", {"SP", "1", "2"}, "S1,2", "SP1,2", -10502),
    refused_when_checked("CMD_111_1_0", {"P", "1", "2", "100"}, "P1,2,100", "P1,2,100", -10511),
    refused_when_checked("CMD_112_0_0", {"31"}, "31", "31", -10511),
    refused_when_checked("CMD_112_0_0", {"x"}, "x", "x", -10510),
    // Closure reads, logo rows, reports, the journal.
    always("CMD_114_6_0", {"7"}, "7,6"),
    refused_when_checked("CMD_114_1_1", {"12", ""}, "12,1,", "12,1,", -10500),
    always("CMD_115_0_0", {"5", "ABC"}, "5,ABC"),
    always("CMD_115_1_0", {"5"}, "R5"),
    refused_when_checked("CMD_115_1_0", {"96"}, "R96", "R96", -10511),
    refused_when_checked("CMD_115_0_0", {"-1", "x"}, "-1,x", "-1,x", -10512),
    always("CMD_119_2_3", {"Z", "D1", "D2"}, "R,Z,D1,D2"),
    refused_when_checked("CMD_119_2_3", {"z", "D1", "D2"}, "R,z,D1,D2", "R,z,D1,D2", -10504),
    always("CMD_119_3_0", {}, "N"),
};

// Keeps this table in a suite of its own, apart from others built on NostraDataField.
class NostraFields : public NostraDataField {};
// One row is one test that covers all four settings, so a new row must state bytes that hold for
// each of them.
TEST_P(NostraFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
// Rows often repeat a method, CMD_49_5_3 three times for instance, so the names from case_name
// must tell such rows apart.
INSTANTIATE_TEST_SUITE_P(Nostra, NostraFields, ::testing::ValuesIn(kFields), case_name);

}  // namespace
}  // namespace korvel::nostra::test
