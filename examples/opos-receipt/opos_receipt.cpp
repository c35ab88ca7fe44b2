// opos-receipt DEVICE: prints a fiscal receipt through the OPOS control object.
//
// It opens the device by name, claims and enables it, prints one sale paid in cash, and gives
// the device back. Each step is printed; a step that fails prints its ResultCode and
// ResultCodeExtended, gives the device back and ends with exit status 1.
//
// Build it against the installed library:
//   c++ -std=c++17 -o opos-receipt opos_receipt.cpp $(pkg-config --cflags --libs korvel-opos)
#include <cstdio>
#include <functional>
#include <iterator>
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
    if (result == korvel::opos::OPOS_SUCCESS) {
        std::printf("%s: done\n", step.name);
        return true;
    }
    std::printf("%s: failed, ResultCode %d, ResultCodeExtended %d\n", step.name, result, printer.ResultCodeExtended());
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
    const Step open = {"Open", [device](FiscalPrinterControl& p) { return p.Open(device); }};
    const Step steps[] = {
        {"ClaimDevice", [](FiscalPrinterControl& p) { return p.ClaimDevice(5000); }},
        {"DeviceEnabled", [](FiscalPrinterControl& p) { return p.SetDeviceEnabled(true); }},
        {"BeginFiscalReceipt", [](FiscalPrinterControl& p) { return p.BeginFiscalReceipt(true); }},
        // One loaf at 1.20 in the first VAT group; amounts are ten-thousandths, quantities thousandths.
        {"PrintRecItem", [](FiscalPrinterControl& p) { return p.PrintRecItem("Bread", 12000, 1000, 1, 0, ""); }},
        // 2.00 paid in cash.
        {"PrintRecTotal", [](FiscalPrinterControl& p) { return p.PrintRecTotal(12000, 20000, "P"); }},
        {"EndFiscalReceipt", [](FiscalPrinterControl& p) { return p.EndFiscalReceipt(false); }},
    };
    // Each undoes the step at that index of `steps`, when it was done; Close comes last.
    const std::pair<size_t, Step> release[] = {
        {1, {"DeviceEnabled", [](FiscalPrinterControl& p) { return p.SetDeviceEnabled(false); }}},
        {0, {"ReleaseDevice", [](FiscalPrinterControl& p) { return p.ReleaseDevice(); }}},
    };

    FiscalPrinterControl printer;
    if (!run_step(printer, open)) {
        std::printf("Open: %s\n", printer.OpenFailure().c_str());
        return 1;
    }
    size_t done = 0;
    while (done < std::size(steps) && run_step(printer, steps[done])) ++done;
    for (const auto& [undoes, step] : release)
        if (done > undoes) run_step(printer, step);
    run_step(printer, {"Close", [](FiscalPrinterControl& p) { return p.Close(); }});
    const bool printed = done == std::size(steps);
    return printed ? 0 : 1;
}
