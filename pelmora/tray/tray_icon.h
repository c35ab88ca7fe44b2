#pragma once
// The icon of pelmora in the notification area, drawn in code: a receipt on a green disc.
#include <QIcon>

namespace korvel::pelmora {

QIcon pelmora_tray_icon();

}  // namespace korvel::pelmora
