#pragma once
// The firmware variants of the printers that TSorvik serves, as data: for each model index
// (0..11, and one row for every other index) the widths, gates and command codes in which the
// models differ. The methods of TSorvik read their row; they never branch on a model number.
#include <cstdint>

#include "legacy/legacy_link.h"

namespace korvel::legacy {

struct LineWidths {
    int first;
    int second;
};

// The digits at the front of the subtotal data field.
enum class SubtotalDigits : uint8_t { NotServed, PrintOnly, PrintAndDisplay, NoDigits };

// The client block of an invoice (command 57).
enum class ClientLayout : uint8_t {
    TaxNumberFirst,   // TaxNumber 14, Seller 30, Receiver 25, Client 27, Bulstat 13, addresses; all sent
    Bulstat30,        // Bulstat 14, Seller 30, Receiver 25, Client 27, TaxNumber 14, addresses whole
    Bulstat36,        // Bulstat 14, Seller 36, Receiver 36, Client 36, TaxNumber 14, addresses 36
    Bulstat26,        // Bulstat 14, Seller 26, Receiver 26, Client 26, TaxNumber 14, addresses 36
};

// How the diagnostic answer is read. A model's row holds Old, Bulgarian or Unknown; a firmware's
// row may leave it to the model (ByModel) or refuse the command and leave the outputs
// (RefusedByType).
enum class DiagnosticForm : uint8_t { Old, Bulgarian, Serbian, Unknown, ByModel, RefusedByType };

// How the automation class hands SellQ_B its texts.
enum class DeptSaleTexts : uint8_t { Shifted, Plain, Refused };

// The tax-group characters of the sale members on the Bulgarian firmware (printer type 0).
enum class TaxLetters : uint8_t {
    PrinterOwn,   // code page 1251's А..З moved down to the printer's 0x80..0x87
    Cyrillic,     // А..З
    Latin,        // A..H, and code page 1251's А..З taken as A..H
};

struct SorvikVariant {
    // Printed lines (commands 42 and 54): width, and whether the text takes the Cyrillic shift.
    int text_width;
    bool cyrillic_shift;   // also display texts, header lines and departments
    LineWidths sale;       // Sell, SellQ, Sell_ABS, SellQ_ABS
    LineWidths dept_sale;  // SellQ_B
    uint8_t sell_ex_abs_code;
    int sell_ex_abs_width;  // 0: Line1 whole
    SubtotalDigits subtotal;
    SubtotalDigits subtotal_abs;
    ClientLayout client;
    bool client_shift;
    bool journal;            // keeps an electronic journal (command 120)
    bool cancel_served;      // CANCEL_FRECEIPT
    bool cancel_command;     // has command 60
    bool eight_groups;       // receipts carry tax groups A..H (else A..D)
    bool barcode;
    const char* items_report;        // data of ItemsReport; nullptr: refused
    const char* items_report_daily;  // data of ItemsReport_Daily
    bool taxes_by_period;            // GetTaxesByPeriod
    bool taxes_by_period_8;          // GetTaxesByPeriod_8
    int display_width;               // DisplayTextOnDisplay
    int header_width;                // SetPrintLine
    int operator_password;           // SetOperatorName
    int operator_name;
    bool operator_name_shift;
    int clear_operator_password;     // ClearOperatorInfo; 0: refused
    LineWidths department;           // SET_DEPARTMENT_B
    bool depdata_back;               // GET_DEPDATA_B converts the items back from the printer's letters
    bool depdata2_back;              // GET_DEPDATA_B2 likewise
    bool currency_shift;             // MiscFiscalSettings writes the currency in the printer's letters
    DiagnosticForm diagnostic;
    StatusRule status;
    // Gates of the automation class.
    bool department_member;          // SET_DEPARTMENT_B
    bool depdata_member;             // GET_DEPDATA_B
    bool depdata2_member;            // GET_DEPDATA_B2
    bool abs_sale_members;           // SELLQ_ABS, SELL_EX_ABS, SELL_ABS
    DeptSaleTexts dept_sale_texts;   // SELLQ_B
    TaxLetters tax_letters;          // sale members on printer type 0
    int british_groups;              // tax groups from A that printer type 1 takes: 4 or 8
};

// The row of a model index; indexes outside 0..11 share the last row.
const SorvikVariant& sorvik_variant(int32_t PrnModel);

// What the sale members accept as tax groups on a firmware.
enum class TaxGroups : uint8_t {
    ByModel,   // the letters of the model's row (tax_letters)
    British,   // A and the further letters up to the model's british_groups
    Latin,     // A..H
};

// The firmware countries (PrinterInfo.PrnType 0 Bulgaria, 1 Britain, 2 Serbia, 3 Kenya) as data.
struct SorvikFirmware {
    const char* operator_separator;   // between the operator and the password when a receipt opens
    bool serbian;                     // the Serbian commands (SCheckSums, WriteItemSr); a payment by its type alone
    bool period_taxes;                // the tax sums of a period (command 50)
    DiagnosticForm diagnostic;
    TaxGroups tax_groups;
};

// The row of a printer type; types outside 0..3 share the last row.
const SorvikFirmware& sorvik_firmware(int32_t PrnType);

}  // namespace korvel::legacy
