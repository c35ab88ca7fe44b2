#pragma once
// CFiscalPrinters: the OPOS fiscal-printer service object of the Harvin printers. This class is
// the whole logic in plain C++ (the COM object in fiscal_printers_object.h forwards to it). It
// keeps the OPOS state, turns adapter results into OPOS result codes and reaches the printer only
// through its adapter, created by device name at OpenService.
//
// Every method answers the OPOS result it also leaves in ResultCode (the "result argument"),
// except the property getters, which answer the property's value.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marlune/adapters/FiscalPrintersWrapper.h"
#include "opos/claim_lock.h"
#include "opos/device_settings.h"
#include "opos/fiscal_properties.h"
#include "opos/lost_answer.h"
#include "opos/settlement_follow.h"
#include "opos/sale_sequence.h"
#include "opos/service_sale_steps.h"
#include "opos/state_guard.h"

namespace korvel::marlune {

using AdapterFactory = std::function<std::unique_ptr<FiscalPrintersWrapper>(const std::string& device_name)>;

using opos::ConnectionSettings;

class CFiscalPrinters : public opos::FiscalProperties, public opos::StateGuard<CFiscalPrinters> {
public:
    // The factory gives the adapter of a device name (null for names it does not know).
    explicit CFiscalPrinters(AdapterFactory factory);
    CFiscalPrinters();
    CFiscalPrinters(const CFiscalPrinters&) = delete;
    CFiscalPrinters& operator=(const CFiscalPrinters&) = delete;
    // Final release: the adapter gives up its server object.
    ~CFiscalPrinters();

    // Device lifecycle. The control object's dispatch pointer of OpenService is not used.
    int32_t OpenService(std::u16string_view DeviceClass, std::u16string_view DeviceName);
    int32_t ClaimDevice(int32_t Timeout);
    int32_t ClearOutput();
    int32_t ReleaseDevice();
    int32_t Close();
    int32_t CheckHealth(int32_t Level);
    int32_t COFreezeEvents(bool Freeze);
    int32_t DirectIO(int32_t Command, int32_t& pData, std::u16string& pString);

    // Callbacks of a control object that raises events: this object raises none.
    void SOCallback();  // SODataDummy, SODirectIO, SOError, SOOutputComplete, SOStatusUpdate
    int32_t SOProcessID();

    // Properties by OPOS property index.
    int32_t GetPropertyNumber(int32_t PropIndex);
    std::u16string GetPropertyString(int32_t PropIndex);  // empty for an index it does not know
    void SetPropertyNumber(int32_t PropIndex, int32_t Number);
    void SetPropertyString(int32_t PropIndex, std::u16string_view Text);

