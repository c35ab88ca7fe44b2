/*
 * The OPOS numbers a Fiscal Printer program needs, named as the OPOS headers name them: result
 * codes, the extended codes of ResultCodeExtended, device and printer states, and the values of
 * the arguments and properties that choose something (receipt types, adjustment types, GetData
 * items, totalizers, dates, reports). Plain C, used by korvel/opos/fiscal_printer.h and
 * korvel/opos/fiscal_printer_control.h alike.
 */
#ifndef KORVEL_OPOS_FISCAL_PRINTER_CONSTANTS_H
#define KORVEL_OPOS_FISCAL_PRINTER_CONSTANTS_H

/* What every method answers. */
enum korvel_fp_result_code {
    OPOS_SUCCESS = 0,
    OPOS_E_CLOSED = 101,     /* the device is not open */
    OPOS_E_CLAIMED = 102,    /* another program has claimed it */
    OPOS_E_NOTCLAIMED = 103, /* claim it first */
    OPOS_E_NOSERVICE = 104,  /* its service object cannot be loaded */
    OPOS_E_DISABLED = 105,   /* enable it first */
    OPOS_E_ILLEGAL = 106,    /* not offered, or an argument it does not take */
    OPOS_E_NOHARDWARE = 107,
    OPOS_E_OFFLINE = 108,    /* the printer's answer was lost: see fiscal_printer_control.h */
    OPOS_E_NOEXIST = 109,    /* no device of that name */
    OPOS_E_FAILURE = 111,    /* the call itself failed */
    OPOS_E_TIMEOUT = 112,
    OPOS_E_EXTENDED = 114    /* the printer refused: ResultCodeExtended says why */
};

/* ResultCodeExtended after 114. */
enum korvel_fp_extended_code {
    OPOS_EFPTR_COVER_OPEN = 201,
    OPOS_EFPTR_JRN_EMPTY = 202,
    OPOS_EFPTR_REC_EMPTY = 203,            /* no paper */
    OPOS_EFPTR_WRONG_STATE = 207,          /* not allowed in this PrinterState */
    OPOS_EFPTR_TECHNICAL_ASSISTANCE = 208, /* the printer is locked: PrinterState 8 */
    OPOS_EFPTR_CLOCK_ERROR = 209,
    OPOS_EFPTR_BAD_ITEM_QUANTITY = 213,
    OPOS_EFPTR_BAD_ITEM_DESCRIPTION = 215, /* a message longer than MessageLength */
    OPOS_EFPTR_BAD_VAT = 217               /* a VatInfo the printer has no group for */
};

/* State: the device. */
enum korvel_fp_device_state { OPOS_S_CLOSED = 1, OPOS_S_IDLE = 2, OPOS_S_BUSY = 3, OPOS_S_ERROR = 4 };

/* PrinterState: where the printer is in its documents. */
enum korvel_fp_printer_state {
    FPTR_PS_MONITOR = 1,
    FPTR_PS_FISCAL_RECEIPT = 2,
    FPTR_PS_FISCAL_RECEIPT_TOTAL = 3,  /* partly paid: an amount is still due */
    FPTR_PS_FISCAL_RECEIPT_ENDING = 4, /* paid: EndFiscalReceipt next */
    FPTR_PS_FISCAL_DOCUMENT = 5,
    FPTR_PS_FIXED_OUTPUT = 6,
    FPTR_PS_LOCKED = 8,
    FPTR_PS_NONFISCAL = 9
};

/* CheckHealth levels. */
enum korvel_fp_health_level { OPOS_CH_INTERNAL = 1, OPOS_CH_EXTERNAL = 2, OPOS_CH_INTERACTIVE = 3 };

/* FiscalReceiptType, set before BeginFiscalReceipt. */
enum korvel_fp_receipt_type {
    FPTR_RT_CASH_IN = 1,
    FPTR_RT_CASH_OUT = 2,
    FPTR_RT_GENERIC = 3,
    FPTR_RT_SALES = 4,
    FPTR_RT_SERVICE = 5,
    FPTR_RT_SIMPLE_INVOICE = 6,
    FPTR_RT_REFUND = 7
};

/* FiscalReceiptStation, and the Station of PrintNormal. */
enum korvel_fp_station { FPTR_RS_RECEIPT = 1, FPTR_RS_SLIP = 2, FPTR_S_RECEIPT = 2 };

/* AdjustmentType of the item and subtotal adjustments. */
enum korvel_fp_adjustment_type {
    FPTR_AT_AMOUNT_DISCOUNT = 1,
    FPTR_AT_AMOUNT_SURCHARGE = 2,
    FPTR_AT_PERCENTAGE_DISCOUNT = 3,
    FPTR_AT_PERCENTAGE_SURCHARGE = 4,
    FPTR_AT_COUPON_AMOUNT_DISCOUNT = 5,
    FPTR_AT_COUPON_PERCENTAGE_DISCOUNT = 6
};

/* DataItem of GetData, the items these devices answer (the Kenya device: all but 7 and 8). */
enum korvel_fp_data_item {
    FPTR_GD_CURRENT_TOTAL = 1,
    FPTR_GD_DAILY_TOTAL = 2,
    FPTR_GD_Z_REPORT = 7, /* the number of the next Z report */
    FPTR_GD_GRAND_TOTAL = 8, /* the totals of every closure */
    FPTR_GD_PRINTER_ID = 9, /* the serial number */
    FPTR_GD_FIRMWARE = 10,
    FPTR_GD_FISCAL_REC = 20, /* the receipt number */
    FPTR_GD_TENDER = 26,     /* a payment form's sum: OptArgs chooses the form */
    FPTR_GD_LINECOUNT = 27,
    FPTR_GD_DESCRIPTION_LENGTH = 28
};

/* TotalizerType, the property that GetTotalizer reads, and GetTotalizer's OptArgs. */
enum korvel_fp_totalizer_type {
    FPTR_TT_DOCUMENT = 1,
    FPTR_TT_DAY = 2,
    FPTR_TT_RECEIPT = 3,
    FPTR_TT_GRAND = 4
};
enum korvel_fp_totalizer { FPTR_GT_GROSS = 1, FPTR_GT_NET = 2 };

/* DateType, the property that GetDate reads. */
enum korvel_fp_date_type {
    FPTR_DT_CONF = 1,
    FPTR_DT_EOD = 2, /* the last Z report */
    FPTR_DT_RESET = 3,
    FPTR_DT_RTC = 4, /* the printer's clock */
    FPTR_DT_VAT = 5,
    FPTR_DT_START = 6
};

/* ReportType of PrintReport. */
enum korvel_fp_report_type { FPTR_RT_ORDINAL = 1, FPTR_RT_DATE = 2, FPTR_RT_EOD_ORDINAL = 3 };

#endif
