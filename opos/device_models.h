#pragma once
// The OPOS device names that the service objects serve: one record each, holding everything that
// differs between them, read by both service objects and by the sale rule (sale_rule.h).
#include <cstdint>
#include <string_view>

#include <span>

#include "opos/amount_limits.h"
#include "opos/capabilities.h"
#include "opos/get_data_rows.h"

namespace korvel::opos {

enum class ServiceObject { Marlune, Kestova };

// Where a device's sale methods take their steps apart from the others' (sale_sequence.h).
struct SaleOrder {
    // PrintRecSubtotalAdjustment prints the subtotal with its adjustment at once, instead of holding
    // the adjustment for PrintRecSubtotal.
    bool subtotal_with_adjustment;
    // PrintRecVoidItem's Description is printed after the voided line, as the text of its
    // adjustment, and the line itself goes out without one.
    bool void_item_text_after_line;
};

struct DeviceModel {
    std::u16string_view device_name;
    ServiceObject served_by;
    std::u16string_view description;  // DeviceDescription
    int32_t actual_currency;
    int32_t country_code;
    // The Tanzania initialisation takes an open receipt on the printer as opened by this object.
    bool adopts_open_receipt;
    // PredefinedPaymentLines: the payment letters the device's printer takes.
    std::u16string_view payment_lines;
    // What the device's commands take, checked by the sale rule before anything is sent.
    AmountLimits limits;
    // The printer's tax groups, numbered from 1 as VatInfo names them.
    int32_t tax_groups;
    SaleOrder sale_order;
    // The capability properties and the switches the methods consult, sorted by index.
    std::span<const Capability> capabilities;
    // What GetData answers, and from where.
    std::span<const DataRow> get_data;
};

enum class NameMatch { Exact, IgnoringCase };

// The model of a device name that `service` serves; null for other names.
const DeviceModel* find_device_model(std::u16string_view device_name, ServiceObject service, NameMatch match);
// The ProgID under which a service object registers its class.
std::string_view service_prog_id(ServiceObject service);

}  // namespace korvel::opos
