/*
 * lost-answers DEVICE CASE GO_FILE [READ]: a till written from the installed headers alone that
 * meets lost answers and does what the headers say after each result. Each CASE is one list of
 * steps below: "receipt" sells Bread (1.20) and two Milk (1.25 each) and takes 5.00 in cash;
 * "lazy" the same with Bread alone, in a receipt begun without its header; "corrections" voids
 * the Milk and refunds 0.50 before it is paid; "void" sells Bread and voids the receipt; "reset"
 * sells Bread and abandons the receipt with ResetPrinter; "cash" puts 10.00 in and takes 4.00 out;
 * "z-report", "non-fiscal" (a thank-you line) and "x-report". Every call's result is shown as
 * "<step>: <code>". After 108 the till assumes neither that the call failed nor that it was
 * done: it waits until the printer has been checked (GO_FILE appears; the till reads and removes
 * it); with READ "date" or "data" it then makes a call that books nothing (GetDate, or GetData of
 * what the receipt still asks to be paid), shown as "GetDate: <code>" or "GetData: <code>"; then
 * it makes the same call with the same arguments again, as often as it answers 108. A call that
 * books nothing (the X report) may have been carried out all the same, so it is not made again
 * before somebody has looked at the printer: GO_FILE holding "done" says the printer shows it
 * done (the till shows "<step>: done on the printer" and goes on), anything else that it is not.
 * GO_FILE "-": nobody checks the printer, and 108 ends the run. Any other failure, or a
 * PrinterState other than the step leads to, ends the run. Built with AddressSanitizer and
 * UndefinedBehaviorSanitizer by its test. Exit status 0 when every step was done, 1 when one was
 * not, 2 for a wrong command line.
 */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <korvel/opos/fiscal_printer.h>

enum call {
    RECEIPT_TYPE, /* FiscalReceiptType := amount */
    BEGIN,
    BEGIN_LAZY,
    ITEM,
    ITEM_VOID,
    REFUND,
    TOTAL,
    END,
    VOID,
    RESET,
    CASH,
    Z_REPORT,
    BEGIN_NON_FISCAL,
    NORMAL,
    END_NON_FISCAL,
    X_REPORT
};

struct step {
    const char *name;
    enum call call;
    int32_t state_after; /* the PrinterState the step leads to */
    const char *text;    /* the description, the payment form, the line printed */
    int64_t amount;      /* the price, the payment, the cash; the receipt type */
    int32_t quantity;
};

/* The rows: {name, call, state_after, text, amount, quantity}. */
#define BEGIN_STEP {"begin", BEGIN, FPTR_PS_FISCAL_RECEIPT, "", 0, 0}
#define BREAD {"bread", ITEM, FPTR_PS_FISCAL_RECEIPT, "Bread", 12000, 1000}
#define MILK {"milk", ITEM, FPTR_PS_FISCAL_RECEIPT, "Milk", 25000, 2000}
#define PAY_CASH {"cash", TOTAL, FPTR_PS_FISCAL_RECEIPT_ENDING, "P", 50000, 0}
#define END_STEP {"end", END, FPTR_PS_MONITOR, "", 0, 0}
#define LAST {NULL, RECEIPT_TYPE, 0, NULL, 0, 0}

static const struct step receipt[] = {BEGIN_STEP, BREAD, MILK, PAY_CASH, END_STEP, LAST};
static const struct step lazy[] = {
    {"begin", BEGIN_LAZY, FPTR_PS_FISCAL_RECEIPT, "", 0, 0}, BREAD, PAY_CASH, END_STEP, LAST};
static const struct step corrections[] = {
    BEGIN_STEP, BREAD, MILK,
    {"milk void", ITEM_VOID, FPTR_PS_FISCAL_RECEIPT, "Milk", 25000, 2000},
    {"refund", REFUND, FPTR_PS_FISCAL_RECEIPT, "Bottle", 5000, 0},
    PAY_CASH, END_STEP, LAST};
static const struct step voided[] = {
    BEGIN_STEP, BREAD, {"void", VOID, FPTR_PS_MONITOR, "", 0, 0}, LAST};
