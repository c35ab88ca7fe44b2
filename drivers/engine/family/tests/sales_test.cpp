// The sale families (commands 49, 52 and 58): the members that exist, data fields of every kind
// of row, the cuts under AUTOCUT_ON and the refusals with their codes under WITH_INPCHECK, and the
// outcome of a sale.
#include <set>

#include "drivers/engine/family/tests/family_topic.h"
#include "drivers/engine/family/tests/sales_cases.h"
#include "drivers/engine/family/tests/driver_core_cases.h"

namespace korvel::engine::family::test {
namespace {

// Row builders turn a model's limits into field cases: the inputs of a call, the bytes expected
// with and without cutting, and the code given when inputs are checked. The function fields joins
// the tables that the model supports, then passes every row through in_place_of_missing, so rows
// are written once and moved where a model lacks a member. SaleFields runs those rows. SaleRows
// builds the expected member names from the same SalesCases and compares them with the driver's
// command table, so a flag changed there affects both the rows and the list of members. A short
// sequence of sales at the end covers success, refusal and recovery.
constexpr Topic kTopic = Topic::sales;

// Builds the rows of command 49, except the unit sales. In refused_when_checked the first byte
// string is what goes out with cutting and the second what goes out without it. The two differ
// only where a text line or the tax group is too long; for a bad number they are the same, because
// numbers are not shortened.
std::vector<FieldCase> registration_fields(const SalesCases& model) {
    // The three lengths sit at the limit, one byte over it and ten over it. With the default of 42
    // they are 42, 43 and 52 bytes, and both longer ones must be cut back to exactly this 42-byte
    // string. All are the same letter, so a wrong cut shows up as a wrong length.
    const std::string line = text(model.sale_text, 'l');
    const std::string longer = line + "l";
    const std::string much_longer = line + text(10, 'l');
    // The highest department that passes and the first that fails, "60" and "61" by default. Some
    // rows that must pass write 60 literally, such as CMD_49_5_0 and CMD_49_11_1, so a model with
    // a lower department_max would need those rows changed as well.
    const std::string top = std::to_string(model.department_max);
    const std::string beyond = std::to_string(model.department_max + 1);
    // For x, 0 to 2 and 6 to 8 book on a tax group, written right before the price, while 3 to 5
    // and 9 to 11 book on a department, written between two tabs. Only x up to 5 has "*" and a
    // quantity. A percentage follows "," and a sum follows ";". So CMD_49_10_3 with 0012, 1 and -5
    // has no text, a department, no quantity and a percentage, and sends tab, 0012, tab, 1,-5. A
    // sum has no bounds here, while a percentage must lie within -99 and 99.
    return {
        // The text part by y, the booking and the tail by x.
        always("CMD_49_0_0", {"Bread", "Rye", "B", "1.20", "2", "-5.5"}, "Bread\nRye\tB1.20*2,-5.5"),
        always("CMD_49_0_2", {"Rye", "B", "1.20", "2", "5"}, "\nRye\tB1.20*2,5"),
        always("CMD_49_1_1", {"Tea", "A", "1", "2", "0.5"}, "Tea\tA1*2;0.5"),
        always("CMD_49_1_2", {"Rye", "B", "1.50", "2", "3"}, "\nRye\tB1.50*2;3"),
        always("CMD_49_1_3", {"A", "1", "2", "0.30"}, "\tA1*2;0.30"),
        always("CMD_49_2_3", {"A", "1", "0"}, "\tA1*0"),
        always("CMD_49_2_3", {"A", "-1", "-2.125"}, "\tA-1*-2.125"),
        always("CMD_49_3_0", {"Bread", "Rye", "5", "2.50", "3", "-10.00"}, "Bread\nRye\t5\t2.50*3,-10.00"),
        always("CMD_49_3_1", {"Milk 1 l", "5", "2.40", "3", "-10"}, "Milk 1 l\t5\t2.40*3,-10"),
        always("CMD_49_4_0", {"A", "B", top, "1", "2", "0.5"}, "A\nB\t" + top + "\t1*2;0.5"),
        always("CMD_49_4_1", {"Fish", "007", "5", "1", "-1"}, "Fish\t007\t5*1;-1"),
        always("CMD_49_4_2", {"Milk", "12", "0.99", "3", "-1"}, "\nMilk\t12\t0.99*3;-1"),
        always("CMD_49_5_0", {"A", "B", "60", "1", "2"}, "A\nB\t60\t1*2"),
        always("CMD_49_5_2", {"B", "1", "1", "2"}, "\nB\t1\t1*2"),
        always("CMD_49_5_3", {"007", "1.5", "2"}, "\t007\t1.5*2"),
        always("CMD_49_7_2", {"Tea", "A", "1.20", "5"}, "\nTea\tA1.20,5"),
        always("CMD_49_8_3", {"A", "1", "-123456789.5"}, "\tA1;-123456789.5"),
        always("CMD_49_8_3", {"A", "1", "-1e9"}, "\tA1;-1e9"),
        always("CMD_49_9_3", {"7", "3.00"}, "\t7\t3.00"),
        always("CMD_49_9_3", {"1", "0"}, "\t1\t0"),
        always("CMD_49_10_3", {"0012", "1", "-5"}, "\t0012\t1,-5"),
        always("CMD_49_11_0", {"a", "b", "1", "2", "-1e9"}, "a\nb\t1\t2;-1e9"),
        always("CMD_49_11_1", {"Fish", "60", "4", "-1"}, "Fish\t60\t4;-1"),
        always("CMD_49_11_2", {"Milk", "60", "4", "-1"}, "\nMilk\t60\t4;-1"),
        always("CMD_49_11_3", {"7", "3", "-0.5"}, "\t7\t3;-0.5"),
        // Empty inputs leave their separators in place.
        refused_when_checked("CMD_49_0_0", {"", "", "", "", "", ""}, "\n\t*,", "\n\t*,", -10500),
        refused_when_checked("CMD_49_2_0", {"", "", "A", "1", "2"}, "\n\tA1*2", "\n\tA1*2", -10500),
        refused_when_checked("CMD_49_2_3", {"", "", ""}, "\t*", "\t*", -10500),
        refused_when_checked("CMD_49_2_3", {"A", "1", ""}, "\tA1*", "\tA1*", -10500),
        refused_when_checked("CMD_49_6_0", {"", "", "A", "1"}, "\n\tA1", "\n\tA1", -10500),
        refused_when_checked("CMD_49_6_0", {"Tea", "", "A", "1"}, "Tea\n\tA1", "Tea\n\tA1", -10500),
        refused_when_checked("CMD_49_6_0", {"", "Tea", "A", "1"}, "\nTea\tA1", "\nTea\tA1", -10500),
        refused_when_checked("CMD_49_6_1", {"", "A", "1"}, "\tA1", "\tA1", -10500),
        refused_when_checked("CMD_49_6_2", {"", "A", "1"}, "\n\tA1", "\n\tA1", -10500),
        refused_when_checked("CMD_49_6_3", {"", "1"}, "\t1", "\t1", -10500),
        // Only the lines and the tax group are cut; the numbers go out whole.
        always("CMD_49_6_1", {line, "A", "1"}, line + "\tA1"),
        refused_when_checked("CMD_49_6_1", {longer, "A", "1"}, line + "\tA1", longer + "\tA1", -10502),
        refused_when_checked("CMD_49_6_2", {longer, "A", "1"}, "\n" + line + "\tA1", "\n" + longer + "\tA1", -10502),
        refused_when_checked("CMD_49_6_1", {much_longer, "AB", "123456789012.345"}, line + "\tA123456789012.345",
                             much_longer + "\tAB123456789012.345", -10502),
        refused_when_checked("CMD_49_2_0", {much_longer, much_longer, "AB", "1", "1"}, line + "\n" + line + "\tA1*1",
                             much_longer + "\n" + much_longer + "\tAB1*1", -10502),
        refused_when_checked("CMD_49_6_3", {"AB", "1"}, "\tA1", "\tAB1", -10502),
        always("CMD_49_6_1", {line, "\xC0", "1"}, line + "\t\xC0" "1"),
        // The department: a whole number from 1 up.
        always("CMD_49_9_3", {top, "-2"}, "\t" + top + "\t-2"),
        refused_when_checked("CMD_49_9_3", {"0", "1"}, "\t0\t1", "\t0\t1", -10512),
        refused_when_checked("CMD_49_9_3", {"-5", "1"}, "\t-5\t1", "\t-5\t1", -10512),
        refused_when_checked("CMD_49_9_3", {beyond, "1"}, "\t" + beyond + "\t1", "\t" + beyond + "\t1", -10511),
        refused_when_checked("CMD_49_9_3", {text(40, '9'), "1"}, "\t" + text(40, '9') + "\t1",
                             "\t" + text(40, '9') + "\t1", -10511),
        refused_when_checked("CMD_49_9_3", {"1.5", "1"}, "\t1.5\t1", "\t1.5\t1", -10511),
        refused_when_checked("CMD_49_9_3", {"x", "1"}, "\tx\t1", "\tx\t1", -10511),
        refused_when_checked("CMD_49_9_3", {"1A", "1"}, "\t1A\t1", "\t1A\t1", -10511),
        refused_when_checked("CMD_49_9_3", {"", "1"}, "\t\t1", "\t\t1", -10500),
        // The price, the quantity, the surcharge or discount by percentage and by sum.
        always("CMD_49_6_3", {"A", "99999999"}, "\tA99999999"),
        always("CMD_49_6_3", {"A", "99999999.00"}, "\tA99999999.00"),
        always("CMD_49_6_3", {"A", "0"}, "\tA0"),
        refused_when_checked("CMD_49_6_3", {"A", "99999999.01"}, "\tA99999999.01", "\tA99999999.01", -10506),
        refused_when_checked("CMD_49_6_3", {"A", "99999999.0001"}, "\tA99999999.0001", "\tA99999999.0001", -10506),
        refused_when_checked("CMD_49_6_3", {"A", "price"}, "\tAprice", "\tAprice", -10506),
        refused_when_checked("CMD_49_6_3", {"A", "1,20"}, "\tA1,20", "\tA1,20", -10506),
        always("CMD_49_2_3", {"A", "1", "99999999"}, "\tA1*99999999"),
        always("CMD_49_2_3", {"A", "1", "-3"}, "\tA1*-3"),
        refused_when_checked("CMD_49_2_3", {"A", "1", "99999999.5"}, "\tA1*99999999.5", "\tA1*99999999.5", -10508),
        refused_when_checked("CMD_49_2_3", {"A", "1", "100000000"}, "\tA1*100000000", "\tA1*100000000", -10508),
        refused_when_checked("CMD_49_2_3", {"A", "1", "many"}, "\tA1*many", "\tA1*many", -10508),
        always("CMD_49_7_3", {"A", "1", "-99"}, "\tA1,-99"),
        always("CMD_49_7_3", {"A", "1", "99.00"}, "\tA1,99.00"),
        refused_when_checked("CMD_49_7_3", {"A", "1", "99.01"}, "\tA1,99.01", "\tA1,99.01", -10506),
        refused_when_checked("CMD_49_7_3", {"A", "1", "-99.01"}, "\tA1,-99.01", "\tA1,-99.01", -10507),
        refused_when_checked("CMD_49_7_3", {"A", "1", "99.0001"}, "\tA1,99.0001", "\tA1,99.0001", -10506),
        refused_when_checked("CMD_49_7_3", {"A", "1", "-99.0001"}, "\tA1,-99.0001", "\tA1,-99.0001", -10507),
        refused_when_checked("CMD_49_7_3", {"A", "1", "x"}, "\tA1,x", "\tA1,x", -10506),
        refused_when_checked("CMD_49_7_3", {"A", "1", "5%"}, "\tA1,5%", "\tA1,5%", -10506),
        refused_when_checked("CMD_49_8_3", {"A", "1", "x"}, "\tA1;x", "\tA1;x", -10505),
        // Currency rounds to four decimals, a tie to the even count: 99.00005 is 99, 99.00015 above it.
        always("CMD_49_7_3", {"A", "1", "99.00005"}, "\tA1,99.00005"),
        refused_when_checked("CMD_49_7_3", {"A", "1", "99.00015"}, "\tA1,99.00015", "\tA1,99.00015", -10506),
        always("CMD_49_7_3", {"A", "1", " 12.5 "}, "\tA1, 12.5 "),
        always("CMD_49_2_3", {"A", "1", "1e2"}, "\tA1*1e2"),
        refused_when_checked("CMD_49_8_3", {"A", "1", ".."}, "\tA1;..", "\tA1;..", -10505),
        // The first failing input in declaration order wins.
        refused_when_checked("CMD_49_3_0", {"Tea", "", "0", "1", "1", "1"}, "Tea\n\t0\t1*1,1", "Tea\n\t0\t1*1,1",
                             -10500),
        refused_when_checked("CMD_49_3_0", {"", "Rye", "0", "x", "1", "1"}, "\nRye\t0\tx*1,1", "\nRye\t0\tx*1,1",
                             -10500),
        refused_when_checked("CMD_49_3_0", {"Tea", "Rye", "0", "x", "1", "1"}, "Tea\nRye\t0\tx*1,1",
                             "Tea\nRye\t0\tx*1,1", -10512),
        refused_when_checked("CMD_49_6_1", {longer, "A", "x"}, line + "\tAx", longer + "\tAx", -10502),
        refused_when_checked("CMD_49_0_0", {longer, "Rye", "B", "", "1", "1"}, line + "\nRye\tB*1,1",
                             longer + "\nRye\tB*1,1", -10502),
        refused_when_checked("CMD_49_0_0", {much_longer, "cd", "B", "x", "2", "1"}, line + "\ncd\tBx*2,1",
                             much_longer + "\ncd\tBx*2,1", -10502),
    };
}

// The sales with a unit of measure: "#" and the unit of up to 8 bytes after the quantity.
const FieldCase kUnitFields[] = {
    always("CMD_49_12_16", {"Apples", "3", "2.50", "1.5", "kg"}, "Apples\t3\t2.50*1.5#kg"),
    always("CMD_49_12_18", {"A", "1", "2", "kg", "0.5"}, "\tA1*2#kg;0.5"),
    always("CMD_49_12_19", {"A", "1", "2", "kg", "5"}, "\tA1*2#kg,5"),
    always("CMD_49_12_23", {"4", "1", "2", "kg"}, "\t4\t1*2#kg"),
    always("CMD_49_12_14", {"Rye", "4", "1", "2", "kg", "1"}, "\nRye\t4\t1*2#kg;1"),
    refused_when_checked("CMD_49_12_0", {"", "", "", "", "", "", ""}, "\n\t*#,", "\n\t*#,", -10500),
    refused_when_checked("CMD_49_12_20", {"A", "1", "2", "kilograms"}, "\tA1*2#kilogram", "\tA1*2#kilograms", -10502),
    refused_when_checked("CMD_49_12_7", {"Tea", "A", "1", "2", ""}, "Tea\tA1*2#", "Tea\tA1*2#", -10500),
    always("CMD_49_12_0", {"Tea", "Green", "A", "1.00", "2", "kg", "5"}, "Tea\nGreen\tA1.00*2#kg,5"),
    refused_when_checked("CMD_49_12_17", {"Rice", "5", "1", "2", ""}, "\nRice\t5\t1*2#", "\nRice\t5\t1*2#", -10500),
    refused_when_checked("CMD_49_12_9", {"Tea", "", "0", "1", "1", "kg", "1"}, "Tea\n\t0\t1*1#kg,1",
                         "Tea\n\t0\t1*1#kg,1", -10500),
};

// The display sales of groups 2 and 3: a price without a quantity, after a text (group 2) or
// alone (group 3).
const FieldCase kThirdDisplayGroupFields[] = {
    always("CMD_52_2_1", {"Soap", "3", "1.50"}, "Soap\t3\t1.50"),
    refused_when_checked("CMD_52_2_0", {text(25), "B", "1"}, text(20) + "\tB1", text(25) + "\tB1", -10502),
};
// Added only when display_groups has more than three entries. There is no text input, but the tab
// that would follow the text is still sent: the tax group goes out as tab, B1.50, and the
// department as tab, 9, tab, 4.
const FieldCase kFourthDisplayGroupFields[] = {
    always("CMD_52_3_0", {"B", "1.50"}, "\tB1.50"),
    always("CMD_52_3_1", {"9", "4"}, "\t9\t4"),
};

// The sale shown on the display: one line of 20 bytes.
std::vector<FieldCase> display_fields(const SalesCases& model) {
    // The department limit is the model's, shared with the registrations, but the width of the
    // text is not: these rows fix it at 20 bytes whatever sale_text says. Raising sale_text
    // therefore leaves the display rows as they are.
    const std::string top = std::to_string(model.department_max);
    const std::string beyond = std::to_string(model.department_max + 1);
    // Here x = 0 books on a tax group and x = 1 on a department; y = 0 ends in a percentage, y = 1
    // in a sum and y = 2 in neither. A text of 25 bytes with the group "AB" goes out as 20 bytes
    // and "A" when cut, and gives -10502 when checked. An empty text gives -10500 even if the
    // price is bad too, as the text is checked first.
    return {
        always("CMD_52_0_0", {"Bread", "B", "1.20", "2", "-5"}, "Bread\tB1.20*2,-5"),
        always("CMD_52_0_1", {"Soap", "A", "1.00", "2", "-0.10"}, "Soap\tA1.00*2;-0.10"),
        always("CMD_52_0_2", {"Soap", "A", "-1.00", "-2"}, "Soap\tA-1.00*-2"),
        always("CMD_52_1_0", {"Soap", "5", "1.00", "2", "99.00"}, "Soap\t5\t1.00*2,99.00"),
        always("CMD_52_1_1", {"Soap", "5", "1.00", "-2", "-3"}, "Soap\t5\t1.00*-2;-3"),
        always("CMD_52_1_2", {text(20), top, "1", "1"}, text(20) + "\t" + top + "\t1*1"),
        refused_when_checked("CMD_52_0_0", {text(21), "A", "1", "1", "1"}, text(20) + "\tA1*1,1",
                             text(21) + "\tA1*1,1", -10502),
        refused_when_checked("CMD_52_0_2", {text(25), "AB", "1", "1"}, text(20) + "\tA1*1", text(25) + "\tAB1*1",
                             -10502),
        refused_when_checked("CMD_52_0_2", {"", "A", "1", "1"}, "\tA1*1", "\tA1*1", -10500),
        refused_when_checked("CMD_52_0_2", {"", "A", "x", "1"}, "\tAx*1", "\tAx*1", -10500),
        refused_when_checked("CMD_52_1_2", {"Soap", "0", "1", "1"}, "Soap\t0\t1*1", "Soap\t0\t1*1", -10512),
        refused_when_checked("CMD_52_1_2", {"Soap", beyond, "1", "1"}, "Soap\t" + beyond + "\t1*1",
                             "Soap\t" + beyond + "\t1*1", -10511),
        refused_when_checked("CMD_52_1_2", {"Soap", "1.5", "1", "1"}, "Soap\t1.5\t1*1", "Soap\t1.5\t1*1", -10511),
        refused_when_checked("CMD_52_1_0", {"Soap", "x", "1", "1", "1"}, "Soap\tx\t1*1,1", "Soap\tx\t1*1,1", -10511),
        refused_when_checked("CMD_52_0_2", {"Soap", "A", "99999999.01", "1"}, "Soap\tA99999999.01*1",
                             "Soap\tA99999999.01*1", -10506),
        refused_when_checked("CMD_52_1_2", {"Soap", "1", "100000000", "1"}, "Soap\t1\t100000000*1",
                             "Soap\t1\t100000000*1", -10506),
        refused_when_checked("CMD_52_0_2", {"Soap", "A", "1", "100000000"}, "Soap\tA1*100000000",
                             "Soap\tA1*100000000", -10508),
        refused_when_checked("CMD_52_1_0", {"Soap", "1", "1", "1", "99.01"}, "Soap\t1\t1*1,99.01",
                             "Soap\t1\t1*1,99.01", -10506),
        refused_when_checked("CMD_52_0_0", {"Soap", "A", "1", "1", "-99.01"}, "Soap\tA1*1,-99.01",
                             "Soap\tA1*1,-99.01", -10507),
        refused_when_checked("CMD_52_0_0", {"Soap", "A", "1", "1", "x"}, "Soap\tA1*1,x", "Soap\tA1*1,x", -10506),
        refused_when_checked("CMD_52_0_1", {"Soap", "A", "1", "1", "x"}, "Soap\tA1*1;x", "Soap\tA1*1;x", -10505),
        refused_when_checked("CMD_52_1_1", {"Soap", "1", "1", "1", "x"}, "Soap\t1\t1*1;x", "Soap\t1\t1*1;x", -10505),
    };
}

// The sale of a programmed item: "D" for x = 0 and 1, the department between two tabs for x = 0
// and 2.
std::vector<FieldCase> item_fields(const SalesCases& model) {
    // Limits for the department of x = 0 and 2 only. The item number has its own fixed range, the
    // same for every model, with two ways to fail at the top: 2147483647 still fits a signed
    // 32-bit integer and gives -10511 as too large, while 2147483648 does not fit and gives
    // -10510, like a text that is no number.
    const std::string top = std::to_string(model.department_max);
    const std::string beyond = std::to_string(model.department_max + 1);
    // The first input is a sign of at most one byte and the only one that may be empty: "--" is
    // cut to "-" or gives -10502. Codes differ from commands 49 and 52, so rows cannot be copied
    // across unchanged. A department that is no number gives -10510 here and -10511 there, a bad
    // quantity -10505 instead of -10508, and a percentage that is no number -10505 instead of
    // -10506. The quantity has no upper bound here: 1000000000 passes, though 100000000 is refused
    // in the other two commands.
    return {
        always("CMD_58_0_0", {"", "25", "3", "2", "10"}, "D25\t3\t*2,10"),
        always("CMD_58_0_1", {"-", "25", "60", "2", "1.5"}, "D-25\t60\t*2;1.5"),
        always("CMD_58_1_1", {"-", "7", "1", "0.5"}, "D-7*1;0.5"),
        always("CMD_58_1_1", {"-", "7", "-3", "-1000000"}, "D-7*-3;-1000000"),
        always("CMD_58_1_2", {"", "25", "1.5"}, "D25*1.5"),
        always("CMD_58_2_0", {"", "125", "3", "2", "-10"}, "125\t3\t*2,-10"),
        always("CMD_58_2_1", {"-", "7", top, "1", "0.5"}, "-7\t" + top + "\t*1;0.5"),
        always("CMD_58_2_2", {"", "7", "3", "1"}, "7\t3\t*1"),
        always("CMD_58_2_2", {"", "7", top, "1"}, "7\t" + top + "\t*1"),
        always("CMD_58_3_2", {"", "12", "1.5"}, "12*1.5"),
        always("CMD_58_3_2", {"-", "125", "1.5"}, "-125*1.5"),
        always("CMD_58_3_2", {"", "1", "-1e12"}, "1*-1e12"),
        always("CMD_58_3_2", {"", "999999999", "1000000000"}, "999999999*1000000000"),
        always("CMD_58_3_1", {"", "1", "-1000000000", "-7"}, "1*-1000000000;-7"),
        refused_when_checked("CMD_58_3_2", {"--", "1", "2"}, "-1*2", "--1*2", -10502),
        refused_when_checked("CMD_58_3_2", {"--", "", "2"}, "-*2", "--*2", -10502),
        // The item number: a whole number from 1 to 999999999.
        always("CMD_58_3_2", {"", "999999999", "1"}, "999999999*1"),
        refused_when_checked("CMD_58_3_2", {"", "0", "1"}, "0*1", "0*1", -10512),
        refused_when_checked("CMD_58_3_2", {"", "1000000000", "1"}, "1000000000*1", "1000000000*1", -10511),
        refused_when_checked("CMD_58_3_2", {"", "2147483647", "1"}, "2147483647*1", "2147483647*1", -10511),
        refused_when_checked("CMD_58_3_2", {"", "2147483648", "1"}, "2147483648*1", "2147483648*1", -10510),
        refused_when_checked("CMD_58_3_2", {"", "99999999999", "1"}, "99999999999*1", "99999999999*1", -10510),
        refused_when_checked("CMD_58_3_2", {"", "12.5", "1"}, "12.5*1", "12.5*1", -10510),
        refused_when_checked("CMD_58_3_2", {"", "abc", "1"}, "abc*1", "abc*1", -10510),
        refused_when_checked("CMD_58_3_2", {"", "12a", "1"}, "12a*1", "12a*1", -10510),
        refused_when_checked("CMD_58_3_2", {"", "", "1"}, "*1", "*1", -10500),
        refused_when_checked("CMD_58_1_2", {"", "", ""}, "D*", "D*", -10500),
        refused_when_checked("CMD_58_2_2", {"", "1", beyond, "1"}, "1\t" + beyond + "\t*1",
                             "1\t" + beyond + "\t*1", -10511),
        refused_when_checked("CMD_58_0_2", {"", "1", "0", "1"}, "D1\t0\t*1", "D1\t0\t*1", -10512),
        refused_when_checked("CMD_58_0_2", {"", "1", "x", "1"}, "D1\tx\t*1", "D1\tx\t*1", -10510),
        refused_when_checked("CMD_58_3_2", {"", "1", "x"}, "1*x", "1*x", -10505),
        refused_when_checked("CMD_58_3_1", {"", "1", "1", "x"}, "1*1;x", "1*1;x", -10505),
        refused_when_checked("CMD_58_1_1", {"", "1", "1", ""}, "D1*1;", "D1*1;", -10500),
        always("CMD_58_3_0", {"", "1", "1", "-99.00"}, "1*1,-99.00"),
        always("CMD_58_1_0", {"", "1", "1", "99.00"}, "D1*1,99.00"),
        refused_when_checked("CMD_58_3_0", {"", "1", "1", "99.01"}, "1*1,99.01", "1*1,99.01", -10506),
        refused_when_checked("CMD_58_3_0", {"", "1", "1", "-99.01"}, "1*1,-99.01", "1*1,-99.01", -10507),
        refused_when_checked("CMD_58_3_0", {"", "1", "1", "1e20"}, "1*1,1e20", "1*1,1e20", -10507),
        refused_when_checked("CMD_58_3_0", {"", "1", "1", "abc"}, "1*1,abc", "1*1,abc", -10505),
    };
}

// A name kept for the life of the program, as a case holds its method by pointer.
const char* kept(std::string name) {
    // A set keeps each element at its own address when others are inserted, and nothing is erased,
    // so the pointers handed out earlier stay valid. A vector of strings could move them when it
    // grows.
    static std::set<std::string> names;
    // A name that is already present is not added again; insert then returns the existing element,
    // so equal names share one pointer.
    return names.insert(std::move(name)).first->c_str();
}

// A case of a member that the model lacks, moved onto the member that it has in its place.
FieldCase in_place_of_missing(const SalesCases& model, FieldCase c) {
    // A copy of the name as the row gave it. Both tests below read this copy, so changing c.method
    // in the first branch cannot affect the second.
    const std::string method = c.method;
    // Applies one change to the expected bytes of all four switch combinations, so that none keeps
    // the bytes of the old member. An outcome that expects nothing to be sent has no bytes and
    // stays that way. The result codes are left alone: the member moved to must refuse the same
    // input with the same code.
    auto each_sent = [&c](auto change) {
        for (Outcome* outcome : {&c.unchecked_cut, &c.unchecked_whole, &c.checked_cut, &c.checked_whole}) {
            if (outcome->sent) *outcome->sent = change(*outcome->sent);
        }
    };
    // Unit sales are numbered in one run from 0 to 23, so a final 3 does not mean "no text line"
    // there. Without the exclusion, a row for CMD_49_12_3 would be moved by mistake.
    const bool without_lines =
        method.starts_with("CMD_49_") && !method.starts_with("CMD_49_12_") && method.ends_with("_3");
    if (!model.sales_without_lines && without_lines) {
        // Only the last digit changes: CMD_49_2_3 becomes CMD_49_2_1, with the same booking and
        // one text line.
        c.method = kept(method.substr(0, method.size() - 1) + "1");
        // The text line is the first input, so it goes in front. "L" is neither empty nor too
        // long, so it passes its own check and the input that failed before is still the first to
        // fail. Tab, A1*0 then becomes L, tab, A1*0.
        c.inputs.insert(c.inputs.begin(), "L");
        each_sent([](const std::string& bytes) { return "L" + bytes; });
    }
    // Only x = 0 and 1 carry the mark. Rows that already name x = 2 or 3 pass through unchanged.
    if (!model.marked_item_sales && (method.starts_with("CMD_58_0_") || method.starts_with("CMD_58_1_"))) {
        // Character 7 is the digit x, right after "CMD_58_". Adding 2 keeps the department part as
        // it was, since 0 and 2 have one and 1 and 3 do not: CMD_58_1_2 becomes CMD_58_3_2.
        c.method = kept("CMD_58_" + std::to_string(method[7] - '0' + 2) + method.substr(8));
        // The mark is not an input, so the inputs stay and only the leading "D" is dropped:
        // D25*1.5 becomes 25*1.5. Every row moved here must start with that byte, or a real one
        // would be lost.
        each_sent([](const std::string& bytes) { return bytes.substr(1); });
    }
    return c;
}

std::vector<FieldCase> fields(const SalesCases& model) {
    std::vector<FieldCase> cases = registration_fields(model);
    // Takes fixed arrays and vectors alike, as std::begin and std::end work on both. A vector
    // returned by a builder lives until the call ends, by which time its rows have been copied.
    auto add = [&cases](const auto& more) { cases.insert(cases.end(), std::begin(more), std::end(more)); };
    if (model.unit_sales) add(kUnitFields);
    // These rows name members of groups 0 and 1 up to y = 2, so a model that has display sales
    // needs at least two groups of three. An empty span leaves command 52 out altogether.
    if (!model.display_groups.empty()) add(display_fields(model));
    // The size is compared, not the number of members: a third entry brings in the rows of group
    // 2, which use y = 0 and 1. The default of two groups adds neither this table nor the next.
    if (model.display_groups.size() > 2) add(kThirdDisplayGroupFields);
    if (model.display_groups.size() > 3) add(kFourthDisplayGroupFields);
    add(item_fields(model));
    // Must come after all the tables are joined, because both registration rows and item rows may
    // need moving. A row added below this loop would call a member that some models do not have.
    for (FieldCase& c : cases) c = in_place_of_missing(model, std::move(c));
    return cases;
}

class SaleFields : public FamilyDataField {};
TEST_P(SaleFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
// The builder is passed together with the member that holds its limits, as the rows differ between
// models and cannot be one fixed table.
KORVEL_FAMILY_CASES(SaleFields, of_part(&FamilyModel::sales, fields));

std::string name(int code, int x, int y) {
    return "CMD_" + std::to_string(code) + "_" + std::to_string(x) + "_" + std::to_string(y);
}

// Every sale registration the model has, its unit sales, the display sales of its groups and its
// item sales; none of them has outputs, and each checks all of its inputs.
class SaleRows : public FamilyTest {};
TEST_P(SaleRows, TheMembersOfTheSaleFamilies) {
    const SalesCases& cases = model().sales;
    // With the default limits this collects 48 registrations, 6 display sales and 12 item sales,
    // 66 names in all. Unit sales add 24, the lack of sales without lines takes away 12, and the
    // lack of marked item sales takes away 6.
    std::set<std::string> expected;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < (cases.sales_without_lines ? 4 : 3); ++y) expected.insert(name(49, x, y));
    }
    // The flag is part of the loop condition, so a model without unit sales adds no names here.
    for (int y = 0; cases.unit_sales && y < 24; ++y) expected.insert(name(49, 12, y));
    for (size_t x = 0; x < cases.display_groups.size(); ++x) {
        // Groups may differ in size, so each one brings its own count: 3 gives y = 0, 1 and 2.
        for (int y = 0; y < cases.display_groups[x]; ++y) expected.insert(name(52, int(x), y));
    }
    for (int x = cases.marked_item_sales ? 0 : 2; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) expected.insert(name(58, x, y));
    }
    std::set<std::string> sales;
    for (const auto& command : driver->command_table().commands()) {
        // Chosen by code rather than by name, so a command with one of these codes under an
        // unexpected name still lands in the set and fails the comparison below.
        if (command.code == 49 || command.code == 52 || command.code == 58) {
            sales.insert(command.name);
            EXPECT_TRUE(command.outputs.empty()) << command.name;
            // Compares only the number of checks with the number of inputs. The order in which
            // they run is covered by the field rows with several bad inputs, where the code shows
            // which one was checked first.
            EXPECT_EQ(command.input_check_order.size(), command.inputs.size()) << command.name;
        }
    }
    // Equality works both ways: a member that is missing from the table fails, and so does one
    // that the limits do not announce.
    EXPECT_EQ(sales, expected);
}

