#pragma once
// The Harvin adapter tests' fixture: an adapter opened and initialised against the fake class
// of its server, and the model row that tells what the tests expect of it where the two
// printers differ.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fake_servers_env.h"
#include "marlune/adapters/FiscalPrintersWrapper.h"

namespace korvel::testing {

using Args = std::vector<std::u16string>;

// Status bytes of a healthy printer: tax rates entered, fiscal memory formatted, serial number
// and tax number programmed.
inline constexpr std::array<uint8_t, 6> kHealthy{0, 0, 0, 0, 0x06, 0x12};

// A status bit that, set alone on a healthy printer, gives `result` from checkStatus.
struct StatusCase {
    int byte, bit;
    int32_t result;
};

// getRecInfo with status bytes 1 and 2, an open receipt of amount 1000 and this tender.
struct ReceiptCase {
    uint8_t byte1, byte2;
    const char16_t* tender;
    int32_t result, kind, state;
};

struct HarvinModel {
    const char* server;
    std::unique_ptr<marlune::FiscalPrintersWrapper> (*create)();
    std::string enabled_groups;  // the settings output
    int groups;
    std::u16string letters;  // of groups 1, 2, ...
    int line_width;
    int receipt_position;  // of CMD_48_0_0
    std::string sale;
    int sale_position;
    std::string sale_with_amount;
    int sale_with_amount_position;
    std::string sale_with_percentage;
    int sale_with_percentage_position;
    std::string payment;
    std::string last_day_output;  // the last group output of CMD_65_0_0
    std::string closure_number;   // the last closure's number output
    std::string gross_totals;
    std::string net_totals;
    int net_totals_position;
    std::string day_info;
    Args settle_payment_args;  // what a reset sends when it pays the rest
    std::vector<StatusCase> own_status_cases;
    std::vector<ReceiptCase> own_receipt_cases;

    std::u16string letter(int group) const { return letters.substr(group - 1, 1); }
};

template <class Adapter>
std::unique_ptr<marlune::FiscalPrintersWrapper> make_adapter() {
    return std::make_unique<Adapter>();
}

class HarvinTest : public FakeServerTest {
protected:
    explicit HarvinTest(const HarvinModel& model) : model(model), owned_(model.create()), adapter(*owned_) {}

    // Opened and initialised with two decimals, every group enabled, A 25 %, B 20 %, C 9 %.
    void SetUp() override;
    void TearDown() override { adapter.Release(); }

    static Args last_args(const std::string& member);
    // The server's next answer brings these status bytes; a command takes it.
    void answered_with(const std::array<uint8_t, 6>& status);

    const HarvinModel& model;
    std::unique_ptr<marlune::FiscalPrintersWrapper> owned_;
    marlune::FiscalPrintersWrapper& adapter;
};

// The tests whose expectation is the same for both adapters; each adapter's test file runs
// them with its model.
class HarvinAdapterTest : public HarvinTest, public ::testing::WithParamInterface<const HarvinModel*> {
protected:
    HarvinAdapterTest() : HarvinTest(*GetParam()) {}
};

std::string server_name(const ::testing::TestParamInfo<const HarvinModel*>& info);
// Test output names the model by its server.
void PrintTo(const HarvinModel* model, std::ostream* os);

}  // namespace korvel::testing
