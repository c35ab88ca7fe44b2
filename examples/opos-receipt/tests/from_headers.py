#!/usr/bin/env python3
"""from_headers.py DEVICE: a point-of-sale program in Python written from the installed C header
alone, apart from the examples: one receipt (Bread with 10 % off, two Milk, 0.50 off the
subtotal, 10.00 in cash) and the day's gross total of VAT group 1. The library comes from
KORVEL_OPOS_LIBRARY. Exit status 0 when everything was done."""
import ctypes
import os
import sys

OPOS_SUCCESS, FPTR_AT_AMOUNT_DISCOUNT, FPTR_AT_PERCENTAGE_DISCOUNT = 0, 1, 3
FPTR_PS_FISCAL_RECEIPT_ENDING, FPTR_GT_GROSS = 4, 1

lib = ctypes.CDLL(os.environ["KORVEL_OPOS_LIBRARY"])
P = ctypes.c_void_p
for name, args in {
    "create": [ctypes.POINTER(P)], "open": [P, ctypes.c_char_p], "claim_device": [P, ctypes.c_int32],
    "set_device_enabled": [P, ctypes.c_int], "begin_fiscal_receipt": [P, ctypes.c_int],
    "print_rec_item_adjustment": [P, ctypes.c_int32, ctypes.c_char_p, ctypes.c_int64, ctypes.c_int32],
    "print_rec_item": [P, ctypes.c_char_p, ctypes.c_int64, ctypes.c_int32, ctypes.c_int32, ctypes.c_int64,
                       ctypes.c_char_p],
    "print_rec_subtotal_adjustment": [P, ctypes.c_int32, ctypes.c_char_p, ctypes.c_int64],
    "print_rec_subtotal": [P, ctypes.c_int64], "print_rec_total": [P, ctypes.c_int64, ctypes.c_int64, ctypes.c_char_p],
    "end_fiscal_receipt": [P, ctypes.c_int], "get_number": [P, ctypes.c_char_p, ctypes.POINTER(ctypes.c_int32)],
    "set_number": [P, ctypes.c_char_p, ctypes.c_int32],
    "get_totalizer": [P, ctypes.c_int32, ctypes.c_int32, ctypes.POINTER(P)],
    "last_error": [P, ctypes.POINTER(ctypes.c_int32), ctypes.POINTER(P)],
    "release_device": [P], "close": [P],
}.items():
    f = getattr(lib, "korvel_fp_" + name)
    f.argtypes, f.restype = args, ctypes.c_int32
lib.korvel_fp_free.argtypes, lib.korvel_fp_free.restype = [P], None
lib.korvel_fp_destroy.argtypes, lib.korvel_fp_destroy.restype = [P], None


def text_of(pointer):
    value = ctypes.string_at(pointer.value).decode() if pointer.value else None
    lib.korvel_fp_free(pointer)
    return value


class Failed(Exception):
    pass


def main(device):
    fp = P()
    if lib.korvel_fp_create(ctypes.byref(fp)) != OPOS_SUCCESS:
        return 1

    def call(step, name, *args, expected=OPOS_SUCCESS):
        result = getattr(lib, "korvel_fp_" + name)(fp, *args)
        if result != expected:
            code, why = ctypes.c_int32(), P()
            lib.korvel_fp_last_error(fp, ctypes.byref(code), ctypes.byref(why))
            raise Failed(f"{step} failed {result}: {text_of(why)}")

    try:
        call("open", "open", device.encode())
        call("claim", "claim_device", 5000)
        call("enable", "set_device_enabled", 1)
        call("begin", "begin_fiscal_receipt", 1)
        call("discount", "print_rec_item_adjustment", FPTR_AT_PERCENTAGE_DISCOUNT, b"10% off", 100000, 1)
        call("bread", "print_rec_item", b"Bread", 12000, 1000, 1, 0, b"")
        call("milk", "print_rec_item", b"Milk", 25000, 2000, 1, 0, b"")
        call("coupon", "print_rec_subtotal_adjustment", FPTR_AT_AMOUNT_DISCOUNT, b"Coupon", 5000)
        call("subtotal", "print_rec_subtotal", 0)
        call("cash", "print_rec_total", 30800, 100000, b"P")
        state = ctypes.c_int32()
        call("state", "get_number", b"PrinterState", ctypes.byref(state))
        if state.value != FPTR_PS_FISCAL_RECEIPT_ENDING:
            raise Failed(f"PrinterState {state.value} after the payment")
        call("end", "end_fiscal_receipt", 0)
        total = P()
        call("totalizer", "get_totalizer", 1, FPTR_GT_GROSS, ctypes.byref(total))
        print(f"totalizer {text_of(total)}")
        return 0
    except Failed as e:
        print(e)
        return 1
    finally:
        lib.korvel_fp_set_device_enabled(fp, 0)
        lib.korvel_fp_release_device(fp)
        lib.korvel_fp_close(fp)
        lib.korvel_fp_destroy(fp)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
