/*
 * Looks for a group that decides access, first on the store file and then on its folder, since
 * either can bar the way, and has rtl::group_advice word the result.
 */
#include "platform/registry/group_access.h"

#include <sys/stat.h>

#include "platform/rtl/accounts.h"

namespace korvel::reg {

namespace {

std::optional<std::string> advice_for(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    const mode_t group_bits = (st.st_mode >> 3) & 07;
    const mode_t other_bits = st.st_mode & 07;
    // Mode 0640 gives 4 & ~0 = 4, so the group matters; 0644 gives 4 & ~4 = 0 and no advice.
    if ((group_bits & ~other_bits) == 0) return std::nullopt;
    return rtl::group_advice(path, st.st_gid);
}

}  // namespace

std::optional<std::string> group_advice(const std::string& store_path) {
    if (auto advice = advice_for(store_path)) return advice;
    const size_t cut = store_path.find_last_of('/');
    if (cut == std::string::npos || cut == 0) return std::nullopt;
    return advice_for(store_path.substr(0, cut));
}

}  // namespace korvel::reg
