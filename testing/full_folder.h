#pragma once
// A folder that is a full filesystem for one program: the program runs in a mount namespace of
// its own in which `folder` is a small tmpfs that has been filled up, so its writes there fail
// with "No space left on device" while no real disk fills. Where the system allows no such
// namespace (unprivileged user namespaces switched off), full_folder_available() is false.
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace korvel::testing {

inline constexpr char kUnshare[] = "/usr/bin/unshare";

// The argument vector for kUnshare that runs `program` with `args` on a full `folder`.
inline std::vector<std::string> on_full_folder(const std::string& folder, const std::string& program,
                                               const std::vector<std::string>& args) {
    std::vector<std::string> argv{"-Urm", "/bin/sh", "-c",
                                  "mount -t tmpfs -o size=16k korvel-full \"$0\" || exit 97; "
                                  "head -c 1048576 /dev/zero > \"$0/filler\" 2>/dev/null; exec \"$@\"",
                                  folder, program};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

inline bool full_folder_available() {
    return std::system("/usr/bin/unshare -Urm /bin/sh -c 'mount -t tmpfs none /mnt' >/dev/null 2>&1") == 0;
}

}  // namespace korvel::testing
