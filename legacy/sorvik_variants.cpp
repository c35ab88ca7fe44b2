/*
 * Builds a table of settings per printer model and a smaller one per printer type, and hands out
 * their rows by index. Three base functions each return a complete row for a firmware family;
 * make_variants copies them, overrides the fields in which a model differs and lays the rows out
 * in model order. The model table is built on the first lookup and is constant afterwards, so
 * callers may keep the references they get. Both lookups send an index outside their range to a
 * last row, so an unknown printer still gets settings.
 */
#include "legacy/sorvik_variants.h"

#include <array>

#include "legacy/status_rules.h"

namespace korvel::legacy {

namespace {

using enum SubtotalDigits;
using enum ClientLayout;
using enum DiagnosticForm;
using enum DeptSaleTexts;
using enum TaxLetters;

// Sorvik_v200_BGR, Kalmet_v250_BGR and Kalmet_v410_BGR: 30-character lines in the printer's own
// Cyrillic range.
SorvikVariant old_bulgarian(StatusRule status) {
    // The status rule is a parameter because the rows built on this base differ in it. The
    // initializers must follow the order of SorvikVariant's fields, as C++ requires of designated
    // initializers, and a new field should be set in all three bases, since one left out can take
    // a zero value unnoticed.
    return {.text_width = 30, .cyrillic_shift = true, .sale = {24, 24}, .dept_sale = {25, 25},
            .sell_ex_abs_code = 52, .sell_ex_abs_width = 0, .subtotal = PrintAndDisplay, .subtotal_abs = NotServed,
            .client = TaxNumberFirst, .client_shift = true, .journal = false, .cancel_served = true,
            .cancel_command = true, .eight_groups = true, .barcode = true, .items_report = "1",
            .items_report_daily = "0", .taxes_by_period = false, .taxes_by_period_8 = true, .display_width = 20,
            .header_width = 40, .operator_password = 6, .operator_name = 24, .operator_name_shift = true,
            .clear_operator_password = 6, .department = {31, 36}, .depdata_back = true, .depdata2_back = true,
            .currency_shift = true, .diagnostic = Old, .status = status, .department_member = true, .depdata_member = true,
            .depdata2_member = false, .abs_sale_members = false, .dept_sale_texts = Shifted,
            .tax_letters = PrinterOwn, .british_groups = 8};
}

// The 36-character firmware of Brenna_v100_KEN, Ombrel_v110_KEN, Ombrel_v150_KEN and
// Ombrel_v200_BGR, with an electronic journal.
SorvikVariant journal_36() {
    return {.text_width = 36, .cyrillic_shift = false, .sale = {36, 36}, .dept_sale = {36, 36},
            .sell_ex_abs_code = 52, .sell_ex_abs_width = 0, .subtotal = PrintAndDisplay,
            .subtotal_abs = PrintAndDisplay, .client = TaxNumberFirst, .client_shift = false, .journal = true,
            .cancel_served = true, .cancel_command = true, .eight_groups = true, .barcode = true,
            .items_report = "P", .items_report_daily = "S", .taxes_by_period = false, .taxes_by_period_8 = false,
            .display_width = 40, .header_width = 48, .operator_password = 8, .operator_name = 30,
            .operator_name_shift = false, .clear_operator_password = 6, .department = {31, 36},
            .depdata_back = false, .depdata2_back = false, .currency_shift = false, .diagnostic = Bulgarian,
            .status = general_error_status_rule(), .department_member = false, .depdata_member = false,
            .depdata2_member = false, .abs_sale_members = true, .dept_sale_texts = Refused,
            .tax_letters = Cyrillic, .british_groups = 8};
}

// The KL firmware of Brenna_KL_v100_BGR, Lisket_KL_v100_BGR and Kalmet_KL_v100_BGR.
SorvikVariant kl(int text_width) {
    // The parameter sets only the width of printed lines; the sale texts stay at 30 characters
    // even where text_width is 46 or 38.
    return {.text_width = text_width, .cyrillic_shift = false, .sale = {30, 30}, .dept_sale = {30, 30},
            .sell_ex_abs_code = 52, .sell_ex_abs_width = 20, .subtotal = PrintAndDisplay,
            .subtotal_abs = PrintAndDisplay, .client = Bulstat26, .client_shift = false, .journal = false,
            .cancel_served = true, .cancel_command = true, .eight_groups = true, .barcode = true,
            .items_report = "P", .items_report_daily = "S", .taxes_by_period = false, .taxes_by_period_8 = false,
            .display_width = 40, .header_width = 36, .operator_password = 8, .operator_name = 24,
            .operator_name_shift = false, .clear_operator_password = 0, .department = {28, 34},
            .depdata_back = false, .depdata2_back = false, .currency_shift = false, .diagnostic = Bulgarian,
            .status = flat_status_rule(),
            .department_member = true, .depdata_member = false, .depdata2_member = true, .abs_sale_members = true,
            .dept_sale_texts = Plain, .tax_letters = Cyrillic, .british_groups = 8};
}

// The position in the returned array is the model index, so the rows must not change places; the
// numbers in the comments below are these positions. Models that need no override are built
// directly in the return statement.
std::array<SorvikVariant, 13> make_variants() {
    // 0 Sorvik_v200_BGR: four tax groups, no cancel command, no barcode, no subtotal by sum.
    SorvikVariant sorvik = old_bulgarian(generic_status_rule());
    // cancel_served stays true: serving CANCEL_FRECEIPT and having command 60 are separate
    // settings.
    sorvik.cancel_command = false;
    sorvik.eight_groups = false;
    sorvik.barcode = false;
    sorvik.british_groups = 4;
    // 1 Mirvo_v100_KEN: one subtotal digit, sales by sum under command 49.
    SorvikVariant mirvo = old_bulgarian(generic_status_rule());
    // The base row belongs to printers with their own Cyrillic range, so each of its shifts is
    // turned off here and below: lines, client block, operator name, department data and currency.
    // The tax letters become Latin to match.
    mirvo.cyrillic_shift = false;
    mirvo.dept_sale = {24, 25};
    mirvo.sell_ex_abs_code = 49;
    mirvo.subtotal = PrintOnly;
    mirvo.subtotal_abs = PrintOnly;
    mirvo.client_shift = false;
    mirvo.taxes_by_period_8 = false;
    mirvo.operator_password = 8;
    mirvo.operator_name_shift = false;
    mirvo.clear_operator_password = 8;
    mirvo.depdata_back = mirvo.depdata2_back = false;
    mirvo.currency_shift = false;
    mirvo.diagnostic = Bulgarian;
    mirvo.department_member = mirvo.depdata_member = false;
    mirvo.abs_sale_members = true;
    mirvo.dept_sale_texts = Refused;
    mirvo.tax_letters = Latin;
    // 2 Brenna_v100_KEN: the one model with the tax sums of the period.
    SorvikVariant brenna = journal_36();
    brenna.taxes_by_period = true;
    // 3 Kalmet_v250_BGR
    SorvikVariant kalmet250 = old_bulgarian(general_error_status_rule());
    kalmet250.cancel_command = false;
    kalmet250.barcode = false;
    kalmet250.british_groups = 4;
    // 6 Kalmet_v410_BGR: the client block led by Bulstat.
    SorvikVariant kalmet410 = old_bulgarian(general_error_status_rule());
    kalmet410.client = Bulstat30;
    kalmet410.client_shift = false;
    // depdata_back stays true, so of the two department queries only GET_DEPDATA_B converts its
    // items back from the printer's letters.
    kalmet410.depdata2_back = false;
    kalmet410.currency_shift = false;
    kalmet410.abs_sale_members = true;
    // 7 Ombrel_v200_BGR: departments with long names, no operator clearing.
    SorvikVariant ombrel200 = journal_36();
    ombrel200.client = Bulstat36;
    ombrel200.taxes_by_period_8 = true;
    ombrel200.clear_operator_password = 0;
    ombrel200.department = {42, 46};
    ombrel200.department_member = ombrel200.depdata2_member = true;
    // Goes with the department gates opened above, because the base row refuses the texts of a
    // department sale.
    ombrel200.dept_sale_texts = Plain;
    // 8 Lisket_v100_BGR: 30-character lines with a journal.
    SorvikVariant lisket = kl(30);
    lisket.sell_ex_abs_width = 30;
    lisket.journal = true;
    lisket.taxes_by_period_8 = true;
    lisket.operator_name = 30;
    // Replaces the ungated KL rule, so S0.5 now gives 1008 instead of 1000.
    lisket.status = general_error_status_rule();
    lisket.depdata2_member = false;
    // Any other index: what the firmware-independent commands need, nothing model-bound.
    SorvikVariant other = mirvo;
    // This row is a copy of mirvo taken after its overrides, so a change to row 1 reaches it too
    // unless the field is set again here.
    other.cancel_served = other.cancel_command = false;
    other.subtotal_abs = NoDigits;
    // A null pointer marks the report as refused, so it must be tested before it is used as text.
    other.items_report = other.items_report_daily = nullptr;
    other.taxes_by_period_8 = true;
    other.operator_password = 6;
    other.operator_name_shift = true;
    other.clear_operator_password = 0;
    other.diagnostic = Unknown;
    // Indexes 4 and 5 share the unchanged journal row, 9 is the KL row with 46-character lines, 10
    // and 11 have 38, and position 12 serves every other index.
    return {sorvik, mirvo, brenna, kalmet250, journal_36(), journal_36(), kalmet410, ombrel200, lisket, kl(46), kl(38),
            kl(38), other};
}

}  // namespace

const SorvikFirmware& sorvik_firmware(int32_t PrnType) {
    using Form = DiagnosticForm;
    using Groups = TaxGroups;
    // Static storage keeps the returned reference valid after the call. Row 0 says ByModel twice,
    // so for that type the diagnostic form and the tax letters have to be taken from the model's
    // row.
    static constexpr SorvikFirmware kFirmware[] = {
        {.operator_separator = ",", .serbian = false, .period_taxes = true, .diagnostic = Form::ByModel,
         .tax_groups = Groups::ByModel},
        {.operator_separator = ",", .serbian = false, .period_taxes = false, .diagnostic = Form::Bulgarian,
         .tax_groups = Groups::British},
        {.operator_separator = ";", .serbian = true, .period_taxes = false, .diagnostic = Form::Serbian,
         .tax_groups = Groups::Latin},
        {.operator_separator = ",", .serbian = false, .period_taxes = false, .diagnostic = Form::RefusedByType,
         .tax_groups = Groups::Latin},
        // Any other type.
        {.operator_separator = ",", .serbian = false, .period_taxes = false, .diagnostic = Form::Unknown,
         .tax_groups = Groups::Latin},
    };
    // Type 2 picks the Serbian row; -1 and 4 both pick row 4.
    return kFirmware[PrnType >= 0 && PrnType <= 3 ? static_cast<size_t>(PrnType) : 4];
}

const SorvikVariant& sorvik_variant(int32_t PrnModel) {
    // A function-local static is initialized once, even if several threads make the first call
    // together.
    static const std::array<SorvikVariant, 13> variants = make_variants();
    return variants[PrnModel >= 0 && PrnModel <= 11 ? static_cast<size_t>(PrnModel) : 12];
}

}  // namespace korvel::legacy
