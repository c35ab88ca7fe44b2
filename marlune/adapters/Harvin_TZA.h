#pragma once

// The adapter of the Harvin printers of Tanzania and Zimbabwe, over Pelmora's class Pelmora.

#include "marlune/adapters/harvin_adapter.h"

namespace korvel::marlune {

class Harvin_TZA : public HarvinAdapter {
public:
    Harvin_TZA();

    int32_t getDiagnosticInfo(std::u16string* printerName, std::u16string* firmwareRevision,
                              std::u16string* firmwareDate, std::u16string* firmwareTime, std::u16string* checksum,
                              std::u16string* switches, std::u16string* serialNumber,
                              std::u16string* fiscalMemoryNumber) override;
    void Release() override;
    // Command 500 reads the cash drawer; the others go to the printer.
    int32_t customCMD(int32_t command, std::u16string& buffer, int32_t capacity) override;

protected:
    // The link belongs to the server object: it is set up, then opened.
    int32_t connect(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ipAddress,
                    int32_t tcpPort) override;
    // Pays the rest, then closes.
    int32_t settle_open_receipt() override;
};

}  // namespace korvel::marlune
