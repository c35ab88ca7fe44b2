#pragma once
// TKENOmbrelSO: the OPOS fiscal-printer service object of the Kenya printer Ombrel, as plain C++
// (the COM class KENOmbrelSO in uKestova_object.h forwards to it). It keeps the OPOS state and
// properties, reaches the printer only through its adapter TOmbrel_KEN, and maps the adapter's
// results onto ResultCode and ResultCodeExtended.
//
// Every method answers its Result (the OPOS result code, or for the property getters the value);
// a text that is not a number where one is needed raises std::invalid_argument, which the COM
// class turns into a failing HRESULT.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kestova/uOmbrel_KEN.h"
#include "opos/claim_lock.h"
#include "opos/device_settings.h"
#include "opos/fiscal_properties.h"
#include "opos/lost_answer.h"
#include "opos/sale_sequence.h"
#include "opos/service_sale_steps.h"
#include "opos/settlement_follow.h"
#include "opos/state_guard.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

// Makes the adapter; the service object makes one at OpenService and at a claim without one.
using AdapterFactory = std::function<std::unique_ptr<TOmbrel_KEN>()>;

// The record of the one device this service object serves.
const opos::DeviceModel& kenya_model();
// Its capability `pidx`.
bool capable(int32_t pidx);

class TKENOmbrelSO : public opos::FiscalProperties, public opos::StateGuard<TKENOmbrelSO> {
public:
    // With the adapter of the class (default_adapter_factory) or the one given.
    TKENOmbrelSO();
    explicit TKENOmbrelSO(AdapterFactory factory);
    ~TKENOmbrelSO();
    TKENOmbrelSO(const TKENOmbrelSO&) = delete;
    TKENOmbrelSO& operator=(const TKENOmbrelSO&) = delete;

    // --- device life cycle (uKestova_lifecycle.cpp) ---
    int32_t OpenService(const std::u16string& DeviceClass, const std::u16string& name);
    int32_t ClaimDevice(int32_t Timeout);
    int32_t Claim(int32_t Timeout) { return ClaimDevice(Timeout); }
    int32_t ReleaseDevice();
    int32_t Close();
    int32_t CloseService() { return Close(); }
    int32_t ClearOutput();
    int32_t COFreezeEvents(bool Freeze);
    // SODataDummy, SODirectIO, SOError, SOOutputComplete, SOStatusUpdate, SOData.
    void SOCallback();
    int32_t SOProcessID();

    // --- properties (uKestova_properties.cpp) ---
    int32_t GetPropertyNumber(int32_t PropIndex);
    std::u16string GetPropertyString(int32_t PropIndex);
    void SetPropertyNumber(int32_t PropIndex, int32_t Number);
    void SetPropertyString(int32_t PropIndex, const std::u16string& SetString);

    // --- receipts (uKestova_receipts.cpp) ---
    int32_t BeginFiscalReceipt(bool PrintHeader);
    int32_t EndFiscalReceipt(bool PrintHeader);
    int32_t PrintRecItem(const std::u16string& Description, int64_t Price, int32_t Quantity, int32_t VatInfo,
                         int64_t UnitPrice, const std::u16string& UnitName);
    int32_t PrintRecItemVoid(const std::u16string& Description, int64_t Price, int32_t Quantity, int32_t VatInfo,
                             int64_t UnitPrice, const std::u16string& UnitName);
    int32_t PrintRecItemAdjustment(int32_t AdjustmentType, const std::u16string& Description, int64_t Amount,
                                   int32_t VatInfo);
    int32_t PrintRecItemAdjustmentVoid(int32_t AdjustmentType, const std::u16string& Description, int64_t Amount,
                                       int32_t VatInfo);
    int32_t PrintRecVoidItem(const std::u16string& Description, int64_t Amount, int32_t Quantity,
                             int32_t AdjustmentType, int64_t Adjustment, int32_t VatInfo);
    int32_t PrintRecMessage(const std::u16string& myMessage);
    int32_t PrintRecRefund(const std::u16string& Description, int64_t Amount, int32_t VatInfo);
    int32_t PrintRecSubtotal(int64_t Amount);
    int32_t PrintRecSubtotalAdjustment(int32_t AdjustmentType, const std::u16string& Description, int64_t Amount);
    int32_t PrintRecTotal(int64_t Total, int64_t Payment, const std::u16string& Description);
    int32_t PrintRecVoid(const std::u16string& Description);
    int32_t PrintRecTaxID(const std::u16string& TaxID);
    int32_t PrintRecCash(int64_t Amount);
    int32_t BeginNonFiscal();
    int32_t PrintNormal(int32_t Station, const std::u16string& Data);
    int32_t EndNonFiscal();
    int32_t PrintDuplicateReceipt();

