#pragma once
// One model's class served by sorvik, on the model's own simulator mapped to COM `port` beside
// the Harvin one on COM1: its registration keys and calls from a client in this process.
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "sorvik_world.h"
#include "testing/com_port_map.h"

namespace korvel::automation::test {

// Where a class's world differs: its model's simulator, its names, its COM port and the help
// string of its coclass.
struct ClassWorld {
    const char* model;
    const char* prog_id;
    const char* clsid;
    int port;
    const char* help = "";
};

inline constexpr ClassWorld kBrenna{"brenna", "Sorvik.CS_BGR_Brenna_KL", "{174F26D5-312C-4025-B12D-24AA5067C0FF}", 4};
inline constexpr ClassWorld kDovrel{"dovrel", "Sorvik.CS_BGR_Dovrel_KL", "{C83A1740-49C3-4085-8E01-433190B56F65}", 5};
inline constexpr ClassWorld kJostel{"jostel", "Sorvik.CS_BGR_Jostel_KL", "{DF7DAB14-EADA-49BD-9EA5-D5CB9C8D6C61}", 2};
inline constexpr ClassWorld kKalmet{"kalmet", "Sorvik.CS_BGR_Kalmet_KL", "{82888A86-56DD-4536-8C64-3819287D5F4B}", 4};
inline constexpr ClassWorld kKalmetD{"kalmetd", "Sorvik.CS_BGR_Kalmet_D_KL", "{BBB4533C-FDAB-4219-9275-4E64338E57A6}",
                                     4};
inline constexpr ClassWorld kLisket{"lisket", "Sorvik.CS_BGR_Lisket_KL", "{1294695B-FFD6-45E1-95EF-1D08A347A320}", 4};
inline constexpr ClassWorld kNostra{"nostra", "Sorvik.CS_BGR_Nostra_KL", "{41C5909B-A983-47DB-B13D-2E96F334BDCC}", 2,
                                    "Bulgarian"};
inline constexpr ClassWorld kPyrrel{"pyrrel", "Sorvik.CS_BGR_Pyrrel_KL", "{04B6DE05-CA48-4D76-98C6-C5B86FC3CF1E}", 4};
inline constexpr ClassWorld kTessaro{"tessaro", "Sorvik.CS_BGR_Tessaro", "{103EEF9F-C09B-466F-91C3-30750FC0E8A8}", 2};

// A receipt in the family's commands: opened, one sale with a text line, its subtotal, a
// payment and the close; then the diagnostic command's serial number. The expected texts that
// are none go unchecked.
struct Receipt {
    const char16_t* item;
    const char16_t* tax_group;
    const char16_t* price;
    const char16_t* serial;
    const char16_t* subtotal = nullptr;  // none: the price
    const char16_t* to_print = u"";  // of the subtotal
    const char16_t* to_display = u"";
    const char16_t* paid = u"";
    const char16_t* all_receipt = nullptr;  // the counter the opening answers
    const char16_t* change = nullptr;       // the payment answers the code "R" and this change
    size_t diagnostic_outputs = 8;
    size_t serial_output = 6;
};

class ModelWorld : public SorvikWorld {
protected:
    explicit ModelWorld(const ClassWorld& world)
        : model_printer(world.model), prog_id(world.prog_id), clsid(world.clsid), port(world.port), help(world.help) {}

