// Commands 122 and 124, which answer one record number, and the text line of command 123: the
// family's rows.
#include "drivers/engine/family/rot_rec_text_line.h"

namespace korvel::kalmetd {

engine::RowList rot_rec_text_line_rows() { return engine::family::rot_rec_text_line_rows(); }

}  // namespace korvel::kalmetd
