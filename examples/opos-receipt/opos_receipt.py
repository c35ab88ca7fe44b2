#!/usr/bin/env python3
"""opos_receipt.py DEVICE: the C interface of the OPOS control object, from Python (ctypes).

It opens the device by name, claims and enables it and prints a fiscal receipt: Bread with a
10 % discount, two bottles of Milk, 0.50 off the subtotal, 10.00 paid in cash (change given).
Then a non-fiscal receipt and an X report; it reads the printer's date and the day's gross total
of VAT group 1 back and gives the device back. Each step is printed with its result; a step that
fails prints its result and the control object's reason, the device is given back and the
program ends with exit status 1.

It loads libkorvel-opos.so from the library folder that `pkg-config --variable=libdir korvel-opos`
names (or KORVEL_OPOS_LIBRARY, a path to the library).
"""
import ctypes
import os
import subprocess
import sys

# The values of korvel/opos/fiscal_printer_constants.h that this program uses.
OPOS_SUCCESS = 0
FPTR_S_RECEIPT = 2
FPTR_AT_AMOUNT_DISCOUNT = 1
FPTR_AT_PERCENTAGE_DISCOUNT = 3
FPTR_GT_GROSS = 1

handle = ctypes.c_void_p
i32, i64, text = ctypes.c_int32, ctypes.c_int64, ctypes.c_char_p
# An output text is a new text that the program frees with korvel_fp_free: kept as a pointer.
out_text = ctypes.POINTER(ctypes.c_void_p)

# The functions used here with their parameter types after the handle (all answer int32_t).
SIGNATURES = {
    "open": [text],
    "close": [],
    "claim_device": [i32],
    "release_device": [],
    "set_device_enabled": [ctypes.c_int],
    "last_error": [ctypes.POINTER(i32), out_text],
    "begin_fiscal_receipt": [ctypes.c_int],
    "print_rec_item_adjustment": [i32, text, i64, i32],
    "print_rec_item": [text, i64, i32, i32, i64, text],
    "print_rec_subtotal_adjustment": [i32, text, i64],
    "print_rec_subtotal": [i64],
    "print_rec_total": [i64, i64, text],
    "end_fiscal_receipt": [ctypes.c_int],
    "begin_non_fiscal": [],
    "print_normal": [i32, text],
    "end_non_fiscal": [],
    "print_x_report": [],
    "get_date": [out_text],
    "get_totalizer": [i32, i32, out_text],
}


def load():
    path = os.environ.get("KORVEL_OPOS_LIBRARY")
    if not path:
        libdir = subprocess.run(["pkg-config", "--variable=libdir", "korvel-opos"], check=True,
                                capture_output=True, text=True).stdout.strip()
        path = os.path.join(libdir, "libkorvel-opos.so")
    lib = ctypes.CDLL(path)
    lib.korvel_fp_create.restype = i32
    lib.korvel_fp_create.argtypes = [ctypes.POINTER(handle)]
    lib.korvel_fp_destroy.restype = None
    lib.korvel_fp_destroy.argtypes = [handle]
    lib.korvel_fp_free.restype = None
    lib.korvel_fp_free.argtypes = [ctypes.c_void_p]
    for name, params in SIGNATURES.items():
        function = getattr(lib, "korvel_fp_" + name)
        function.restype = i32
        function.argtypes = [handle] + params
    return lib


class Printer:
    def __init__(self, lib):
        self.lib = lib
        self.fp = handle()
        if lib.korvel_fp_create(ctypes.byref(self.fp)) != OPOS_SUCCESS:
            raise MemoryError("korvel_fp_create")

    def __getattr__(self, name):
        function = getattr(self.lib, "korvel_fp_" + name)
        return lambda *args: function(self.fp, *args)

    def taken(self, pointer):
        """The text a function gave, freed."""
        value = ctypes.string_at(pointer.value).decode("utf-8") if pointer.value else ""
        self.lib.korvel_fp_free(pointer)
        return value

    def step(self, name, result):
        if result == OPOS_SUCCESS:
            print(f"{name}: done")
            return True
        code, why = i32(), ctypes.c_void_p()
        self.last_error(ctypes.byref(code), ctypes.byref(why))
        print(f"{name}: failed, {result}: {self.taken(why)}")
        return False

    def read(self, name, call, *args):
        """A step whose last parameter is an output text."""
        value = ctypes.c_void_p()
        done = self.step(name, call(*args, ctypes.byref(value)))
        shown = self.taken(value)
        if done:
            print(f"{name}: {shown}")
        return done

    def print_receipt(self):
        # Amounts are ten-thousandths (1.20 is 12000), quantities thousandths, percentages
        # ten-thousandths (10 % is 100000). An item adjustment applies to the NEXT item sold, a
        # subtotal adjustment to the next subtotal: each comes before what it adjusts.
        return (self.step("BeginFiscalReceipt", self.begin_fiscal_receipt(1))
                and self.step("PrintRecItemAdjustment",
                              self.print_rec_item_adjustment(FPTR_AT_PERCENTAGE_DISCOUNT, b"10% off", 100000, 1))
                and self.step("PrintRecItem", self.print_rec_item(b"Bread", 12000, 1000, 1, 0, b""))
                and self.step("PrintRecItem", self.print_rec_item(b"Milk", 25000, 2000, 1, 0, b""))
                and self.step("PrintRecSubtotalAdjustment",
                              self.print_rec_subtotal_adjustment(FPTR_AT_AMOUNT_DISCOUNT, b"Coupon", 5000))
                and self.step("PrintRecSubtotal", self.print_rec_subtotal(0))
                # 1.08 + 2.50 - 0.50 = 3.08 due; 10.00 in cash ("P"), 6.92 back.
                and self.step("PrintRecTotal", self.print_rec_total(30800, 100000, b"P"))
                and self.step("EndFiscalReceipt", self.end_fiscal_receipt(0)))

    def print_all(self):
        return (self.print_receipt()
                and self.step("BeginNonFiscal", self.begin_non_fiscal())
                and self.step("PrintNormal", self.print_normal(FPTR_S_RECEIPT, "Thank you".encode()))
                and self.step("EndNonFiscal", self.end_non_fiscal())
                and self.step("PrintXReport", self.print_x_report())
                # 14 characters, ddmmyyyyhhmmss.
                and self.read("GetDate", self.get_date)
                # The day's gross total of VAT group 1, ten-thousandths as decimal text.
                and self.read("GetTotalizer", self.get_totalizer, 1, FPTR_GT_GROSS))


def main(argv):
    usage = "usage: opos_receipt.py DEVICE   (KorvelHarvinKL_BGR, KorvelHarvin_TZA, KorvelOmbrel_KEN, ...)"
    if len(argv) == 2 and argv[1] in ("--help", "-h"):
        print(usage)
        return 0
    if len(argv) != 2 or argv[1].startswith("-"):
        if len(argv) == 2:
            print("opos_receipt.py: unknown argument " + argv[1], file=sys.stderr)
        print(usage, file=sys.stderr)
        return 2
    lib = load()
    printer = Printer(lib)
    try:
        if not printer.step("Open", printer.open(argv[1].encode())):
            return 1
        printed = False
        if printer.step("ClaimDevice", printer.claim_device(5000)):
            if printer.step("DeviceEnabled", printer.set_device_enabled(1)):
                printed = printer.print_all()
                printer.step("DeviceEnabled", printer.set_device_enabled(0))
            printer.step("ReleaseDevice", printer.release_device())
        printer.step("Close", printer.close())
        return 0 if printed else 1
    finally:
        lib.korvel_fp_destroy(printer.fp)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
