#include "pelmora/tray/tray_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/qt/drawn_icon.h"

namespace korvel::pelmora {

namespace {

// On a 32 by 32 grid: the disc, the receipt with a torn lower edge, its lines and its total.
void paint_receipt(QPainter& p) {
    p.setPen(QPen(QColor(0x0b, 0x5d, 0x3b), 1.2));
    p.setBrush(QColor(0x17, 0x9c, 0x63));
    p.drawEllipse(QRectF(1, 1, 30, 30));

    p.setPen(QPen(QColor(0x44, 0x44, 0x44), 1.0));
    p.setBrush(Qt::white);
    QPainterPath receipt;
    receipt.moveTo(10, 6);
    receipt.lineTo(22, 6);
    receipt.lineTo(22, 25);
    for (int x = 22; x > 10; x -= 2) {   // the torn edge
        receipt.lineTo(x - 1, 26.5);
        receipt.lineTo(x - 2, 25);
    }
    receipt.closeSubpath();
    p.drawPath(receipt);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1.3));
    for (int y : {10, 13, 16}) p.drawLine(QPointF(12.5, y), QPointF(y == 13 ? 17.5 : 19.5, y));
    p.setPen(QPen(QColor(0x0b, 0x5d, 0x3b), 2.0));
    p.drawLine(QPointF(12.5, 21), QPointF(19.5, 21));
}

}  // namespace

QIcon pelmora_tray_icon() { return ui::drawn_icon(paint_receipt); }

}  // namespace korvel::pelmora
