// Every application method of the interface table, through the installed C++ class and the C
// functions, against a service object that records what reaches it: the arguments in order,
// the outputs back, the result back; refusals (closed, bad text, NULL) reach nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixture/service_environment.h"
#include "fixture/test_service.h"
#include "korvel/opos/fiscal_printer.h"
#include "korvel/opos/fiscal_printer_control.h"
#include "platform/opos/fiscal_printer_members.h"

namespace korvel::opos {
namespace {

constexpr char kDevice[] = "RecordingPrinter";

[[maybe_unused]] auto* environment = ::testing::AddGlobalTestEnvironment(
    new testing::ServiceEnvironment({{std::string(kDevice), testing::kRecordingServiceProgId}}));

const Member& member(std::string_view name) {
    const Member* m = find_member(name);
    if (!m) throw std::invalid_argument("not in the table: " + std::string(name));
    return *m;
}

// The arguments of one call, each position with a value of its own, checked against the type
// and direction the table gives that position.
class Values {
public:
    explicit Values(const Member& m) : m_(m), longs_(m.params.size()), texts_(m.params.size()), c_texts_(m.params.size()) {
        for (size_t i = 0; i < m.params.size(); ++i) {
            longs_[i] = static_cast<int32_t>(10 + i);
            texts_[i] = "t" + std::to_string(i) + "\xc3\xa9";  // "é" travels as UTF-8
        }
    }

    // The C++ forms.
    int32_t l(size_t i) { return check(i, ParamType::Long, false), longs_[i]; }
    int64_t c(size_t i) { return check(i, ParamType::Currency, false), currency(i); }
    bool b(size_t i) { return check(i, ParamType::Boolean, false), i % 2 == 0; }
    std::string_view s(size_t i) { return check(i, ParamType::Text, false), texts_[i]; }
    int32_t& ref_l(size_t i) { return check(i, ParamType::Long, true), longs_[i]; }
    std::string& ref_s(size_t i) { return check(i, ParamType::Text, true), texts_[i]; }
    // The C forms: a text as a pointer, a Boolean as 0 or 1, an output that is not read on entry.
    const char* cs(size_t i) { return check(i, ParamType::Text, false), texts_[i].c_str(); }
    int cb(size_t i) { return b(i) ? 1 : 0; }
    int32_t* in_out_l(size_t i) { return &ref_l(i); }
    int32_t* out_l(size_t i) {
        out_only_.insert(i);
        return &ref_l(i);
    }
    const char** in_out_s(size_t i) {
        c_texts_[i] = ref_s(i).c_str();
        return &c_texts_[i];
    }
    const char** out_s(size_t i) {
        ref_s(i);
        out_only_.insert(i);
        c_texts_[i] = nullptr;
        return &c_texts_[i];
    }

    // What the service object records for these values.
    std::string expected_call() const {
        std::string call = std::string(m_.name) + "(";
        for (size_t i = 0; i < m_.params.size(); ++i) {
            if (i) call += "|";
            const bool empty = out_only_.count(i) != 0;
            switch (m_.params[i].standard.type) {
                case ParamType::Long: call += std::to_string(empty ? 0 : 10 + i); break;
                case ParamType::Currency: call += std::to_string(currency(i)); break;
                case ParamType::Boolean: call += i % 2 == 0 ? "1" : "0"; break;
                case ParamType::Text: call += empty ? "" : "t" + std::to_string(i) + "\xc3\xa9"; break;
                case ParamType::Dispatch: break;
            }
        }
        return call + ")";
    }
    // The outputs as they came back, and as the service object makes them.
    std::vector<std::string> outputs() const { return collect(false); }
    std::vector<std::string> expected_outputs() const { return collect(true); }

    size_t checked() const { return checked_.size(); }
    void poison_text(size_t i, std::string bad) { texts_[i] = std::move(bad); }
    std::optional<size_t> first_text_in() const {
        for (size_t i = 0; i < m_.params.size(); ++i)
            if (m_.params[i].standard.type == ParamType::Text && m_.params[i].standard.dir == Direction::In) return i;
        return std::nullopt;
    }

private:
    static int64_t currency(size_t i) { return static_cast<int64_t>(i + 1) * 10000 + 5; }

