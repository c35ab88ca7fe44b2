/*
 * Turns REGEDIT4 text into a key tree and a tree back into text. A Parser pulls lines from a
 * LineSource, joins continued ones and hands each to section() or value_line(), which check the
 * syntax whatever the mode; the mode decides only which nodes, paths and byte ranges are kept. So
 * a malformed line makes a parse throw StoreError even when it lies in a key nobody asked for. The
 * entry points run one Parser each and take its results after run(). Formatting walks the tree,
 * each key before its subkeys.
 */
#include "platform/registry/regedit_text.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/registry/name_set.h"

namespace korvel::reg {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr char kHexDigits[] = "0123456789abcdef";

// Drops '\r' as well, so a file with CRLF line ends reads the same as one with LF.
std::string_view trim_right(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view trim_left(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The size check comes first because substr would otherwise shorten the prefix part without
// notice. Both sides are folded, so "DWORD:" serves as well as "dword:".
bool starts_with_folded(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && fold_name(s.substr(0, prefix.size())) == fold_name(prefix);
}

// Nothing for a character that is no hex digit, so callers use the same call to test and to
// convert: 'b' and 'B' both give 11.
std::optional<unsigned> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

void append_quoted(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        // char may be signed: without the cast a UTF-8 byte from 0x80 up could be negative, pass
        // for a control byte and index kHexDigits out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            // A newline (0x0a) becomes \x0a, high half first, so it cannot split the line the
            // value stands on.
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

// A last line without "\n" still counts, and a final "\n" adds no empty line: "a\nb\n" gives "a"
// and "b" and leaves pos_ at 4, the size of the text.
bool TextLines::next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const size_t end = text_.find('\n', pos_);
    line = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    return true;
}

namespace {

// The names of a backslash-separated key path one by one, without allocating; empty segments
// are skipped, as split_key_path does.
class PathNames {
public:
    explicit PathNames(std::string_view path) : rest_(path) {}
    // The loop passes over empty segments: "\A\\B\" gives "A", then "B", then false. The names are
    // views into the path, which must outlive them; a copy of the object goes on from the same
    // place on its own.
    bool next(std::string_view& name) {
        while (!rest_.empty()) {
            const size_t cut = rest_.find('\\');
            name = rest_.substr(0, cut);
            rest_ = cut == std::string_view::npos ? std::string_view() : rest_.substr(cut + 1);
            if (!name.empty()) return true;
        }
        return false;
    }

private:
    std::string_view rest_;
};

// Folds ASCII letters only and leaves the bytes of UTF-8 sequences alone. Its results are compared
// with those of fold_name, so the two must fold alike.
char fold_char(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the first argument is folded here; the second must be folded already, since a capital in it
// would never match.
bool equal_folded(std::string_view name, std::string_view folded) {
    if (name.size() != folded.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (fold_char(name[i]) != folded[i]) return false;
    return true;
}

// Reads the lines of a file, joining hex continuations, and reports faults with their line.
// With a key path, only that key keeps its values (with its subtree, when asked); the keys above
// it and the names of its subkeys are kept too, and every other line is checked and let go
// without building anything of it, since a large store is mostly lines that are let go.
class Parser {
public:
    // Whole builds nodes for every section. Key and Subtree build only along and below the path in
    // only_, and Subtree also records byte ranges. Index builds no nodes and records a path and a
    // range for each section.
    enum class Keep { Whole, Key, Subtree, Index };

    Parser(LineSource& lines, const std::string& file, std::string_view root_name, Keep keep,
           std::string_view only = {})
        : lines_(lines), file_(file), root_name_(root_name), root_folded_(fold_name(root_name)), keep_(keep) {
        // An empty path leaves only_ empty, which makes the root itself the key that Key and
        // Subtree keep.
        PathNames names(only);
        for (std::string_view name; names.next(name);) only_.push_back(fold_name(name));
    }

    // Good for one call, as it moves root_ out. A file without lines, or with blank ones only,
    // gives an empty tree and leaves has_header_ false.
    std::unique_ptr<KeyNode> run() {
        if (!next_line()) return std::move(root_);
        // A UTF-8 byte order mark may stand before the header, and only there.
        if (line_.substr(0, 3) == "\xEF\xBB\xBF") line_.remove_prefix(3);
        if (trim_right(line_) != kHeader) {
            const bool blank = trim_right(line_).empty();
            while (blank && next_line())
                if (!trim_right(line_).empty()) break;
            if (blank && !lines_left_) return std::move(root_);
            line_no_ = 1;
            fail("the first line is not " + std::string(kHeader));
        }
        has_header_ = true;
        KeyNode* key = nullptr;
        // Needed beside key, which is also nullptr inside a section whose values are let go.
        bool in_section = false;
        while (next_line()) {
            std::string_view line = trim_right(line_);
            if (line.empty()) continue;
            if (line.front() == '[') {
                // Must come before section(), which may open the next range: the start of this
                // [key] line is the end of the range before it.
                close_range(line_start_);
                key = section(line);
                section_names_.clear();
                in_section = true;
                continue;
            }
            if (!in_section) fail("a value before the first [key] line");
            // A continued line is copied to joined_ because the view in line_ ends with the next
            // read. Each round drops the backslash and appends the next line trimmed: `hex:01,\`
            // and `  02` become `hex:01,02`. A fault found in the joined text is reported with the
            // number of its last line.
            if (line.back() == '\\') {
                joined_.assign(line);
                while (!joined_.empty() && joined_.back() == '\\') {
                    joined_.pop_back();
                    if (!next_line()) fail("the file ends inside a continued line");
                    joined_ += trim_left(trim_right(line_));
                }
                line = joined_;
            }
            value_line(key, line);
        }
        // No [key] line follows the last section, so its range ends where reading stopped.
        close_range(lines_.position());
        return std::move(root_);
    }

    std::vector<ByteRange> take_sections() { return std::move(sections_); }
    std::vector<std::string> take_paths() { return std::move(paths_); }
    bool has_header() const { return has_header_; }

private:
    // The position is taken before the read, which makes line_start_ the offset of the line's
    // first byte. The failed read at the end leaves line_no_ on the last line, so a fault found
    // there names a line that exists.
    bool next_line() {
        line_start_ = lines_.position();
        lines_left_ = lines_.next(line_);
        if (lines_left_) ++line_no_;
        return lines_left_;
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw StoreError("registry file " + file_ + ", line " + std::to_string(line_no_) + ": " + what);
    }

    // The flag keeps a finished range from growing. If a kept section starts at 100 and the next
    // [key] line at 180, its range is [100, 180); should that next section be let go, the [key]
    // line at 250 must not move the end.
    void close_range(uint64_t end) {
        if (!range_open_) return;
        sections_.back().end = end;
        range_open_ = false;
    }

    // The node whose values this section fills; nullptr for a section whose values are let go.
    KeyNode* section(std::string_view line) {
        // Also refuses a lone "[", whose last character is the bracket itself, so the line has at
        // least two characters when the substr below takes two off.
        if (line.back() != ']') fail("a [key] line without its closing bracket");
        PathNames names(line.substr(1, line.size() - 2));
        std::string_view name;
        if (!names.next(name) || !equal_folded(name, root_folded_)) fail("a key outside " + std::string(root_name_));
        KeyNode* node = root_.get();
        if (keep_ == Keep::Index) {
            // The path is put together anew from its names, which drops doubled and trailing
            // backslashes but keeps the spelling. One path and one range are added per section, so
            // equal indexes belong together, and a key with two sections has two entries.
            std::string& path = paths_.emplace_back();
            while (names.next(name)) {
                if (!path.empty()) path += '\\';
                path += name;
            }
            // The end is a placeholder until close_range() sets it.
            sections_.push_back({line_start_, line_start_});
            range_open_ = true;
            return nullptr;
        }
        if (keep_ == Keep::Whole) {
            while (names.next(name)) node = &node->add_child(name);
            return node;
        }
        // The names up to the key's own must be its path; an ancestor's section gives only the
        // keys on the path, and one below the key (for the key alone) only the name of its subkey.
        PathNames probe = names;
        // depth counts the names matched so far. With only_ holding "software" and "a", the
        // section Software\B fails at depth 1 and adds nothing, Software stops at depth 1 as an
        // ancestor, and Software\A\C reaches 2 with "C" as the subkey.
        size_t depth = 0;
        while (depth < only_.size() && probe.next(name)) {
            if (!equal_folded(name, only_[depth])) return nullptr;
            ++depth;
        }
        std::string_view subkey;
        const bool below = probe.next(subkey);
        // Only probe has moved, so names still stands just past the root. Adding nodes in this
        // second pass keeps a section that fails to match from leaving any behind.
        for (size_t i = 0; i < depth; ++i) {
            names.next(name);
            node = &node->add_child(name);
        }
        if (depth < only_.size()) return nullptr;
        if (keep_ == Keep::Key) {
            if (!below) return node;
            node->add_child(subkey);
            return nullptr;
        }
        while (names.next(name)) node = &node->add_child(name);
        // Ancestors have returned by now, so ranges cover only the key and what lies below it.
        sections_.push_back({line_start_, line_start_});
        range_open_ = true;
        return node;
    }

    // A quoted text from the start of s, into out unless it is only checked; s is left after
    // the closing quote.
    void quoted(std::string_view& s, std::string* out) {
        if (s.empty() || s.front() != '"') fail("a quoted text was expected");
        // i starts past the opening quote. Each round copies the plain run up to the next quote or
        // backslash in one piece, then deals with that character.
        size_t i = 1;
        for (;;) {
            size_t plain = i;
            while (plain < s.size() && s[plain] != '"' && s[plain] != '\\') ++plain;
            if (out) out->append(s, i, plain - i);
            i = plain;
            if (i >= s.size()) fail("a quoted text without its closing quote");
            if (s[i] == '"') break;
            // A backslash at the very end has nothing to escape, and s[i] would lie outside the
            // text.
            if (++i >= s.size()) fail("a quoted text without its closing quote");
            if (s[i] == '\\' || s[i] == '"') {
                if (out) *out += s[i];
                ++i;
            } else if (s[i] == 'x' && i + 2 < s.size() && hex_digit(s[i + 1]) && hex_digit(s[i + 2])) {
                // i is on the 'x' here: \x4B gives 4 * 16 + 11 = 75, and the three characters are
                // skipped together.
                if (out) *out += static_cast<char>(*hex_digit(s[i + 1]) * 16 + *hex_digit(s[i + 2]));
                i += 3;
            } else {
                fail("an unknown escape \\" + std::string(1, s[i]) + " in a quoted text");
            }
        }
        // i is on the closing quote; what follows is left for the caller to judge.
        s.remove_prefix(i + 1);
    }

    // The data after '=', into out unless it is only checked.
    void data(std::string_view s, Value* out) {
        // Without out every check is still made, so a value that is let go fails just as one that
        // is kept.
        if (!s.empty() && s.front() == '"') {
            if (out) out->type = ValueType::String;
            quoted(s, out ? &out->text : nullptr);
            if (!trim_left(s).empty()) fail("text after the closing quote");
        } else if (starts_with_folded(s, "dword:")) {
            s.remove_prefix(6);
            uint32_t dword = 0;
            // from_chars stops at the first character it cannot use and takes neither a sign nor
            // "0x", so end must reach the end of the text. The size test is for leading zeros:
            // "000000001" fits the range but has nine digits.
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), dword, 16);
            if (ec != std::errc() || end != s.data() + s.size() || s.size() > 8)
                fail("a dword needs one to eight hexadecimal digits");
            if (out) {
                out->type = ValueType::DWord;
                out->dword = dword;
            }
        } else if (starts_with_folded(s, "hex:")) {
            if (out) out->type = ValueType::Binary;
            s.remove_prefix(4);
            // Nothing after "hex:" is an empty value. Blanks may stand around the commas, not
            // within a byte.
            while (!(s = trim_left(s)).empty()) {
                if (s.size() < 2 || !hex_digit(s[0]) || !hex_digit(s[1])) fail("a hex byte needs two digits");
                if (out) out->binary.push_back(static_cast<uint8_t>(*hex_digit(s[0]) * 16 + *hex_digit(s[1])));
                s = trim_left(s.substr(2));
                if (s.empty()) break;
                if (s.front() != ',') fail("hex bytes must be separated by commas");
                s.remove_prefix(1);
                // Checked here because the loop condition would otherwise take "01," for a
                // finished list.
                if (trim_left(s).empty()) fail("a comma after the last hex byte");
            }
        } else {
            fail("unsupported value data (a quoted text, dword: or hex: was expected)");
        }
    }

    void value_line(KeyNode* key, std::string_view line) {
        name_.clear();
        // '@' leaves the name empty, just as "" in quotes does, so the two in one section are a
        // repeat.
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            quoted(line, &name_);
        }
        line = trim_left(line);
        if (line.empty() || line.front() != '=') fail("'=' expected after the value name");
        Value v;
        // No key means a section that is let go: the data is checked and nothing is stored.
        data(trim_left(line.substr(1)), key ? &v : nullptr);
        folded_.assign(name_);
        for (char& c : folded_) c = fold_char(c);
        // A key may come in several sections; the names of the section at hand catch a repeat
        // in a key that is let go.
        if ((key && key->value(name_)) || !section_names_.insert(folded_))
            fail("the value \"" + name_ + "\" appears twice in its key");
        // Has to follow the check above, which would otherwise find this very value in the key.
        if (key) key->set_value(name_, v);
    }

    // The source, the file name and the root's name belong to the caller and must outlive the
    // parser.
    LineSource& lines_;
    const std::string& file_;
    std::string_view root_name_;
    std::string root_folded_;
    Keep keep_;
    std::vector<std::string> only_;   // the folded names of the one key kept
    // Stands for the root key; its children are the first names after root_name_.
    std::unique_ptr<KeyNode> root_ = std::make_unique<KeyNode>();
    // A view into the source's memory, good until the next next_line().
    std::string_view line_;
    uint64_t line_start_ = 0;         // the offset of line_ in the file
    std::string joined_;              // a line with its continuations
    std::string name_, folded_;       // of the value at hand
    NameSet section_names_;
    std::vector<ByteRange> sections_;
    std::vector<std::string> paths_;  // of the sections, when indexing
    bool range_open_ = false;
    bool has_header_ = false;
    bool lines_left_ = true;
    size_t line_no_ = 0;
};

void format_value(std::string& out, const NamedValue& nv) {
    if (nv.name.empty()) {
        out += '@';
    } else {
        append_quoted(out, nv.name);
    }
    out += '=';
    const Value& v = nv.value;
    switch (v.type) {
    case ValueType::String:
        append_quoted(out, v.text);
        break;
    case ValueType::DWord:
        out += "dword:";
        // Eight digits, the highest first: 10 comes out as 0000000a.
        for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(v.dword >> shift) & 15];
        break;
    case ValueType::Binary:
        out += "hex:";
        for (size_t i = 0; i < v.binary.size(); ++i) {
            if (i) out += ',';
            out += kHexDigits[v.binary[i] >> 4];
            out += kHexDigits[v.binary[i] & 15];
        }
        break;
    }
    out += '\n';
}

void format_key(std::string& out, const KeyNode& key, const std::string& path, bool is_root) {
    // The root gets a section only when it has values. Any other key gets one even when empty,
    // since a key with neither values nor subkeys would otherwise vanish from the file.
    if (!is_root || !key.values().empty()) {
        out += '[' + path + "]\n";
        for (const auto& [folded, nv] : key.values()) format_value(out, nv);
        out += '\n';
    }
    // The path grows by the child's own spelling, not by the folded name it is filed under.
    for (const auto& [folded, child] : key.children())
        format_key(out, *child, path + '\\' + child->name(), false);
}

}  // namespace

std::unique_ptr<KeyNode> parse_regedit(std::string_view text, const std::string& file,
                                       std::string_view root_name) {
    TextLines lines(text);
    return Parser(lines, file, root_name, Parser::Keep::Whole).run();
}

std::unique_ptr<KeyNode> parse_regedit_key(LineSource& lines, const std::string& file, std::string_view root_name,
                                           std::string_view key) {
    return Parser(lines, file, root_name, Parser::Keep::Key, key).run();
}

KeySubtree parse_regedit_subtree(LineSource& lines, const std::string& file, std::string_view root_name,
                                 std::string_view key) {
    Parser parser(lines, file, root_name, Parser::Keep::Subtree, key);
    KeySubtree subtree;
    // The parse has to come before the take calls, which only hand over what it gathered.
    subtree.tree = parser.run();
    subtree.sections = parser.take_sections();
    subtree.has_header = parser.has_header();
    return subtree;
}

SectionIndex index_regedit(LineSource& lines, const std::string& file, std::string_view root_name) {
    Parser parser(lines, file, root_name, Parser::Keep::Index);
    // The tree returned is dropped: indexing adds no nodes to it.
    parser.run();
    SectionIndex index;
    index.paths = parser.take_paths();
    index.sections = parser.take_sections();
    index.has_header = parser.has_header();
    return index;
}

std::string format_regedit_key(const KeyNode& key, const std::string& path) {
    std::string out;
    // Passed as no root, so the key's section is written even without values.
    format_key(out, key, path, false);
    return out;
}

std::string format_regedit(const KeyNode& root, std::string_view root_name) {
    std::string out(kHeader);
    out += "\n\n";
    // An empty tree gives the header and a blank line, which parses as an empty store with
    // has_header set.
    format_key(out, root, std::string(root_name), true);
    return out;
}

}  // namespace korvel::reg
