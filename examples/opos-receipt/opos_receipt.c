/*
 * opos-receipt-c DEVICE: the C interface of the OPOS control object at work.
 *
 * It opens the device by name, claims and enables it, prints a fiscal receipt with a sale and a
 * refund line, a non-fiscal receipt and an X report, reads the printer's date and the day's
 * gross totalizer back, and gives the device back. Each step is printed with its result; a step
 * that fails prints its ResultCode and ResultCodeExtended, the device is given back and the
 * program ends with exit status 1.
 *
 * Build it against the installed library:
 *   cc -o opos-receipt-c opos_receipt.c $(pkg-config --cflags --libs korvel-opos)
 */
#include <stdio.h>
#include <string.h>

#include <korvel/opos/fiscal_printer.h>

static int report(korvel_fp *fp, const char *step, int32_t result, const char *text) {
    if (result == 0) {
        if (text)
            printf("%s: done, %s\n", step, text);
        else
            printf("%s: done\n", step);
        return 1;
    }
    printf("%s: failed, ResultCode %d, ResultCodeExtended %d\n", step, (int)result,
           (int)korvel_fp_get_number(fp, "ResultCodeExtended"));
    return 0;
}

/* A step that reads a text: shown once the call has filled it. */
static int report_read(korvel_fp *fp, const char *step, int32_t (*reader)(korvel_fp *, int32_t, int32_t, const char **),
                       int32_t vat_id, int32_t opt_args) {
    const char *text = NULL;
    const int32_t result = reader(fp, vat_id, opt_args, &text);
    return report(fp, step, result, text);
}

static int32_t get_date(korvel_fp *fp, int32_t unused_vat_id, int32_t unused_opt_args, const char **date) {
    (void)unused_vat_id;
    (void)unused_opt_args;
    return korvel_fp_get_date(fp, date);
}

/* The receipts, the report and the reads; 1 when every step was done. */
static int print_all(korvel_fp *fp) {
    /* One loaf at 1.20 in the first VAT group (amounts are ten-thousandths, quantities thousandths),
       0.50 refunded for a returned bottle, 2.00 paid in cash. */
    return report(fp, "BeginFiscalReceipt", korvel_fp_begin_fiscal_receipt(fp, 1), NULL) &&
           report(fp, "PrintRecItem", korvel_fp_print_rec_item(fp, "Bread", 12000, 1000, 1, 0, ""), NULL) &&
           report(fp, "PrintRecRefund", korvel_fp_print_rec_refund(fp, "Bottle", 5000, 1), NULL) &&
           report(fp, "PrintRecTotal", korvel_fp_print_rec_total(fp, 7000, 20000, "P"), NULL) &&
           report(fp, "EndFiscalReceipt", korvel_fp_end_fiscal_receipt(fp, 0), NULL) &&
           report(fp, "BeginNonFiscal", korvel_fp_begin_non_fiscal(fp), NULL) &&
           report(fp, "PrintNormal", korvel_fp_print_normal(fp, 2, "Thank you"), NULL) &&
           report(fp, "EndNonFiscal", korvel_fp_end_non_fiscal(fp), NULL) &&
           report(fp, "PrintXReport", korvel_fp_print_x_report(fp), NULL) &&
           report_read(fp, "GetDate", get_date, 0, 0) &&
           /* The day's gross total of the first VAT group (OptArgs 1: gross). */
           report_read(fp, "GetTotalizer", korvel_fp_get_totalizer, 1, 1);
}

int main(int argc, char **argv) {
    static const char usage[] =
        "usage: opos-receipt-c DEVICE   (KorvelHarvinKL_BGR, KorvelHarvin_TZA, KorvelOmbrel_KEN, ...)\n";
    korvel_fp *fp;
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
    fp = korvel_fp_create();
    if (!fp) {
        fprintf(stderr, "opos-receipt-c: out of memory\n");
        return 1;
    }
    if (!report(fp, "Open", korvel_fp_open(fp, argv[1]), NULL)) {
        printf("Open: %s\n", korvel_fp_open_failure(fp));
        korvel_fp_destroy(fp);
        return 1;
    }
    if (report(fp, "ClaimDevice", korvel_fp_claim_device(fp, 5000), NULL)) {
        if (report(fp, "DeviceEnabled", korvel_fp_set_device_enabled(fp, 1), NULL)) {
            printed = print_all(fp);
            report(fp, "DeviceEnabled", korvel_fp_set_device_enabled(fp, 0), NULL);
        }
        report(fp, "ReleaseDevice", korvel_fp_release_device(fp), NULL);
    }
    report(fp, "Close", korvel_fp_close(fp), NULL);
    korvel_fp_destroy(fp);
    return printed ? 0 : 1;
}
