/*
 * lost-answers DEVICE CASE GO_FILE: a till written from the installed headers alone that meets
 * lost answers and does what the headers say after each result. CASE "receipt" sells Bread (1.20)
 * and two Milk (1.25 each) and takes 5.00 in cash; CASE "reset" sells Bread and abandons the
 * receipt with ResetPrinter. Every call's result is shown as "<step>: <code>". After 108 the till
 * assumes neither that the call failed nor that it was done: it waits until the printer has been
 * checked (GO_FILE appears; the till removes it) and makes the same call with the same arguments
 * again, as often as it answers 108. GO_FILE "-": nobody checks the printer, and 108 ends the run. Any other failure, or a PrinterState other than the step
 * leads to, ends the run. Built with AddressSanitizer and UndefinedBehaviorSanitizer by its test.
 * Exit status 0 when every step was done, 1 when one was not, 2 for a wrong command line.
 */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <korvel/opos/fiscal_printer.h>

static const char *go_file;

static int32_t begin(korvel_fp *fp) { return korvel_fp_begin_fiscal_receipt(fp, 1); }
static int32_t bread(korvel_fp *fp) { return korvel_fp_print_rec_item(fp, "Bread", 12000, 1000, 1, 0, ""); }
static int32_t milk(korvel_fp *fp) { return korvel_fp_print_rec_item(fp, "Milk", 25000, 2000, 1, 0, ""); }
static int32_t cash(korvel_fp *fp) { return korvel_fp_print_rec_total(fp, 37000, 50000, "P"); }
static int32_t end(korvel_fp *fp) { return korvel_fp_end_fiscal_receipt(fp, 0); }
static int32_t reset(korvel_fp *fp) { return korvel_fp_reset_printer(fp); }

struct step {
    const char *name;
    int32_t (*call)(korvel_fp *fp);
    int32_t state_after; /* the PrinterState the step leads to */
};

static const struct step receipt[] = {
    {"begin", begin, FPTR_PS_FISCAL_RECEIPT}, {"bread", bread, FPTR_PS_FISCAL_RECEIPT},
    {"milk", milk, FPTR_PS_FISCAL_RECEIPT},   {"cash", cash, FPTR_PS_FISCAL_RECEIPT_ENDING},
    {"end", end, FPTR_PS_MONITOR},            {NULL, NULL, 0},
};
static const struct step abandoned[] = {
    {"begin", begin, FPTR_PS_FISCAL_RECEIPT},
    {"bread", bread, FPTR_PS_FISCAL_RECEIPT},
    {"reset", reset, FPTR_PS_MONITOR},
    {NULL, NULL, 0},
};

/* Says why the last call failed, on standard error. */
static void say_why(korvel_fp *fp, const char *step) {
    int32_t code = 0;
    char *why = NULL;
    korvel_fp_last_error(fp, &code, &why);
    fprintf(stderr, "%s: %d: %s\n", step, (int)code, why ? why : "(none)");
    korvel_fp_free(why);
}

/* Waits until the printer has been checked: GO_FILE appears (at most two minutes). */
static int printer_checked(void) {
    const struct timespec tick = {0, 20000000};
    int waits;
    if (strcmp(go_file, "-") == 0) return 0;
    for (waits = 0; waits < 6000; ++waits) {
        if (access(go_file, F_OK) == 0) return unlink(go_file) == 0;
        nanosleep(&tick, NULL);
    }
    return 0;
}

/* One step: after 108 the same call again once the printer has been checked. */
static int run_step(korvel_fp *fp, const struct step *s) {
    int32_t result, state = 0;
    for (;;) {
        result = s->call(fp);
        printf("%s: %d\n", s->name, (int)result);
        fflush(stdout);
        if (result != OPOS_E_OFFLINE) break;
        say_why(fp, s->name);
        if (!printer_checked()) return 0;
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
    const struct step *steps;
    korvel_fp *fp = NULL;
    int ok;
    if (argc != 4) return 2;
    if (strcmp(argv[2], "receipt") == 0)
        steps = receipt;
    else if (strcmp(argv[2], "reset") == 0)
        steps = abandoned;
    else
        return 2;
    go_file = argv[3];
    if (korvel_fp_create(&fp) != OPOS_SUCCESS) return 1;
    ok = korvel_fp_open(fp, argv[1]) == OPOS_SUCCESS && korvel_fp_claim_device(fp, 5000) == OPOS_SUCCESS &&
         korvel_fp_set_device_enabled(fp, 1) == OPOS_SUCCESS;
    if (!ok) say_why(fp, "ready");
    for (; ok && steps->name; ++steps) ok = run_step(fp, steps);
    korvel_fp_close(fp);
    korvel_fp_destroy(fp);
    return ok ? 0 : 1;
}
