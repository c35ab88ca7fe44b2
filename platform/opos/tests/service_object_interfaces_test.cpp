// The Fiscal Printer interface of both service objects entry by entry, written from their
// interfaces' own descriptions and held against the type information that libmarlune.so and
// libkestova.so publish: position, DISPID, name, parameters with type and direction, the result,
// and the hidden callbacks. A DISPID, a place, a name or a direction that the shared member table
// gets wrong shows here against both libraries.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/dispatch.h"
#include "platform/com/typeinfo.h"

namespace korvel::testing {
namespace {

// One entry. Parameters in declaration order, each "type name", with "&" before the type of an
// [in, out] one and "out " before that of an [out] one; types: long, text, currency, bool,
// dispatch. The result (the retval) after "->"; none for the members without one.
struct Entry {
    // Checked apart from the position, because the numbers have gaps and the two tables differ in
    // members: DirectIO is 209 in both, yet eighth in kKenya and sixth in kStandard.
    com::DISPID dispid;
    // Compared exactly, letter case included. is_callback() also goes by this name to decide
    // whether the member must be hidden.
    std::string_view name;
    // Compared as one string with what signature() builds, so spaces, parameter names and the name
    // of the result count as well. Spellings such as Resilt are part of the expected text;
    // changing one here makes the comparison fail unless the library publishes the new spelling
    // too.
    std::string_view signature;
};

// IKENOmbrelSO, in method-table order.
constexpr Entry kKenya[] = {
    {201, "CheckHealth", "(long Level) -> long Resilt"},
    {202, "ClaimDevice", "(long Timeout) -> long Result"},
    {203, "ClearOutput", "() -> long Result"},
    {204, "Close", "() -> long Result"},
    {205, "COFreezeEvents", "(bool Freeze) -> long Result"},
    {206, "Claim", "(long Timeout) -> long Result"},
    {208, "CloseService", "() -> long Result"},
    {209, "DirectIO", "(long Command, &long pData, &text pString) -> long Result"},
    {211, "OpenService", "(text DeviceClass, text DeviceName, dispatch pDispatch) -> long Result"},
    {212, "ReleaseDevice", "() -> long Result"},
    {213, "SODataDummy", "(long Status)"},
    {214, "SODirectIO", "(long EventNumber, &long pData, &text pString)"},
    {215, "SOError", "(long ResultCode, long ResultCodeExtended, long ErrorLocus, &long pErrorResponse)"},
    {216, "SOOutputComplete", "(long OutputID)"},
    {217, "SOStatusUpdate", "(long Data)"},
    {218, "SOProcessID", "() -> long Result"},
    {219, "BeginFiscalDocument", "(long DocumentAmount) -> long Result"},
    {220, "BeginFiscalReceipt", "(bool PrintHeader) -> long Result"},
    {221, "BeginFixedOutput", "(long Station, long DocumentType) -> long Result"},
    {222, "BeginInsertion", "(long Timeout) -> long Result"},
    {223, "BeginItemList", "(long VatID) -> long Result"},
    {224, "BeginNonFiscal", "() -> long Result"},
    {225, "BeginRemoval", "(long Timeout) -> long Result"},
    {226, "BeginTraining", "() -> long Result"},
    {227, "ClearError", "() -> long Result"},
    {228, "EndFiscalDocument", "() -> long Result"},
    {229, "EndFiscalReceipt", "(bool PrintHeader) -> long Result"},
    {230, "EndFixedOutput", "() -> long Result"},
    {231, "EndInsertion", "() -> long Result"},
    {232, "EndItemList", "() -> long Result"},
    {233, "EndNonFiscal", "() -> long Result"},
    {234, "EndRemoval", "() -> long Result"},
    {235, "EndTraining", "() -> long Result"},
    {236, "GetData", "(long DataItem, out long OptArgs, out text Data) -> long Result"},
    {237, "GetDate", "(out text Date) -> long Result"},
    {238, "GetTotalizer", "(long VatID, long OptArgs, out text Data) -> long Result"},
    {239, "GetVatEntry", "(long VatID, long OptArgs, out long VatRate) -> long Result"},
    {240, "PrintDuplicateReceipt", "() -> long Result"},
    {241, "PrintFiscalDocumentLine", "(text DocumentLine) -> long Result"},
    {242, "PrintFixedOutput", "(long DocumentType, long LineNumber, text Data) -> long Result"},
    {243, "PrintNormal", "(long Station, text Data) -> long Result"},
    {244, "PrintPeriodicTotalsReport", "(text Date1, text Date2) -> long Ressult"},
    {245, "PrintPowerLossReport", "() -> long Result"},
    {246, "PrintRecItem",
     "(text Description, currency Price, long Quantity, long VatInfo, currency UnitPrice, text UnitName) -> long Result"},
    {247, "PrintRecItemAdjustment",
     "(long AdjustmentType, text Description, currency Amount, long VatInfo) -> long Result"},
    {248, "PrintRecMessage", "(text myMessage) -> long Result"},
    {249, "PrintRecNotPaid", "(text Description, currency Amount) -> long Result"},
    {250, "PrintRecRefund", "(text Description, currency Amount, long VatInfo) -> long Result"},
    {251, "PrintRecSubtotal", "(currency Amount) -> long Result"},
    {252, "PrintRecSubtotalAdjustment", "(long AdjustmentType, text Description, currency Amount) -> long Result"},
    {253, "PrintRecTotal", "(currency Total, currency Payment, text Description) -> long Result"},
    {254, "PrintRecVoid", "(text Description) -> long Result"},
    {255, "PrintRecVoidItem",
     "(text Description, currency Amount, long Quantity, long AdjustmentType, currency Adjustment, long VatInfo) "
     "-> long Result"},
    {256, "PrintReport", "(long ReportType, text StartNum, text EndNum) -> long Result"},
    {257, "PrintXReport", "() -> long Result"},
    {258, "PrintZReport", "() -> long Result"},
    {259, "ResetPrinter", "() -> long Result"},
    {260, "SetDate", "(text Date) -> long Result"},
    {261, "SetHeaderLine", "(long LineNumber, text lineText, bool DoubleWidth) -> long Result"},
    {262, "SetPOSID", "(text POSID, text CashierID) -> long Result"},
    {263, "SetStoreFiscalID", "(text ID) -> long Result"},
    {264, "SetTrailerLine", "(long LineNumber, text myText, bool DoubleWidth) -> long Result"},
    {265, "SetVatTable", "() -> long Result"},
    {266, "SetVatValue", "(long VatID, text VatValue) -> long Result"},
    {267, "VerifyItem", "(text ItemName, long VatID) -> long Result"},
    {268, "PrintRecCash", "(currency Amount) -> long Result"},
    {269, "PrintRecItemFuel",
     "(text Description, currency Price, long Quantity, long VatInfo, currency UnitPrice, text UnitName, "
     "currency SpecialTax, text SpecialTaxName) -> long Result"},
    {270, "PrintRecItemFuelVoid", "(text Description, currency Price, long VatInfo, currency SpecialTax) -> long Result"},
    {271, "PrintRecPackageAdjustment", "(long AdjustmentType, text Description, text VatAdjustment) -> long Result"},
    {272, "PrintRecPackageAdjustVoid", "(long AdjustmentType, text VatAdjustment) -> long Result"},
    {273, "PrintRecRefundVoid", "(text Description, currency Amount, long VatInfo) -> long Result"},
    {274, "PrintRecSubtotalAdjustVoid", "(long AdjustmentType, currency Amount) -> long Result"},
    {275, "PrintRecTaxID", "(text TaxID) -> long Result"},
    {276, "SetCurrency", "(long NewCurrency) -> long Result"},
    {277, "ResetStatistics", "(text StatisticsBuffer) -> long Result"},
    {278, "RetrieveStatistics", "(text pStatisticsBuffer) -> long Result"},
    {279, "UpdateStatistics", "(text StatisticsBuffer) -> long Result"},
    {280, "CompareFirmwareVersion", "(text FirmwareFileName, long pResult) -> long Result"},
    {281, "UpdateFirmware", "(text FirmwareFileName) -> long Result"},
    {282, "PrintRecItemAdjustmentVoid",
     "(long AdjustmentType, text Description, currency Amount, long VatInfo) -> long Result"},
    {283, "PrintRecItemVoid",
     "(text Description, currency Price, long Quantity, long VatInfo, currency UnitPrice, text UnitName) -> long Result"},
    {284, "PrintRecItemRefund",
     "(text Description, currency Amount, long Quantity, long VatInfo, currency UnitAmount, text UnitName) "
     "-> long Result"},
    {285, "PrintRecItemRefundVoid",
     "(text Description, currency Amount, long Quantity, long VatInfo, long UnitAmount, text UnitName) -> long Result"},
    {287, "GetPropertyNumber", "(long PropIndex) -> long Result"},
    {288, "GetPropertyString", "(long PropIndex) -> text Result"},
    {289, "SetPropertyNumber", "(long PropIndex, long Number)"},
    {290, "SetPropertyString", "(long PropIndex, text SetString)"},
    {291, "SOData", "(long Status)"},
};

// IOPOSFiscalPrinterSO release 1.13 as Marlune's IFiscalPrinters publishes it, in method-table
// order: the Kenya interface without Claim, CloseService and SOData, its outputs passed in and
// out, the result argument pRC.
constexpr Entry kStandard[] = {
    {201, "CheckHealth", "(long Level) -> long pRC"},
    {202, "ClaimDevice", "(long Timeout) -> long pRC"},
    {203, "ClearOutput", "() -> long pRC"},
    {204, "Close", "() -> long pRC"},
    {205, "COFreezeEvents", "(bool Freeze) -> long pRC"},
    {209, "DirectIO", "(long Command, &long pData, &text pString) -> long pRC"},
    {211, "OpenService", "(text DeviceClass, text DeviceName, dispatch pDispatch) -> long pRC"},
    {212, "ReleaseDevice", "() -> long pRC"},
    {213, "SODataDummy", "(long Status)"},
    {214, "SODirectIO", "(long EventNumber, &long pData, &text pString)"},
    {215, "SOError", "(long ResultCode, long ResultCodeExtended, long ErrorLocus, &long pErrorResponse)"},
    {216, "SOOutputComplete", "(long OutputID)"},
    {217, "SOStatusUpdate", "(long Data)"},
    {218, "SOProcessID", "() -> long pProcessID"},
    {219, "BeginFiscalDocument", "(long DocumentAmount) -> long pRC"},
    {220, "BeginFiscalReceipt", "(bool PrintHeader) -> long pRC"},
    {221, "BeginFixedOutput", "(long Station, long DocumentType) -> long pRC"},
    {222, "BeginInsertion", "(long Timeout) -> long pRC"},
    {223, "BeginItemList", "(long VatID) -> long pRC"},
    {224, "BeginNonFiscal", "() -> long pRC"},
    {225, "BeginRemoval", "(long Timeout) -> long pRC"},
    {226, "BeginTraining", "() -> long pRC"},
    {227, "ClearError", "() -> long pRC"},
    {228, "EndFiscalDocument", "() -> long pRC"},
    {229, "EndFiscalReceipt", "(bool PrintHeader) -> long pRC"},
    {230, "EndFixedOutput", "() -> long pRC"},
    {231, "EndInsertion", "() -> long pRC"},
    {232, "EndItemList", "() -> long pRC"},
    {233, "EndNonFiscal", "() -> long pRC"},
    {234, "EndRemoval", "() -> long pRC"},
    {235, "EndTraining", "() -> long pRC"},
    {236, "GetData", "(long DataItem, &long OptArgs, &text Data) -> long pRC"},
    {237, "GetDate", "(&text Date) -> long pRC"},
    {238, "GetTotalizer", "(long VatID, long OptArgs, &text Data) -> long pRC"},
    {239, "GetVatEntry", "(long VatID, long OptArgs, &long VatRate) -> long pRC"},
    {240, "PrintDuplicateReceipt", "() -> long pRC"},
    {241, "PrintFiscalDocumentLine", "(text DocumentLine) -> long pRC"},
    {242, "PrintFixedOutput", "(long DocumentType, long LineNumber, text Data) -> long pRC"},
    {243, "PrintNormal", "(long Station, text Data) -> long pRC"},
    {244, "PrintPeriodicTotalsReport", "(text Date1, text Date2) -> long pRC"},
    {245, "PrintPowerLossReport", "() -> long pRC"},
    {246, "PrintRecItem",
     "(text Description, currency Price, long Quantity, long VatInfo, currency UnitPrice, text UnitName) -> long pRC"},
    {247, "PrintRecItemAdjustment", "(long AdjustmentType, text Description, currency Amount, long VatInfo) -> long pRC"},
    {248, "PrintRecMessage", "(text Message) -> long pRC"},
    {249, "PrintRecNotPaid", "(text Description, currency Amount) -> long pRC"},
    {250, "PrintRecRefund", "(text Description, currency Amount, long VatInfo) -> long pRC"},
    {251, "PrintRecSubtotal", "(currency Amount) -> long pRC"},
    {252, "PrintRecSubtotalAdjustment", "(long AdjustmentType, text Description, currency Amount) -> long pRC"},
    {253, "PrintRecTotal", "(currency Total, currency Payment, text Description) -> long pRC"},
    {254, "PrintRecVoid", "(text Description) -> long pRC"},
    {255, "PrintRecVoidItem",
     "(text Description, currency Amount, long Quantity, long AdjustmentType, currency Adjustment, long VatInfo) "
     "-> long pRC"},
    {256, "PrintReport", "(long ReportType, text StartNum, text EndNum) -> long pRC"},
    {257, "PrintXReport", "() -> long pRC"},
    {258, "PrintZReport", "() -> long pRC"},
    {259, "ResetPrinter", "() -> long pRC"},
    {260, "SetDate", "(text Date) -> long pRC"},
    {261, "SetHeaderLine", "(long LineNumber, text Text, bool DoubleWidth) -> long pRC"},
    {262, "SetPOSID", "(text POSID, text CashierID) -> long pRC"},
    {263, "SetStoreFiscalID", "(text ID) -> long pRC"},
    {264, "SetTrailerLine", "(long LineNumber, text Text, bool DoubleWidth) -> long pRC"},
    {265, "SetVatTable", "() -> long pRC"},
    {266, "SetVatValue", "(long VatID, text VatValue) -> long pRC"},
    {267, "VerifyItem", "(text ItemName, long VatID) -> long pRC"},
    {268, "PrintRecCash", "(currency Amount) -> long pRC"},
    {269, "PrintRecItemFuel",
     "(text Description, currency Price, long Quantity, long VatInfo, currency UnitPrice, text UnitName, "
     "currency SpecialTax, text SpecialTaxName) -> long pRC"},
    {270, "PrintRecItemFuelVoid", "(text Description, currency Price, long VatInfo, currency SpecialTax) -> long pRC"},
    {271, "PrintRecPackageAdjustment", "(long AdjustmentType, text Description, text VatAdjustment) -> long pRC"},
    {272, "PrintRecPackageAdjustVoid", "(long AdjustmentType, text VatAdjustment) -> long pRC"},
    {273, "PrintRecRefundVoid", "(text Description, currency Amount, long VatInfo) -> long pRC"},
    {274, "PrintRecSubtotalAdjustVoid", "(long AdjustmentType, currency Amount) -> long pRC"},
    {275, "PrintRecTaxID", "(text TaxID) -> long pRC"},
    {276, "SetCurrency", "(long NewCurrency) -> long pRC"},
    {277, "ResetStatistics", "(text StatisticsBuffer) -> long pRC"},
    {278, "RetrieveStatistics", "(&text pStatisticsBuffer) -> long pRC"},
    {279, "UpdateStatistics", "(text StatisticsBuffer) -> long pRC"},
    {280, "CompareFirmwareVersion", "(text FirmwareFileName, &long pResult) -> long pRC"},
    {281, "UpdateFirmware", "(text FirmwareFileName) -> long pRC"},
    {282, "PrintRecItemAdjustmentVoid",
     "(long AdjustmentType, text Description, currency Amount, long VatInfo) -> long pRC"},
    {283, "PrintRecItemVoid",
     "(text Description, currency Price, long Quantity, long VatInfo, currency UnitPrice, text UnitName) -> long pRC"},
    {284, "PrintRecItemRefund",
     "(text Description, currency Amount, long Quantity, long VatInfo, currency UnitAmount, text UnitName) -> long pRC"},
    {285, "PrintRecItemRefundVoid",
     "(text Description, currency Amount, long Quantity, long VatInfo, currency UnitAmount, text UnitName) "
     "-> long pRC"},
    {287, "GetPropertyNumber", "(long PropIndex) -> long pNumber"},
    {288, "GetPropertyString", "(long PropIndex) -> text pString"},
    {289, "SetPropertyNumber", "(long PropIndex, long Number)"},
    {290, "SetPropertyString", "(long PropIndex, text String)"},
};

// Where the published form departs from the interface's own description on purpose: the
// member, and the signature that the library publishes instead.
struct Departure {
    // Matched against the name of the published member, so an entry here needs no position and
    // does not depend on the order of the table it amends.
    std::string_view name;
    // The whole signature in the notation of Entry, not just the parameter that differs. It stands
    // in for the signature check alone: position, name, DISPID, kind and hidden flag are still
    // held against the table.
    std::string_view published;
};

// IKENOmbrelSO declares GetData's OptArgs [out], yet GetData reads it (items 26 to 28 choose by
// it): published [in, out], so that the caller's value reaches the method.
constexpr Departure kKenyaDepartures[] = {
    {"GetData", "(long DataItem, &long OptArgs, out text Data) -> long Result"},
};

// The callbacks of a control object into its service object: hidden, with the help string
// "method" and their name.
bool is_callback(std::string_view name) {
    // expect_entries() uses this list in both directions: a member named here must be hidden, and
    // one that is not must be visible. A callback added to a table therefore has to be added here
    // too. SOData occurs in kKenya alone, and COFreezeEvents is left out, so it is expected to be
    // visible.
    return name == "SODataDummy" || name == "SODirectIO" || name == "SOError" || name == "SOOutputComplete" ||
           name == "SOStatusUpdate" || name == "SOProcessID" || name == "SOData";
}

// Covers the five types that the tables use. The words are part of the notation, so renaming one
// means changing the signatures in both tables and in the departures.
std::string type_name(com::VARTYPE type) {
    switch (type) {
        case com::VT_I4: return "long";
        case com::VT_BSTR: return "text";
        case com::VT_CY: return "currency";
        case com::VT_BOOL: return "bool";
        case com::VT_DISPATCH: return "dispatch";
        // A type outside the notation is spelled with its number, for example "vartype 2" for
        // VT_I2. No entry contains such a word, so the comparison fails and the message shows
        // which type was published.
        default: return "vartype " + std::to_string(type);
    }
}

// A published member in the notation of the entries.
std::string signature(const com::MemberInfo& m) {
    // Parameters and result are gathered in separate strings, because the retval is one of the
    // parameters in the type information but stands after the arrow in the notation. For GetDate
    // of kKenya, an Out text Date and a Retval long Result become "(out text Date) -> long
    // Result".
    std::string params;
    std::string result;
    for (const com::ParamInfo& p : m.params) {
        const std::string typed = type_name(p.type) + " " + p.name;
        // The continue keeps the retval out of the list and its commas, wherever it stands among
        // the parameters. A method with nothing but a retval, such as Close, thus comes out as "()
        // -> long Result".
        if (p.dir == com::ParamDir::Retval) {
            result = " -> " + typed;
            continue;
        }
        // The separator depends on what has been written so far and not on the index, so a skipped
        // retval cannot leave a stray comma.
        if (!params.empty()) params += ", ";
        // The direction mark comes before the type, as in "&long pData". InOut and Out get one; a
        // plain input parameter gets none.
        params += p.dir == com::ParamDir::InOut ? "&" : p.dir == com::ParamDir::Out ? "out " : "";
        params += typed;
    }
    // Without a retval the result is still empty and no arrow appears, as in "(long Status)" for
    // SODataDummy.
    return "(" + params + ")" + result;
}

// The type information of the object that a ProgID creates, from the library that serves it.
const com::InterfaceInfo* published_by(const std::string& library, std::string_view prog_id) {
    // RTLD_NOW makes an unresolved symbol fail here, where dlerror can name it, and not later in
    // the middle of a call. RTLD_LOCAL keeps one library's symbols from serving the other's
    // lookups. The handle is not closed, because the type information returned below lives in the
    // library.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // GoogleTest's ASSERT macros return without a value and so cannot be used in a function
        // that returns a pointer. The failure is recorded here instead, and the null result makes
        // the caller's ASSERT_NE end the test.
        ADD_FAILURE() << ::dlerror();
        return nullptr;
    }
    // Looked up through the handle, so it is this library's own entry point even when both
    // libraries are loaded. It has to run before create_object(), which finds the class by its
    // ProgID.
    auto register_server = reinterpret_cast<com::HRESULT (*)()>(::dlsym(handle, "DllRegisterServer"));
    if (!register_server || register_server() != com::S_OK) {
        ADD_FAILURE() << library << " does not register";
        return nullptr;
    }
    // The object stays alive to the end of the program: its type information is the library's.
    static std::vector<com::ComPtr<com::IDispatch>> objects;
    com::ComPtr<com::IDispatch> object;
    // Both the code and the pointer are checked, so a call that reports success but delivers no
    // object is caught before type_info() is called on it.
    if (com::create_object(prog_id, object) != com::S_OK || !object) {
        ADD_FAILURE() << std::string(prog_id) << " cannot be created";
        return nullptr;
    }
    // The list keeps its own reference, so the object survives when the local pointer goes out of
    // scope at the return.
    objects.push_back(object);
    // The caller gets a borrowed pointer and must not free it. It may be null when the object has
    // no type information, which the tests check for along with the failures above.
    return object->type_info();
}

// Turns a path within the build tree into one that dlopen can use. With KORVEL_TEST_BUILD_DIR set
// to /build, "kestova/module/libkestova.so" becomes "/build/kestova/module/libkestova.so". Without
// the variable the path stays relative to the working directory; as it contains a slash, dlopen
// does not search the library path for it.
std::string built(const char* relative) {
    const char* build = std::getenv("KORVEL_TEST_BUILD_DIR");
    return build ? std::string(build) + "/" + relative : std::string(relative);
}

// Compares the published members with the table index by index, so both must be in method-table
// order. A member missing in the middle shows up as mismatches from there on, unless the count has
// already ended the comparison. Departures are optional; with none, the published signatures must
// equal those of the table.
void expect_entries(const com::InterfaceInfo& published, std::span<const Entry> entries,
                    std::span<const Departure> departures = {}) {
    const std::vector<com::MemberInfo>& members = published.members();
    // True when the member is listed as a departure and is published exactly as listed. A listed
    // member with some other signature gives false, and is then held against the table like the
    // rest, so a departure is no licence for arbitrary changes.
    const auto departed = [&](const com::MemberInfo& m) {
        for (const Departure& d : departures)
            if (d.name == m.name) return d.published == signature(m);
        return false;
    };
    // Has to be fatal, because the loop indexes members by the size of entries and would run past
    // the end of a shorter list. It leaves this function only; the calling test goes on after the
    // call.
    ASSERT_EQ(members.size(), entries.size()) << published.name();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const com::MemberInfo& m = members[i];
        // The position that the member itself carries counts from 1, so the entry at index 0
        // expects 1. This checks the stored number in addition to the place in the list.
        EXPECT_EQ(m.position, static_cast<int>(i + 1)) << e.name;
        EXPECT_EQ(m.name, e.name) << "position " << i + 1;
        EXPECT_EQ(m.dispid, e.dispid) << e.name;
        // The tables hold methods only: properties are reached through GetPropertyNumber,
        // SetPropertyNumber and their String counterparts, so a member published as a property is
        // an error here.
        EXPECT_EQ(m.kind, com::MemberKind::Method) << e.name;
        // The check is skipped just for a departure that matches. In any other case the comparison
        // runs and its message prints both signatures.
        if (!departed(m)) {
            EXPECT_EQ(signature(m), e.signature) << e.name;
        }
        EXPECT_EQ(m.hidden, is_callback(e.name)) << e.name;
        if (is_callback(e.name)) {
            // For SOError the help string must read "method SOError". The help of visible members
            // is not compared.
            EXPECT_EQ(m.help, "method " + std::string(e.name));
        }
    }
}

