#pragma once
// The folder that receives the Kenya printer's electronic journals. The service object writes
// there from the point-of-sale application's account, and the configurator that may make the
// folder first runs in another account of the same group; so folders made here, by either,
// belong to the group of the machine registry store (the group of the service objects, see the
// README) and are writable by it, with the set-group-ID bit so that what is made inside keeps
// that group.
#include <string>

namespace korvel::opos {

// Makes an absolute folder with its missing parents (mode 2770, the store's group); existing
// folders are left as they are. True when the folder exists afterwards. A relative path is
// refused: the service object runs in another working folder.
bool make_journal_folder(const std::string& path);

}  // namespace korvel::opos
