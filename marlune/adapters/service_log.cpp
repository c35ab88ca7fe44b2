#include "marlune/adapters/service_log.h"

#include <cstdio>

namespace korvel::marlune {

void log_line(std::string_view text) {
    std::fprintf(stderr, "libmarlune: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace korvel::marlune
