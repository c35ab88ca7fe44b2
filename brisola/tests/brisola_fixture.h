#pragma once
// Shared set-up of the configurator tests: one offscreen Qt application per program, a private
// registry and user folders per test, scripted message boxes, and the window's controls by name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "brisola/uMainForm.h"
#include "opos/device_settings.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_box.h"
#include "testing/private_world.h"

namespace korvel::brisola::test {

namespace fs = std::filesystem;
using reg::Root;

inline QApplication& test_app() {
    static int argc = 1;
    static char name[] = "korvel_brisola_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own globals are gone by the time static objects are.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

inline std::string key_of(std::string_view device) { return opos::device_key_path(device); }

inline std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BrisolaTest : public testing::PrivateWorld {
protected:
    BrisolaTest() : PrivateWorld("brisola") {}
    void SetUp() override {
        test_app();
        PrivateWorld::SetUp();
    }
    void TearDown() override {
        window.reset();
        PrivateWorld::TearDown();
    }

    // A device key as an installation leaves it: the service object's ProgID alone.
    static void device_key(std::string_view device, const char* prog_id = "Korvel.Fendra.1") {
        ASSERT_TRUE(reg::write_string(Root::LocalMachine, key_of(device), "", prog_id));
    }
    // Maps a COM number to a device path in the SERIALCOMM map.
    static void map_port(int number, const std::string& device) {
        ASSERT_TRUE(reg::write_string(Root::LocalMachine, "HARDWARE\\DEVICEMAP\\SERIALCOMM", device,
                                      "COM" + std::to_string(number)));
    }

    TfmMainForm& open_window(const std::string& dev = "/dev") {
        window = std::make_unique<TfmMainForm>(dev);
        return *window;
    }
    // A folder of serial devices: COM 12 on a USB adapter and an ACM device without a number,
    // both with their by-id names.
    fs::path fake_dev() const {
        const fs::path dev = dir / "dev";
        fs::create_directories(dev / "serial" / "by-id");
        for (const char* device : {"ttyUSB0", "ttyACM0"}) std::ofstream(dev / device) << "";
        fs::create_symlink("../../ttyUSB0", dev / "serial" / "by-id" / "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
        fs::create_symlink("../../ttyACM0", dev / "serial" / "by-id" / "usb-Korvel_Fiscal_Printer_0042-if00");
        map_port(12, (dev / "ttyUSB0").string());
        return dev;
    }

    template <class T>
    T* find(const char* name) const {
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QComboBox* combo(const char* name) const { return find<QComboBox>(name); }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }
    QLineEdit* password(int n) const { return edit(("edOpPass" + std::to_string(n)).c_str()); }

    // Chooses a list entry by its text, as the user does.
    void choose(const char* name, const QString& entry) const {
        QComboBox* box = combo(name);
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << name << ": " << entry.toStdString();
        box->setCurrentIndex(index);
    }
    void choose_message(std::string_view type) const {
        auto* list = find<QListWidget>("lbxMessages");
        const auto items =
            list->findItems(QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.front());
    }

    static fs::path machine_store() { return reg::store_file(Root::LocalMachine); }

    ui::ScopedScriptedBoxes boxes;
    std::unique_ptr<TfmMainForm> window;
};

}  // namespace korvel::brisola::test
