// brisola: the configurator window of the OPOS device settings keys, or, with a command, the
// registration of service objects and device keys from the shell (brisola/shell_commands.h).
// It writes the machine registry store as a member of the store's group: root is refused there
// (a desktop program has no business with root's rights) but may use a store of its own
// (KORVEL_REGISTRY_DIR); --help and --list-ports write nothing and run for anyone.
#include <unistd.h>

#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "brisola/shell_commands.h"
#include "brisola/uMainForm.h"
#include "platform/registry/registry.h"
#include "platform/ui/qt/qt_message_boxes.h"

namespace {

constexpr int kWrongUse = 2;

bool has_display() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* v = std::getenv(variable); v && *v) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // With a desktop, Qt takes its own options (-platform, -style) before the rest is judged.
    const bool display = has_display();
    if (!display && !args.empty() && !korvel::brisola::is_shell_command(args.front()))
        return korvel::brisola::unknown_argument(args.front(), std::cerr);
    if (::geteuid() == 0 && korvel::brisola::writes_store(args.empty() ? std::string() : args.front()))
        if (const auto refusal = korvel::brisola::root_refusal(korvel::reg::store_file(korvel::reg::Root::LocalMachine))) {
            std::cerr << *refusal << "\n";
            return kWrongUse;
        }
    if (!args.empty() && korvel::brisola::is_shell_command(args.front()))
        return korvel::brisola::run_shell_command(args, std::cout, std::cerr);
    if (!display) {
        std::cerr << "brisola: the window needs a desktop; without one use a command (brisola --help)\n";
        return kWrongUse;
    }

    QApplication app(argc, argv);
    if (QApplication::arguments().size() > 1)
        return korvel::brisola::unknown_argument(QApplication::arguments().at(1).toStdString(), std::cerr);
    const korvel::ui::ScopedQtMessageBoxes boxes;
    korvel::brisola::TfmMainForm form;
    form.show();
    return QApplication::exec();
}
