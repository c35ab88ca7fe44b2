#include "automation/tray/form_widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace korvel::automation {

namespace {

// Refits its control's font whenever the control's size changes.
class TextFitter : public QObject {
public:
    // `sized`: the widget whose size the text must fit, the control itself or a part of it.
    TextFitter(QWidget* control, QWidget* sized, std::function<bool(const QWidget&)> fits)
        : QObject(control), control_(control), sized_(sized), fits_(std::move(fits)) {
        sized->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == sized_ && event->type() == QEvent::Resize) fit();
        return false;
    }

private:
    void fit() {
        // Start again from the window's size each time: a larger control may take it back.
        const QWidget* window = control_->window();
        QFont font = control_->font();
        for (double points = window->font().pointSizeF(); points >= kSmallestPoints; points -= 0.5) {
            font.setPointSizeF(points);
            control_->setFont(font);
            if (fits_(*control_)) return;
        }
    }

    QWidget* control_;
    QWidget* sized_;
    std::function<bool(const QWidget&)> fits_;
};

}  // namespace

void fit_text_to_size(QWidget* control, std::function<bool(const QWidget&)> fits) {
    new TextFitter(control, control, std::move(fits));
}

// The memo's viewport takes its size after the memo's own resize event: its size is the one to watch.
void fit_memo_to_size(QPlainTextEdit* memo) {
    memo->document()->setDocumentMargin(1);
    new TextFitter(memo, memo->viewport(), [memo](const QWidget&) {
        // The heights the memo's own layout gives its lines in the font tried.
        const QTextDocument& text = *memo->document();
        const QFontMetrics metrics(memo->font());
        const qreal margins = 2 * text.documentMargin();
        qreal height = margins;
        qreal widest = 0;
        for (QTextBlock line = text.begin(); line.isValid(); line = line.next()) {
            height += text.documentLayout()->blockBoundingRect(line).height();
            widest = std::max<qreal>(widest, metrics.horizontalAdvance(line.text()));
        }
        const QSize room = memo->viewport()->size();
        return height <= room.height() && widest + margins <= room.width();
    });
}

RadioGroup::RadioGroup(const char* name, server_wnd_texts::Lines items, QWidget* parent, int columns)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
    setObjectName(QString::fromUtf8(name));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setVerticalSpacing(0);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(QString::fromUtf8(item), this);
        // The layout gives the item the width there is; the item's font then fits its text to it.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        fit_text_to_size(button, [](const QWidget& b) { return b.sizeHint().width() <= b.width(); });
        buttons_->addButton(button, id);
        layout->addWidget(button, id / columns, id % columns);
        ++id;
    }
    layout->setRowStretch(layout->rowCount(), 1);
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
