/*
 * edge-cases DEVICE CASE [FILE]: the edges of the control object, written from the installed
 * headers alone, one case of the table below per run (FILE: what the lost-server case waits for). Each case checks what the headers promise: the
 * result code and, where a reason is promised, the words of the last error. Built with
 * AddressSanitizer and UndefinedBehaviorSanitizer by its test. Exit status 0 when the case held,
 * 1 (with the step that did not) when it did not, 2 for a wrong command line.
 */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <korvel/opos/fiscal_printer.h>

static const char *device;
static const char *resume_file;
static int kenya;

/* 1 when the call answered as expected; else says why. */
static int expect(korvel_fp *fp, const char *step, int32_t result, int32_t expected) {
    int32_t code = 0;
    char *why = NULL;
    if (result == expected) return 1;
    korvel_fp_last_error(fp, &code, &why);
    printf("%s: %d, not %d: %s\n", step, (int)result, (int)expected, why ? why : "(none)");
    korvel_fp_free(why);
    return 0;
}

/* 1 when the call answered `expected` and the last error holds that code and `words`. */
static int refused(korvel_fp *fp, const char *step, int32_t result, int32_t expected, const char *words) {
    int32_t code = 0;
    char *why = NULL;
    int ok;
    if (!expect(fp, step, result, expected)) return 0;
    korvel_fp_last_error(fp, &code, &why);
    ok = code == expected && why && strstr(why, words);
    if (!ok) printf("%s: last error %d \"%s\" lacks \"%s\"\n", step, (int)code, why ? why : "(none)", words);
    korvel_fp_free(why);
    return ok;
}

/* 1 when the text property or GetData answer equals `wanted`; frees it. */
static int same_text(const char *step, char *text, const char *wanted) {
    int ok = text && strcmp(text, wanted) == 0;
    if (!ok) printf("%s: \"%s\", not \"%s\"\n", step, text ? text : "(none)", wanted);
    korvel_fp_free(text);
    return ok;
}

static int printer_state(korvel_fp *fp, int32_t *state) {
    return expect(fp, "PrinterState", korvel_fp_get_number(fp, "PrinterState", state), OPOS_SUCCESS);
}

static int ready(korvel_fp *fp) {
    return expect(fp, "open", korvel_fp_open(fp, device), OPOS_SUCCESS) &&
           expect(fp, "claim", korvel_fp_claim_device(fp, 5000), OPOS_SUCCESS) &&
           expect(fp, "enable", korvel_fp_set_device_enabled(fp, 1), OPOS_SUCCESS);
}

/* A price beyond the device's limit and a 100,000,000.00 discount; then a plain sale, which the
   test checks has no discount; the receipt is voided. */
static int money_limits(korvel_fp *fp) {
    const int64_t beyond = kenya ? 10000000000LL /* 1,000,000.00 */ : 999999990100LL /* 99,999,999.01 */;
    return expect(fp, "begin", korvel_fp_begin_fiscal_receipt(fp, 1), OPOS_SUCCESS) &&
           refused(fp, "dear item", korvel_fp_print_rec_item(fp, "Too dear", beyond, 1000, 1, 0, ""),
                   OPOS_E_ILLEGAL, "PrintRecItem answered 106") &&
           refused(fp, "huge discount",
                   korvel_fp_print_rec_item_adjustment(fp, FPTR_AT_AMOUNT_DISCOUNT, "Huge", 1000000000000LL, 1),
                   OPOS_E_ILLEGAL, "PrintRecItemAdjustment answered 106") &&
           expect(fp, "plain item", korvel_fp_print_rec_item(fp, "Plain", 10000, 1000, 1, 0, ""), OPOS_SUCCESS) &&
           expect(fp, "void", korvel_fp_print_rec_void(fp, ""), OPOS_SUCCESS);
}

/* A negative quantity as the first sale of a receipt not yet opened on the printer. */
static int negative_quantity(korvel_fp *fp) {
    return expect(fp, "begin", korvel_fp_begin_fiscal_receipt(fp, 0), OPOS_SUCCESS) &&
           refused(fp, "negative", korvel_fp_print_rec_item(fp, "Negative", 10000, -1000, 1, 0, ""), OPOS_E_ILLEGAL,
                   "PrintRecItem answered 106") &&
           expect(fp, "void", korvel_fp_print_rec_void(fp, ""), OPOS_SUCCESS);
}

/* 10.00 for 3 pieces has no unit price in whole hundredths; quantity 0 with a unit price is one
   piece of 1.50. */
