// opos-receipt DEVICE: prints a fiscal receipt through the OPOS control object.
//
// It opens the device by name, claims and enables it, prints Bread with a 10 % discount and two
// bottles of Milk, takes 0.50 off the subtotal, is paid 10.00 in cash, reads the day's gross total
// of VAT group 1 and gives the device back. Each step is printed; a step that fails prints its
// result and the control object's reason, gives the device back and ends with exit status 1.
//
// Build it against the installed library:
//   c++ -std=c++17 -o opos-receipt opos_receipt.cpp $(pkg-config --cflags --libs korvel-opos)
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include <korvel/opos/fiscal_printer_control.h>

namespace {

using korvel::opos::FiscalPrinterControl;

struct Step {
    const char* name;
    std::function<int32_t(FiscalPrinterControl&)> run;
};

bool run_step(FiscalPrinterControl& printer, const Step& step) {
    const int32_t result = step.run(printer);
    if (result == OPOS_SUCCESS) {
        std::printf("%s: done\n", step.name);
        return true;
    }
    int32_t code = 0;
    std::string why;
    printer.LastError(code, why);
    std::printf("%s: failed, %d: %s\n", step.name, result, why.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: opos-receipt DEVICE   (KorvelHarvinKL_BGR, KorvelHarvin_TZA, KorvelOmbrel_KEN, ...)\n";
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        if (argc == 2) std::fprintf(stderr, "opos-receipt: unknown argument %s\n", argv[1]);
        std::fputs(usage, stderr);
        return 2;
    }
    const char* device = argv[1];
    std::string total;
    // Amounts are ten-thousandths (1.20 is 12000), quantities thousandths, percentages
    // ten-thousandths (10 % is 100000). An item adjustment applies to the NEXT item sold, a
    // subtotal adjustment to the next subtotal: each comes before what it adjusts.
    const Step steps[] = {
        {"ClaimDevice", [](FiscalPrinterControl& p) { return p.ClaimDevice(5000); }},
        {"DeviceEnabled", [](FiscalPrinterControl& p) { return p.SetDeviceEnabled(true); }},
        {"BeginFiscalReceipt", [](FiscalPrinterControl& p) { return p.BeginFiscalReceipt(true); }},
        {"PrintRecItemAdjustment",
         [](FiscalPrinterControl& p) { return p.PrintRecItemAdjustment(FPTR_AT_PERCENTAGE_DISCOUNT, "10% off", 100000, 1); }},
        {"PrintRecItem", [](FiscalPrinterControl& p) { return p.PrintRecItem("Bread", 12000, 1000, 1, 0, ""); }},
        {"PrintRecItem", [](FiscalPrinterControl& p) { return p.PrintRecItem("Milk", 25000, 2000, 1, 0, ""); }},
        {"PrintRecSubtotalAdjustment",
         [](FiscalPrinterControl& p) { return p.PrintRecSubtotalAdjustment(FPTR_AT_AMOUNT_DISCOUNT, "Coupon", 5000); }},
        {"PrintRecSubtotal", [](FiscalPrinterControl& p) { return p.PrintRecSubtotal(0); }},
        // 1.08 + 2.50 - 0.50 = 3.08 due; 10.00 in cash ("P"), 6.92 back.
        {"PrintRecTotal", [](FiscalPrinterControl& p) { return p.PrintRecTotal(30800, 100000, "P"); }},
        {"EndFiscalReceipt", [](FiscalPrinterControl& p) { return p.EndFiscalReceipt(false); }},
        // The day's gross total of VAT group 1, ten-thousandths as decimal text.
        {"GetTotalizer", [&total](FiscalPrinterControl& p) { return p.GetTotalizer(1, FPTR_GT_GROSS, total); }},
    };
    // Each undoes the step at that index of `steps`, when it was done; Close comes last.
    const std::pair<size_t, Step> release[] = {
        {1, {"DeviceEnabled", [](FiscalPrinterControl& p) { return p.SetDeviceEnabled(false); }}},
        {0, {"ReleaseDevice", [](FiscalPrinterControl& p) { return p.ReleaseDevice(); }}},
    };

    FiscalPrinterControl printer;
    if (!run_step(printer, {"Open", [device](FiscalPrinterControl& p) { return p.Open(device); }})) return 1;
    size_t done = 0;
    while (done < std::size(steps) && run_step(printer, steps[done])) ++done;
    const bool printed = done == std::size(steps);
    if (printed) std::printf("GetTotalizer: %s\n", total.c_str());
    for (const auto& [undoes, step] : release)
        if (done > undoes) run_step(printer, step);
    run_step(printer, {"Close", [](FiscalPrinterControl& p) { return p.Close(); }});
    return printed ? 0 : 1;
}
