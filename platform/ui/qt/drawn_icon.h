#pragma once
// An icon drawn in code: `paint` draws on a 32 × 32 canvas, scaled to each size a panel asks for.
#include <QIcon>
#include <QPainter>

#include <functional>

namespace korvel::ui {

QIcon drawn_icon(const std::function<void(QPainter&)>& paint);

}  // namespace korvel::ui
