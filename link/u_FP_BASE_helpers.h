#pragma once
// What the drivers' bases share of their log folder.
#include <string>

namespace korvel::link {

// Starts a new log file in Folder (a '\' counts as '/'): makes the folder with its parents (-1),
// deletes a file of the log's name, a symbolic link itself and never what it points to (-3),
// and writes the creation line, after which the file must be there (-4). 0 on success. `step`
// holds the code of the step in progress, so that a caller can tell where an exception came from.
int start_new_log_file(const std::string& Folder, int& step);

}  // namespace korvel::link
