// interface-docs FOLDER: writes FOLDER/<interface>/index.html for every class the server serves.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "automation/class_factories.h"
#include "automation/docs/interface_page.h"

// Returns 2 for a wrong call, 1 for the first failure and 0 when every page is written. Pages
// finished before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: interface-docs FOLDER\n";
        return 2;
    }
    namespace fs = std::filesystem;
    try {
        for (const korvel::com::ClassInfo& cls : korvel::automation::sorvik_class_infos()) {
            const fs::path folder = fs::path(argv[1]) / cls.coclass->default_interface->name();
            fs::create_directories(folder);
            // Binary mode keeps the line ends as the page has them on every platform; an existing
            // page is replaced.
            std::ofstream page(folder / "index.html", std::ios::binary | std::ios::trunc);
            page << korvel::automation::interface_page(cls);
            // Flushing brings out buffered write errors here; a file that failed to open is caught
            // too.
            if (!page.flush()) {
                std::cerr << "interface-docs: cannot write " << (folder / "index.html").string() << "\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "interface-docs: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