static const struct step abandoned[] = {
    BEGIN_STEP, BREAD, {"reset", RESET, FPTR_PS_MONITOR, "", 0, 0}, LAST};
static const struct step cash[] = {
    {"cash in type", RECEIPT_TYPE, FPTR_PS_MONITOR, "", FPTR_RT_CASH_IN, 0},
    {"cash in begin", BEGIN, FPTR_PS_FISCAL_RECEIPT, "", 0, 0},
    {"cash in", CASH, FPTR_PS_MONITOR, "", 100000, 0},
    {"cash out type", RECEIPT_TYPE, FPTR_PS_MONITOR, "", FPTR_RT_CASH_OUT, 0},
    {"cash out begin", BEGIN, FPTR_PS_FISCAL_RECEIPT, "", 0, 0},
    {"cash out", CASH, FPTR_PS_MONITOR, "", 40000, 0},
    {"sales type", RECEIPT_TYPE, FPTR_PS_MONITOR, "", FPTR_RT_SALES, 0},
    LAST};
static const struct step z_report[] = {{"z report", Z_REPORT, FPTR_PS_MONITOR, "", 0, 0}, LAST};
static const struct step non_fiscal[] = {
    {"non-fiscal begin", BEGIN_NON_FISCAL, FPTR_PS_NONFISCAL, "", 0, 0},
    {"thanks", NORMAL, FPTR_PS_NONFISCAL, "Thank you", 0, 0},
    {"non-fiscal end", END_NON_FISCAL, FPTR_PS_MONITOR, "", 0, 0},
    LAST};
static const struct step x_report[] = {{"x report", X_REPORT, FPTR_PS_MONITOR, "", 0, 0}, LAST};

static const struct {
    const char *name;
    const struct step *steps;
} cases[] = {
    {"receipt", receipt}, {"lazy", lazy},         {"corrections", corrections}, {"void", voided},
    {"reset", abandoned}, {"cash", cash},         {"z-report", z_report},       {"non-fiscal", non_fiscal},
    {"x-report", x_report},
};

static int32_t make_call(korvel_fp *fp, const struct step *s) {
    switch (s->call) {
    case RECEIPT_TYPE: return korvel_fp_set_number(fp, "FiscalReceiptType", (int32_t)s->amount);
    case BEGIN: return korvel_fp_begin_fiscal_receipt(fp, 1);
    case BEGIN_LAZY: return korvel_fp_begin_fiscal_receipt(fp, 0);
    case ITEM: return korvel_fp_print_rec_item(fp, s->text, s->amount, s->quantity, 1, 0, "");
    case ITEM_VOID: return korvel_fp_print_rec_item_void(fp, s->text, s->amount, s->quantity, 1, 0, "");
    case REFUND: return korvel_fp_print_rec_refund(fp, s->text, s->amount, 1);
    case TOTAL: return korvel_fp_print_rec_total(fp, s->amount, s->amount, s->text);
    case END: return korvel_fp_end_fiscal_receipt(fp, 0);
    case VOID: return korvel_fp_print_rec_void(fp, "");
    case RESET: return korvel_fp_reset_printer(fp);
    case CASH: return korvel_fp_print_rec_cash(fp, s->amount);
    case Z_REPORT: return korvel_fp_print_z_report(fp);
    case BEGIN_NON_FISCAL: return korvel_fp_begin_non_fiscal(fp);
    case NORMAL: return korvel_fp_print_normal(fp, FPTR_S_RECEIPT, s->text);
    case END_NON_FISCAL: return korvel_fp_end_non_fiscal(fp);
    case X_REPORT: return korvel_fp_print_x_report(fp);
    }
    return OPOS_E_ILLEGAL;
}

/* Whether the call books (the headers list the calls that book): 0 for a setting, a line of a
   non-fiscal receipt and a report that closes nothing. */
static int books(enum call call) { return call != RECEIPT_TYPE && call != NORMAL && call != X_REPORT; }

static const char *go_file;
static const char *read_between; /* "date", "data" or NULL */

