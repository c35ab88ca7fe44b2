/*
 * Ties a BusSource to the Qt loop: two socket notifiers and a single-shot timer lead into
 * dispatch(), which calls process() and then arms them again from what the source reports.
 * Dispatches and pumps can nest, so suspended_ counts them and the bus is watched again only when
 * the count is back at zero. The constructor leaves the bus unwatched; a first dispatch() or
 * pump_events() starts the watching.
 */
#include "platform/ui/qt/bus_watch.h"

#include <poll.h>
#include <time.h>

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <utility>

namespace korvel::ui {

namespace {

uint64_t monotonic_usec() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

// Milliseconds from now until an absolute time, rounded up.
int milliseconds_until(uint64_t deadline_usec) {
    const uint64_t now = monotonic_usec();
    if (deadline_usec <= now) return 0;
    // Rounding down would wake the loop before the deadline: 1500 µs left gives 2 ms, not 1.
    const uint64_t ms = (deadline_usec - now + 999) / 1000;
    return static_cast<int>(std::min<uint64_t>(ms, std::numeric_limits<int>::max()));
}

}  // namespace

BusWatch::BusWatch(BusSource source) : source_(std::move(source)) {
    timeout_.setSingleShot(true);
    timeout_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timeout_, &QTimer::timeout, &timeout_, [this] { dispatch(); });
    if (source_.end_signal.fd >= 0 && source_.end_signal.ready) {
        end_signal_ = std::make_unique<QSocketNotifier>(source_.end_signal.fd, QSocketNotifier::Read);
        QObject::connect(end_signal_.get(), &QSocketNotifier::activated, end_signal_.get(),
                         [this] { source_.end_signal.ready(); });
    }
    if (source_.fd < 0) return;
    readable_ = std::make_unique<QSocketNotifier>(source_.fd, QSocketNotifier::Read);
    writable_ = std::make_unique<QSocketNotifier>(source_.fd, QSocketNotifier::Write);
    for (QSocketNotifier* notifier : {readable_.get(), writable_.get()}) {
        notifier->setEnabled(false);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] { dispatch(); });
    }
}

void BusWatch::pump_events() {
    ++suspended_;
    unwatch();
    QCoreApplication::processEvents();
    // Called from inside process(), the count goes from 1 to 2 and back to 1, so the bus stays
    // unwatched until the outer dispatch ends.
    if (--suspended_ == 0) watch();
}

void BusWatch::dispatch() {
    if (suspended_ > 0 || !source_.process) return;
    bool goes_on = true;
    ++suspended_;
    unwatch();
    try {
        goes_on = source_.process();
    } catch (...) {
        // goes_on is still true after a throw, so the bus is watched again.
        if (source_.on_exception) source_.on_exception();
    }
    --suspended_;
    if (!goes_on) {
        QCoreApplication::quit();
        return;
    }
    if (suspended_ == 0) watch();
}

void BusWatch::watch() {
    if (readable_) readable_->setEnabled(true);
    // A socket can nearly always be written to, so this notifier would keep waking the loop if it
    // were on without POLLOUT being asked for.
    if (writable_) writable_->setEnabled(source_.events && (source_.events() & POLLOUT));
    const uint64_t deadline = source_.timeout_usec ? source_.timeout_usec() : UINT64_MAX;
    if (deadline == UINT64_MAX)
        timeout_.stop();
    else
        timeout_.start(milliseconds_until(deadline));
}

void BusWatch::unwatch() {
    for (QSocketNotifier* notifier : {readable_.get(), writable_.get()})
        if (notifier) notifier->setEnabled(false);
    timeout_.stop();
}

}  // namespace korvel::ui