    // --- reports, queries and the rest (uKestova_reports.cpp, uKestova_queries.cpp) ---
    int32_t PrintXReport();
    int32_t PrintZReport();
    int32_t PrintReport(int32_t ReportType, const std::u16string& StartNum, const std::u16string& EndNum);
    int32_t ResetPrinter();
    int32_t SetDate(const std::u16string& Date);
    int32_t GetDate(std::u16string& Date);
    int32_t SetHeaderLine(int32_t LineNumber, const std::u16string& lineText, bool DoubleWidth);
    int32_t SetTrailerLine(int32_t LineNumber, const std::u16string& myText, bool DoubleWidth);
    int32_t SetPOSID(const std::u16string& POSID, const std::u16string& CashierID);
    int32_t GetData(int32_t DataItem, int32_t OptArgs, std::u16string& Data);
    int32_t GetTotalizer(int32_t VatID, int32_t OptArgs, std::u16string& Data);
    int32_t GetVatEntry(int32_t VatID, int32_t OptArgs, int32_t& VatRate);
    int32_t CheckHealth(int32_t Level);
    int32_t DirectIO(int32_t Command, int32_t& pData, std::u16string& pString);
    int32_t EndFiscalDocument();
    // The methods this object does not offer: 106 after the common checks.
    int32_t notSupported();
    // 106 in the one PrinterState where the method would be legal, else 114 with 207.
    int32_t illegalIn(int32_t printerState);

    // --- the state machine (uKestova_results.cpp) ---
    // True when open, claimed and enabled; else ResultCode 101, 103 or 105, extended 0, and the
    // code in Result.
    bool CheckDeviceState(int32_t& Result);
    // The Result of a method that asked for Code (with Extended) after an adapter result.
    int32_t SetResultCodes(int32_t Code, int32_t OpResult, int32_t Extended);

    // --- device settings (uKestova_settings.cpp) ---
    // On failure *Unreadable (when given) names the first value that is missing or unreadable.
    bool ReadCommSettings(opos::ConnectionSettings& settings, std::string_view* Unreadable = nullptr);
    bool ReadOperatorSettings(int32_t& Operator, std::u16string& Password, int32_t& Till);
    bool ReadOperatorPassword(int32_t Operator, std::u16string& Password);
    bool ReadRecMessage(std::u16string& Text, size_t MaxLength);
    bool ReadClaimed(uint32_t& Value);
    bool WriteClaimed(uint32_t Value);
    bool WriteLastOperator(int32_t Operator, int32_t Till);
    bool WriteDayOpened(uint32_t Value);

    // --- state, open to tests ---

    std::unique_ptr<TOmbrel_KEN> FP;
    bool bOpen = false;
    bool headerPrinted = false;
    // This object's BeginFiscalReceipt began the receipt that PrinterState 2 to 4 stands for;
    // false for a receipt found open on the printer when the device was enabled.
    bool receiptBegun = false;
    // What is known of the printer's receipt, to settle a lost answer with it.
    opos::LostAnswers lost_;
    TTaxValues vatRates{};
    TEnabledTaxes vatsEnabled{};
    int32_t lOperatorNumber = 0;
    std::u16string strOpPwd;
    int32_t lOpPlace = 0;

private:
    // One claim attempt: connected, worth another attempt, or refused for good with a code.
    // Its exchanges with the printer do not wait past `limit`; what it finds goes to `notes`.
    enum class Attempt { Connected, Retry, Refused };
    Attempt ConnectPrinter(int32_t& refusal, const rtl::WaitLimit& limit, opos::ClaimNotes& notes);
    // False when a printer read failed (the device then stays disabled); `reading` names the read.
    bool EnablePrinter(int32_t& adapterResult, std::string_view& reading);
    // ErrorString and the report line of a failed enable, by the ResultCode it left.
    void ExplainFailedEnable(std::string_view reading);
    void SetDefaultProperties();
    // The end of a claim: the flag, the lock and the registry value "Claimed" 0; false (and a log
    // line) when the device key refused the value, the claim being gone all the same.
    bool GiveUpClaim();
    void FreeAdapter();

    // The hooks of the state guard (opos/state_guard.h).
    friend class opos::StateGuard<TKENOmbrelSO>;
    bool serviceOpen() const { return bOpen; }
    int32_t answerCodes(int32_t code, int32_t extended) { return SetResultCodes(code, 0, extended); }
    std::optional<int32_t> settleEarlierLoss(const std::string& call);
    void logReason(const std::string& reason);
    // A printer operation that books, with a lost answer settled with the printer before the
    // call answers (see opos::LostAnswers::book).
    template <class Operation>
    int32_t book(opos::Effect effect, const std::string& call, std::string_view method, Operation&& operation) {
        opos::Settlement settlement;
        const int32_t r = lost_.book(*FP, effect, call, method, rtl::utf16_to_utf8(DeviceName), settlement,
                                     operation);
        FollowSettlement(settlement);
        return r;
    }
    void FollowSettlement(const opos::Settlement& settlement);
    // What a call of a counted effect (cash in or out, a Z report) leaves once the printer carried
    // it out: the cash receipt ended, the day closed.
    void FollowCounted(opos::Effect effect);
    opos::FollowHooks followHooks();
    int32_t LostAnswer();
    // SetResultCodes for an adapter result: 114 with it, or 0.
    int32_t finish(int32_t adapterResult);
    // ResultCode `code` (with ResultCodeExtended `extended`), nothing sent.
    int32_t Refuse(int32_t code, int32_t extended = 0);
    // The sale sequence on this object's steps, for the length of one method (uKestova_receipts.cpp).
    class Sale;
    template <class>
    friend class opos::ServiceSaleSteps;
    // Opens the printer's fiscal receipt for the current OPOS receipt when it is not open yet.
    std::optional<int32_t> openReceiptIfNeeded();
    int32_t OpenFiscalReceipt(bool invoice);

    AdapterFactory factory_;
    opos::ClaimLock claim_;
};

}  // namespace korvel::kestova
