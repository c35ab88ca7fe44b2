// Open, claim, enable, release and close; the callbacks this object never needs.
#include "marlune/adapters/adapter_factory.h"
#include "marlune/adapters/service_log.h"
#include "marlune/fiscal_printers.h"

#include <chrono>

#include "opos/claim_loop.h"
#include "opos/device_models.h"
#include "opos/open_refusal.h"
#include "opos/printer_line.h"
#include "platform/com/call_deadline.h"
#include "platform/opos/result_codes.h"
#include "platform/registry/read_deadline.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/stop.h"
#include "platform/rtl/wait.h"
#include "platform/serial/open_failure.h"
#include "platform/serial/serial_port.h"

namespace korvel::marlune {

using namespace opos::result_codes;

namespace {
constexpr size_t kDeviceNameUnits = 100;  // terminator included
constexpr int32_t kSerialConnection = 1;
// What a failed attempt's new server object may take past the claim's deadline.
constexpr uint32_t kRenewMarginMs = 500;

// From now to `deadline` on the clock in use, as a limit of the bus calls.
std::chrono::milliseconds ms_until(uint64_t deadline) {
    const uint64_t now = rtl::clock().now_ms();
    return std::chrono::milliseconds(deadline > now ? deadline - now : 0);
}

// The device of a serial port by the store's port map, read under the thread's read deadline, so
// that what opens or probes the port next finds it read: nothing when the store did not give it
// (the probe tells why).
std::optional<std::string> port_device(const ConnectionSettings& s) {
    if (s.communicationType != kSerialConnection) return std::nullopt;
    try {
        return serial::resolve_port_name("COM" + std::to_string(s.port));
    } catch (const reg::StoreError&) {
        return std::nullopt;
    }
}
}  // namespace

CFiscalPrinters::CFiscalPrinters(AdapterFactory factory) :
    opos::FiscalProperties(OPOS_E_CLOSED, OPOS_S_CLOSED), factory_(std::move(factory)) {}

CFiscalPrinters::CFiscalPrinters() : CFiscalPrinters(create_adapter) {}

CFiscalPrinters::~CFiscalPrinters() { dropAdapter(); }

bool CFiscalPrinters::capable(int32_t pidx) const {
    return model_ && opos::capability(model_->family.capabilities, pidx);
}

std::string CFiscalPrinters::deviceNameText() const { return rtl::utf16_to_utf8(DeviceName); }

void CFiscalPrinters::dropAdapter() {
    if (!adapter) return;
    adapter->Release();
    adapter.reset();
}

void CFiscalPrinters::dropClaim() {
    if (Claimed) opos::forget_printer_line(deviceNameText());
    Claimed = false;
    claim_.release();
}

int32_t CFiscalPrinters::OpenService(std::u16string_view DeviceClass, std::u16string_view name) {
    // A second OpenService gives up the first adapter (and with it the server object and its
    // port) and the claim before anything else, whether or not the new name is served.
    dropAdapter();
    dropClaim();
    DeviceEnabled = false;
    opened = false;
    model_ = nullptr;
    lostServer_.clear();
    if (name.size() >= kDeviceNameUnits) return OPOS_E_NOSERVICE;
    DeviceName = name;
    const opos::DeviceModel* model =
        opos::find_device_model(name, opos::ServiceObject::Marlune, opos::NameMatch::Exact);
    if (!model) {
        ErrorString = rtl::utf8_to_utf16(opos::open_refusal(name, opos::ServiceObject::Marlune));
        return OPOS_E_NOSERVICE;
    }
    give_open_defaults(*model);
    adapter = factory_(deviceNameText());
    if (!adapter) return OPOS_E_NOSERVICE;
    if (adapter->Open() != 0) {
        dropAdapter();
        return OPOS_E_NOSERVICE;
    }
    model_ = model;
    opened = true;
    return OPOS_SUCCESS;
}

// The server that opens the port runs under this account on this machine, so the port refuses
// the server exactly when it refuses this process: after a failed attempt the port is looked at
// from here, now that the server object has given it back, and its reason told to whoever
// watches the application. A port that opens was reached, and the printer behind it did not answer.
// A port still in use after a server that left the attempt unanswered (`unanswered` says so) is
// most likely held by that server, stopped or stuck with it: the server is the cause.
CFiscalPrinters::Connect CFiscalPrinters::serial_attempt_failed(const ConnectionSettings& s,
                                                                  const std::string& unanswered,
                                                                  opos::ClaimNotes& notes) {
    if (s.communicationType != kSerialConnection) {
        notes.no_answer(opos::network_no_answer(s));
        return Connect::Failed;
    }
    const std::string port = "COM" + std::to_string(s.port);
    const std::optional<serial::OpenFailure> why = serial::probe_port(port);
    if (!why) {
        notes.no_answer(serial::describe_no_answer(port, port_device(s).value_or(""), s.baudRate));
        return Connect::Failed;
    }
    if (why->fault == serial::OpenFault::InUse && !unanswered.empty()) {
        notes.server_silent(unanswered);
        return Connect::Failed;
    }
    notes.port_refused(serial::describe(*why));
    return serial::waiting_will_not_help(*why) ? Connect::Hopeless : Connect::Failed;
}

CFiscalPrinters::Connect CFiscalPrinters::connectPrinter(opos::ClaimNotes& notes, std::optional<uint64_t> deadline) {
    SlipSelection = 1;
    // The claim of another process or object is waited for like a printer that does not answer.
    if (!claim_.acquire(deviceNameText())) {
        notes.held_elsewhere();
        return Connect::Failed;
    }
    ConnectionSettings s;
    std::string_view unreadable;
    const uint64_t read_from = rtl::clock().now_ms();
    bool read;
    {
        const reg::ReadDeadline bounded(deadline);
        read = readConnectionSettings(s, &unreadable);
        if (read) port_device(s);
    }
    if (notes.settings_read_too_late(read_from, deadline) || rtl::stop_requested()) {
        claim_.release();
        return Connect::Failed;
    }
    if (!read) {
        claim_.release();
        const std::string why = deviceNameText() + ": the device key HKEY_LOCAL_MACHINE\\" + deviceKey() +
                                " has no value \"" + std::string(unreadable) +
                                "\" that can be read; give the device its connection with brisola (--add-device " +
                                deviceNameText() + " PROGID --port COMn or --lan HOST:PORT)";
        log_line(why);
        ErrorString = rtl::utf8_to_utf16(why);
        return Connect::Hopeless;
    }
    if (const std::string why = opos::network_port_refusal(deviceNameText(), s); !why.empty()) {
        claim_.release();
        log_line(why);
        ErrorString = rtl::utf8_to_utf16(why);
        return Connect::Hopeless;
    }
    // The server's calls end at the claim's deadline, also while it still waits for a printer
    // that does not answer; the new server object of a failed attempt ends that wait and gives
    // the port or the connection back.
    int32_t connected = 0;
    {
        std::optional<com::CallDeadline> bounded;
        if (deadline) bounded.emplace(ms_until(*deadline));
        connected = adapter->initPrinter(s.communicationType, s.port, s.baudRate, s.printerIP, s.ipPort);
    }
    if (connected != 0) {
        claim_.release();
        const std::string hung = adapter->takeHungServer();
        // Making the new object and releasing the old one may take kRenewMarginMs past the
        // deadline and no longer, however the server fares (hung, gone, starting anew).
        {
            std::optional<com::CallDeadline> bounded;
            if (deadline) bounded.emplace(ms_until(*deadline) + std::chrono::milliseconds(kRenewMarginMs));
            adapter->renewServerObject();
        }
        // Only a server that did not make the new object either is silent: one that did was slow,
        // and a port still in use then is another program's.
        const std::string unanswered = adapter->unansweredServer();
        // An attempt that a Close ended tells nothing of the printer, nor one that its server
        // did not serve.
        if (rtl::stop_requested()) return Connect::Failed;
        if (!hung.empty()) {
            notes.server_silent(hung);
            return Connect::Failed;
        }
        // The port probe reads the port map again when the store changed meanwhile.
        const uint64_t probed_from = rtl::clock().now_ms();
        const reg::ReadDeadline bounded(deadline);
        port_device(s);
        if ((!deadline || probed_from < *deadline) && notes.settings_read_too_late(probed_from, deadline))
            return Connect::Failed;
        return serial_attempt_failed(s, unanswered, notes);
    }
    opos::note_printer_line(deviceNameText(), s);
    return Connect::Connected;
}

int32_t CFiscalPrinters::ClaimDevice(int32_t Timeout) {
    const auto answer = [&](int32_t code) {
        ResultCode = code;
        ResultCodeExtended = 0;
        return code;
    };
    if (!opened) return answer(OPOS_E_CLOSED);
    if (Claimed) return answer(OPOS_SUCCESS);
    if (opos::claim_timeout_refused(Timeout)) {
        ErrorString = rtl::utf8_to_utf16(opos::claim_timeout_refusal(deviceNameText(), Timeout));
        return answer(OPOS_E_ILLEGAL);
    }
    opos::ClaimNotes notes(deviceNameText(), Timeout == opos::kClaimWaitsForEver,
                           [](const std::string& line) { log_line(line); });
    // A key without its connection values, or a port this account can never open, answers at
    // once what the deadline would bring.
    const opos::ClaimAnswer claim =
        opos::run_claim(deviceNameText(), Timeout, notes, [&](const rtl::WaitLimit& limit, int32_t&) {
            switch (connectPrinter(notes, limit)) {
            case Connect::Connected: return opos::ClaimAttempt::Connected;
            case Connect::Hopeless: return opos::ClaimAttempt::Refused;
            case Connect::Failed: break;
            }
            return opos::ClaimAttempt::Retry;
        });
    if (claim.code == OPOS_SUCCESS) {
        Claimed = true;
        lostServer_.clear();
    } else if (ErrorString.empty()) {
        ErrorString = rtl::utf8_to_utf16(claim.why);
    }
    return answer(claim.code);
}

std::optional<int32_t> CFiscalPrinters::noteLostServer() {
    if (!adapter) return std::nullopt;
    std::optional<int32_t> instead;
    const std::string hung = adapter->takeHungServer();
    if (std::string why = adapter->lostServer(); !why.empty() && lostServer_.empty() && Claimed) {
        lostServer_ = rtl::utf8_to_utf16(deviceNameText() + ": " + why +
                                         "; Close and Open the device (then claim and enable it) to go on");
        log_line(rtl::utf16_to_utf8(lostServer_));
        // The server object held the port and the printer's state: the claim went with it.
        dropClaim();
        DeviceEnabled = false;
        instead = OPOS_E_NOTCLAIMED;
    } else if (!hung.empty() && lostServer_.empty()) {
        const std::string said = deviceNameText() + ": " + hung;
        log_line(said);
        // A lost answer kept for settling keeps its 108: the server may carry the call out once
        // it runs again, and the next call settles it with the printer.
        if (ResultCode == OPOS_E_OFFLINE && lost_.unsettled()) {
            ErrorString = rtl::utf8_to_utf16(said + "; ") + ErrorString;
        } else {
            ErrorString = rtl::utf8_to_utf16(said);
            instead = OPOS_E_FAILURE;
        }
    }
    if (!lostServer_.empty()) ErrorString = lostServer_;
    if (instead) {
        ResultCode = *instead;
        ResultCodeExtended = 0;
    }
    return instead;
}

bool CFiscalPrinters::initOnEnable() {
    if (!model_ || !adapter) return false;
    // A failed read says which, and what to do, in ErrorString; when the server went away,
    // noteLostServer puts its own reason over this one after the member.
    const auto fail = [&](const std::string& why) {
        const std::string said = deviceNameText() + ": the device was not enabled: " + why + ", then enable it again";
        log_line(said);
        ErrorString = rtl::utf8_to_utf16(said);
        return false;
    };
    const auto unanswered = [&](const std::string& read) {
        return fail("the printer did not answer the read of " + read +
                    "; check that the printer is switched on, its cable and its paper");
    };
    adapter->getDecimalsAndTax(AmountDecimalPlaces, vatEnabled, vatRates);
    give_enable_defaults(*model_);
    if (adapter->getDayOpened(DayOpened) != 0) return unanswered("whether the day is opened");
    PrinterState = -1;
    FiscalReceiptStation = 1;
    int32_t receiptKind = 0;
    if (adapter->getRecInfo(receiptKind, PrinterState) != 0) return unanswered("its receipt information");
    if (model_->adopts_open_receipt && receiptKind != 0) receiptOpened = true;
    receiptBegun = false;
    lost_ = opos::LostAnswers{};
    FiscalReceiptType = FPTR_RT_SALES;
    QuantityDecimalPlaces = 3;
    QuantityLength = 8;
    StatusFlags flags{};
    adapter->checkStatus(flags);
    CoverOpen = flags.coverOpen == 1;
    JrnEmpty = flags.jrnEmpty == 1;
    JrnNearEnd = flags.jrnNearEnd == 1;
    RecEmpty = flags.recEmpty == 1;
    RecNearEnd = flags.recNearEnd == 1;
    if (adapter->getFMFreeRecs(RemainingFiscalMemory) != 0) return unanswered("its free fiscal memory records");
    if (!readOperatorContext())
        return fail("the device key HKEY_LOCAL_MACHINE\\" + deviceKey() +
                    " lacks the operator (its last operator, that operator's password or the till); run SetPOSID "
                    "or set them in the key");
    ReservedWord.clear();
    SlpEmpty = SlpNearEnd = false;
    TotalizerType = 2;
    TrainingModeActive = adapter->getTrainingModeStatus();
    return true;
}

int32_t CFiscalPrinters::ReleaseDevice() {
    if (Claimed) {
        dropClaim();
        if (!writeClaimed(0)) {
            refreshStatus(OPOS_E_ILLEGAL, 0);
            return OPOS_E_ILLEGAL;
        }
    }
    DeviceEnabled = false;
    refreshStatus(OPOS_SUCCESS, 0);
    return OPOS_SUCCESS;
}

int32_t CFiscalPrinters::Close() {
    DeviceEnabled = false;
    if (Claimed) {
        dropClaim();
        if (!writeClaimed(0)) {
            refreshStatus(OPOS_E_ILLEGAL, 0);
            return OPOS_E_ILLEGAL;
        }
    }
    opened = false;
    refreshStatus(OPOS_SUCCESS, 0);
    return OPOS_SUCCESS;
}

int32_t CFiscalPrinters::ClearOutput() {
    std::optional<uint32_t> claimed;
    if (!readClaimed(claimed)) {
        refreshStatus(OPOS_E_ILLEGAL, 0);
        return OPOS_E_ILLEGAL;
    }
    // A device key without the value counts as not claimed by anyone else.
    const bool claimedElsewhere =
        claimed.value_or(0) != 0 || (opened && opos::ClaimLock::held_by_anyone(deviceNameText()));
    const int32_t answer = Claimed ? OPOS_SUCCESS : claimedElsewhere ? OPOS_E_CLAIMED : OPOS_E_NOTCLAIMED;
    return setResult(answer, 0, 0);
}

int32_t CFiscalPrinters::CheckHealth(int32_t Level) {
    int32_t rc = 0;
    if (!checkOpenClaimedEnabled(&rc)) return rc;
    if (const int32_t r = adapter->checkHealth(Level); r != 0) return setResult(OPOS_E_ILLEGAL, 0, r);
    refreshStatus(OPOS_SUCCESS, 0);
    return OPOS_SUCCESS;
}

int32_t CFiscalPrinters::COFreezeEvents(bool Freeze) {
    refreshStatus(OPOS_E_ILLEGAL, 0);
    return OPOS_E_ILLEGAL;
}

void CFiscalPrinters::SOCallback() { ResultCode = OPOS_E_ILLEGAL; }

int32_t CFiscalPrinters::SOProcessID() {
    ResultCode = OPOS_E_ILLEGAL;
    return 0;
}

}  // namespace korvel::marlune