    void check(size_t i, ParamType type, bool by_reference) {
        ASSERT_LT(i, m_.params.size()) << m_.name;
        const ParamForm& p = m_.params[i].standard;
        EXPECT_EQ(p.type, type) << m_.name << " parameter " << i;
        EXPECT_EQ(p.dir != Direction::In, by_reference) << m_.name << " parameter " << i;
        checked_.insert(i);
    }

    std::vector<std::string> collect(bool expected) const {
        std::vector<std::string> found;
        for (size_t i = 0; i < m_.params.size(); ++i) {
            const ParamForm& p = m_.params[i].standard;
            if (p.dir == Direction::In) continue;
            const bool empty = out_only_.count(i) != 0;
            if (p.type == ParamType::Long)
                found.push_back(std::to_string(expected ? (empty ? 0 : 10 + i) + 100 : longs_[i]));
            else if (expected)
                found.push_back("<" + (empty ? std::string() : "t" + std::to_string(i) + "\xc3\xa9") + ">");
            else
                found.push_back(c_texts_[i] ? std::string(c_texts_[i]) : texts_[i]);
        }
        return found;
    }

    const Member& m_;
    std::vector<int32_t> longs_;
    std::vector<std::string> texts_;
    std::vector<const char*> c_texts_;
    std::set<size_t> out_only_;
    std::set<size_t> checked_;
};

struct Method {
    const char* name;
    std::function<int32_t(FiscalPrinterControl&, Values&)> cpp;
    std::function<int32_t(korvel_fp*, Values&)> c;
};

void PrintTo(const Method& method, std::ostream* os) { *os << method.name; }

using P = FiscalPrinterControl;
using V = Values;

// Every application method in both forms, each with the arguments of its table row.
const std::vector<Method>& methods() {
    static const std::vector<Method> all{
        {"CheckHealth", [](P& p, V& v) { return p.CheckHealth(v.l(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_check_health(f, v.l(0)); }},
        {"ClaimDevice", [](P& p, V& v) { return p.ClaimDevice(v.l(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_claim_device(f, v.l(0)); }},
        {"ClearOutput", [](P& p, V&) { return p.ClearOutput(); },
         [](korvel_fp* f, V&) { return korvel_fp_clear_output(f); }},
        {"ReleaseDevice", [](P& p, V&) { return p.ReleaseDevice(); },
         [](korvel_fp* f, V&) { return korvel_fp_release_device(f); }},
        {"DirectIO", [](P& p, V& v) { return p.DirectIO(v.l(0), v.ref_l(1), v.ref_s(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_direct_io(f, v.l(0), v.in_out_l(1), v.in_out_s(2)); }},
        {"BeginFiscalDocument", [](P& p, V& v) { return p.BeginFiscalDocument(v.l(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_begin_fiscal_document(f, v.l(0)); }},
        {"BeginFiscalReceipt", [](P& p, V& v) { return p.BeginFiscalReceipt(v.b(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_begin_fiscal_receipt(f, v.cb(0)); }},
        {"BeginFixedOutput", [](P& p, V& v) { return p.BeginFixedOutput(v.l(0), v.l(1)); },
         [](korvel_fp* f, V& v) { return korvel_fp_begin_fixed_output(f, v.l(0), v.l(1)); }},
        {"BeginInsertion", [](P& p, V& v) { return p.BeginInsertion(v.l(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_begin_insertion(f, v.l(0)); }},
        {"BeginItemList", [](P& p, V& v) { return p.BeginItemList(v.l(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_begin_item_list(f, v.l(0)); }},
        {"BeginNonFiscal", [](P& p, V&) { return p.BeginNonFiscal(); },
         [](korvel_fp* f, V&) { return korvel_fp_begin_non_fiscal(f); }},
        {"BeginRemoval", [](P& p, V& v) { return p.BeginRemoval(v.l(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_begin_removal(f, v.l(0)); }},
        {"BeginTraining", [](P& p, V&) { return p.BeginTraining(); },
         [](korvel_fp* f, V&) { return korvel_fp_begin_training(f); }},
        {"ClearError", [](P& p, V&) { return p.ClearError(); }, [](korvel_fp* f, V&) { return korvel_fp_clear_error(f); }},
        {"EndFiscalDocument", [](P& p, V&) { return p.EndFiscalDocument(); },
         [](korvel_fp* f, V&) { return korvel_fp_end_fiscal_document(f); }},
        {"EndFiscalReceipt", [](P& p, V& v) { return p.EndFiscalReceipt(v.b(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_end_fiscal_receipt(f, v.cb(0)); }},
        {"EndFixedOutput", [](P& p, V&) { return p.EndFixedOutput(); },
         [](korvel_fp* f, V&) { return korvel_fp_end_fixed_output(f); }},
        {"EndInsertion", [](P& p, V&) { return p.EndInsertion(); },
         [](korvel_fp* f, V&) { return korvel_fp_end_insertion(f); }},
        {"EndItemList", [](P& p, V&) { return p.EndItemList(); },
         [](korvel_fp* f, V&) { return korvel_fp_end_item_list(f); }},
        {"EndNonFiscal", [](P& p, V&) { return p.EndNonFiscal(); },
         [](korvel_fp* f, V&) { return korvel_fp_end_non_fiscal(f); }},
        {"EndRemoval", [](P& p, V&) { return p.EndRemoval(); }, [](korvel_fp* f, V&) { return korvel_fp_end_removal(f); }},
        {"EndTraining", [](P& p, V&) { return p.EndTraining(); },
         [](korvel_fp* f, V&) { return korvel_fp_end_training(f); }},
        {"GetData", [](P& p, V& v) { return p.GetData(v.l(0), v.ref_l(1), v.ref_s(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_get_data(f, v.l(0), v.in_out_l(1), v.out_s(2)); }},
        {"GetDate", [](P& p, V& v) { return p.GetDate(v.ref_s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_get_date(f, v.out_s(0)); }},
        {"GetTotalizer", [](P& p, V& v) { return p.GetTotalizer(v.l(0), v.l(1), v.ref_s(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_get_totalizer(f, v.l(0), v.l(1), v.out_s(2)); }},
        {"GetVatEntry", [](P& p, V& v) { return p.GetVatEntry(v.l(0), v.l(1), v.ref_l(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_get_vat_entry(f, v.l(0), v.l(1), v.out_l(2)); }},
        {"PrintDuplicateReceipt", [](P& p, V&) { return p.PrintDuplicateReceipt(); },
         [](korvel_fp* f, V&) { return korvel_fp_print_duplicate_receipt(f); }},
        {"PrintFiscalDocumentLine", [](P& p, V& v) { return p.PrintFiscalDocumentLine(v.s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_fiscal_document_line(f, v.cs(0)); }},
        {"PrintFixedOutput", [](P& p, V& v) { return p.PrintFixedOutput(v.l(0), v.l(1), v.s(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_fixed_output(f, v.l(0), v.l(1), v.cs(2)); }},
        {"PrintNormal", [](P& p, V& v) { return p.PrintNormal(v.l(0), v.s(1)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_normal(f, v.l(0), v.cs(1)); }},
        {"PrintPeriodicTotalsReport", [](P& p, V& v) { return p.PrintPeriodicTotalsReport(v.s(0), v.s(1)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_periodic_totals_report(f, v.cs(0), v.cs(1)); }},
        {"PrintPowerLossReport", [](P& p, V&) { return p.PrintPowerLossReport(); },
         [](korvel_fp* f, V&) { return korvel_fp_print_power_loss_report(f); }},
        {"PrintRecItem", [](P& p, V& v) { return p.PrintRecItem(v.s(0), v.c(1), v.l(2), v.l(3), v.c(4), v.s(5)); },
         [](korvel_fp* f, V& v) {
             return korvel_fp_print_rec_item(f, v.cs(0), v.c(1), v.l(2), v.l(3), v.c(4), v.cs(5));
         }},
        {"PrintRecItemAdjustment", [](P& p, V& v) { return p.PrintRecItemAdjustment(v.l(0), v.s(1), v.c(2), v.l(3)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_item_adjustment(f, v.l(0), v.cs(1), v.c(2), v.l(3)); }},
        {"PrintRecMessage", [](P& p, V& v) { return p.PrintRecMessage(v.s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_message(f, v.cs(0)); }},
        {"PrintRecNotPaid", [](P& p, V& v) { return p.PrintRecNotPaid(v.s(0), v.c(1)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_not_paid(f, v.cs(0), v.c(1)); }},
        {"PrintRecRefund", [](P& p, V& v) { return p.PrintRecRefund(v.s(0), v.c(1), v.l(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_refund(f, v.cs(0), v.c(1), v.l(2)); }},
        {"PrintRecSubtotal", [](P& p, V& v) { return p.PrintRecSubtotal(v.c(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_subtotal(f, v.c(0)); }},
        {"PrintRecSubtotalAdjustment", [](P& p, V& v) { return p.PrintRecSubtotalAdjustment(v.l(0), v.s(1), v.c(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_subtotal_adjustment(f, v.l(0), v.cs(1), v.c(2)); }},
        {"PrintRecTotal", [](P& p, V& v) { return p.PrintRecTotal(v.c(0), v.c(1), v.s(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_total(f, v.c(0), v.c(1), v.cs(2)); }},
        {"PrintRecVoid", [](P& p, V& v) { return p.PrintRecVoid(v.s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_void(f, v.cs(0)); }},
        {"PrintRecVoidItem",
         [](P& p, V& v) { return p.PrintRecVoidItem(v.s(0), v.c(1), v.l(2), v.l(3), v.c(4), v.l(5)); },
         [](korvel_fp* f, V& v) {
             return korvel_fp_print_rec_void_item(f, v.cs(0), v.c(1), v.l(2), v.l(3), v.c(4), v.l(5));
         }},
        {"PrintReport", [](P& p, V& v) { return p.PrintReport(v.l(0), v.s(1), v.s(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_report(f, v.l(0), v.cs(1), v.cs(2)); }},
        {"PrintXReport", [](P& p, V&) { return p.PrintXReport(); },
         [](korvel_fp* f, V&) { return korvel_fp_print_x_report(f); }},
        {"PrintZReport", [](P& p, V&) { return p.PrintZReport(); },
         [](korvel_fp* f, V&) { return korvel_fp_print_z_report(f); }},
        {"ResetPrinter", [](P& p, V&) { return p.ResetPrinter(); },
         [](korvel_fp* f, V&) { return korvel_fp_reset_printer(f); }},
        {"SetDate", [](P& p, V& v) { return p.SetDate(v.s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_set_date(f, v.cs(0)); }},
        {"SetHeaderLine", [](P& p, V& v) { return p.SetHeaderLine(v.l(0), v.s(1), v.b(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_set_header_line(f, v.l(0), v.cs(1), v.cb(2)); }},
        {"SetPOSID", [](P& p, V& v) { return p.SetPOSID(v.s(0), v.s(1)); },
         [](korvel_fp* f, V& v) { return korvel_fp_set_pos_id(f, v.cs(0), v.cs(1)); }},
        {"SetStoreFiscalID", [](P& p, V& v) { return p.SetStoreFiscalID(v.s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_set_store_fiscal_id(f, v.cs(0)); }},
        {"SetTrailerLine", [](P& p, V& v) { return p.SetTrailerLine(v.l(0), v.s(1), v.b(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_set_trailer_line(f, v.l(0), v.cs(1), v.cb(2)); }},
        {"SetVatTable", [](P& p, V&) { return p.SetVatTable(); },
         [](korvel_fp* f, V&) { return korvel_fp_set_vat_table(f); }},
        {"SetVatValue", [](P& p, V& v) { return p.SetVatValue(v.l(0), v.s(1)); },
         [](korvel_fp* f, V& v) { return korvel_fp_set_vat_value(f, v.l(0), v.cs(1)); }},
        {"VerifyItem", [](P& p, V& v) { return p.VerifyItem(v.s(0), v.l(1)); },
         [](korvel_fp* f, V& v) { return korvel_fp_verify_item(f, v.cs(0), v.l(1)); }},
        {"PrintRecCash", [](P& p, V& v) { return p.PrintRecCash(v.c(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_cash(f, v.c(0)); }},
        {"PrintRecItemFuel",
         [](P& p, V& v) {
             return p.PrintRecItemFuel(v.s(0), v.c(1), v.l(2), v.l(3), v.c(4), v.s(5), v.c(6), v.s(7));
         },
         [](korvel_fp* f, V& v) {
             return korvel_fp_print_rec_item_fuel(f, v.cs(0), v.c(1), v.l(2), v.l(3), v.c(4), v.cs(5), v.c(6),
                                                  v.cs(7));
         }},
        {"PrintRecItemFuelVoid", [](P& p, V& v) { return p.PrintRecItemFuelVoid(v.s(0), v.c(1), v.l(2), v.c(3)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_item_fuel_void(f, v.cs(0), v.c(1), v.l(2), v.c(3)); }},
        {"PrintRecPackageAdjustment", [](P& p, V& v) { return p.PrintRecPackageAdjustment(v.l(0), v.s(1), v.s(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_package_adjustment(f, v.l(0), v.cs(1), v.cs(2)); }},
        {"PrintRecPackageAdjustVoid", [](P& p, V& v) { return p.PrintRecPackageAdjustVoid(v.l(0), v.s(1)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_package_adjust_void(f, v.l(0), v.cs(1)); }},
        {"PrintRecRefundVoid", [](P& p, V& v) { return p.PrintRecRefundVoid(v.s(0), v.c(1), v.l(2)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_refund_void(f, v.cs(0), v.c(1), v.l(2)); }},
        {"PrintRecSubtotalAdjustVoid", [](P& p, V& v) { return p.PrintRecSubtotalAdjustVoid(v.l(0), v.c(1)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_subtotal_adjust_void(f, v.l(0), v.c(1)); }},
        {"PrintRecTaxID", [](P& p, V& v) { return p.PrintRecTaxID(v.s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_print_rec_tax_id(f, v.cs(0)); }},
        {"SetCurrency", [](P& p, V& v) { return p.SetCurrency(v.l(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_set_currency(f, v.l(0)); }},
        {"ResetStatistics", [](P& p, V& v) { return p.ResetStatistics(v.s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_reset_statistics(f, v.cs(0)); }},
        {"RetrieveStatistics", [](P& p, V& v) { return p.RetrieveStatistics(v.ref_s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_retrieve_statistics(f, v.in_out_s(0)); }},
        {"UpdateStatistics", [](P& p, V& v) { return p.UpdateStatistics(v.s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_update_statistics(f, v.cs(0)); }},
        {"CompareFirmwareVersion", [](P& p, V& v) { return p.CompareFirmwareVersion(v.s(0), v.ref_l(1)); },
         [](korvel_fp* f, V& v) { return korvel_fp_compare_firmware_version(f, v.cs(0), v.out_l(1)); }},
        {"UpdateFirmware", [](P& p, V& v) { return p.UpdateFirmware(v.s(0)); },
         [](korvel_fp* f, V& v) { return korvel_fp_update_firmware(f, v.cs(0)); }},
        {"PrintRecItemAdjustmentVoid",
         [](P& p, V& v) { return p.PrintRecItemAdjustmentVoid(v.l(0), v.s(1), v.c(2), v.l(3)); },
         [](korvel_fp* f, V& v) {
             return korvel_fp_print_rec_item_adjustment_void(f, v.l(0), v.cs(1), v.c(2), v.l(3));
         }},
        {"PrintRecItemVoid",
         [](P& p, V& v) { return p.PrintRecItemVoid(v.s(0), v.c(1), v.l(2), v.l(3), v.c(4), v.s(5)); },
         [](korvel_fp* f, V& v) {
             return korvel_fp_print_rec_item_void(f, v.cs(0), v.c(1), v.l(2), v.l(3), v.c(4), v.cs(5));
         }},
        {"PrintRecItemRefund",
         [](P& p, V& v) { return p.PrintRecItemRefund(v.s(0), v.c(1), v.l(2), v.l(3), v.c(4), v.s(5)); },
         [](korvel_fp* f, V& v) {
             return korvel_fp_print_rec_item_refund(f, v.cs(0), v.c(1), v.l(2), v.l(3), v.c(4), v.cs(5));
         }},
        {"PrintRecItemRefundVoid",
         [](P& p, V& v) { return p.PrintRecItemRefundVoid(v.s(0), v.c(1), v.l(2), v.l(3), v.c(4), v.s(5)); },
         [](korvel_fp* f, V& v) {
             return korvel_fp_print_rec_item_refund_void(f, v.cs(0), v.c(1), v.l(2), v.l(3), v.c(4), v.cs(5));
         }},
    };
    return all;
}

// Close has no row above: it is the end of every test's device and checked there.
TEST(ControlInterfaces, EveryApplicationMemberOfTheTableHasBothForms) {
    std::set<std::string> table, covered;
    for (const Member& m : fiscal_printer_members())
        if (m.traits.application && m.name != "Close") table.insert(std::string(m.name));
    for (const Method& method : methods()) EXPECT_TRUE(covered.insert(method.name).second) << method.name;
    EXPECT_EQ(covered, table);
}

class ControlInterfaces : public ::testing::TestWithParam<Method> {};

TEST_P(ControlInterfaces, TheCallReachesTheServiceObjectAndItsOutputsComeBack) {
    const Method& method = GetParam();
    const Member& m = member(method.name);
    {
        FiscalPrinterControl printer;
        ASSERT_EQ(printer.Open(kDevice), 0) << printer.OpenFailure();
        Values v(m);
        EXPECT_EQ(method.cpp(printer, v), m.dispid);
        EXPECT_EQ(v.checked(), m.params.size()) << "every parameter passed";
        EXPECT_EQ(printer.GetText("ServiceObjectDescription"), v.expected_call());
        EXPECT_EQ(v.outputs(), v.expected_outputs());
        EXPECT_EQ(printer.Close(), 0);
    }
    korvel_fp* fp = korvel_fp_create();
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(korvel_fp_open(fp, kDevice), 0) << korvel_fp_open_failure(fp);
    Values v(m);
    EXPECT_EQ(method.c(fp, v), m.dispid);
    EXPECT_EQ(v.outputs(), v.expected_outputs()) << "read before the handle's next call";
    EXPECT_STREQ(korvel_fp_get_text(fp, "ServiceObjectDescription"), v.expected_call().c_str());
    korvel_fp_destroy(fp);
}

TEST_P(ControlInterfaces, BeforeOpenTheAnswerIs101) {
    const Member& m = member(GetParam().name);
    FiscalPrinterControl printer;
    Values cpp(m);
    EXPECT_EQ(GetParam().cpp(printer, cpp), 101);
    korvel_fp* fp = korvel_fp_create();
    Values c(m);
    EXPECT_EQ(GetParam().c(fp, c), 101);
    korvel_fp_destroy(fp);
}

// A text that is not UTF-8, or is longer than the control object passes on, refuses the call
// before it reaches the service object; so does a NULL handle and, in C, a NULL text.
TEST_P(ControlInterfaces, BadInputReachesNothing) {
    const Member& m = member(GetParam().name);
    {
        Values v(m);
        EXPECT_EQ(GetParam().c(nullptr, v), 106) << "a NULL handle";
    }
    const std::optional<size_t> text = Values(m).first_text_in();
    if (!text) return;
    korvel_fp* fp = korvel_fp_create();
    ASSERT_EQ(korvel_fp_open(fp, kDevice), 0);
    FiscalPrinterControl printer;
    ASSERT_EQ(printer.Open(kDevice), 0);
    for (const std::string& bad : {std::string("bad \xff text"), std::string("\xc0\xaf"), std::string(65537, 'x')}) {
        Values cpp(m), c(m);
        cpp.poison_text(*text, bad);
        c.poison_text(*text, bad);
        EXPECT_EQ(GetParam().cpp(printer, cpp), 106);
        EXPECT_EQ(GetParam().c(fp, c), 106);
    }
    EXPECT_EQ(printer.GetText("ServiceObjectDescription"), "") << "nothing reached the service object";
    EXPECT_STREQ(korvel_fp_get_text(fp, "ServiceObjectDescription"), "");
    korvel_fp_destroy(fp);
}

INSTANTIATE_TEST_SUITE_P(Table, ControlInterfaces, ::testing::ValuesIn(methods()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ControlInterfacesC, NullTextsHandlesAndPropertyNames) {
    korvel_fp* fp = korvel_fp_create();
    ASSERT_EQ(korvel_fp_open(fp, kDevice), 0);
    EXPECT_EQ(korvel_fp_print_rec_message(fp, nullptr), 106);
    EXPECT_EQ(korvel_fp_print_rec_item(fp, "Bread", 12000, 1000, 1, 0, nullptr), 106);
    EXPECT_EQ(korvel_fp_get_date(fp, nullptr), 106) << "no place for the output";
    EXPECT_EQ(korvel_fp_direct_io(fp, 1, nullptr, nullptr), 106);
    EXPECT_STREQ(korvel_fp_get_text(fp, "ServiceObjectDescription"), "") << "nothing reached the service object";

    const char* in_out = nullptr;  // reads as empty
    int32_t data = 1;
    EXPECT_EQ(korvel_fp_direct_io(fp, 5, &data, &in_out), 209);
    EXPECT_STREQ(in_out, "<>");
    EXPECT_EQ(data, 101);

    EXPECT_EQ(korvel_fp_get_number(fp, "NoSuchProperty"), 106);
    EXPECT_EQ(korvel_fp_get_number(fp, "DeviceName"), 106) << "a text property";
    EXPECT_EQ(korvel_fp_get_text(fp, "PrinterState"), nullptr) << "a number property";
    EXPECT_EQ(korvel_fp_get_text(fp, "\xff"), nullptr);
    EXPECT_EQ(korvel_fp_set_number(fp, "DeviceName", 1), 106);
    EXPECT_EQ(korvel_fp_set_text(fp, "PrinterState", "1"), 106);
    EXPECT_EQ(korvel_fp_set_text(fp, "CheckHealthText", "\xff"), 106);
    EXPECT_EQ(korvel_fp_set_text(fp, "CheckHealthText", nullptr), 106);
    EXPECT_EQ(korvel_fp_set_number(fp, "PowerNotify", 1), 0);
    EXPECT_EQ(korvel_fp_get_number(fp, "PowerNotify"), 1);
    EXPECT_EQ(korvel_fp_set_text(fp, "CheckHealthText", "gut \xc3\xa9"), 0);
    EXPECT_STREQ(korvel_fp_get_text(fp, "CheckHealthText"), "gut \xc3\xa9");
    EXPECT_EQ(korvel_fp_open(fp, kDevice), 106) << "already open";
    EXPECT_EQ(korvel_fp_close(fp), 0);
    EXPECT_EQ(korvel_fp_get_number(fp, "ResultCode"), 101);
    EXPECT_EQ(korvel_fp_get_number(fp, "State"), 1);
    korvel_fp_destroy(fp);

    EXPECT_EQ(korvel_fp_open(nullptr, kDevice), 106);
    EXPECT_EQ(korvel_fp_close(nullptr), 106);
    EXPECT_EQ(korvel_fp_get_number(nullptr, "State"), 106);
    EXPECT_EQ(korvel_fp_set_device_enabled(nullptr, 1), 106);
    EXPECT_EQ(korvel_fp_get_text(nullptr, "DeviceName"), nullptr);
    EXPECT_EQ(korvel_fp_open_failure(nullptr), nullptr);
    korvel_fp_destroy(nullptr);
}

TEST(ControlInterfacesC, DeviceNamesThatAreNoNames) {
    korvel_fp* fp = korvel_fp_create();
    EXPECT_EQ(korvel_fp_open(fp, nullptr), 106);
    EXPECT_EQ(korvel_fp_open(fp, "Recording\xffPrinter"), 106);
    EXPECT_NE(std::string(korvel_fp_open_failure(fp)).find("UTF-8"), std::string::npos);
    EXPECT_EQ(korvel_fp_open(fp, std::string(256, 'x').c_str()), 106);
    EXPECT_EQ(korvel_fp_open(fp, "NoSuchPrinter"), 109);
    EXPECT_NE(std::string(korvel_fp_open_failure(fp)), "");
    EXPECT_EQ(korvel_fp_open(fp, kDevice), 0);
    EXPECT_STREQ(korvel_fp_open_failure(fp), "");
    korvel_fp_destroy(fp) /* closes the device */;
}

}  // namespace
}  // namespace korvel::opos
