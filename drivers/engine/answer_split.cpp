#include "drivers/engine/answer_split.h"

#include "link/KStrParser.h"
#include "link/u_FP_BASE.h"

namespace korvel::engine {

namespace {
constexpr uint16_t kCodePage = 1251;
}

void split_answer(const Command& command, const std::string& answer, OutputRefs outputs) {
    link::KStrParser::TStrings items;
    link::KStrParser::WS2Strings(link::TFP_BASE::AnsiStringToWideString(answer, kCodePage), items, command.separators);
    for (size_t k = 0; k < command.sources.size(); ++k) {
        const Source& source = command.sources[k];
        if (source.item >= items.size()) continue;
        const std::u16string& item = items[source.item];
        if (source.from >= item.size()) continue;
        outputs[k].get() = link::TFP_BASE::WideStringToAnsiString(item.substr(source.from, source.count), kCodePage);
    }
}

}  // namespace korvel::engine
