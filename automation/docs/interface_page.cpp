/*
 * Builds the HTML page of one class as a single string, from top to bottom: a table of
 * identifiers, the table of members and, for a class with events, a second member table. Names
 * taken from the class information pass through escaped() on their way into the markup, either in
 * add_row() or where a row is put together by hand. Nothing is read or written outside the
 * returned string.
 */
#include "automation/docs/interface_page.h"

#include <string_view>

#include "platform/com/typeinfo.h"

namespace korvel::automation {

namespace {

// Goes over the source once, so the ampersands it adds are not escaped again: a<b&c becomes
// a&lt;b&amp;c. Single quotes stay as they are, so attribute values must stand in double quotes.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The type as the interface declares it.
std::string type_name(com::VARTYPE vt) {
    // The by-reference flag is masked out for the lookup only; an unknown type is printed with its
    // full number, flag included.
    switch (vt & ~com::VT_BYREF) {
        case com::VT_BSTR: return "BSTR";
        case com::VT_I4: return "long";
        case com::VT_INT: return "int";
        case com::VT_UI4: return "unsigned long";
        case com::VT_UINT: return "unsigned int";
        case com::VT_I2: return "short";
        case com::VT_I1: return "char";
        case com::VT_UI1: return "unsigned char";
        case com::VT_UI2: return "unsigned short";
        case com::VT_BOOL: return "VARIANT_BOOL";
        case com::VT_R8: return "double";
        case com::VT_CY: return "CURRENCY";
        case com::VT_DATE: return "DATE";
        case com::VT_ERROR: return "SCODE";
        case com::VT_VARIANT: return "VARIANT";
        case com::VT_DISPATCH: return "IDispatch*";
        case com::VT_UNKNOWN: return "IUnknown*";
        default: return "VARTYPE " + std::to_string(vt);
    }
}

const char* direction(com::ParamDir dir) {
    switch (dir) {
        case com::ParamDir::In: return "[in]";
        case com::ParamDir::InOut: return "[in, out]";
        case com::ParamDir::Out: return "[out]";
        case com::ParamDir::Retval: return "[out, retval]";
    }
    return "";
}

const char* kind(com::MemberKind k) {
    switch (k) {
        case com::MemberKind::Method: return "method";
        case com::MemberKind::PropertyGet: return "property get";
        case com::MemberKind::PropertyPut: return "property put";
    }
    return "";
}

// A pointer where the member writes the parameter back.
std::string declared(const com::ParamInfo& p) {
    std::string type = type_name(p.type);
    // Adds one level to whatever the type is: an [in, out] BSTR named S0 reads "[in, out] BSTR*
    // S0", and an IDispatch* that is written back becomes IDispatch**.
    if (p.dir != com::ParamDir::In) type += '*';
    return std::string(direction(p.dir)) + " " + type + " " + p.name;
}

// Escapes each cell, so it cannot carry markup. The member rows need line breaks inside a cell and
// are therefore built by hand in add_members().
void add_row(std::string& html, std::initializer_list<std::string_view> cells, const char* cell = "td") {
    html += "<tr>";
    for (const std::string_view c : cells) html += "<" + std::string(cell) + ">" + escaped(c) + "</" + cell + ">";
    html += "</tr>\n";
}

void add_members(std::string& html, const com::InterfaceInfo& info) {
    html += "<h2>Members of " + escaped(info.name()) + "</h2>\n<table>\n";
    add_row(html, {"Position", "Member", "Kind", "DISPID", "Parameters"}, "th");
    for (const com::MemberInfo& m : info.members()) {
        // The id lets a link point straight at the row of a member, under its D-Bus name.
        html += "<tr id=\"" + escaped(com::dbus_member_name(m)) + "\"><td>" + std::to_string(m.position) +
                "</td><td>" + escaped(m.name) + "</td><td>" + kind(m.kind) + "</td><td>" +
                std::to_string(m.dispid) + "</td><td>";
        if (m.params.empty()) html += "none";
        // The break goes before every parameter but the first, so none is left over at the end.
        for (size_t i = 0; i < m.params.size(); ++i) html += (i ? "<br>" : "") + escaped(declared(m.params[i]));
        html += "</td></tr>\n";
    }
    html += "</table>\n";
}

}  // namespace

// The coclass and its default interface must be set, as both are dereferenced unchecked; the
// library and the event interface may be null, and their parts are then left out.
std::string interface_page(const com::ClassInfo& cls) {
    const com::CoclassInfo& coclass = *cls.coclass;
    const com::InterfaceInfo& info = *coclass.default_interface;
    const std::string title = escaped(info.name());
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                       "</title>\n<style>table{border-collapse:collapse}th,td{border:1px solid #999;"
                       "padding:2px 6px;text-align:left;vertical-align:top}</style>\n</head>\n<body>\n<h1>" +
                       title + "</h1>\n<table>\n";
    add_row(html, {"Interface", info.name()});
    add_row(html, {"IID", com::guid_to_string(info.iid())});
    add_row(html, {"Class", coclass.name});
    add_row(html, {"CLSID", com::guid_to_string(coclass.clsid)});
    add_row(html, {"ProgID", cls.prog_id});
    if (cls.library) add_row(html, {"Type library", cls.library->name});
    html += "</table>\n";
    add_members(html, info);
    if (coclass.source_interface) {
        html += "<p>Events of the class:</p>\n";
        add_members(html, *coclass.source_interface);
    }
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace korvel::automation
