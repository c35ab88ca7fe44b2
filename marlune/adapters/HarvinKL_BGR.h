#pragma once

// The adapter of the Bulgarian Harvin printer with electronic journal, over Sorvik's class
// CS_BGR_Harvin_KL.

#include "marlune/adapters/harvin_adapter.h"

namespace korvel::marlune {

class HarvinKL_BGR : public HarvinAdapter {
public:
    HarvinKL_BGR();

    int32_t getDiagnosticInfo(std::u16string* printerName, std::u16string* firmwareRevision,
                              std::u16string* firmwareDate, std::u16string* firmwareTime, std::u16string* checksum,
                              std::u16string* switches, std::u16string* serialNumber,
                              std::u16string* fiscalMemoryNumber) override;

protected:
    int32_t connect(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ipAddress,
                    int32_t tcpPort) override;
    // Pays the rest in cash and closes; an invoice first gets a client number.
    int32_t settle_open_receipt() override;
};

}  // namespace korvel::marlune