    // Fiscal methods that act.
    int32_t BeginFiscalReceipt(bool PrintHeader);
    int32_t BeginNonFiscal();
    int32_t PrintNormal(int32_t Station, std::u16string_view Data);
    int32_t EndNonFiscal();
    int32_t PrintRecItem(std::u16string_view Description, int64_t Price, int32_t Quantity, int32_t VatInfo,
                         int64_t UnitPrice, std::u16string_view UnitName);
    int32_t PrintRecItemVoid(std::u16string_view Description, int64_t Price, int32_t Quantity, int32_t VatInfo,
                             int64_t UnitPrice, std::u16string_view UnitName);
    int32_t PrintRecItemAdjustment(int32_t AdjustmentType, std::u16string_view Description, int64_t Amount,
                                   int32_t VatInfo);
    int32_t PrintRecItemAdjustmentVoid(int32_t AdjustmentType, std::u16string_view Description, int64_t Amount,
                                       int32_t VatInfo);
    int32_t PrintRecVoidItem(std::u16string_view Description, int64_t Amount, int32_t Quantity,
                             int32_t AdjustmentType, int64_t Adjustment, int32_t VatInfo);
    int32_t PrintRecRefund(std::u16string_view Description, int64_t Amount, int32_t VatInfo);
    int32_t PrintRecSubtotal(int64_t Amount);
    int32_t PrintRecSubtotalAdjustment(int32_t AdjustmentType, std::u16string_view Description, int64_t Amount);
    int32_t PrintRecTotal(int64_t Total, int64_t Payment, std::u16string_view Description);
    int32_t PrintRecMessage(std::u16string_view Message);
    int32_t PrintRecCash(int64_t Amount);
    int32_t PrintRecTaxID(std::u16string_view TaxID);
    int32_t PrintRecVoid(std::u16string_view Description);
    int32_t EndFiscalReceipt(bool PrintHeader);
    int32_t PrintDuplicateReceipt();
    int32_t PrintXReport();
    int32_t PrintZReport();
    int32_t PrintReport(int32_t ReportType, std::u16string_view StartNum, std::u16string_view EndNum);
    int32_t SetDate(std::u16string_view Date);
    int32_t SetHeaderLine(int32_t LineNumber, std::u16string_view Text, bool DoubleWidth);
    int32_t SetTrailerLine(int32_t LineNumber, std::u16string_view Text, bool DoubleWidth);
    int32_t SetPOSID(std::u16string_view POSID, std::u16string_view CashierID);
    int32_t ResetPrinter();
    int32_t GetDate(std::u16string& Date);
    int32_t GetVatEntry(int32_t VatID, int32_t OptArgs, int32_t& VatRate);
    int32_t GetData(int32_t DataItem, int32_t OptArgs, std::u16string& Data);
    int32_t GetTotalizer(int32_t VatID, int32_t OptArgs, std::u16string& Data);
    int32_t EndFiscalDocument();

    // The fiscal methods that only check, after the guard and the locked answer:
    // 106 after a status refresh (the methods this printer does not offer, ClearError);
    int32_t notSupported();
    // 106 in the PrinterState where the method would be legal, else 114 with 207;
    int32_t illegalIn(int32_t printerState);
    // 106 unless the capability is true; with it, 0 or, given a state, illegalIn that state.
    int32_t unlessCapable(int32_t capabilityIndex, std::optional<int32_t> printerState = std::nullopt);

    // Internal operations of the state machine.
    // True when open, claimed and enabled; otherwise ResultCode 101, 103 or 105 (in that order),
    // ResultCodeExtended 0, the same code in *pRC, and false.
    bool checkOpenClaimedEnabled(int32_t* pRC = nullptr);
    void refreshStatus(int32_t code, int32_t ext);
    // The OPOS result of an adapter result; answers the value of the result argument.
    int32_t setResult(int32_t code, int32_t ext, int32_t adapterResult);

    // Device settings access: the device key of DeviceName.
    // On failure *unreadable (when given) names the first value that is missing or does not fit.
    bool readConnectionSettings(ConnectionSettings& settings, std::string_view* unreadable = nullptr);
    bool readClaimed(std::optional<uint32_t>& claimed);  // true without a value when the key is missing
    bool writeClaimed(uint32_t value);
    bool writeDayOpened(uint32_t value);
    bool readOperatorPassword(int32_t operatorNo);
    bool readOperatorContext();
    bool writeOperatorContext();
    bool readRecMessage(std::u16string& buffer, size_t size);

    // --- state, open to tests ---

    std::unique_ptr<FiscalPrintersWrapper> adapter;
    bool opened = false;

    // Operator context of the receipts.
    int32_t operatorNumber = 0;
    std::u16string operatorPassword;  // at most 19 units
    int32_t tillNumber = 0;

    // The adapter's tax table, copied at device enable (percent x 10000).
    std::array<int32_t, kTaxGroups> vatRates{};
    std::array<bool, kTaxGroups> vatEnabled{};

    // The device's capability `pidx` (false before OpenService found the device).
    bool capable(int32_t pidx) const;

    bool receiptOpened = false;
    // This object's BeginFiscalReceipt began the receipt that PrinterState 2 to 4 stands for;
    // false for a receipt found open on the printer when the device was enabled.
    bool receiptBegun = false;

