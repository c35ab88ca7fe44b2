/*
 * Runs one paint callback over six transparent pixmaps, from 16 to 64 pixels square, and collects
 * them in a QIcon.
 */
#include "platform/ui/qt/drawn_icon.h"

#include <QPixmap>

namespace korvel::ui {

QIcon drawn_icon(const std::function<void(QPainter&)>& paint) {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // At size 16 the factor is 0.5.
        painter.scale(size / 32.0, size / 32.0);
        paint(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace korvel::ui