/* Says why the last call failed, on standard error. */
static void say_why(korvel_fp *fp, const char *step) {
    int32_t code = 0;
    char *why = NULL;
    korvel_fp_last_error(fp, &code, &why);
    fprintf(stderr, "%s: %d: %s\n", step, (int)code, why ? why : "(none)");
    korvel_fp_free(why);
}

/* Waits until the printer has been checked: GO_FILE appears (at most two minutes). 1 when it
   was, with *done set when the checker found the call done on the printer. */
static int printer_checked(int *done) {
    const struct timespec tick = {0, 20000000};
    char note[16] = "";
    FILE *f;
    int waits;
    if (strcmp(go_file, "-") == 0) return 0;
    for (waits = 0; waits < 6000 && access(go_file, F_OK) != 0; ++waits) nanosleep(&tick, NULL);
    f = fopen(go_file, "r");
    if (!f) return 0;
    *done = fgets(note, sizeof note, f) != NULL && strncmp(note, "done", 4) == 0;
    fclose(f);
    return unlink(go_file) == 0;
}

/* The call that books nothing made after 108 before the same call again: 1 unless it failed
   otherwise (108 is what any call answers while the printer cannot be reached). */
static int read_printer(korvel_fp *fp) {
    const int date = strcmp(read_between, "date") == 0;
    const char *name = date ? "GetDate" : "GetData";
    int32_t opt_args = 0, result;
    char *text = NULL;
    result = date ? korvel_fp_get_date(fp, &text) : korvel_fp_get_data(fp, FPTR_GD_CURRENT_TOTAL, &opt_args, &text);
    korvel_fp_free(text);
    printf("%s: %d\n", name, (int)result);
    fflush(stdout);
    if (result == OPOS_SUCCESS || result == OPOS_E_OFFLINE) return 1;
    say_why(fp, name);
    return 0;
}

/* One step: after 108 the same call again once the printer has been checked. */
static int run_step(korvel_fp *fp, const struct step *s) {
    int32_t result, state = 0;
    int done = 0;
    for (;;) {
        result = make_call(fp, s);
        printf("%s: %d\n", s->name, (int)result);
        fflush(stdout);
        if (result != OPOS_E_OFFLINE) break;
        say_why(fp, s->name);
        if (!printer_checked(&done)) return 0;
        if (done && !books(s->call)) {
            printf("%s: done on the printer\n", s->name);
            result = OPOS_SUCCESS;
            break;
        }
        if (read_between && !read_printer(fp)) return 0;
    }
    if (result != OPOS_SUCCESS) {
        say_why(fp, s->name);
        return 0;
    }
    if (korvel_fp_get_number(fp, "PrinterState", &state) != OPOS_SUCCESS) {
        say_why(fp, "PrinterState");
        return 0;
    }
    if (state != s->state_after) {
        printf("%s: PrinterState %d, not %d\n", s->name, (int)state, (int)s->state_after);
        return 0;
    }
    return 1;
}

int main(int argc, char **argv) {
    const struct step *steps = NULL;
    korvel_fp *fp = NULL;
    size_t i;
    int ok;
    if (argc != 4 && argc != 5) return 2;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        if (strcmp(argv[2], cases[i].name) == 0) steps = cases[i].steps;
    go_file = argv[3];
    read_between = argc == 5 ? argv[4] : NULL;
    if (!steps || (read_between && strcmp(read_between, "date") != 0 && strcmp(read_between, "data") != 0))
        return 2;
    if (korvel_fp_create(&fp) != OPOS_SUCCESS) return 1;
    ok = korvel_fp_open(fp, argv[1]) == OPOS_SUCCESS && korvel_fp_claim_device(fp, 5000) == OPOS_SUCCESS &&
         korvel_fp_set_device_enabled(fp, 1) == OPOS_SUCCESS;
    if (!ok) say_why(fp, "ready");
    for (; ok && steps->name; ++steps) ok = run_step(fp, steps);
    korvel_fp_close(fp);
    korvel_fp_destroy(fp);
    return ok ? 0 : 1;
}
