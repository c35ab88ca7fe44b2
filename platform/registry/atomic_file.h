#pragma once
// Replacing a file so that readers see the old text or the new one, never half of it, and so that
// a symlink planted beside it (at its name or a temporary name) is never followed.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::reg {

// Writes text to a new temporary in path's folder (mkstemp: O_CREAT|O_EXCL|O_NOFOLLOW), syncs it
// and renames it over path. The result takes the mode of the regular file it replaces, and its
// owner and group where the process may set them; otherwise (no file, or a symlink, which is
// replaced and not followed) it gets new_mode. False with errno set when it fails; path is then
// as it was and the temporary is gone.
bool write_atomically(const std::string& path, std::string_view text, mode_t new_mode);
// The same for a text too large to hold: `write` writes it to the temporary's descriptor and
// answers false with errno set when it cannot.
bool write_atomically(const std::string& path, const std::function<bool(int fd)>& write, mode_t new_mode);
// Writes all of text to fd; false with errno set when it cannot.
bool write_all(int fd, std::string_view text);
// Copies bytes [from, to) of in (to the end for nothing) to out; false with errno set when a read
// or a write fails. `last` keeps the last two bytes copied.
bool copy_bytes(int in, uint64_t from, std::optional<uint64_t> to, int out, std::string& last);

// Removes the temporaries that write_atomically leaves behind for path when its process dies
// before the rename. Only for a caller that knows no writer of path is running.
void remove_temporaries(const std::string& path);

}  // namespace korvel::reg