static int unit_price(korvel_fp *fp) {
    return expect(fp, "begin", korvel_fp_begin_fiscal_receipt(fp, 1), OPOS_SUCCESS) &&
           refused(fp, "10.00 for 3", korvel_fp_print_rec_item(fp, "T", 100000, 3000, 1, 0, ""), OPOS_E_ILLEGAL,
                   "unit price") &&
           expect(fp, "one piece", korvel_fp_print_rec_item(fp, "One", 0, 0, 1, 15000, ""), OPOS_SUCCESS) &&
           expect(fp, "void", korvel_fp_print_rec_void(fp, ""), OPOS_SUCCESS);
}

/* A pending 10 % discount taken back: the next item is sold without it; a second void is refused. */
static int adjustment_void(korvel_fp *fp) {
    return expect(fp, "begin", korvel_fp_begin_fiscal_receipt(fp, 1), OPOS_SUCCESS) &&
           expect(fp, "discount",
                  korvel_fp_print_rec_item_adjustment(fp, FPTR_AT_PERCENTAGE_DISCOUNT, "10%", 100000, 1),
                  OPOS_SUCCESS) &&
           expect(fp, "take back",
                  korvel_fp_print_rec_item_adjustment_void(fp, FPTR_AT_PERCENTAGE_DISCOUNT, "10%", 100000, 1),
                  OPOS_SUCCESS) &&
           expect(fp, "after", korvel_fp_print_rec_item(fp, "After", 20000, 1000, 1, 0, ""), OPOS_SUCCESS) &&
           refused(fp, "again",
                   korvel_fp_print_rec_item_adjustment_void(fp, FPTR_AT_PERCENTAGE_DISCOUNT, "10%", 100000, 1),
                   OPOS_E_ILLEGAL, "PrintRecItemAdjustmentVoid answered 106: ") &&
           expect(fp, "void", korvel_fp_print_rec_void(fp, ""), OPOS_SUCCESS);
}

/* 4.80 paid by debit card is the day's debit takings. */
static int debit(korvel_fp *fp) {
    int32_t debit_form = 23;
    char *takings = NULL;
    return expect(fp, "begin", korvel_fp_begin_fiscal_receipt(fp, 1), OPOS_SUCCESS) &&
           expect(fp, "card item", korvel_fp_print_rec_item(fp, "Card", 48000, 1000, 1, 0, ""), OPOS_SUCCESS) &&
           expect(fp, "debit", korvel_fp_print_rec_total(fp, 48000, 48000, "D"), OPOS_SUCCESS) &&
           expect(fp, "end", korvel_fp_end_fiscal_receipt(fp, 0), OPOS_SUCCESS) &&
           expect(fp, "tender", korvel_fp_get_data(fp, FPTR_GD_TENDER, &debit_form, &takings), OPOS_SUCCESS) &&
           same_text("debit takings", takings, "4.80");
}

/* GetData of an item or OptArgs outside the device's list. */
static int get_data_outside(korvel_fp *fp) {
    static const struct {
        int32_t item, opt_args;
        int kenya_only;
        const char *words;
    } rows[] = {
        {3, 0, 0, "GetData answered 106: "},
        {FPTR_GD_LINECOUNT, 7, 0, "GetData item 27 takes OptArgs 1 to 6 and 9 to 15 on "},
        {FPTR_GD_DESCRIPTION_LENGTH, 13, 0, "GetData answered 106: "},
        {FPTR_GD_TENDER, 29, 0, "GetData answered 106: "},
        {FPTR_GD_Z_REPORT, 0, 1, "GetData answered 106: "},
        {FPTR_GD_GRAND_TOTAL, 0, 1, "GetData answered 106: "},
    };
    size_t i;
    for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        int32_t opt_args = rows[i].opt_args;
        char *data = NULL;
        char step[40];
        if (rows[i].kenya_only && !kenya) continue;
        snprintf(step, sizeof step, "GetData %d/%d", (int)rows[i].item, (int)opt_args);
        if (!refused(fp, step, korvel_fp_get_data(fp, rows[i].item, &opt_args, &data), OPOS_E_ILLEGAL,
                     rows[i].words) ||
            !same_text(step, data, kenya ? "Error" : "[Error]"))
            return 0;
    }
    return 1;
}

