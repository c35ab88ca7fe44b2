#pragma once
// The icon of sorvik in the notification area, drawn in code: a fiscal printer with its receipt.
#include <QIcon>

namespace korvel::automation {

QIcon sorvik_tray_icon();

}  // namespace korvel::automation