    // After a member ran: when the adapter's server went away, the claim and the enable go
    // with it and ErrorString says so, with what to do, until a claim succeeds again; the member
    // during which it went answers 103, as every later one does. When the server has stopped or
    // hangs, the member answers 111 and ErrorString says so. The code the member answers instead
    // of its own, if any (ResultCode holds it).
    std::optional<int32_t> noteLostServer();

private:
    // Sets the flags from a fresh adapter status; the status code; whether a cover-open,
    // journal-empty or receipt-empty flag set the result to (code, 201 / 202 / 203).
    struct StatusRefresh {
        int32_t status = 0;
        bool flagged = false;
    };
    StatusRefresh refreshFlags(int32_t code);
    int32_t finish(int32_t adapterResult);
    int32_t illegal();

    // The hooks of the state guard (opos/state_guard.h).
    friend class opos::StateGuard<CFiscalPrinters>;
    bool serviceOpen() const { return opened; }
    int32_t answerCodes(int32_t code, int32_t extended) { return setResult(code, extended, 0); }
    void logReason(const std::string& reason);

    void dropAdapter();
    void dropClaim();
    // One connect attempt. Hopeless: no retry changes the outcome (the cause is logged): the
    // device key lacks a connection value, or the port gives a reason that waiting cannot mend.
    enum class Connect { Connected, Failed, Hopeless };
    // The server's calls of the attempt end at `deadline` (the clock's milliseconds), if any, and
    // the renewal of the server object after a failed attempt half a second after it.
    Connect connectPrinter(opos::ClaimNotes& notes, std::optional<uint64_t> deadline);
    // After a serial attempt failed: why, told through `notes`, and whether to try again.
    Connect serial_attempt_failed(const ConnectionSettings& s, const std::string& unanswered,
                                  opos::ClaimNotes& notes);
    bool initOnEnable();
    int32_t openReceipt(bool invoice);
    // The sale sequence on this object's steps, for the length of one method
    // (fiscal_printers_receipts.cpp).
    class Sale;
    template <class>
    friend class opos::ServiceSaleSteps;
    std::optional<int32_t> openReceiptIfNeeded();
    // ErrorString of a grand total (GetData 8) the printer did not give.
    void explainGrandTotal(int32_t adapterResult);

    // A printer operation that books (`effect`), named by `call` and `method`: the printer is
    // read first where what it has is not known well enough to settle a lost answer; a lost
    // answer is settled with the printer before the call answers. 0 when the printer carried
    // it out, the adapter's failure when it refused, else one of the lost-answer results below
    // (ErrorString then says why), which setResult answers as 108.
    template <class Operation>
    int32_t book(opos::Effect effect, const std::string& call, std::string_view method, Operation&& operation) {
        opos::Settlement settlement;
        const int32_t r = lost_.book(*adapter, effect, call, method, deviceNameText(), settlement, operation);
        followSettlement(settlement);
        return r;
    }
    // Follows what settling a lost answer found: PrinterState, and the reason of a 108.
    void followSettlement(const opos::Settlement& settlement);
    // A loss that could not be settled when it came: the printer is read before any other call
    // goes through; a value is the call's answer (108 while the printer cannot be read, 0 for
    // the same call found carried out).
    std::optional<int32_t> settleEarlierLoss(const std::string& call);
    // PrinterState and the receipt flags, as settling follows them, and this object's hooks.
    opos::ReceiptFields receiptFields();
    opos::FollowHooks followHooks();
    // What a call of a counted effect (cash in or out, a Z report) leaves once the printer carried
    // it out: the cash receipt ended, the day closed.
    void followCounted(opos::Effect effect);
    int32_t lostAnswer();

    opos::LostAnswers lost_;

    std::string deviceKey() const;
    std::string deviceNameText() const;

    AdapterFactory factory_;
    const opos::DeviceModel* model_ = nullptr;
    std::u16string lostServer_;
    opos::ClaimLock claim_;
};

}  // namespace korvel::marlune
