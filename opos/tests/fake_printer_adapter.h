/*
 * Lets a test drive code that works through PrinterAdapter without a device: the test steers
 * answers with `results` and `due`, then reads `calls`. Operations go through op, which records
 * the call before it looks up the answer, so a failed call is recorded too; the pending,
 * training-mode and connection queries leave no record. A sell or subtotal answered 0 uses up the
 * adjustment held for it, while a failed one leaves it held for a retry.
 */
#pragma once
// A printer adapter of the shared operations that records each call as one text
// ("sell(Soap,1,40000,3000,pcs)") and answers 0, or the result a test sets for an operation, and
// holds the adjustments as an adapter does until the next sale or subtotal uses them.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "opos/printer_adapter.h"
#include "platform/rtl/codepage.h"

namespace korvel::opos::test {

class FakePrinterAdapter final : public PrinterAdapter {
public:
    std::vector<std::string> calls;
    // A result stays in force until the test removes it: with results["sell"] = -1 each later sell
    // fails. The key is the name handed to op, which is not the method's own name for the
    // totalizer getters.
    std::map<std::string, int32_t> results;  // by operation name
    // A fixed answer, not a running balance: with due at 500, a total of 300 still reports 500
    // left. A test of split payments has to change it between calls.
    int64_t due = 0;                          // what total leaves to pay

    int32_t sell(std::u16string_view text, int32_t vat_info, int64_t unit_price, int32_t quantity,
                 std::u16string_view unit_name) override {
        const int32_t r = op("sell", {text_of(text), n(vat_info), n(unit_price), n(quantity), text_of(unit_name)});
        // An empty Held has type 0, which means nothing is pending. After a failed sale the
        // adjustment must stay, since the sale did not use it.
        if (r == 0) sale_ = {};
        return r;
    }
    // A refund neither uses nor clears the held sale adjustment.
    int32_t refundInReceipt(std::u16string_view text, int64_t amount, int32_t vat_info) override {
        return op("refundInReceipt", {text_of(text), n(amount), n(vat_info)});
    }
    int32_t total(std::u16string_view text, std::u16string_view payment_mode, int64_t amount, int64_t& left) override {
        const int32_t r = op("total", {text_of(text), text_of(payment_mode), n(amount)});
        // On failure the caller's `left` keeps its earlier value.
        if (r == 0) left = due;
        return r;
    }
    int32_t setAdjustmentOnNextSale(int32_t type, int64_t amount, std::u16string_view text) override {
        const int32_t r = op("setAdjustmentOnNextSale", {n(type), n(amount), text_of(text)});
        // A second adjustment replaces the first; the two are not added up. On failure the earlier
        // one stays.
        if (r == 0) sale_ = {type, amount};
        return r;
    }
    int32_t setAdjustmentOnNextSubtotal(int32_t type, int64_t amount, std::u16string_view text) override {
        const int32_t r = op("setAdjustmentOnNextSubtotal", {n(type), n(amount), text_of(text)});
        if (r == 0) subtotal_ = {type, amount};
        return r;
    }
    bool cancelAdjustmentOnNextSale(int32_t type, int64_t amount) override {
        // The call is recorded, but the answer from op is dropped, so an entry in `results` for
        // this name changes nothing. The held adjustment alone decides the outcome.
        op("cancelAdjustmentOnNextSale", {n(type), n(amount)});
        // Type and amount must both match: with {1, 500} held, cancelling (1, 400) answers false
        // and keeps it. The test for type 0 stops a cancel of (0, 0) from matching an empty Held.
        if (sale_.type == 0 || sale_.type != type || sale_.amount != amount) return false;
        sale_ = {};
        return true;
    }
    bool saleAdjustmentPending() const override { return sale_.type != 0; }
    bool subtotalAdjustmentPending() const override { return subtotal_.type != 0; }
    int32_t subtotal() override {
        const int32_t r = op("subtotal", {});
        if (r == 0) subtotal_ = {};
        return r;
    }
    int32_t cashInOut(int64_t amount) override { return op("cashInOut", {n(amount)}); }

