// Writes the public forms of the control object from the interface table: the method
// declarations in the C++ and C headers (between their marker lines), both forwarders and the
// interface test's rows. "--check" compares what is in the tree with what the table gives and
// fails on a difference, so a row and a public function cannot part; "--write" brings the tree
// up to date.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/opos/fiscal_printer_members.h"

namespace korvel::opos {
namespace {

// Greatest line length, in characters, for the generated calls and comments. Changing it rewraps
// them, so --check reports files as stale until they are written again.
constexpr size_t kWidth = 110;

// In/out parameters count as outputs here. only_output tells the two apart: it is true when the
// program gives no value in, which decides between one C text parameter and two, and whether the
// forwarder clears the value first.
bool is_output(const Param& p) { return p.standard.dir != Direction::In; }
bool only_output(const Param& p) { return p.public_out; }

// The five generated texts all start from this list, so they share its methods and order. The C++
// forwarders then leave out rows with own_forwarder, and the test rows leave out Close.
std::vector<const Member*> public_members() {
    std::vector<const Member*> members;
    for (const Member& m : fiscal_printer_members())
        if (m.traits.application && m.traits.in_standard) members.push_back(&m);
    return members;
}

// Ends the run through the handler in main. Since it never returns, the functions below can finish
// with it in place of a return value.
[[noreturn]] void unsupported(const Member& m, const Param& p) {
    throw std::logic_error("no public form for parameter " + std::string(p.standard.name) + " of " +
                           std::string(m.name));
}

std::string cpp_param(const Member& m, const Param& p) {
    const std::string name = public_param_name(p);
    switch (p.standard.type) {
        case ParamType::Long: return (is_output(p) ? "int32_t& " : "int32_t ") + name;
        case ParamType::Text: return (is_output(p) ? "std::string& " : "std::string_view ") + name;
        case ParamType::Currency:
            if (is_output(p)) unsupported(m, p);
            return "int64_t " + name;
        case ParamType::Boolean:
            if (is_output(p)) unsupported(m, p);
            return "bool " + name;
        case ParamType::Dispatch: break;
    }
    unsupported(m, p);
}

// The C parameters of one table parameter: an in/out text is read from one and given back
// through the other.
std::vector<std::string> c_params(const Member& m, const Param& p) {
    const std::string name = public_param_name(p);
    switch (p.standard.type) {
        case ParamType::Long: return {(is_output(p) ? "int32_t *" : "int32_t ") + name};
        case ParamType::Text:
            if (!is_output(p)) return {"const char *" + name};
            if (only_output(p)) return {"char **" + name};
            // DirectIO's in/out text becomes "const char *text" and "char **text_out".
            // c_forwarders builds the same "_out" name on its own, so the two must change
            // together.
            return {"const char *" + name, "char **" + name + "_out"};
        case ParamType::Currency:
            if (!is_output(p)) return {"int64_t " + name};
            break;
        case ParamType::Boolean:
            if (!is_output(p)) return {"int " + name};
            break;
        case ParamType::Dispatch: break;
    }
    unsupported(m, p);
}

// "head(a, b, c)tail" on one line when it fits, else one parameter per continuation line
// aligned under the first.
std::string wrap_call(const std::string& indent, const std::string& head, const std::vector<std::string>& args,
                      const std::string& tail) {
    std::string joined;
    for (size_t i = 0; i < args.size(); ++i) joined += (i ? ", " : "") + args[i];
    std::string one = indent + head + "(" + joined + ")" + tail;
    if (one.size() <= kWidth) return one + "\n";
    // One more than indent and head, for the opening parenthesis: the head of korvel_fp_direct_io
    // is 41 characters, so its continuation lines start after 42 spaces.
    const std::string pad(indent.size() + head.size() + 1, ' ');
    std::string out = indent + head + "(";
    size_t column = out.size();
    for (size_t i = 0; i < args.size(); ++i) {
        std::string piece = args[i] + (i + 1 < args.size() ? "," : ")" + tail);
        // The piece already carries its comma or the closing tail, and the 1 is the space before
        // it. For korvel_fp_direct_io the first line has reached column 106 after "const char
        // *text,"; "char **text_out);" would bring it to 106 + 1 + 17 = 124, over 110, so it moves
        // down. The first parameter stays beside the head however long it is.
        if (i && column + 1 + piece.size() > kWidth) {
            out += "\n" + pad;
            column = pad.size();
        } else if (i) {
            out += " ";
            ++column;
        }
        out += piece;
        column += piece.size();
    }
    return out + "\n";
}

// The text as comment lines: first starts the first line, next the others, close ends the last.
std::string comment(const std::string& first, const std::string& next, std::string_view text,
                    const std::string& close = "") {
    std::string out, line = first;
    std::istringstream words{std::string(text)};
    std::string word;
    bool empty = true;
    while (words >> word) {
        // Room for close is kept at each word, because the loop cannot tell which word is the
        // last. A word too long for a line still goes on one, since a line without words is not
        // broken. Line breaks and repeated spaces in the table's text come out as single spaces.
        if (!empty && line.size() + 1 + word.size() + close.size() > kWidth) {
            out += line + "\n";
            line = next;
            empty = true;
        }
        line += " " + word;
        empty = false;
    }
    return out + line + close + "\n";
}

std::string cpp_declarations() {
    std::string out;
    for (const Member* m : public_members()) {
        std::vector<std::string> params;
        for (const Param& p : m->params) params.push_back(cpp_param(*m, p));
        out += comment("    //", "    //", m->traits.doc);
        out += wrap_call("    ", "int32_t " + std::string(m->name), params, ";");
    }
    return out;
}

std::string c_declarations() {
    std::string out;
    for (const Member* m : public_members()) {
        std::vector<std::string> params{"korvel_fp *fp"};
        for (const Param& p : m->params)
            for (std::string& c : c_params(*m, p)) params.push_back(std::move(c));
        // The two spaces plus the one put before each word line the following lines up with the
        // text after the opening sign.
        out += comment("/*", "  ", m->traits.doc, " */");
        out += wrap_call("", "KORVEL_FP_API int32_t " + c_function_name(*m), params, ";");
    }
    return out;
}

constexpr char kGeneratedNote[] =
    "// Written by korvel_opos_public_interface from the interface table "
    "(platform/opos/fiscal_printer_member_rows.h);\n// change the table, then build the target "
    "korvel_opos_public_interface_write.\n";

std::string cpp_forwarders() {
    std::string out = kGeneratedNote;
    out += "#include \"control_device.h\"\n#include \"korvel/opos/fiscal_printer_control.h\"\n\nnamespace korvel::opos {\n";
    for (const Member* m : public_members()) {
        // Such a method is still declared in the header, and its C function is still generated;
        // its C++ body has to be written by hand, as Close is in fiscal_printer_control.cpp.
        if (m->traits.own_forwarder) continue;
        std::vector<std::string> params, args{std::to_string(m->dispid)};
        std::string resets;
        for (const Param& p : m->params) {
            params.push_back(cpp_param(*m, p));
            const std::string name = public_param_name(p);
            // Clears a pure output at the top of the method, so a call that is refused or fails
            // does not leave the caller's old value looking like an answer. An in/out value is
            // left alone because it is also the input.
            if (only_output(p)) resets += "    " + name + (p.standard.type == ParamType::Text ? ".clear();\n" : " = 0;\n");
            args.push_back(is_output(p) ? "out(" + name + ")" : name);
        }
        out += "\n" + wrap_call("", "int32_t FiscalPrinterControl::" + std::string(m->name), params, " {");
        out += resets;
        out += wrap_call("    ", "return device_->call", args, ";");
        out += "}\n";
    }
    return out + "\n}  // namespace korvel::opos\n";
}

std::string c_forwarders() {
    std::string out = kGeneratedNote;
    out += "#include \"c_call.h\"\n#include \"korvel/opos/fiscal_printer.h\"\n\nusing korvel::opos::CCall;\n"
           "using korvel::opos::FiscalPrinterControl;\n\nextern \"C\" {\n";
    for (const Member* m : public_members()) {
        // For DirectIO the loop gathers needs data, text and text_out, a local text_text, the copy
        // "text_text = text; ", the arguments command, *data and text_text, and the output
        // {text_out, &text_text}. The pieces are then written in the order that matters: pointer
        // checks, locals, the lambda, and call.run.
        std::vector<std::string> params{"korvel_fp *fp"}, args, needs, outputs;
        std::string locals, copies;
        for (const Param& p : m->params) {
            for (std::string& c : c_params(*m, p)) params.push_back(std::move(c));
            const std::string name = public_param_name(p);
            switch (p.standard.type) {
                case ParamType::Long:
                    if (is_output(p)) {
                        // The lambda dereferences this pointer, so it has to be among those
                        // checked before the method runs.
                        needs.push_back(name);
                        args.push_back("*" + name);
                    } else {
                        args.push_back(name);
                    }
                    break;
                case ParamType::Text:
                    if (!is_output(p)) {
                        needs.push_back(name);
                        args.push_back(name);
                    } else {
                        const std::string where = only_output(p) ? name : name + "_out";
                        if (!only_output(p)) needs.push_back(name);
                        needs.push_back(where);
                        // Empty until the call runs, where a failing copy is caught like any other.
                        locals += "    std::string " + name + "_text;\n";
                        if (!only_output(p)) copies += name + "_text = " + name + "; ";
                        args.push_back(name + "_text");
                        outputs.push_back("{" + where + ", &" + name + "_text}");
                    }
                    break;
                case ParamType::Boolean: args.push_back(name + " != 0"); break;
                // Currency passes through unchanged. Dispatch does not get this far, since
                // c_params has already thrown for it.
                default: args.push_back(name); break;
            }
        }
        out += "\n" + wrap_call("", "int32_t " + c_function_name(*m), params, " {");
        std::string call = "    CCall call(fp);\n";
        for (const std::string& n : needs) call += "    call.need(\"" + n + "\", " + n + ");\n";
        out += call + locals;
        std::string outs = "{";
        for (size_t i = 0; i < outputs.size(); ++i) outs += (i ? ", " : "") + outputs[i];
        outs += "}";
        out += wrap_call("    auto method = ", "[&](FiscalPrinterControl& c) { " + copies + "return c." + std::string(m->name),
                         args, "; };");
        // The output list is left out when the method gives back no text, as the handwritten C
        // functions do.
        out += "    return call.run(method" + std::string(outputs.empty() ? "" : ", " + outs) + ");\n";
        out += "}\n";
    }
    return out + "\n}  // extern \"C\"\n";
}

// Writes one initializer per method: its name, a lambda calling the C++ form and one calling the C
// form. The accessors on v take the parameter's index in the table row, so both forms draw on the
// same values. GetTotalizer gives v.l(0), v.l(1), v.ref_s(2) for C++ and v.l(0), v.l(1),
// v.out_s(2) for C.
std::string test_rows() {
    std::string out = kGeneratedNote;
    out += "// Each application method in both forms, with the arguments of its table row.\n";
    for (const Member* m : public_members()) {
        if (m->name == "Close") continue;  // every test's device ends with it
        std::vector<std::string> cpp, c;
        for (size_t i = 0; i < m->params.size(); ++i) {
            const Param& p = m->params[i];
            const std::string n = std::to_string(i);
            switch (p.standard.type) {
                case ParamType::Long:
                    cpp.push_back((is_output(p) ? "v.ref_l(" : "v.l(") + n + ")");
                    c.push_back((!is_output(p) ? "v.l(" : only_output(p) ? "v.out_l(" : "v.in_out_l(") + n + ")");
                    break;
                case ParamType::Text:
                    cpp.push_back((is_output(p) ? "v.ref_s(" : "v.s(") + n + ")");
                    if (!is_output(p)) {
                        c.push_back("v.cs(" + n + ")");
                    } else if (only_output(p)) {
                        c.push_back("v.out_s(" + n + ")");
                    } else {
                        // One table parameter fills two C arguments here, both with the same
                        // index, so the C list can be longer than the C++ one.
                        c.push_back("v.cs(" + n + ")");
                        c.push_back("v.in_out_s(" + n + ")");
                    }
                    break;
                case ParamType::Currency:
                    cpp.push_back("v.c(" + n + ")");
                    c.push_back("v.c(" + n + ")");
                    break;
                case ParamType::Boolean:
                    cpp.push_back("v.b(" + n + ")");
                    c.push_back("v.cb(" + n + ")");
                    break;
                case ParamType::Dispatch: unsupported(*m, p);
            }
        }
        // Puts the separator before each argument. The C call needs it that way, as the handle f
        // comes first; the C++ call has nothing in front, so substr(2) cuts the first ", " off, or
        // takes nothing from an empty list.
        auto join = [](const std::vector<std::string>& v) {
            std::string s;
            for (const std::string& x : v) s += ", " + x;
            return s;
        };
        // Without parameters the lambda's V& stays unnamed, which avoids a warning about an unused
        // parameter.
        const bool uses = !m->params.empty();
        out += "{\"" + std::string(m->name) + "\",\n";
        out += " [](P& p, V&" + std::string(uses ? " v" : "") + ") { return p." + std::string(m->name) + "(" +
               join(cpp).substr(uses ? 2 : 0) + "); },\n";
        out += " [](korvel_fp* f, V&" + std::string(uses ? " v" : "") + ") { return " + c_function_name(*m) + "(f" +
               join(c) + "); }},\n";
    }
    return out;
}

std::string read_file(const std::string& path) {
    // Binary mode keeps line endings as they are, so the comparison in main is byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file with the text between its two marker lines replaced.
std::string between_markers(const std::string& path, const std::string& begin, const std::string& end,
                            const std::string& body) {
    const std::string text = read_file(path);
    const size_t b = text.find(begin), e = text.find(end);
    if (b == std::string::npos || e == std::string::npos || e < b)
        throw std::runtime_error(path + " lacks the lines " + begin + " and " + end);
    // Both marker lines stay whole, whatever else stands on them. In "A\nold\nB\n" with markers A
    // and B, from is 2 and to is 6, so "old\n" is replaced. The body must end with a line break,
    // or the end marker would join its last line.
    const size_t from = text.find('\n', b) + 1;
    const size_t to = text.rfind('\n', e) + 1;
    return text.substr(0, from) + body + text.substr(to);
}

struct Output {
    std::string path;
    // The whole content the file should have, for the two headers including the handwritten parts
    // around the markers.
    std::string text;
};

}  // namespace
}  // namespace korvel::opos

int main(int argc, char** argv) {
    using namespace korvel::opos;
    if (argc != 3 || (std::string(argv[1]) != "--check" && std::string(argv[1]) != "--write")) {
        std::cerr << "usage: korvel_opos_public_interface --check|--write PUBLIC_DIR\n";
        return 2;
    }
    const bool write = std::string(argv[1]) == "--write";
    const std::string dir = argv[2];
    try {
        // The five texts are complete before the first file is compared or written, so a parameter
        // without a public form or a missing marker stops the run with the tree untouched.
        const std::vector<Output> outputs{
            {dir + "/korvel/opos/fiscal_printer_control.h",
             between_markers(dir + "/korvel/opos/fiscal_printer_control.h", "// --- the methods, from the interface table",
                             "// --- end of the methods", cpp_declarations())},
            {dir + "/korvel/opos/fiscal_printer.h",
             between_markers(dir + "/korvel/opos/fiscal_printer.h", "/* --- the methods, from the interface table",
                             "/* --- end of the methods", c_declarations())},
            {dir + "/control_methods.cpp", cpp_forwarders()},
            {dir + "/c_methods.cpp", c_forwarders()},
            {dir + "/tests/control_interface_rows.inc", test_rows()},
        };
        int stale = 0;
        for (const Output& o : outputs) {
            std::string now;
            try {
                // A file that cannot be read counts as empty: --check reports it and --write tries
                // to create it. This serves the three fully generated files; a header that is
                // missing has already stopped the run in between_markers.
                now = read_file(o.path);
            } catch (const std::runtime_error&) {
            }
            // A file that already matches is not rewritten, so it keeps its modification time and
            // causes no rebuild.
            if (now == o.text) continue;
            if (write) {
                std::ofstream(o.path, std::ios::binary) << o.text;
                std::cout << "wrote " << o.path << "\n";
            } else {
                std::cerr << o.path << " is not what the interface table gives; build the target "
                             "korvel_opos_public_interface_write\n";
                // Counted rather than returned at once, so one --check run names each stale file
                // before it exits with 1.
                ++stale;
            }
        }
        return stale ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "korvel_opos_public_interface: " << e.what() << "\n";
        return 1;
    }
}
