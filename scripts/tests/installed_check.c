/* A program as a shop builds it against the installed library with pkg-config alone: it creates
 * a control object, prints the library's version and the headers' version, and destroys it. */
#include <stdio.h>
#include <string.h>

#include <korvel/opos/fiscal_printer.h>

int main(void) {
    korvel_fp *fp = NULL;
    int32_t major = -1, minor = -1, patch = -1;
    int32_t created = korvel_fp_create(&fp);
    if (created != OPOS_SUCCESS || fp == NULL) {
        fprintf(stderr, "korvel_fp_create answered %d\n", (int)created);
        return 1;
    }
    if (korvel_fp_version(&major, &minor, &patch) != OPOS_SUCCESS) {
        fprintf(stderr, "korvel_fp_version failed\n");
        korvel_fp_destroy(fp);
        return 1;
    }
    korvel_fp_destroy(fp);
    printf("%d.%d.%d %s\n", (int)major, (int)minor, (int)patch, KORVEL_FP_VERSION_STRING);
    return 0;
}
