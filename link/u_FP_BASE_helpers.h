#pragma once
// What the drivers' bases share: their log folder, and the text of a port that did not open.
#include <string>

namespace korvel::link {

// Starts a new log file in Folder (a '\' counts as '/'): makes the folder with its parents (-1),
// deletes a file of the log's name, a symbolic link itself and never what it points to (-3),
// and writes the creation line, after which the file must be there (-4). 0 on success. `step`
// holds the code of the step in progress, so that a caller can tell where an exception came from.
int start_new_log_file(const std::string& Folder, int& step);

// The last error text of a command whose serial port COM`port` is not open: the port and why it
// does not open now ("COM3 (/dev/ttyUSB0): no such device ..."), or that it is not open when it
// would open now.
std::string unopened_port_text(int port);

}  // namespace korvel::link
