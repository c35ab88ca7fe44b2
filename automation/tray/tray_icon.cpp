#include "automation/tray/tray_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/qt/drawn_icon.h"

namespace korvel::automation {

namespace {

// The printer on a 32 by 32 grid: the receipt coming out of its top, its body, the paper slot
// and a green light.
void paint_printer(QPainter& p) {
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.2));
    p.setBrush(Qt::white);
    QPainterPath receipt;
    receipt.moveTo(9, 16);
    receipt.lineTo(9, 3);
    for (int x = 9; x < 23; x += 2) {   // the torn edge
        receipt.lineTo(x + 1, 1.5);
        receipt.lineTo(x + 2, 3);
    }
    receipt.lineTo(23, 16);
    p.drawPath(receipt);
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1.4));
    for (int y : {6, 9, 12}) p.drawLine(QPointF(11.5, y), QPointF(y == 12 ? 16.5 : 20.5, y));

    p.setPen(QPen(QColor(0x0d, 0x2f, 0x5e), 1.2));
    p.setBrush(QColor(0x1f, 0x5f, 0xb4));
    p.drawRoundedRect(QRectF(2.5, 14.5, 27, 15), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0d, 0x2f, 0x5e));
    p.drawRect(QRectF(7, 17, 18, 2.5));
    p.setBrush(QColor(0x3c, 0xd0, 0x5a));
    p.drawEllipse(QRectF(22.5, 23, 4, 4));
    p.setBrush(QColor(0xd6, 0xe4, 0xf5));
    p.drawRoundedRect(QRectF(6, 23, 12, 4), 1, 1);
}

}  // namespace

QIcon sorvik_tray_icon() { return ui::drawn_icon(paint_printer); }

}  // namespace korvel::automation
