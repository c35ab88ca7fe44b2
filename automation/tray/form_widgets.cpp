#include "automation/tray/form_widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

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

// The height of a paragraph broken into lines of `width`.
qreal wrapped_height(const QString& paragraph, const QFont& font, qreal width) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// An item of a radio group, one line of text high: the style's own height leaves room for a focus
// frame round the text that the window's twelve models and their warnings cannot spare.
class GroupItem : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    QSize sizeHint() const override {
        const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
        return {QRadioButton::sizeHint().width(), std::max(indicator, fontMetrics().height()) + 2};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

void fit_text_to_size(QWidget* control, std::function<bool(const QWidget&)> fits) {
    new TextFitter(control, control, std::move(fits));
}

// The memo's viewport takes its size after the memo's own resize event: its size is the one to watch.
// A memo that wraps its lines is laid out here at the viewport's width, which the memo's own
// layout has not taken yet when the viewport's resize reaches the fitter.
void fit_memo_to_size(QPlainTextEdit* memo) {
    memo->document()->setDocumentMargin(1);
    new TextFitter(memo, memo->viewport(), [memo](const QWidget&) {
        const QTextDocument& text = *memo->document();
        const QFontMetrics metrics(memo->font());
        const qreal margins = 2 * text.documentMargin();
        const QSize room = memo->viewport()->size();
        const bool wraps = memo->lineWrapMode() == QPlainTextEdit::WidgetWidth;
        qreal height = margins;
        qreal widest = 0;
        for (QTextBlock line = text.begin(); line.isValid(); line = line.next()) {
            if (wraps) {
                height += wrapped_height(line.text(), memo->font(), room.width() - margins);
            } else {
                height += text.documentLayout()->blockBoundingRect(line).height();
                widest = std::max<qreal>(widest, metrics.horizontalAdvance(line.text()));
            }
        }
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
        auto* button = new GroupItem(QString::fromUtf8(item), this);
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
