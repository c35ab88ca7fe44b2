#pragma once
// The OPOS devices that the service objects serve: one record per device with its family. The
// family holds what its devices share (service object, payment letters, capabilities, GetData
// rows, property defaults); a device holds only what differs. Both service objects, their
// adapters, the sale rule (sale_rule.h) and the configurator read them from here.
#include <cstdint>
#include <span>
#include <string_view>

#include "opos/amount_limits.h"
#include "opos/capabilities.h"
#include "opos/get_data_rows.h"
#include "platform/com/guid.h"

namespace korvel::opos {

enum class ServiceObject { Marlune, Kestova };

// A service object's class as its library registers it.
struct ServiceClass {
    ServiceObject object;
    std::string_view library;                      // the file name of the library
    std::string_view prog_id;
    std::string_view version_independent_prog_id;  // empty when it registers none
    std::string_view description;                  // of the class and its version-independent ProgID
    com::CLSID clsid;
};

inline constexpr ServiceClass kMarluneClass{ServiceObject::Marlune, "libmarlune.so", "Korvel.Fendra.1", "Korvel.Fendra",
                                            "Fiscal Devices Class",
                                            com::make_guid("{ECDE972C-0029-4E59-87CA-AABEAB793DFE}")};
inline constexpr ServiceClass kKestovaClass{ServiceObject::Kestova, "libkestova.so", "Kestova.KENOmbrelSO", "", "",
                                            com::make_guid("{166B96A0-92EB-4924-8731-8EFFE881BF6C}")};

const ServiceClass& service_class(ServiceObject service);

// The printer adapter of a device: Marlune makes the Harvin ones by this, Kestova has its own.
enum class Adapter { HarvinKL_BGR, Harvin_TZA, Ombrel_KEN };

// The tax groups (VatInfo 1 to this) of each printer: the device rows and the Harvin adapters'
// profiles take their counts from here.
inline constexpr int32_t kHarvinBulgariaTaxGroups = 8;
inline constexpr int32_t kHarvinTanzaniaTaxGroups = 6;
inline constexpr int32_t kOmbrelKenyaTaxGroups = 6;

// Property values that OpenService and the enable give every device of a family.
struct PropertyDefaults {
    int32_t description_length;
    int32_t message_length;
    int32_t message_type;
    int32_t num_header_lines;
    int32_t num_trailer_lines;
    int32_t num_vat_rates;
    int32_t contractor_id;
    int32_t date_type;
};

// Where a device's sale methods take their steps apart from the others' (sale_sequence.h).
struct SaleOrder {
    // PrintRecSubtotalAdjustment prints the subtotal with its adjustment at once, instead of holding
    // the adjustment for PrintRecSubtotal.
    bool subtotal_with_adjustment;
    // PrintRecVoidItem's Description is printed after the voided line, as the text of its
    // adjustment, and the line itself goes out without one.
    bool void_item_text_after_line;
};

struct DeviceFamily {
    ServiceObject served_by;
    // PredefinedPaymentLines: the payment letters the family's printers take.
    std::u16string_view payment_lines;
    // The capability properties and the switches the methods consult, sorted by index.
    std::span<const Capability> capabilities;
    // What GetData answers, and from where.
    std::span<const DataRow> get_data;
    PropertyDefaults defaults;
    SaleOrder sale_order;
};

struct DeviceModel {
    std::u16string_view device_name;
    const DeviceFamily& family;
    std::string_view label;           // as the configurator's device list shows it
    std::u16string_view description;  // DeviceDescription
    int32_t actual_currency;
    int32_t country_code;
    // What the device's commands take, checked by the sale rule before anything is sent.
    AmountLimits limits;
    // The tax groups VatInfo names: 1 to this.
    int32_t tax_groups;
    // Whether its printer can be reached over LAN (the Kenya adapter drives RS-232 only).
    bool takes_lan;
    Adapter adapter;
    // The Tanzania initialisation takes an open receipt on the printer as opened by this object.
    bool adopts_open_receipt;

    const ServiceClass& service() const { return service_class(family.served_by); }
};

// Every device, in the configurator's order.
std::span<const DeviceModel> device_models();

enum class NameMatch { Exact, IgnoringCase };

// The model of a device name that `service` serves; null for other names.
const DeviceModel* find_device_model(std::u16string_view device_name, ServiceObject service, NameMatch match);
// The model of a device name whichever service object serves it, compared without regard to
// letter case; null for other names.
const DeviceModel* find_any_device_model(std::u16string_view device_name);
// The one device of a service object that serves one; std::logic_error when it serves none or several.
const DeviceModel& only_device_of(ServiceObject service);

}  // namespace korvel::opos
