#include "drivers/engine/method_generator.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace korvel::engine {

namespace {

constexpr std::string_view kNotice = "// Written by the build from the model's rows; do not edit.\n";

// The C++ keywords a parameter name could collide with.
constexpr std::string_view kKeywords[] = {"auto", "bool", "break", "case", "char", "class", "const", "default",
                                          "delete", "do", "double", "else", "enum", "float", "for", "if", "int",
                                          "long", "new", "or", "and", "not", "register", "return", "short",
                                          "signed", "static", "struct", "switch", "this", "union", "unsigned",
                                          "void", "while", "xor"};

std::string parameter_list(const Command& command) {
    std::string list;
    for (const HeadParam& p : command.params) {
        const std::string& name = p.output ? command.outputs[p.index].name : command.inputs[p.index].name;
        for (std::string_view keyword : kKeywords) {
            if (name == keyword) throw std::invalid_argument(command.name + ": parameter named " + name);
        }
        list += (list.empty() ? "" : ", ") + std::string(p.output ? "std::string& " : "const std::string& ") + name;
    }
    return list;
}

template <class Param>
std::string name_list(const std::vector<Param>& params) {
    std::string list;
    for (const auto& p : params) list += (list.empty() ? "" : ", ") + p.name;
    return list;
}

bool write_if_changed(const std::string& path, const std::string& text) {
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (in && old.str() == text) return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

std::string method_declarations(const CommandTable& table) {
    std::string text(kNotice);
    for (const Command& command : table.commands()) {
        text += "int " + command.name + "(" + parameter_list(command) + ");\n";
    }
    return text;
}

std::string method_definitions(const CommandTable& table, const std::string& class_name, const std::string& header,
                               const std::string& name_space) {
    std::string text = std::string(kNotice) + "#include \"" + header + "\"\n\nnamespace " + name_space + " {\n\n";
    for (const Command& command : table.commands()) {
        text += "int " + class_name + "::" + command.name + "(" + parameter_list(command) + ") {\n    return run(\"" +
                command.name + "\", {" + name_list(command.inputs) + "}, {" + name_list(command.outputs) + "});\n}\n";
    }
    return text + "\n}  // namespace " + name_space + "\n";
}

std::string method_list(const CommandTable& table) {
    std::string text(kNotice);
    for (const Command& command : table.commands()) text += "METHOD(" + command.name + ")\n";
    return text;
}

int method_generator_main(const CommandTable& (*model_table)(), int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: " << (argc ? argv[0] : "generator") << " <class> <header> <namespace> <folder> <unit>\n";
        return 1;
    }
    const std::string class_name = argv[1], header = argv[2], name_space = argv[3];
    const std::string base = std::string(argv[4]) + "/" + argv[5];
    try {
        const CommandTable& table = model_table();
        const bool written = write_if_changed(base + "_methods.inc", method_declarations(table)) &&
                             write_if_changed(base + "_methods.cpp",
                                              method_definitions(table, class_name, header, name_space)) &&
                             write_if_changed(base + "_method_list.inc", method_list(table));
        if (!written) {
            std::cerr << "cannot write " << base << "_methods.*\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace korvel::engine
