#include "platform/registry/regedit_text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

namespace korvel::reg {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr char kHexDigits[] = "0123456789abcdef";

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view trim_left(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

bool starts_with_folded(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && fold_name(s.substr(0, prefix.size())) == fold_name(prefix);
}

std::optional<unsigned> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

void append_quoted(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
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

bool TextLines::next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const size_t end = text_.find('\n', pos_);
    line = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    return true;
}

namespace {

// Reads the lines of a file, joining hex continuations, and reports faults with their line.
// With a key path, only that key keeps its values; the keys above it and the names of its
// subkeys are kept too, and every other line is checked and let go.
class Parser {
public:
    Parser(LineSource& lines, const std::string& file, std::string_view root_name,
           std::optional<std::string_view> only = std::nullopt)
        : lines_(lines), file_(file), root_name_(root_name), filtered_(only.has_value()) {
        if (only)
            for (std::string_view name : split_key_path(*only)) only_.push_back(fold_name(name));
    }

    std::unique_ptr<KeyNode> run() {
        if (!next_line()) return std::move(root_);
        if (line_.substr(0, 3) == "\xEF\xBB\xBF") line_.remove_prefix(3);
        if (trim_right(line_) != kHeader) {
            const bool blank = trim_right(line_).empty();
            while (blank && next_line())
                if (!trim_right(line_).empty()) break;
            if (blank && !lines_left_) return std::move(root_);
            line_no_ = 1;
            fail("the first line is not " + std::string(kHeader));
        }
        KeyNode* key = nullptr;
        bool in_section = false;
        while (next_line()) {
            std::string_view line = trim_right(line_);
            if (line.empty()) continue;
            if (line.front() == '[') {
                key = section(line);
                section_names_.clear();
                in_section = true;
                continue;
            }
            if (!in_section) fail("a value before the first [key] line");
            std::string joined(line);
            while (!joined.empty() && joined.back() == '\\') {
                joined.pop_back();
                if (!next_line()) fail("the file ends inside a continued line");
                joined += trim_left(trim_right(line_));
            }
            value_line(key, joined);
        }
        return std::move(root_);
    }

private:
    bool next_line() {
        lines_left_ = lines_.next(line_);
        if (lines_left_) ++line_no_;
        return lines_left_;
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw StoreError("registry file " + file_ + ", line " + std::to_string(line_no_) + ": " + what);
    }

    // The node whose values this section fills; nullptr for a section whose values are let go.
    KeyNode* section(std::string_view line) {
        if (line.back() != ']') fail("a [key] line without its closing bracket");
        const std::string_view path = line.substr(1, line.size() - 2);
        const auto names = split_key_path(path);
        if (names.empty() || fold_name(names.front()) != fold_name(root_name_))
            fail("a key outside " + std::string(root_name_));
        const size_t depth = names.size() - 1;
        size_t kept = depth;
        if (filtered_) {
            const size_t common = std::min(depth, only_.size());
            for (size_t i = 0; i < common; ++i)
                if (fold_name(names[i + 1]) != only_[i]) return nullptr;
            // Below the key: only the name of its subkey on the way.
            kept = std::min(depth, only_.size() + 1);
        }
        KeyNode* node = root_.get();
        for (size_t i = 1; i <= kept; ++i) node = &node->add_child(names[i]);
        return kept == depth && (!filtered_ || depth == only_.size()) ? node : nullptr;
    }

    // A quoted text from the start of s; s is left after the closing quote.
    std::string quoted(std::string_view& s) {
        if (s.empty() || s.front() != '"') fail("a quoted text was expected");
        std::string out;
        size_t i = 1;
        for (; i < s.size() && s[i] != '"'; ++i) {
            if (s[i] != '\\') {
                out += s[i];
                continue;
            }
            if (++i >= s.size()) break;
            if (s[i] == '\\' || s[i] == '"') {
                out += s[i];
            } else if (s[i] == 'x' && i + 2 < s.size() && hex_digit(s[i + 1]) && hex_digit(s[i + 2])) {
                out += static_cast<char>(*hex_digit(s[i + 1]) * 16 + *hex_digit(s[i + 2]));
                i += 2;
            } else {
                fail("an unknown escape \\" + std::string(1, s[i]) + " in a quoted text");
            }
        }
        if (i >= s.size()) fail("a quoted text without its closing quote");
        s.remove_prefix(i + 1);
        return out;
    }

    Value data(std::string_view s) {
        Value v;
        if (!s.empty() && s.front() == '"') {
            v.type = ValueType::String;
            v.text = quoted(s);
            if (!trim_left(s).empty()) fail("text after the closing quote");
        } else if (starts_with_folded(s, "dword:")) {
            v.type = ValueType::DWord;
            s.remove_prefix(6);
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v.dword, 16);
            if (ec != std::errc() || end != s.data() + s.size() || s.size() > 8)
                fail("a dword needs one to eight hexadecimal digits");
        } else if (starts_with_folded(s, "hex:")) {
            v.type = ValueType::Binary;
            s.remove_prefix(4);
            while (!(s = trim_left(s)).empty()) {
                if (s.size() < 2 || !hex_digit(s[0]) || !hex_digit(s[1])) fail("a hex byte needs two digits");
                v.binary.push_back(static_cast<uint8_t>(*hex_digit(s[0]) * 16 + *hex_digit(s[1])));
                s = trim_left(s.substr(2));
                if (s.empty()) break;
                if (s.front() != ',') fail("hex bytes must be separated by commas");
                s.remove_prefix(1);
                if (trim_left(s).empty()) fail("a comma after the last hex byte");
            }
        } else {
            fail("unsupported value data (a quoted text, dword: or hex: was expected)");
        }
        return v;
    }

    void value_line(KeyNode* key, std::string_view line) {
        std::string name;
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            name = quoted(line);
        }
        line = trim_left(line);
        if (line.empty() || line.front() != '=') fail("'=' expected after the value name");
        const Value v = data(trim_left(line.substr(1)));
        // A key may come in several sections; the names of the section at hand catch a repeat
        // in a key that is let go.
        if ((key && key->value(name)) || !section_names_.insert(fold_name(name)).second)
            fail("the value \"" + name + "\" appears twice in its key");
        if (key) key->set_value(name, v);
    }

    LineSource& lines_;
    const std::string& file_;
    std::string_view root_name_;
    bool filtered_;
    std::vector<std::string> only_;   // when filtered, the folded names of the one key kept
    std::unique_ptr<KeyNode> root_ = std::make_unique<KeyNode>();
    std::string_view line_;
    std::set<std::string> section_names_;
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
    if (!is_root || !key.values().empty()) {
        out += '[' + path + "]\n";
        for (const auto& [folded, nv] : key.values()) format_value(out, nv);
        out += '\n';
    }
    for (const auto& [folded, child] : key.children())
        format_key(out, *child, path + '\\' + child->name(), false);
}

}  // namespace

std::unique_ptr<KeyNode> parse_regedit(std::string_view text, const std::string& file,
                                       std::string_view root_name) {
    TextLines lines(text);
    return Parser(lines, file, root_name).run();
}

std::unique_ptr<KeyNode> parse_regedit_key(LineSource& lines, const std::string& file, std::string_view root_name,
                                           std::string_view key) {
    return Parser(lines, file, root_name, key).run();
}

std::string format_regedit(const KeyNode& root, std::string_view root_name) {
    std::string out(kHeader);
    out += "\n\n";
    format_key(out, root, std::string(root_name), true);
    return out;
}

}  // namespace korvel::reg