// These rows do not go through in_place_of_missing, so they may only name members that every model
// has. CMD_49_0_0 is one, as y = 0 is expected whatever the flags say.
const RefusedCase kRefused[] = {
    {"CMD_49_0_0", {"L1", "L2", "B", "1", "1", "1"}, "", {}},
};

class SaleRefused : public FamilyRefused {};
TEST_P(SaleRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
KORVEL_FAMILY_CASES(SaleRefused, kRefused);

// The answer of a sale is never examined; a refused sale gives -4 (there are no outputs), and the
// next sale starts afresh.
TEST_P(SaleRows, ASaleGivesZeroOrMinusFourWhateverTheAnswer) {
    // A standing reply for command 49, used whenever no pushed reply is waiting. Its text looks
    // like a failure, yet the sale must return 0, because the text of the answer has no say in the
    // result.
    sim.on(49, [](const Request&) { return Reply::answer("F,anything"); });
    EXPECT_EQ(call("CMD_49_6_1", {"Tea", "A", "1.00"}), 0);
    // This reply is used once and goes ahead of the standing one. Its text is "P", so the -4 that
    // follows can only come from the bits set with it.
    sim.push_for(49, Reply::answer("P", with_bits({{1, 1}})));
    EXPECT_EQ(call("CMD_49_6_1", {"Tea", "A", "1.00"}), -4);
    // Read before the next sale, as a sale that succeeds replaces the stored error.
    EXPECT_EQ(driver->LastErrorCode(), -4);
    EXPECT_EQ(call("CMD_49_6_1", {"Tea", "A", "1.00"}), 0);
    // After the sale that succeeds, the error text must be the model's own English success
    // message, which shows that nothing of the -4 is left.
    EXPECT_STREQ(driver->GET_LASTERROR(1).c_str(), model().driver_core.success.english);
}
KORVEL_FAMILY_TESTS(SaleRows);

}  // namespace
}  // namespace korvel::engine::family::test
