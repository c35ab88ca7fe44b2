/*
 * opos-receipt-c DEVICE: the C interface of the OPOS control object at work.
 *
 * It opens the device by name, claims and enables it and prints a fiscal receipt: Bread with a
 * 10 % discount, two bottles of Milk, 0.50 off the subtotal, 10.00 paid in cash (change given).
 * Then a non-fiscal receipt and an X report; it reads the printer's date and the day's gross
 * total of VAT group 1 back and gives the device back. Each step is printed with its result; a
 * step that fails prints its result and the control object's reason, the device is given back and
 * the program ends with exit status 1.
 *
 * Build it against the installed library:
 *   cc -o opos-receipt-c opos_receipt.c $(pkg-config --cflags --libs korvel-opos)
 */
#include <stdio.h>
#include <string.h>

#include <korvel/opos/fiscal_printer.h>

/* Shows a step's result; on a failure the last error's text too. 1 when the step was done. */
static int report(korvel_fp *fp, const char *step, int32_t result) {
    int32_t code = 0;
    char *why = NULL;
    if (result == OPOS_SUCCESS) {
        printf("%s: done\n", step);
        return 1;
    }
    if (korvel_fp_last_error(fp, &code, &why) == OPOS_SUCCESS)
        printf("%s: failed, %d: %s\n", step, (int)result, why);
    else
        printf("%s: failed, %d\n", step, (int)result);
    korvel_fp_free(why);
    return 0;
}

/* A step that read a text into *text: shown, then freed. */
static int report_text(korvel_fp *fp, const char *step, int32_t result, char **text) {
    int done = report(fp, step, result);
    if (done) printf("%s: %s\n", step, *text);
    korvel_fp_free(*text);
    return done;
}

static int print_receipt(korvel_fp *fp) {
    /* Amounts are ten-thousandths (1.20 is 12000), quantities thousandths, percentages
       ten-thousandths (10 % is 100000). An item adjustment applies to the NEXT item sold, a
       subtotal adjustment to the next subtotal: each comes before what it adjusts. */
    return report(fp, "BeginFiscalReceipt", korvel_fp_begin_fiscal_receipt(fp, 1)) &&
           report(fp, "PrintRecItemAdjustment",
                  korvel_fp_print_rec_item_adjustment(fp, FPTR_AT_PERCENTAGE_DISCOUNT, "10% off", 100000, 1)) &&
           report(fp, "PrintRecItem", korvel_fp_print_rec_item(fp, "Bread", 12000, 1000, 1, 0, "")) &&
           report(fp, "PrintRecItem", korvel_fp_print_rec_item(fp, "Milk", 25000, 2000, 1, 0, "")) &&
           report(fp, "PrintRecSubtotalAdjustment",
                  korvel_fp_print_rec_subtotal_adjustment(fp, FPTR_AT_AMOUNT_DISCOUNT, "Coupon", 5000)) &&
           report(fp, "PrintRecSubtotal", korvel_fp_print_rec_subtotal(fp, 0)) &&
           /* 1.08 + 2.50 - 0.50 = 3.08 due; 10.00 in cash ("P"), 6.92 back. */
           report(fp, "PrintRecTotal", korvel_fp_print_rec_total(fp, 30800, 100000, "P")) &&
           report(fp, "EndFiscalReceipt", korvel_fp_end_fiscal_receipt(fp, 0));
}

static int print_all(korvel_fp *fp) {
    char *date = NULL, *total = NULL;
    return print_receipt(fp) && report(fp, "BeginNonFiscal", korvel_fp_begin_non_fiscal(fp)) &&
           report(fp, "PrintNormal", korvel_fp_print_normal(fp, FPTR_S_RECEIPT, "Thank you")) &&
           report(fp, "EndNonFiscal", korvel_fp_end_non_fiscal(fp)) &&
           report(fp, "PrintXReport", korvel_fp_print_x_report(fp)) &&
           /* 14 characters, ddmmyyyyhhmmss. */
           report_text(fp, "GetDate", korvel_fp_get_date(fp, &date), &date) &&
           /* The day's gross total of VAT group 1, ten-thousandths as decimal text. */
           report_text(fp, "GetTotalizer", korvel_fp_get_totalizer(fp, 1, FPTR_GT_GROSS, &total), &total);
}

int main(int argc, char **argv) {
    static const char usage[] =
        "usage: opos-receipt-c DEVICE   (KorvelHarvinKL_BGR, KorvelHarvin_TZA, KorvelOmbrel_KEN, ...)\n";
    korvel_fp *fp = NULL;
    int printed = 0;
    if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        fputs(usage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        if (argc == 2) fprintf(stderr, "opos-receipt-c: unknown argument %s\n", argv[1]);
        fputs(usage, stderr);
        return 2;
    }
    if (korvel_fp_create(&fp) != OPOS_SUCCESS) {
        fprintf(stderr, "opos-receipt-c: out of memory\n");
        return 1;
    }
    if (report(fp, "Open", korvel_fp_open(fp, argv[1]))) {
        if (report(fp, "ClaimDevice", korvel_fp_claim_device(fp, 5000))) {
            if (report(fp, "DeviceEnabled", korvel_fp_set_device_enabled(fp, 1))) {
                printed = print_all(fp);
                report(fp, "DeviceEnabled", korvel_fp_set_device_enabled(fp, 0));
            }
            report(fp, "ReleaseDevice", korvel_fp_release_device(fp));
        }
        report(fp, "Close", korvel_fp_close(fp));
    }
    korvel_fp_destroy(fp);
    return printed ? 0 : 1;
}