/* A receipt left open by a handle closed without ending it, met by a new handle. */
static int left_open(korvel_fp *fp) {
    korvel_fp *next = NULL;
    int32_t state = 0, extended = 0;
    int ok = expect(fp, "begin", korvel_fp_begin_fiscal_receipt(fp, 1), OPOS_SUCCESS) &&
             expect(fp, "left item", korvel_fp_print_rec_item(fp, "Left", 10000, 1000, 1, 0, ""), OPOS_SUCCESS) &&
             expect(fp, "close", korvel_fp_close(fp), OPOS_SUCCESS);
    if (!ok || korvel_fp_create(&next) != OPOS_SUCCESS) return 0;
    ok = ready(next) && printer_state(next, &state);
    if (ok && state == FPTR_PS_MONITOR) {
        printf("PrinterState after enabling: 1, not a receipt left open\n");
        ok = 0;
    }
    ok = ok &&
         refused(next, "begin on it", korvel_fp_begin_fiscal_receipt(next, 1), OPOS_E_EXTENDED, "open") &&
         expect(next, "extended", korvel_fp_get_number(next, "ResultCodeExtended", &extended), OPOS_SUCCESS) &&
         expect(next, "207", extended, OPOS_EFPTR_WRONG_STATE) &&
         refused(next, "sell into it", korvel_fp_print_rec_item(next, "Into", 10000, 1000, 1, 0, ""),
                 OPOS_E_ILLEGAL, "PrintRecItem answered 106") &&
         expect(next, "end it",
                state == FPTR_PS_FISCAL_RECEIPT ? korvel_fp_print_rec_void(next, "") : korvel_fp_reset_printer(next),
                OPOS_SUCCESS) &&
         printer_state(next, &state) && expect(next, "state after ending it", state, FPTR_PS_MONITOR) &&
         expect(next, "new begin", korvel_fp_begin_fiscal_receipt(next, 1), OPOS_SUCCESS) &&
         expect(next, "new item", korvel_fp_print_rec_item(next, "New", 10000, 1000, 1, 0, ""), OPOS_SUCCESS) &&
         expect(next, "cash", korvel_fp_print_rec_total(next, 10000, 10000, "P"), OPOS_SUCCESS) &&
         expect(next, "new end", korvel_fp_end_fiscal_receipt(next, 0), OPOS_SUCCESS);
    korvel_fp_destroy(next);
    return ok;
}

/* ClaimDevice(0) is refused; a NULL text pointer to last_error is refused and changes nothing. */
static int claim_zero(korvel_fp *fp) {
    int32_t before = 0, after = 0, code = 0;
    char *was = NULL, *is = NULL;
    int ok = expect(fp, "open", korvel_fp_open(fp, device), OPOS_SUCCESS) &&
             refused(fp, "claim 0", korvel_fp_claim_device(fp, 0), OPOS_E_ILLEGAL, "ClaimDevice answered 106") &&
             expect(fp, "last error", korvel_fp_last_error(fp, &before, &was), OPOS_SUCCESS) &&
             expect(fp, "no text pointer", korvel_fp_last_error(fp, &code, NULL), OPOS_E_ILLEGAL) &&
             expect(fp, "no code pointer", korvel_fp_last_error(fp, NULL, &is), OPOS_E_ILLEGAL) &&
             expect(fp, "last error again", korvel_fp_last_error(fp, &after, &is), OPOS_SUCCESS) &&
             expect(fp, "same code", after, before);
    if (ok && strcmp(was, is) != 0) {
        printf("last error changed: \"%s\" became \"%s\"\n", was, is);
        ok = 0;
    }
    korvel_fp_free(was);
    korvel_fp_free(is);
    return ok;
}

/* The claims the test prepares for: a port that is not there, a printer that does not answer. */
static int claim_no_port(korvel_fp *fp) {
    int32_t code = 0;
    char *why = NULL;
    int ok = expect(fp, "open", korvel_fp_open(fp, device), OPOS_SUCCESS) &&
             /* a missing port answers at once: the long time-out is only for a loaded machine */
             refused(fp, "claim", korvel_fp_claim_device(fp, 10000), OPOS_E_TIMEOUT, "ClaimDevice answered 112: ") &&
             expect(fp, "last error", korvel_fp_last_error(fp, &code, &why), OPOS_SUCCESS);
    if (ok) printf("%s\n", why); /* the test looks for the port in it */
    korvel_fp_free(why);
    return ok;
}

static int claim_silent(korvel_fp *fp) {
    return expect(fp, "open", korvel_fp_open(fp, device), OPOS_SUCCESS) &&
           refused(fp, "claim", korvel_fp_claim_device(fp, 2000), OPOS_E_TIMEOUT, "does not answer");
}

/* Another object holds the claim: this second one is refused. */
static int claim_held(korvel_fp *fp) {
    korvel_fp *other = NULL;
    int ok;
    (void)fp;
    if (korvel_fp_create(&other) != OPOS_SUCCESS) return 0;
    ok = expect(other, "open", korvel_fp_open(other, device), OPOS_SUCCESS) &&
         refused(other, "claim", korvel_fp_claim_device(other, 2000), OPOS_E_TIMEOUT, "claimed");
    korvel_fp_destroy(other);
    return ok;
}

