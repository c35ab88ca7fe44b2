/*
 * from-headers DEVICE: a point-of-sale program written from the installed headers alone, apart
 * from the examples. It keeps every text the library gives until its end and frees them there,
 * prints two of them in one printf, and prints one receipt: Bread with 10 % off, two Milk, 0.50
 * off the subtotal, 10.00 in cash; then the day's gross total of VAT group 1. Built with
 * AddressSanitizer by its test. Exit status 0 when everything was done.
 */
#include <stdio.h>
#include <stdlib.h>

#include <korvel/opos/fiscal_printer.h>

#define MAX_TEXTS 32

static char *texts[MAX_TEXTS];
static int kept = 0;

/* Keeps a text for the end of the program. */
static char *keep(char *text) {
    if (kept < MAX_TEXTS) texts[kept++] = text;
    return text ? text : (char *)"(none)";
}

static korvel_fp *fp;

/* 1 when the call answered as expected; else says why. */
static int expect(const char *step, int32_t result, int32_t expected) {
    int32_t code = 0;
    char *why = NULL;
    if (result == expected) return 1;
    korvel_fp_last_error(fp, &code, &why);
    printf("%s failed %d: %s\n", step, (int)result, keep(why));
    return 0;
}

int main(int argc, char **argv) {
    char *name = NULL, *description = NULL, *refusal = NULL, *total = NULL;
    int32_t code = 0, major = 0, minor = 0, patch = 0, state = 0;
    int i, ok;
    if (argc != 2) return 2;
    if (korvel_fp_create(&fp) != OPOS_SUCCESS) return 1;
    if (korvel_fp_version(&major, &minor, &patch) != OPOS_SUCCESS || major != KORVEL_FP_VERSION_MAJOR) return 1;

    ok = expect("open", korvel_fp_open(fp, argv[1]), OPOS_SUCCESS) &&
         expect("claim", korvel_fp_claim_device(fp, 5000), OPOS_SUCCESS) &&
         expect("enable", korvel_fp_set_device_enabled(fp, 1), OPOS_SUCCESS) &&
         expect("name", korvel_fp_get_text(fp, "DeviceName", &name), OPOS_SUCCESS) &&
         expect("description", korvel_fp_get_text(fp, "DeviceDescription", &description), OPOS_SUCCESS);
    keep(name);
    keep(description);
    if (ok) {
        /* Two texts of the library in one call. */
        printf("device %s / %s\n", name, description);
        /* A refusal, its text kept: there is no receipt to void yet. */
        ok = expect("void", korvel_fp_print_rec_void(fp, "nothing"), OPOS_E_EXTENDED) &&
             expect("last error", korvel_fp_last_error(fp, &code, &refusal), OPOS_SUCCESS);
        keep(refusal);
    }
    ok = ok && expect("begin", korvel_fp_begin_fiscal_receipt(fp, 1), OPOS_SUCCESS) &&
         expect("state", korvel_fp_get_number(fp, "PrinterState", &state), OPOS_SUCCESS) &&
         expect("in a receipt", state, FPTR_PS_FISCAL_RECEIPT) &&
         expect("discount",
                korvel_fp_print_rec_item_adjustment(fp, FPTR_AT_PERCENTAGE_DISCOUNT, "10% off", 100000, 1),
                OPOS_SUCCESS) &&
         expect("bread", korvel_fp_print_rec_item(fp, "Bread", 12000, 1000, 1, 0, ""), OPOS_SUCCESS) &&
         expect("milk", korvel_fp_print_rec_item(fp, "Milk", 25000, 2000, 1, 0, ""), OPOS_SUCCESS) &&
         expect("coupon", korvel_fp_print_rec_subtotal_adjustment(fp, FPTR_AT_AMOUNT_DISCOUNT, "Coupon", 5000),
                OPOS_SUCCESS) &&
         expect("subtotal", korvel_fp_print_rec_subtotal(fp, 0), OPOS_SUCCESS) &&
         expect("cash", korvel_fp_print_rec_total(fp, 30800, 100000, "P"), OPOS_SUCCESS) &&
         expect("state", korvel_fp_get_number(fp, "PrinterState", &state), OPOS_SUCCESS) &&
         expect("paid", state, FPTR_PS_FISCAL_RECEIPT_ENDING) &&
         expect("end", korvel_fp_end_fiscal_receipt(fp, 0), OPOS_SUCCESS) &&
         expect("totalizer", korvel_fp_get_totalizer(fp, 1, FPTR_GT_GROSS, &total), OPOS_SUCCESS);
    keep(total);
    if (ok) printf("refused %d: %s\ntotalizer %s\n", (int)code, refusal, total);
    korvel_fp_set_device_enabled(fp, 0);
    korvel_fp_release_device(fp);
    korvel_fp_close(fp);
    korvel_fp_destroy(fp);
    /* Every text is still the library's answer, after all those calls. */
    if (ok) printf("kept %s / %s, %s\n", name, description, total);
    for (i = 0; i < kept; ++i) korvel_fp_free(texts[i]);
    return ok ? 0 : 1;
}
