#include "automation/tray/form_widgets.h"

#include <QButtonGroup>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace korvel::automation {

RadioGroup::RadioGroup(const char* name, server_wnd_texts::Lines items, QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
    setObjectName(QString::fromUtf8(name));
    auto* layout = new QVBoxLayout(this);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(QString::fromUtf8(item), this);
        buttons_->addButton(button, id++);
        layout->addWidget(button);
    }
    layout->addStretch();
}

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; let go of it to choose none.
    buttons_->setExclusive(false);
    for (QAbstractButton* checked : buttons_->buttons()) checked->setChecked(false);
    buttons_->setExclusive(true);
}

LinkLabel::LinkLabel(const char* text, std::function<void()> on_click, QWidget* parent)
    : QLabel(QString::fromUtf8(text), parent), on_click_(std::move(on_click)) {
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) on_click_();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace korvel::automation
