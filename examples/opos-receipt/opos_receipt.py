#!/usr/bin/env python3
"""opos_receipt.py DEVICE: the C interface of the OPOS control object, from Python (ctypes).

It opens the device by name, claims and enables it, prints a fiscal receipt with a sale and a
refund line, a non-fiscal receipt and an X report, reads the printer's date and the day's gross
totalizer back, and gives the device back. Each step is printed with its result; a step that
fails prints its ResultCode and ResultCodeExtended, the device is given back and the program
ends with exit status 1.

It loads libkorvel-opos.so from the library folder that `pkg-config --variable=libdir korvel-opos`
names (or KORVEL_OPOS_LIBRARY, a path to the library).
"""
import ctypes
import os
import subprocess
import sys

fp_t = ctypes.c_void_p
i32, i64, text = ctypes.c_int32, ctypes.c_int64, ctypes.c_char_p
out_text = ctypes.POINTER(ctypes.c_char_p)

# The functions used here with their parameter types (all answer the OPOS result as int32_t).
SIGNATURES = {
    "open": [text],
    "close": [],
    "claim_device": [i32],
    "release_device": [],
    "set_device_enabled": [ctypes.c_int],
    "begin_fiscal_receipt": [ctypes.c_int],
    "print_rec_item": [text, i64, i32, i32, i64, text],
    "print_rec_refund": [text, i64, i32],
    "print_rec_total": [i64, i64, text],
    "end_fiscal_receipt": [ctypes.c_int],
    "begin_non_fiscal": [],
    "print_normal": [i32, text],
    "end_non_fiscal": [],
    "print_x_report": [],
    "get_date": [out_text],
    "get_totalizer": [i32, i32, out_text],
    "get_number": [text],
}


def load():
    path = os.environ.get("KORVEL_OPOS_LIBRARY")
    if not path:
        libdir = subprocess.run(["pkg-config", "--variable=libdir", "korvel-opos"], check=True,
                                capture_output=True, text=True).stdout.strip()
        path = os.path.join(libdir, "libkorvel-opos.so")
    lib = ctypes.CDLL(path)
    lib.korvel_fp_create.restype = fp_t
    lib.korvel_fp_create.argtypes = []
    lib.korvel_fp_destroy.restype = None
    lib.korvel_fp_destroy.argtypes = [fp_t]
    lib.korvel_fp_open_failure.restype = ctypes.c_char_p
    lib.korvel_fp_open_failure.argtypes = [fp_t]
    for name, params in SIGNATURES.items():
        function = getattr(lib, "korvel_fp_" + name)
        function.restype = i32
        function.argtypes = [fp_t] + params
    return lib


class Printer:
    def __init__(self, lib):
        self.lib = lib
        self.fp = lib.korvel_fp_create()
        if not self.fp:
            raise MemoryError("korvel_fp_create")

    def __getattr__(self, name):
        function = getattr(self.lib, "korvel_fp_" + name)
        return lambda *args: function(self.fp, *args)

    def step(self, name, result, shown=None):
        if result == 0:
            print(f"{name}: done" + (f", {shown}" if shown is not None else ""))
            return True
        extended = self.get_number(b"ResultCodeExtended")
        print(f"{name}: failed, ResultCode {result}, ResultCodeExtended {extended}")
        return False

    def read(self, name, call, *args):
        """A step whose last parameter is an output text, copied before the next call."""
        value = ctypes.c_char_p()
        result = call(*args, ctypes.byref(value))
        return self.step(name, result, (value.value or b"").decode("utf-8"))

    def print_all(self):
        # One loaf at 1.20 in the first VAT group (amounts are ten-thousandths, quantities
        # thousandths), 0.50 refunded for a returned bottle, 2.00 paid in cash.
        return (self.step("BeginFiscalReceipt", self.begin_fiscal_receipt(1))
                and self.step("PrintRecItem", self.print_rec_item(b"Bread", 12000, 1000, 1, 0, b""))
                and self.step("PrintRecRefund", self.print_rec_refund(b"Bottle", 5000, 1))
                and self.step("PrintRecTotal", self.print_rec_total(7000, 20000, b"P"))
                and self.step("EndFiscalReceipt", self.end_fiscal_receipt(0))
                and self.step("BeginNonFiscal", self.begin_non_fiscal())
                and self.step("PrintNormal", self.print_normal(2, "Thank you".encode()))
                and self.step("EndNonFiscal", self.end_non_fiscal())
                and self.step("PrintXReport", self.print_x_report())
                and self.read("GetDate", self.get_date)
                # The day's gross total of the first VAT group (OptArgs 1: gross).
                and self.read("GetTotalizer", self.get_totalizer, 1, 1))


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
            print("Open: " + lib.korvel_fp_open_failure(printer.fp).decode("utf-8"))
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