    // The keys -RegServerPerUser writes for the class, and that -UnregServerPerUser removes them;
    // the coclass's help string is the default value of its keys.
    void expect_registered() {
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

    // Registers sorvik and maps the ports.
    void map_its_port() {
        register_with_printer();
        testing::map_com_port(port, model_printer.start_pty());
    }

    // The same, and creates an object of the class.
    com::ComPtr<com::IDispatch> create_on_its_port() {
        map_its_port();
        com::ComPtr<com::IDispatch> object;
        EXPECT_EQ(com::create_object(prog_id, object), com::S_OK);
        return object;
    }

    // The same, connected with INIT_Ex1.
    com::ComPtr<com::IDispatch> connect() {
        com::ComPtr<com::IDispatch> object = create_on_its_port();
        if (object) {
            EXPECT_EQ(call_with(*object, u"INIT_Ex1", {com::VARIANT(port), com::VARIANT(115200)}), 0);
        }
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

    // `more_sales` runs after the sale, `after_subtotal` while `texts` hold the subtotal's outputs.
    void print_receipt(com::IDispatch& printer, const Receipt& r, const std::function<void()>& more_sales = {},
                       const std::function<void()>& after_subtotal = {}) {
        EXPECT_EQ(call(printer, u"CMD_48_0_0", {u"1", u"0000", u"1"}, 2), 0);
        if (r.all_receipt) {
            EXPECT_EQ(texts[0], r.all_receipt);
        }
        EXPECT_EQ(call(printer, u"CMD_49_6_1", {r.item, r.tax_group, r.price}), 0);
        if (more_sales) more_sales();
        EXPECT_EQ(call(printer, u"CMD_51_0_0", {r.to_print, r.to_display}, 9), 0);
        EXPECT_EQ(texts[0], r.subtotal ? r.subtotal : r.price);  // SubTotal
        if (after_subtotal) after_subtotal();
        EXPECT_EQ(call(printer, u"CMD_53_0_1", {u"P", r.paid}, 2), 0);
        if (r.change) {
            EXPECT_EQ(texts[0], u"R");  // PaidCode
            EXPECT_EQ(texts[1], r.change);
        }
        EXPECT_EQ(call(printer, u"CMD_56_0_0", {}, 2), 0);
        EXPECT_EQ(call(printer, u"CMD_90_0_0", {}, r.diagnostic_outputs), 0);
        EXPECT_EQ(texts[r.serial_output], r.serial);
    }

    // A client connects, prints `r` and does `then` with the object; once it has let go, `sold`
    // has reached the model's printer in code page 1251, and nothing the Harvin one.
    void expect_receipt_session(const Receipt& r, std::u16string_view sold,
                                const std::function<void(com::IDispatch&)>& then = {}) {
        {
            com::ComPtr<com::IDispatch> printer = connect();
            ASSERT_TRUE(printer);
            print_receipt(*printer, r);
            if (then) then(*printer);
        }
        EXPECT_TRUE(printer_received(49, sold));
        expect_harvin_untouched_and_server_gone();
    }

    // Calls the member of a DISPID; its result.
    com::VARIANT invoke(com::IDispatch& object, com::DISPID dispid, std::vector<com::VARIANT> args) {
        com::VARIANT result;
        com::ErrorInfo error;
        EXPECT_EQ(object.Invoke(dispid, args, &result, &error), com::S_OK) << rtl::utf16_to_utf8(error.description);
        return result;
    }

    // Whether a request of `cmd` whose data hold `text` (in code page 1251) reached the model's
    // printer.
    bool printer_received(int cmd, std::u16string_view text) {
        const std::string bytes = rtl::wide_to_ansi(text, 1251);
        for (const auto& r : model_printer.requests())
            if (r.cmd == cmd && r.data.find(bytes) != std::string::npos) return true;
        return false;
    }

    // Whether a request of `cmd` with exactly `text` (in code page 1251) as its data reached the
    // model's printer.
    bool printer_received_exactly(int cmd, std::u16string_view text) {
        const std::string bytes = rtl::wide_to_ansi(text, 1251);
        for (const auto& r : model_printer.requests())
            if (r.cmd == cmd && r.data == bytes) return true;
        return false;
    }

    // Nothing reached the Harvin printer, and the server ends once the client has let go.
    void expect_harvin_untouched_and_server_gone() {
        EXPECT_TRUE(simulator.requests().empty());
        EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
    }

    std::vector<com::BSTR> texts;
    testing::PrinterSimulator model_printer;
    const char* prog_id;
    const char* clsid;
    int port;
    std::string help;
};

// The fixture of one class's end-to-end tests: `using LisketEndToEnd = ClassWorldTest<kLisket>;`.
template <const ClassWorld& World>
class ClassWorldTest : public ModelWorld {
protected:
    ClassWorldTest() : ModelWorld(World) {}
};

}  // namespace korvel::automation::test
