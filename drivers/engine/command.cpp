/*
 * Turns a textual row into a Command whose parts refer to each other by index. RowCompiler parses
 * the head first, because the data field, the checks and the sources are all resolved against the
 * inputs and outputs found there. An inconsistency ends in fail, which throws with the row's head
 * in the message, so no half-built command gets out. The object collects its result in one member
 * and moves it out at the end, so each object serves a single compile call.
 */
#include "drivers/engine/command.h"

#include <algorithm>
#include <stdexcept>

namespace korvel::engine {

namespace {

// Strips blanks only, not tabs or line breaks. The result is a view into the caller's text and
// must not outlive it.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

class RowCompiler {
public:
    explicit RowCompiler(const Row& row) : row_(row) {}

    Command compile() {
        parse_head();
        parse_data();
        command_.input_check_order = check_order(row_.checks, command_.inputs);
        command_.output_check_order = check_order(row_.answer.checks, command_.outputs);
        command_.sources = sources();
        command_.separators = row_.answer.separators;
        command_.last_takes_rest = row_.answer.last_takes_rest;
        // Runs after the outputs and separators are in place, since it reads them from command_.
        if (command_.last_takes_rest) check_rest_rule();
        command_.code = row_.code;
        // The flags follow from what the steps above have filled in, so this must stay behind
        // them: a row with an empty data text, for example, gets construct_input false.
        command_.procedures = {
            .check_input = !command_.input_check_order.empty(),
            .construct_input = !command_.data.empty(),
            .get_output = !command_.outputs.empty(),
            .check_output = !command_.output_check_order.empty(),
        };
        // A member is not moved by a plain return; without std::move the whole command would be
        // copied.
        return std::move(command_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::invalid_argument("command row \"" + row_.head + "\": " + what);
    }

    // "CMD_38_0_0(var Allreceipt, var ErrCode)"
    void parse_head() {
        const std::string_view head = row_.head;
        const size_t open = head.find('(');
        // The order of the two tests matters: back() needs a head that is not empty, which a found
        // "(" guarantees.
        if (open == std::string_view::npos || head.back() != ')') fail("head without a parameter list");
        if (open == 0) fail("head without a name");
        command_.name = std::string(trimmed(head.substr(0, open)));
        // Drops both parentheses. In "CMD_60_0_0()" the "(" is at 10 and the size is 12, so the
        // length is 0 and the command has no parameters.
        std::string_view params = head.substr(open + 1, head.size() - open - 2);
        if (trimmed(params).empty()) return;
        while (true) {
            const size_t comma = params.find(',');
            std::string_view param = trimmed(params.substr(0, comma));
            const bool output = param.starts_with("var ");
            if (output) param = trimmed(param.substr(4));
            if (param.empty()) fail("empty parameter name");
            // Inputs and outputs share one set of names, so "X, var X" is refused just like "X,
            // X".
            if (index_of(command_.inputs, param) >= 0 || index_of(command_.outputs, param) >= 0) {
                fail("parameter " + std::string(param) + " named twice");
            }
            if (output) {
                // The size is read before the push_back below, so it is the place the new output
                // will take.
                command_.params.push_back({true, command_.outputs.size()});
                command_.outputs.push_back({std::string(param), {}});
            } else {
                command_.params.push_back({false, command_.inputs.size()});
                command_.inputs.push_back({std::string(param), std::nullopt, {}});
            }
            if (comma == std::string_view::npos) break;
            params.remove_prefix(comma + 1);
        }
    }

    // "{L1(42)}\n{L2(42)}\t{TaxCd(1)}{Price}"
    void parse_data() {
        // Alternates between literals and braces: "{Dept},{TaxGr}" becomes the input Dept, the
        // literal "," and the input TaxGr.
        std::string_view data = row_.data;
        while (!data.empty()) {
            const size_t open = data.find('{');
            // Also true when no brace is left: the literal is then all the remaining text and the
            // loop ends after it.
            if (open != 0) {
                const std::string_view literal = data.substr(0, open);
                if (literal.find('}') != std::string_view::npos) fail("unmatched '}' in the data field");
                command_.data.push_back({Piece::literal, std::string(literal)});
                if (open == std::string_view::npos) break;
                data.remove_prefix(open);
            }
            const size_t close = data.find('}');
            if (close == std::string_view::npos) fail("unmatched '{' in the data field");
            add_input_piece(data.substr(1, close - 1));
            data.remove_prefix(close + 1);
        }
    }

    // Takes the text between the braces: "Line1(28)" gives the input Line1 and the cut 28, plain
    // "Dept" an input without a cut.
    void add_input_piece(std::string_view item) {
        std::optional<size_t> cut;
        const size_t paren = item.find('(');
        if (paren != std::string_view::npos) {
            if (item.back() != ')') fail("bad cut width in {" + std::string(item) + "}");
            size_t n = 0;
            for (char c : item.substr(paren + 1, item.size() - paren - 2)) {
                if (c < '0' || c > '9') fail("bad cut width in {" + std::string(item) + "}");
                n = n * 10 + static_cast<size_t>(c - '0');
            }
            cut = n;
            item = item.substr(0, paren);
        }
        const int index = index_of(command_.inputs, item);
        if (index < 0) fail("the data field names {" + std::string(item) + "}, which is no input");
        auto& input = command_.inputs[static_cast<size_t>(index)];
        // The cut is stored with the input, not with the piece, so an input that has a width must
        // repeat it wherever the data field names it again.
        if (input.cut && cut != input.cut) fail("input " + input.name + " is cut at two widths");
        input.cut = cut;
        command_.data.push_back({index, {}});
    }

    // Copies each check's rules into its parameter and returns the parameter indices in the order
    // of the checks, which may differ from the head's. A parameter without a check keeps empty
    // rules.
    template <class Param>
    std::vector<size_t> check_order(const std::vector<ParamRules>& checks, std::vector<Param>& params) {
        std::vector<size_t> order;
        for (const auto& check : checks) {
            const int index = index_of(params, check.name);
            if (index < 0) fail("the checks name " + check.name + ", which is no parameter of that direction");
            if (std::find(order.begin(), order.end(), static_cast<size_t>(index)) != order.end()) {
                fail("the checks name " + check.name + " twice");
            }
            params[static_cast<size_t>(index)].rules = check.rules;
            order.push_back(static_cast<size_t>(index));
        }
        return order;
    }

    // Gives one source per output, in output order, as split_answer pairs them by position.
    std::vector<Source> sources() const {
        const size_t n = command_.outputs.size();
        const Split& split = row_.answer.split;
        std::vector<Source> result;
        switch (split.kind) {
            case Split::Kind::Plain:
                for (size_t k = 0; k < n; ++k) result.push_back({k, 0, Split::to_end});
                // Output k reads item k; a keep changes only how many characters are taken from
                // its start.
                for (const auto& keep : split.keeps) {
                    if (keep.output >= n) fail("a kept output beyond the last output");
                    result[keep.output].count = keep.count;
                }
                break;
            case Split::Kind::FirstCharacter:
                // The first two outputs share item 0, so later ones lie one item back: from the
                // items "P12" and "5", output 0 gets "P", output 1 the text from "1" on, and
                // output 2 "5".
                if (n < 2) fail("splitting off the first character needs two outputs");
                result.push_back({0, 0, 1});
                result.push_back({0, 1, split.rest});
                for (size_t k = 2; k < n; ++k) result.push_back({k - 1, 0, Split::to_end});
                break;
            case Split::Kind::Positions:
                if (split.cuts.size() != n) fail("one cut per output is needed");
                for (const auto& cut : split.cuts) {
                    // Rows count characters from 1, sources from 0: the cut {4, 2} becomes from 3,
                    // count 2. A 0 would wrap around to a huge unsigned offset.
                    if (cut.from == 0) fail("cut positions count from 1");
                    result.push_back({0, cut.from - 1, cut.count});
                }
                break;
        }
        return result;
    }

    // These limits follow from split_answer, which looks for the last output's item with the first
    // separator alone and ignores that source's count. A second separator could shift the item's
    // start, and a cut's or keep's length would have no effect.
    void check_rest_rule() const {
        if (command_.outputs.empty()) fail("the last output takes the rest, but there is no output");
        if (command_.separators.size() != 1) fail("the last output takes the rest only with one separator");
        if (row_.answer.split.kind == Split::Kind::Positions) fail("the last output takes the rest of no cut");
        for (const auto& keep : row_.answer.split.keeps)
            if (keep.output + 1 == command_.outputs.size()) fail("the last output takes the rest and keeps a start");
    }

    // Returns -1 for an unknown name, so callers must test the sign before converting to size_t.
    template <class Param>
    static int index_of(const std::vector<Param>& params, std::string_view name) {
        for (size_t i = 0; i < params.size(); ++i) {
            if (params[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    const Row& row_;
    Command command_;
};

}  // namespace

Command compile(const Row& row) { return RowCompiler(row).compile(); }

}  // namespace korvel::engine
