#pragma once
// TCS_BGR_Harvin_KL: the automation class of one Harvin printer connection (coclass
// CS_BGR_Harvin_KL, interface ICS_BGR_Harvin_KL). It owns the driver, which owns the link. The
// special members are written out here; every other command member goes through one forwarder
// over the driver's call by name, converting texts in code page 1251 both ways.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "drivers/harvin/u_Harvin_BGR_KL.h"
#include "platform/com/auto_object.h"

namespace korvel::automation {

class TCS_BGR_Harvin_KL : public com::AutoObject {
public:
    TCS_BGR_Harvin_KL(const com::ClassInfo& cls, com::IUnknown* outer);
    ~TCS_BGR_Harvin_KL() override;

    void INIT_Ex1(int32_t Port, int32_t BoudRate);
    com::BSTR INIT_EX2(const com::BSTR& IP_ADDRESS, const com::BSTR& PORT_NUMBER);
    void INIT_EX3(int32_t Port, int32_t BoudRate, uint32_t ReadIntervalTimeout, uint32_t ReadTotalTimeoutMultiplier,
                  uint32_t ReadTotalTimeoutConstant, uint32_t WriteTotalTimeoutMultiplier,
                  uint32_t WriteTotalTimeoutConstant, int32_t REPEAT_COUNT, com::VARIANT_BOOL MoreInstances,
                  com::VARIANT_BOOL WithInputCheck, com::VARIANT_BOOL WithOutpCheck,
                  com::VARIANT_BOOL AlwaysGetOutput, com::VARIANT_BOOL AutoCutText);
    com::VARIANT_BOOL CUSTOM_CMD(int32_t CMD, const com::BSTR& INPUT_STR, com::BSTR& OUTPUT_STR);
    com::BSTR CUSTOM_CMD_2(int32_t CMD, com::BSTR& INPUT_STR);
    com::BSTR GET_LASTERROR(int32_t LANG_TRGT);
    com::BSTR GET_STATUS_DESCRIPTIONEX(int32_t BYTE_INDEX, int32_t BIT_INDEX, int32_t LANG_TRGT);
    com::VARIANT_BOOL GET_BIT_STATE(int32_t BYTE_INDEX, int32_t BIT_INDEX);
    // S holds the six status outputs S0 to S5.
    int32_t CMD_74_0_0(const com::BSTR& Option, std::span<com::BSTR, 6> S);
    int32_t CMD_74_0_1(std::span<com::BSTR, 6> S);

    // The command-member pattern: the driver method `name` with the converted inputs; every
    // output is written back in every case. -1 when the command could not be run at all.
    int32_t forward_command(std::string_view name, std::span<const com::BSTR> inputs, std::span<com::BSTR> outputs);

    // The driver, null until the first INIT member (for tests and the benchmark).
    harvin::THarvin_BGR_KL* driver() const { return FHarvin_KL.get(); }

protected:
    void invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) override;

private:
    void drop_driver();
    harvin::THarvin_BGR_KL& connected_driver() const;

    std::unique_ptr<harvin::THarvin_BGR_KL> FHarvin_KL;
};

}  // namespace korvel::automation
