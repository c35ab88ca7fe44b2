/*
 * Fills a command's outputs from one answer text: the host cuts the answer into items, and the
 * source at each output's position tells which item and which characters of it to copy.
 */
#include "drivers/engine/answer_split.h"

namespace korvel::engine {

namespace {

// Where item `item` begins in an answer cut at `separator` alone.
size_t item_start(const std::string& answer, const std::string& separator, size_t item) {
    size_t at = 0;
    for (size_t k = 0; k < item; ++k) {
        at = answer.find(separator, at);
        if (at == std::string::npos) return at;
        at += separator.size();
    }
    return at;
}

}  // namespace

void split_answer(const Command& command, const std::string& answer, OutputRefs outputs, CommandHost& host) {
    const std::vector<std::string> items = host.split(answer, command.separators);
    const size_t n = command.sources.size();
    for (size_t k = 0; k < n; ++k) {
        const Source& source = command.sources[k];
        if (source.item >= items.size()) continue;
        const std::string& item = items[source.item];
        // The rest is copied from the answer itself, not from the item, so later separators stay
        // in the value. With separator "," and item 2, "a,b,c,d" is entered at offset 4 and gives
        // "c,d".
        if (command.last_takes_rest && k + 1 == n) {
            const size_t start = item_start(answer, command.separators.front(), source.item);
            if (start != std::string::npos && start + source.from < answer.size())
                outputs[k].get().assign(answer, start + source.from);
            continue;
        }
        // A start beyond the item's end would make assign throw, and one exactly at its end would
        // blank the output.
        if (source.from >= item.size()) continue;
        outputs[k].get().assign(item, source.from, source.count);
    }
}

}  // namespace korvel::engine