// No departures are passed, so the library has to publish the signatures of kStandard word for
// word, result name pRC included.
TEST(ServiceObjectInterfaces, MarlunePublishesTheStandardInterface) {
    const com::InterfaceInfo* published = published_by(built("marlune/module/libmarlune.so"), "Korvel.Fendra.1");
    // Stops the test before the pointer is dereferenced; the reason was already recorded by
    // published_by(), unless the object itself gave no type information.
    ASSERT_NE(published, nullptr);
    expect_entries(*published, kStandard);
}

// Held against kKenya with one signature replaced: GetData must show "&long OptArgs" where the
// table has "out long OptArgs", while its Data stays "out text".
TEST(ServiceObjectInterfaces, KestovaPublishesTheKenyaInterface) {
    const com::InterfaceInfo* published = published_by(built("kestova/module/libkestova.so"), "Kestova.KENOmbrelSO");
    ASSERT_NE(published, nullptr);
    expect_entries(*published, kKenya, kKenyaDepartures);
    // Needed on top of expect_entries(), which also accepts a listed member published as the table
    // has it. If GetData went back to "out long OptArgs", the comparison above would pass and this
    // loop would fail, so the list of departures cannot go stale unnoticed.
    for (const Departure& d : kKenyaDepartures) {
        const com::MemberInfo* m = published->by_name(d.name);
        // A name in kKenyaDepartures that the interface lacks would be skipped silently by
        // expect_entries(), as it looks up departures from the published members. Here it ends the
        // test before the pointer is used.
        ASSERT_NE(m, nullptr) << d.name;
        EXPECT_EQ(signature(*m), d.published) << d.name << ": the departure is gone, so is its entry here";
    }
}

}  // namespace
}  // namespace korvel::testing