    // The operations that no sale calls.
    int32_t Open() override { return op("Open", {}); }
    int32_t openNonFiscalReceipt() override { return op("openNonFiscalReceipt", {}); }
    int32_t closeNonFiscalReceipt() override { return op("closeNonFiscalReceipt", {}); }
    int32_t closeFiscalReceipt() override { return op("closeFiscalReceipt", {}); }
    int32_t printDuplicate() override { return op("printDuplicate", {}); }
    int32_t cancelFiscalReceipt() override { return op("cancelFiscalReceipt", {}); }
    // The two arguments are left out of the record, so a test sees "printFMReportNumber()" for
    // whatever range was asked.
    int32_t printFMReportNumber(int32_t, int32_t) override { return op("printFMReportNumber", {}); }
    int32_t printZrepNumber(int32_t, int32_t) override { return op("printZrepNumber", {}); }
    int32_t xReport() override { return op("xReport", {}); }
    int32_t zReport() override { return op("zReport", {}); }
    // This getter and those below answer 0 without writing their output reference, so the caller
    // reads back what it put there.
    int32_t getDayOpened(bool&) override { return op("getDayOpened", {}); }
    int32_t getFMFreeRecs(int32_t&) override { return op("getFMFreeRecs", {}); }
    int32_t getCurRecTotal(std::u16string&) override { return op("getCurRecTotal", {}); }
    int32_t getDayTotal(std::u16string&) override { return op("getDayTotal", {}); }
    // The four totalizer getters share one recorded name, so one entry in `results` applies to
    // them all and `calls` cannot tell them apart.
    int32_t getTotalizerGrossReceipt(int32_t, std::u16string&) override { return op("getTotalizer", {}); }
    int32_t getTotalizerGrossDay(int32_t, std::u16string&) override { return op("getTotalizer", {}); }
    int32_t getTotalizerGrossGrand(int32_t, std::u16string&) override { return op("getTotalizer", {}); }
    int32_t getTotalizerNetReceipt(int32_t, std::u16string&) override { return op("getTotalizer", {}); }
    int32_t getGrandTotal(std::u16string&) override { return op("getGrandTotal", {}); }
    int32_t checkHealth(int32_t) override { return op("checkHealth", {}); }
    int32_t getCoverStatus(bool&) override { return op("getCoverStatus", {}); }
    int32_t getRecPaperEmptyStatus(bool&) override { return op("getRecPaperEmptyStatus", {}); }
    int32_t getRecPaperNearEndStatus(bool&) override { return op("getRecPaperNearEndStatus", {}); }
    bool getTrainingModeStatus() override { return false; }
    int32_t resetFiscPrinter() override { return op("resetFiscPrinter", {}); }
    bool checkConnectionStatus() override { return true; }

private:
    // Type 0 marks an empty slot, which is what the pending queries test for; the amount means
    // nothing then.
    struct Held {
        int32_t type = 0;
        int64_t amount = 0;
    };

    static std::string n(int64_t value) { return std::to_string(value); }
    // UTF-8 lets the expected calls be written as ordinary string literals.
    static std::string text_of(std::u16string_view text) { return rtl::utf16_to_utf8(std::u16string(text)); }
    int32_t op(const std::string& name, std::initializer_list<std::string> args) {
        std::string call = name + "(";
        // A comma goes before each argument but the first, so an empty list gives "subtotal()".
        for (auto it = args.begin(); it != args.end(); ++it) call += (it == args.begin() ? "" : ",") + *it;
        calls.push_back(call + ")");
        // find, unlike operator[], adds no entry to the test's map for a name without a set
        // result.
        const auto result = results.find(name);
        return result == results.end() ? 0 : result->second;
    }

    Held sale_;
    Held subtotal_;
};

}  // namespace korvel::opos::test
