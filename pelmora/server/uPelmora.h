#pragma once
// TPelmora: the automation class of one Tanzania printer connection (coclass Pelmora, interface
// IPelmora, events IPelmoraEvents). It keeps the connection settings, owns at most one driver
// THarvin_TAN_100 and forwards every command member to the driver method of the same name,
// converting texts in code page 1252 both ways. Failures of the connection members, the status
// command and the raw command are also told to a connected sink through ON_ERROR, before the
// member returns; a sink that fails never fails the member.
#include <memory>
#include <span>
#include <string>

#include "pelmora/u_FP_TANSANIA.h"
#include "platform/com/auto_object.h"

namespace korvel::pelmora {

class TPelmora final : public com::AutoObject {
public:
    TPelmora(const com::ClassInfo& cls, com::IUnknown* outer);
    ~TPelmora() override;

    // The driver, null while the object has none (for tests and the benchmark).
    THarvin_TAN_100* driver() const { return FHarvin.get(); }

protected:
    void invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) override;
    // A member of the private status interface (opos/status_interface): the published member
    // with the status bytes and the lost and heard flags of its answer, all clear without a driver.
    void invoke_private_member(const com::MemberInfo& member, std::span<com::VARIANT> args) override;

private:
    int32_t INIT_MY_FP(int32_t TRGT_PORT, int32_t TRGT_BAUDRATE, bool SET_DTR_TO, bool SET_RTS_TO, int32_t MODEL_INDX);
    int32_t INIT_MY_FP2(const std::u16string& IP_ADDRESS, const std::u16string& PORT_NUMBER);
    int32_t CONNECT_TO_PRINTER();
    int32_t CLOSE_CONNECTION();
    bool CUSTOM_CMD(int32_t CMD, com::BSTR& INPUT_STR, com::BSTR& OUTPUT_STR);
    int32_t status_member(const com::MemberInfo& member, std::span<com::VARIANT> args);
    void command_member(const com::MemberInfo& member, std::span<com::VARIANT> args);
    int32_t GetLastErrorCode() const;
    com::BSTR GetLastErrorMessage() const;

    int32_t connect_steps();
    // A step of CONNECT_TO_PRINTER failed: its code and its text as the driver's last error.
    int32_t connect_failure(int32_t code, const std::string& text);
    void drop_driver();
    void use_documents_folder();
    // The last step of the connection members, the status command and the raw command: a
    // negative result becomes the last error and goes to a connected sink through ON_ERROR.
    void report_error(int32_t result);
    // The last error while there is no driver to hold it.
    void set_own_error(int32_t code, const std::string& text);
    void log(const std::string& text) const;

    int32_t tmp_Int = 0;
    std::u16string MY_LOG_FOLDER;
    std::string MY_INPUT;
    std::unique_ptr<THarvin_TAN_100> FHarvin;
    TPelmora_PRINTER MY_PRINTER = tfp_NONE;
    int32_t MY_PORT = 0;
    int32_t MY_BAUDRATE = 0;
    bool TO_SET_DTR = false;
    bool TO_SET_RTS = false;
    int32_t MY_MODEL_INDX = 0;
    std::string mS0, mS1, mS2, mS3, mS4, mS5;

    // The TCP/IP link of INIT_MY_FP2, applied to each driver that CONNECT_TO_PRINTER creates.
    struct TcpSettings {
        bool on = false;
        std::u16string host;
        int port = 0;
    } tcp_;
    int32_t own_error_code_ = 0;
    std::string own_error_message_;  // code page 1252
};

}  // namespace korvel::pelmora
