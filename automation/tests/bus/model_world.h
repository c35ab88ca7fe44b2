#pragma once
// One model's class served by sorvik, on the model's own simulator mapped to COM `port` beside
// the Harvin one on COM1: its registration keys and calls from a client in this process.
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "sorvik_world.h"

namespace korvel::automation::test {

class ModelWorld : public SorvikWorld {
protected:
    ModelWorld(const char* model, const char* prog_id, const char* clsid, int port)
        : model_printer(model), prog_id(prog_id), clsid(clsid), port(port) {}

    // The keys -RegServerPerUser writes for the class, and that -UnregServerPerUser removes them;
    // `help` is the coclass's help string, the default value of its keys.
    void expect_registered(const std::string& help = "") {
        ASSERT_EQ(sorvik("-RegServerPerUser"), 0);
        const std::string cls = std::string("Software\\Classes\\CLSID\\") + clsid;
        const std::string prog = std::string("Software\\Classes\\") + prog_id;
        auto text = [](const std::string& key) {
            return reg::read_string(reg::Root::CurrentUser, key, "").value_or("<missing>");
        };
        EXPECT_EQ(text(cls), help);
        EXPECT_EQ(text(cls + "\\LocalServer32"), kSorvik);
        EXPECT_EQ(text(cls + "\\ProgID"), prog_id);
        EXPECT_EQ(text(cls + "\\Version"), "1.0");
        EXPECT_EQ(text(cls + "\\TypeLib"), "{84339388-D138-43BD-84D1-6ED10D3FEE82}");
        EXPECT_EQ(text(prog), help);
        EXPECT_EQ(text(prog + "\\Clsid"), clsid);
        EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls + "\\LocalServer32\\ThreadingModel"));
        EXPECT_EQ(text("Software\\Classes\\CLSID\\{C1D753EB-3C0D-4E5B-A629-BA9352F37934}\\ProgID"), kProgId);
        ASSERT_EQ(sorvik("-UnregServerPerUser"), 0);
        EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, cls));
        EXPECT_FALSE(reg::key_exists(reg::Root::CurrentUser, prog));
    }

    // Registers sorvik, maps the ports and creates an object of the class.
    com::ComPtr<com::IDispatch> create_on_its_port() {
        register_with_printer();
        reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", model_printer.start_pty(),
                          "COM" + std::to_string(port));
        com::ComPtr<com::IDispatch> object;
        EXPECT_EQ(com::create_object(prog_id, object), com::S_OK);
        return object;
    }

    // The same, connected with INIT_Ex1.
    com::ComPtr<com::IDispatch> connect() {
        com::ComPtr<com::IDispatch> object = create_on_its_port();
        if (object) EXPECT_EQ(call_with(*object, u"INIT_Ex1", {com::VARIANT(port), com::VARIANT(115200)}), 0);
        return object;
    }

    // Calls a member with `args`; returns its long result (0 when it has none).
    int32_t call_with(com::IDispatch& object, std::u16string_view name, std::vector<com::VARIANT> args) {
        com::VARIANT result;
        com::ErrorInfo error;
        EXPECT_EQ(com::invoke_by_name(object, name, args, &result, &error), com::S_OK)
            << rtl::utf16_to_utf8(name) << ": " << rtl::utf16_to_utf8(error.description);
        return result.vt() == com::VT_I4 ? result.i4() : 0;
    }

    // The inputs, then `outputs` in-out texts passed by reference and read back from `texts`.
    int32_t call(com::IDispatch& object, std::u16string_view name, std::vector<com::BSTR> inputs,
                 size_t outputs = 0) {
        texts.assign(outputs, com::BSTR{});
        std::vector<com::VARIANT> args;
        for (auto& in : inputs) args.push_back(com::VARIANT(std::move(in)));
        for (auto& out : texts) args.push_back(com::VARIANT::by_ref(&out));
        return call_with(object, name, std::move(args));
    }

    // Whether a request of `cmd` whose data hold `text` (in code page 1251) reached the model's
    // printer.
    bool printer_received(int cmd, std::u16string_view text) {
        const std::string bytes = rtl::wide_to_ansi(text, 1251);
        for (const auto& r : model_printer.requests())
            if (r.cmd == cmd && r.data.find(bytes) != std::string::npos) return true;
        return false;
    }

    std::vector<com::BSTR> texts;
    testing::PrinterSimulator model_printer;
    const char* prog_id;
    const char* clsid;
    int port;
};

}  // namespace korvel::automation::test