/* The test holds the port as another program would. */
static int port_in_use(korvel_fp *fp) {
    return expect(fp, "open", korvel_fp_open(fp, device), OPOS_SUCCESS) &&
           refused(fp, "claim", korvel_fp_claim_device(fp, 2000), OPOS_E_TIMEOUT, "in use");
}

/* Mid-receipt the test ends the printer server, then makes resume_file; the next call says the
   server went away and that Close and Open go on, and after them a receipt prints again. */
static int lost_server(korvel_fp *fp) {
    struct timespec tick = {0, 20000000};
    int32_t code = 0, state = 0;
    char *why = NULL;
    FILE *resume = NULL;
    int waits, ok;
    if (!expect(fp, "begin", korvel_fp_begin_fiscal_receipt(fp, 1), OPOS_SUCCESS) ||
        !expect(fp, "item", korvel_fp_print_rec_item(fp, "Before", 10000, 1000, 1, 0, ""), OPOS_SUCCESS))
        return 0;
    printf("sold\n");
    fflush(stdout);
    for (waits = 0; resume_file && !(resume = fopen(resume_file, "r")) && waits < 6000; ++waits)
        nanosleep(&tick, NULL);
    if (!resume) return 0;
    fclose(resume);
    if (korvel_fp_print_rec_total(fp, 10000, 10000, "P") == OPOS_SUCCESS) {
        printf("total: 0 after the server went away\n");
        return 0;
    }
    korvel_fp_last_error(fp, &code, &why);
    ok = why && strstr(why, "went away") && strstr(why, "Close and Open");
    if (!ok)
        printf("total: last error %d \"%s\" lacks the server gone and Close and Open\n", (int)code,
               why ? why : "(none)");
    korvel_fp_free(why);
    /* The receipt the server left open is still open on the printer: ResetPrinter ends it. */
    ok = ok && expect(fp, "close", korvel_fp_close(fp), OPOS_SUCCESS) && ready(fp) && printer_state(fp, &state);
    if (ok && state != FPTR_PS_MONITOR) ok = expect(fp, "reset", korvel_fp_reset_printer(fp), OPOS_SUCCESS);
    return ok && expect(fp, "begin again", korvel_fp_begin_fiscal_receipt(fp, 1), OPOS_SUCCESS) &&
           expect(fp, "item again", korvel_fp_print_rec_item(fp, "After", 10000, 1000, 1, 0, ""), OPOS_SUCCESS) &&
           expect(fp, "cash", korvel_fp_print_rec_total(fp, 10000, 10000, "P"), OPOS_SUCCESS) &&
           expect(fp, "end", korvel_fp_end_fiscal_receipt(fp, 0), OPOS_SUCCESS);
}

/* The test keeps the printer silent at its journal command. */
static int z_report_silent(korvel_fp *fp) {
    return refused(fp, "Z report", korvel_fp_print_z_report(fp), OPOS_E_FAILURE, "Z report was not made");
}

static const struct {
    const char *name;
    int enabled; /* the case starts with the device claimed and enabled */
    int (*run)(korvel_fp *fp);
} cases[] = {
    {"money-limits", 1, money_limits},   {"negative-quantity", 1, negative_quantity},
    {"unit-price", 1, unit_price},       {"adjustment-void", 1, adjustment_void},
    {"debit", 1, debit},                 {"get-data-outside", 1, get_data_outside},
    {"left-open", 1, left_open},         {"claim-zero", 0, claim_zero},
    {"claim-no-port", 0, claim_no_port}, {"claim-silent", 0, claim_silent},
    {"claim-held", 1, claim_held},       {"port-in-use", 0, port_in_use},
    {"lost-server", 1, lost_server},     {"z-report-silent", 1, z_report_silent},
};

int main(int argc, char **argv) {
    korvel_fp *fp = NULL;
    size_t i;
    int ok;
    if (argc != 3 && argc != 4) return 2;
    device = argv[1];
    resume_file = argc == 4 ? argv[3] : NULL;
    kenya = strcmp(device, "KorvelOmbrel_KEN") == 0;
    for (i = 0; i < sizeof cases / sizeof cases[0] && strcmp(cases[i].name, argv[2]) != 0; ++i) {
    }
    if (i == sizeof cases / sizeof cases[0]) return 2;
    if (korvel_fp_create(&fp) != OPOS_SUCCESS) return 1;
    ok = (!cases[i].enabled || ready(fp)) && cases[i].run(fp);
    korvel_fp_close(fp);
    korvel_fp_destroy(fp);
    return ok ? 0 : 1;
}
