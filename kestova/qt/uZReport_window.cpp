/*
 * Shows the progress of a journal download in Qt widgets behind the ZReportView interface.
 * show_modal enters the dialog's event loop, and a one-shot timer then calls the given start
 * function from inside it. That function holds the thread while it feeds the window through the
 * other methods, so what it changes is drawn at once only by a direct repaint. close ends the
 * event loop, which lets show_modal return.
 */
#include "kestova/qt/uZReport_window.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>


namespace korvel::kestova {

namespace {

// Leaves the event loop time to show and paint the window before start takes the thread.
constexpr int kTimerMs = 100;

QString qt_text(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// dialog_ is the parent of the labels, text box, gauge and timer and deletes them with itself, so
// the raw pointers below own nothing.
class ZReportWindow final : public ZReportView {
public:
    ZReportWindow() {
        dialog_.setObjectName("fmZReport");
        dialog_.setWindowTitle("Z-Report");
        dialog_.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        dialog_.setFixedSize(527, 374);
        QFont font("Courier New");
        font.setPixelSize(12);
        dialog_.setFont(font);
        // Caption i stands beside values_[i], so show_information must list its numbers in this
        // same order.
        static const char* const kCaptions[] = {
            "Journal number: ",
            "Journal number after last Z-report: ",
            "Next journal line number: ",
            "Total journal lines written after last erase: ",
            "Free bytes count in el. journal: ",
            "Total bytes count in el. journal: ",
        };
        for (int i = 0; i < 6; ++i) {
            const int top = 13 + 19 * i;
            auto* caption = new QLabel(kCaptions[i], &dialog_);
            caption->setObjectName(QString("lbMes%1_1").arg(i + 1));
            caption->move(16, top);
            values_[i] = new QLabel(&dialog_);
            values_[i]->setObjectName(QString("lbMes%1_2").arg(i + 1));
            values_[i]->move(345, top);
            bold(*values_[i]);
        }
        message_ = new QLabel(&dialog_);
        message_->setObjectName("lbMessage");
        message_->move(16, 133);
        bold(*message_);
        text_ = new QPlainTextEdit(&dialog_);
        text_->setObjectName("mem_EJLog");
        text_->setReadOnly(true);
        text_->setLineWrapMode(QPlainTextEdit::NoWrap);
        text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QFont small = font;
        small.setPixelSize(11);
        text_->setFont(small);
        // Placed from the bottom up: the gauge takes the last 16 pixels and the text the 190 above
        // it, so the text starts at 374 - 16 - 190 = 168, below the message at 133.
        text_->setGeometry(0, 374 - 16 - 190, 527, 190);
        gauge_ = new QProgressBar(&dialog_);
        gauge_->setObjectName("Gauge1");
        gauge_->setGeometry(0, 374 - 16, 527, 16);
        gauge_->setVisible(false);
        timer_ = new QTimer(&dialog_);
        timer_->setObjectName("Timer1");
        timer_->setInterval(kTimerMs);
        timer_->setSingleShot(true);
    }

    void show_information(const JournalInformation& info, const std::u16string& message) override {
        const int32_t numbers[] = {info.Num, info.Cnt, info.Line, info.TotLines, info.FreeBytes, info.TotBytes};
        for (int i = 0; i < 6; ++i) {
            values_[i]->setText("....." + QString::number(numbers[i]));
            // No layout manages the labels, so each is resized to its new text; a long one would
            // be cut off otherwise.
            values_[i]->adjustSize();
        }
        message_->setText("....." + qt_text(message));
        message_->adjustSize();
        gauge_->setVisible(true);
    }
    void clear_text() override { text_->clear(); }
    // The download holds the thread: the portion is laid out and scrolled to here, not by events
    // that would run only once it ends.
    void append_text(const std::u16string& text) override {
        // Text goes in at the cursor, which a click can move, so it is put back at the end first.
        // insertPlainText starts no new paragraph, so a line split between two portions stays
        // whole.
        text_->moveCursor(QTextCursor::End);
        text_->insertPlainText(qt_text(text));
        QScrollBar* lines = text_->verticalScrollBar();
        lines->setValue(lines->maximum());
    }
    void set_progress(int32_t position, int32_t maximum) override {
        // The range comes first: a progress bar ignores a value outside its current range.
        gauge_->setRange(0, maximum);
        gauge_->setValue(position);
    }
    void repaint() override { dialog_.repaint(); }
    // In the window, which then closes itself: an unattended Z report waits for nobody, and the
    // program gets the same reason with the Z report's answer.
    void show_failure(const std::u16string& why) override {
        message_->setText("....." + qt_text(why));
        message_->adjustSize();
        dialog_.repaint();
    }
    void show_modal(const std::function<void()>& start) override {
        // The download runs once, from the timer's first event, and closes the window.
        QObject::connect(timer_, &QTimer::timeout, &dialog_, [start] { start(); });
        timer_->start();
        dialog_.exec();
    }
    void close() override { dialog_.done(QDialog::Accepted); }

private:
    static void bold(QLabel& label) {
        QFont f = label.font();
        f.setBold(true);
        label.setFont(f);
    }

    QDialog dialog_;
    QLabel* values_[6] = {};
    QLabel* message_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace

std::unique_ptr<ZReportView> make_zreport_window() {
    // The cast also gives null for a plain QCoreApplication, which cannot show widgets.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    return std::make_unique<ZReportWindow>();
}

}  // namespace korvel::kestova
