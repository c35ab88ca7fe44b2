#include "automation/CS_BGR_Nostra_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 174 entries, DISPID 200 + position but for positions 139 to 147 (346, 347, then 339 to 345)
// and the swapped 154 and 155 (355, 354).
constexpr MemberRun kRuns[] = {
    {"INIT_Ex1", "INIT_Ex1"}, {"CUSTOM_CMD", "CUSTOM_CMD"}, {"CMD_33_0_0", "CMD_33_0_0"},
    {"CMD_35_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_42_0_0", "CMD_44_0_0"},
    {"CMD_47_0_0", "CMD_52_1_2"}, {"CMD_53_0_0", "CMD_80_0_0"}, {"GET_STATUS_DESCRIPTION", "GET_BIT_STATE"},
    {"CMD_83_0_0", "CMD_83_0_1"}, {"CMD_85_0_0", "CMD_114_3_1"}, {"CMD_114_4_0", "CMD_115_0_0"},
    {"CMD_115_1_0", "CMD_118_0_0"}, {"CMD_119_2_3", "CMD_119_3_0"}, {"GET_LASTERROR", "CMD_49_11_3"},
};
constexpr DispidsFrom kDispids[] = {{1, 201}, {139, 346}, {141, 339}, {148, 348}, {154, 355}, {155, 354}, {156, 356}};
// The shapes of failure: the built-in members do their own; most command members fail with
// E_UNEXPECTED after the result -1; the commands 33, 60, 63, 71 and 105, which have no
// parameters, fail without writing a result; CMD_83_0_0, the commands 102 and 103 and those from
// 106 on answer -1.
constexpr FailuresFrom kFailures[] = {
    {"CMD_33_0_0", OnFailure::Raises}, {"CMD_35_0_0", OnFailure::MinusOneRaises},
    {"CMD_60_0_0", OnFailure::Raises}, {"CMD_61_0_0", OnFailure::MinusOneRaises},
    {"CMD_63_0_0", OnFailure::Raises}, {"CMD_64_0_0", OnFailure::MinusOneRaises},
    {"CMD_71_0_0", OnFailure::Raises}, {"CMD_73_0_0", OnFailure::MinusOneRaises},
    {"GET_STATUS_DESCRIPTION", OnFailure::MinusOne}, {"CMD_83_0_1", OnFailure::MinusOneRaises},
    {"CMD_102_0_0", OnFailure::MinusOne}, {"CMD_105_0_0", OnFailure::Raises},
    {"CMD_106_0_0", OnFailure::MinusOne},
};

// Wherever the driver writes one of these names in other letter case, the interface's form stands;
// command 65 names its last two sums TotG and TotH, command 90 its serial number Ser, the result
// of command 95 is Resut. The interface declares the free-record count of command 68 [in] and
// the text of command 42 [in, out].
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"},
    {"", "SIGN"},
    {"", "Option"},
    {"", "FP_Result"},
    {"", "Input_Text"},
    {"CMD_65_0_0", "TotG", "TaxG"},
    {"CMD_65_0_0", "TotH", "TaxH"},
    {"CMD_90_0_0", "Ser", "Serial"},
    {"CMD_95_0_0", "Resut", "Result"},
    {"CMD_68_0_0", "Logical", "", Declared::In},
    {"CMD_42_0_0", "TheText", "", Declared::InOut},
};

// Once the register answers its status, INIT_Ex1 reads one setting with the raw command 255 and
// writes 0 into its twelfth field when that is not 0. The leading bytes 0x84 and 0x86 select the
// read and the write; they go on the wire as they stand.
constexpr ConnectionCheck kParameterCheck{
    .command = 255,
    .read_request = "\x84" "5;1;",
    .field = 12,
    .wanted = 0,
    .write_request = "\x86" "5;1;;;;;;;;;;0;",
};

}  // namespace

const ClassDescriptor& CS_BGR_Nostra_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Nostra_KL",
        .clsid = com::make_guid("{41C5909B-A983-47DB-B13D-2E96F334BDCC}"),
        .interface_name = "ICS_BGR_Nostra_KL",
        .iid = com::make_guid("{6722E13A-88CD-42F3-8489-7ACD6ED0F905}"),
        .members = {kRuns, kDispids, kFailures},
        .spellings = kSpellings,
        .driver_table = &nostra::nostra_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::Fails,
        .connection_check = &kParameterCheck,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Nostra_KL_info() { return interface_of(CS_BGR_Nostra_KL_descriptor()); }

}  // namespace korvel::automation
