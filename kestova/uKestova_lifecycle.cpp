// The device life cycle: open, claim, enable (uKestova_properties.cpp), release and close.
#include <cstdio>

#include "kestova/uErrLog.h"
#include "kestova/uKestova.h"
#include "kestova/uKestova_library.h"
#include "opos/claim_loop.h"
#include "opos/device_models.h"
#include "opos/device_settings.h"
#include "opos/open_refusal.h"
#include "opos/printer_line.h"
#include "platform/opos/result_codes.h"
#include "platform/registry/read_deadline.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/stop.h"
#include "platform/rtl/wait.h"
#include "platform/serial/serial_port.h"

namespace korvel::kestova {

namespace {

using namespace opos::result_codes;

constexpr char16_t kDeviceClass[] = u"FiscalPrinter";

// The device of a port by the store's port map, read within the claim's time-out, so that the
// port's open finds it read: nothing when the store did not give it (the open tells why).
std::optional<std::string> port_device(int32_t port, const rtl::WaitLimit& limit) {
    const reg::ReadDeadline bounded(limit);
    try {
        return serial::resolve_port_name("COM" + std::to_string(port));
    } catch (const reg::StoreError&) {
        return std::nullopt;
    }
}


// A device key that cannot work: the cause, led by the device the application opened.
void report_setup_fault(const std::u16string& device, const std::string& text) {
    report_line(rtl::utf16_to_utf8(device) + ": " + text);
}

const std::string& claim_name() {
    static const std::string name = rtl::utf16_to_utf8(kenya_model().device_name);
    return name;
}

// How a person gives the device its port.
std::string add_device_advice() { return "(--add-device " + claim_name() + " PROGID --port COMn)"; }

}  // namespace

const opos::DeviceModel& kenya_model() {
    static const opos::DeviceModel& model = opos::only_device_of(opos::ServiceObject::Kestova);
    return model;
}

bool capable(int32_t pidx) { return opos::capability(kenya_model().family.capabilities, pidx); }

// ResultCode reads 0 before OpenService, and State is always 0.
TKENOmbrelSO::TKENOmbrelSO(AdapterFactory factory) :
    opos::FiscalProperties(OPOS_SUCCESS, 0), factory_(std::move(factory)) {}

TKENOmbrelSO::TKENOmbrelSO() : TKENOmbrelSO(default_adapter_factory()) {}

TKENOmbrelSO::~TKENOmbrelSO() { FreeAdapter(); }

void TKENOmbrelSO::FreeAdapter() {
    if (!FP) return;
    FP->Release();
    FP.reset();
}

void TKENOmbrelSO::SetDefaultProperties() {
    claim_.release();
    give_open_defaults(kenya_model());
}

int32_t TKENOmbrelSO::OpenService(const std::u16string& DeviceClass, const std::u16string& name) {
    if (DeviceClass != kDeviceClass) return OPOS_E_ILLEGAL;
    DeviceName = name;
    if (!opos::find_device_model(name, opos::ServiceObject::Kestova, opos::NameMatch::IgnoringCase)) {
        ErrorString = rtl::utf8_to_utf16(opos::open_refusal(name, opos::ServiceObject::Kestova));
        return OPOS_E_ILLEGAL;
    }
    SetDefaultProperties();
    FreeAdapter();
    FP = factory_();
    if (FP->Open() != 0) return OPOS_E_NOSERVICE;
    bOpen = true;
    return OPOS_SUCCESS;
}

TKENOmbrelSO::Attempt TKENOmbrelSO::ConnectPrinter(int32_t& refusal, const rtl::WaitLimit& limit,
                                                   opos::ClaimNotes& notes) {
    SlipSelection = 1;
    opos::ConnectionSettings s;
    std::string_view unreadable;
    const uint64_t read_from = rtl::clock().now_ms();
    bool read;
    {
        const reg::ReadDeadline bounded(limit);
        read = ReadCommSettings(s, &unreadable);
        if (read && s.communicationType == opos::kCommunicationRs232) port_device(s.port, limit);
    }
    if (notes.settings_read_too_late(read_from, limit) || rtl::stop_requested()) return Attempt::Retry;
    if (!read) {
        const std::string why = "the device key HKEY_LOCAL_MACHINE\\" +
                                opos::device_key_path(claim_name()) + " has no value \"" +
                                std::string(unreadable) +
                                "\" that can be read; give the device its port with brisola " + add_device_advice();
        report_setup_fault(DeviceName, why);
        ErrorString = DeviceName + u": " + rtl::utf8_to_utf16(why);
        refusal = OPOS_E_FAILURE;
        return Attempt::Refused;
    }
    if (s.communicationType != opos::kCommunicationRs232) {
        ErrorString = DeviceName + u": the device key asks for \"Communication Type\" " +
                         rtl::utf8_to_utf16(std::to_string(s.communicationType)) +
                         u", and this printer is reached over RS-232 only (1); give it its port with brisola " +
                         rtl::utf8_to_utf16(add_device_advice());
        refusal = OPOS_E_ILLEGAL;
        return Attempt::Refused;
    }
    // Another application's claim is waited for like a printer that does not answer.
    if (!claim_.acquire(claim_name())) {
        notes.held_elsewhere();
        return Attempt::Retry;
    }
    // A release gave the adapter up; the claim brings a new one.
    if (!FP) FP = factory_();
    FP->set_wait_limit(limit);
    const uint64_t opened_from = rtl::clock().now_ms();
    int32_t result;
    {
        const reg::ReadDeadline bounded(limit);
        result = FP->initPrinter(s.communicationType, s.port, s.baudRate, s.printerIP, s.ipPort);
    }
    FP->set_wait_limit(std::nullopt);
    if (result == 0) {
        opos::note_printer_line(rtl::utf16_to_utf8(DeviceName), s);
        return Attempt::Connected;
    }
    const std::optional<serial::OpenFailure> why = FP->driver() ? FP->driver()->port_failure() : std::nullopt;
    FP->Release();
    claim_.release();
    // An attempt that a Close ended tells nothing of the printer.
    if (rtl::stop_requested()) return Attempt::Retry;
    if (result == OPOS_E_ILLEGAL) {
        refusal = OPOS_E_ILLEGAL;
        return Attempt::Refused;
    }
    // A store that changed since the look-up above is read again, by the open and here: when it
    // used the time-out up, it is the claim's cause.
    const std::optional<std::string> device = port_device(s.port, limit);
    if ((!device || (why && why->fault == serial::OpenFault::PortMapUnreadable)) &&
        notes.settings_read_too_late(opened_from, limit))
        return Attempt::Retry;
    const std::string port = "COM" + std::to_string(s.port);
    if (!why) {
        notes.no_answer(serial::describe_no_answer(port, device.value_or(""), s.baudRate));
        return Attempt::Retry;
    }
    notes.port_refused(serial::describe(*why));
    // A reason that waiting cannot mend stays however long the claim waits.
    if (serial::waiting_will_not_help(*why)) {
        refusal = OPOS_E_TIMEOUT;
        return Attempt::Refused;
    }
    return Attempt::Retry;
}

int32_t TKENOmbrelSO::ClaimDevice(int32_t Timeout) {
    const auto answer = [this](int32_t code) {
        ResultCode = code;
        ResultCodeExtended = 0;
        return code;
    };
    if (!bOpen) return answer(OPOS_E_CLOSED);
    if (Claimed) return answer(OPOS_SUCCESS);
    if (opos::claim_timeout_refused(Timeout)) {
        ErrorString = rtl::utf8_to_utf16(opos::claim_timeout_refusal(claim_name(), Timeout));
        return answer(OPOS_E_ILLEGAL);
    }
    opos::ClaimNotes notes(claim_name(), Timeout == opos::kClaimWaitsForEver, report_line);
    // The attempt in flight when the time-out passes ends there, its printer waits with it.
    const opos::ClaimAnswer claim =
        opos::run_claim(claim_name(), Timeout, notes, [&](const rtl::WaitLimit& limit, int32_t& refusal) {
            switch (ConnectPrinter(refusal, limit, notes)) {
            case Attempt::Connected: return opos::ClaimAttempt::Connected;
            case Attempt::Refused: return opos::ClaimAttempt::Refused;
            case Attempt::Retry: break;
            }
            return opos::ClaimAttempt::Retry;
        });
    if (claim.code == OPOS_SUCCESS) {
        Claimed = true;
    } else if (ErrorString.empty()) {
        ErrorString = rtl::utf8_to_utf16(claim.why);
    }
    return answer(claim.code);
}

bool TKENOmbrelSO::GiveUpClaim() {
    if (!Claimed) return true;
    opos::forget_printer_line(rtl::utf16_to_utf8(DeviceName));
    Claimed = false;
    claim_.release();
    if (WriteClaimed(0)) return true;
    report_line(rtl::utf16_to_utf8(DeviceName) + ": the device key refused \"Claimed\" = 0");
    return false;
}

// The port and the claim go even when the device key refuses "Claimed" = 0; the refusal is
// reported as ResultCode 106.
int32_t TKENOmbrelSO::ReleaseDevice() {
    const bool written = GiveUpClaim();
    DeviceEnabled = false;
    FreeAdapter();
    return SetResultCodes(written ? OPOS_SUCCESS : OPOS_E_ILLEGAL, 0, 0);
}

int32_t TKENOmbrelSO::Close() {
    DeviceEnabled = false;
    const bool written = GiveUpClaim();
    bOpen = false;
    FreeAdapter();
    SetResultCodes(written ? OPOS_SUCCESS : OPOS_E_ILLEGAL, 0, 0);
    return OPOS_SUCCESS;
}

int32_t TKENOmbrelSO::ClearOutput() {
    uint32_t claimed = 0;
    if (!ReadClaimed(claimed)) return SetResultCodes(OPOS_E_ILLEGAL, 0, 0);
    if (Claimed) return SetResultCodes(OPOS_SUCCESS, 0, 0);
    const bool elsewhere = claimed == 1 || opos::ClaimLock::held_by_anyone(claim_name());
    return SetResultCodes(elsewhere ? OPOS_E_CLAIMED : OPOS_E_NOTCLAIMED, 0, 0);
}

int32_t TKENOmbrelSO::COFreezeEvents(bool) {
    ResultCode = OPOS_E_ILLEGAL;
    ResultCodeExtended = 0;
    return OPOS_E_ILLEGAL;
}

void TKENOmbrelSO::SOCallback() { ResultCode = OPOS_E_ILLEGAL; }

int32_t TKENOmbrelSO::SOProcessID() {
    ResultCode = OPOS_E_ILLEGAL;
    return 0;
}

}  // namespace korvel::kestova
