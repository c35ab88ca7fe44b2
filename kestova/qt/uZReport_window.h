#pragma once
// The window "Z-Report" of the journal download, in a host that runs a Qt application: the
// journal information, the waiting message, the journal text as it arrives and a gauge of the
// lines received. The controls carry the names lbMes1_1 ... lbMes6_2, lbMessage, mem_EJLog,
// Gauge1 and Timer1 as object names.
#include <memory>

#include "kestova/uZReport.h"

namespace korvel::kestova {

// The window, or null when the calling thread is not the one of a running Qt application.
std::unique_ptr<ZReportView> make_zreport_window();

}  // namespace korvel::kestova
