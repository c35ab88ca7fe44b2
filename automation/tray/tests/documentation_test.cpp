// The Help menu's documentation items open pages that exist beside the server program and
// describe each member of their interface with its DISPID and parameters.
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "interfaces/interface_tables.h"
#include "tray_fixture.h"

namespace korvel::automation::testing {
namespace {

// The cells of a member's row of the page after its position: name, kind, DISPID, parameters.
std::vector<std::string> cells_after_position(const std::string& row) {
    std::vector<std::string> cells;
    // The first separator found closes the position cell, so the cells start with the name. The
    // separator is 9 characters long, hence the + 9 below.
    for (size_t at = row.find("</td><td>"); at != std::string::npos; at = row.find("</td><td>", at + 1)) {
        const size_t start = at + 9;
        // A last cell without its closing tag yields an npos length, which substr cuts to the end
        // of the row.
        cells.push_back(row.substr(start, row.find("</td>", start) - start));
    }
    return cells;
}

const char* kind_name(com::MemberKind kind) {
    // These words must equal the page's kind cell, since they form half of the key that
    // member_rows builds.
    return kind == com::MemberKind::Method ? "method" : kind == com::MemberKind::PropertyGet ? "property get"
                                                                                           : "property put";
}

// The page's row of every member, by name and kind.
std::map<std::pair<std::string, std::string>, std::string> member_rows(const std::string& page) {
    // The kind belongs to the key because a property's get and put share one name.
    std::map<std::pair<std::string, std::string>, std::string> rows;
    for (size_t at = page.find("<tr id="); at != std::string::npos; at = page.find("<tr id=", at + 1)) {
        const std::string row = page.substr(at, page.find("</tr>", at) - at);
        const auto cells = cells_after_position(row);
        // Guards the two accesses to cells; of rows with the same name and kind, emplace keeps the
        // first.
        if (cells.size() >= 2) rows.emplace(std::pair{cells[0], cells[1]}, row);
    }
    return rows;
}

// A parameter of the hand-written tables ("&long Count", "Text", "-> text") as the page declares it.
std::string declared(std::string param, bool retval) {
    // A type word missing here makes at() throw, which fails the test instead of letting an
    // unknown type pass.
    static const std::map<std::string, std::string> types{
        {"text", "BSTR"}, {"long", "long"}, {"ulong", "unsigned long"}, {"uint", "unsigned int"},
        {"ushort", "unsigned short"}, {"bool", "VARIANT_BOOL"}};
    const bool in_out = param.starts_with('&');
    if (in_out) param.erase(0, 1);
    std::string type = "BSTR";
    // A single word is a parameter name of the default type BSTR, but for a return value it is the
    // type. So "&long Count" becomes "[in, out] long* Count", "Text" becomes "[in] BSTR Text", and
    // a returned "text" becomes "[out, retval] BSTR* ".
    if (const size_t blank = param.find(' '); blank != std::string::npos || retval) {
        const std::string word = param.substr(0, blank);
        type = types.at(word);
        param = retval ? "" : param.substr(blank + 1);
    }
    if (retval) return "[out, retval] " + type + "* ";
    return (in_out ? "[in, out] " + type + "* " : "[in] " + type + " ") + param;
}

std::vector<std::string> declared_params(std::string_view signature) {
    std::vector<std::string> params;
    // The signature must have its parentheses: with neither found, the arithmetic below would wrap
    // round and take the whole signature as the list. "(&long Count, Text) -> text" gives three
    // declarations, the return value last.
    const size_t open = signature.find('('), close = signature.find(')');
    std::string_view list = signature.substr(open + 1, close - open - 1);
    while (!list.empty()) {
        const size_t comma = list.find(", ");
        params.push_back(declared(std::string(list.substr(0, comma)), false));
        list = comma == std::string_view::npos ? "" : list.substr(comma + 2);
    }
    if (const size_t arrow = signature.find("-> "); arrow != std::string_view::npos)
        params.push_back(declared(std::string(signature.substr(arrow + 3)), true));
    return params;
}

class DocumentationTest : public TrayTest {};

TEST_F(DocumentationTest, EveryHelpItemOpensAPageOfItsInterfaceBesideTheProgram) {
    TfmServerWnd window(host);
    std::vector<std::string> opened;
    // The handler only records the path, so the test can read the page that the menu item asked
    // for.
    window.ShellRequest = [&](const std::string& file) {
        opened.push_back(file);
        return true;
    };
    // The window looks for documentation under ExeDir, so it must point at the program's folder
    // while the items are triggered; the old value is put back after the loop.
    const std::string test_dir = std::exchange(link::ExeDir, KORVEL_SORVIK_DIR);
    const QStringList items = captions(*find<QMenu>(window, "mn_BGR_DOCS"));
    ASSERT_EQ(items.size(), 10);
    for (const QString& item : items) {
        SCOPED_TRACE(item.toStdString());
        const size_t before = opened.size();
        action_with_text(*find<QMenu>(window, "mn_BGR_DOCS"), item)->trigger();
        // Fatal, because opened.back() below would otherwise be the page of an earlier item or an
        // access to an empty vector.
        ASSERT_EQ(opened.size(), before + 1) << "the page is there, so even the checked item opens it";
        const std::string page = read_file(opened.back());
        EXPECT_NE(page.find("<h1>" + item.toStdString() + "</h1>"), std::string::npos);
    }
    link::ExeDir = test_dir;
}

struct DocumentedInterface {
    const char* name;
    // A function instead of a span, so the table is not touched until the test body asks for it.
    std::span<const test::Declared> (*entries)();
    const char* coclass;
    const char* prog_id;
};

class InterfacePageTest : public TrayTest, public ::testing::WithParamInterface<DocumentedInterface> {};

TEST_P(InterfacePageTest, NamesEachMemberWithItsDispidAndParameters) {
    const DocumentedInterface& d = GetParam();
    // The folder macro is joined directly to the path, so it must end in a slash.
    const std::string page =
        read_file(std::string(KORVEL_SORVIK_DIR) + "DOCUMENTATION/" + d.name + "/index.html");
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find(std::string("<tr><td>Class</td><td>") + d.coclass + "</td></tr>"), std::string::npos);
    EXPECT_NE(page.find(std::string("<tr><td>ProgID</td><td>") + d.prog_id + "</td></tr>"), std::string::npos);
    const auto rows = member_rows(page);
    const auto entries = d.entries();
    // Works together with the lookup of each entry below: the lookup finds members the page lacks,
    // the equal count finds rows for members that the table lacks.
    EXPECT_EQ(rows.size(), entries.size()) << "a member the interface does not have";
    for (const test::Declared& entry : entries) {
        SCOPED_TRACE(std::string(entry.name));
        const auto row = rows.find({std::string(entry.name), kind_name(entry.kind)});
        ASSERT_NE(row, rows.end());
        const std::string& cells = row->second;
        EXPECT_NE(cells.find("<td>" + std::to_string(entry.position) + "</td><td>" + std::string(entry.name) + "</td>"),
                  std::string::npos) << cells;
        // The tags on both sides keep DISPID 1 from matching 11, and the leading closing tag keeps
        // the position cell, first in its row, from matching.
        EXPECT_NE(cells.find("</td><td>" + std::to_string(entry.dispid) + "</td><td>"), std::string::npos) << cells;
        const auto params = declared_params(entry.signature);
        // Cell 3 holds the parameters, after name, kind and DISPID. A member with only a return
        // value counts as having some, so "none" would be wrong there.
        EXPECT_EQ(cells_after_position(cells).at(3) == "none", params.empty()) << cells;
        for (const std::string& param : params) {
            // The tag after the parameter stops "Text" from matching the start of a longer name.
            // Only a return value ends in "* ", having no name in the table, so anything may
            // follow it on the page.
            const bool listed = cells.find(param + "<br>") != std::string::npos ||
                                cells.find(param + "</td>") != std::string::npos ||
                                (param.ends_with("* ") && cells.find(param) != std::string::npos);
            EXPECT_TRUE(listed) << param << " in " << cells;
        }
    }
}

// The lambdas must capture nothing, or they would not convert to the function pointer in
// DocumentedInterface. The last one names each test after its interface; such names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Interfaces, InterfacePageTest,
                         ::testing::Values(DocumentedInterface{"ICS_BGR_Harvin_KL", [] { return test::harvin_interface; },
                                                               "CS_BGR_Harvin_KL", "Sorvik.CS_BGR_Harvin_KL"},
                                           DocumentedInterface{"ICS_BGR_Brenna_KL", [] { return test::brenna_interface; },
                                                               "CS_BGR_Brenna_KL", "Sorvik.CS_BGR_Brenna_KL"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::automation::testing
