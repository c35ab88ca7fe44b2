/*
 * Runs queued tasks one at a time: busy_ marks the single runner, either a pool thread in
 * run_tasks() or the thread that won claim(). lock_ guards the queue and flags but is released
 * while a task runs, so a task may post another.
 */
#include "platform/com/object_worker.h"

#include <utility>

namespace korvel::com {

void ObjectWorker::post(Task task) {
    std::lock_guard guard(lock_);
    tasks_.push_back(std::move(task));
    used_ = true;
    if (!std::exchange(busy_, true)) pool_.post([this] { run_tasks(); });
}

bool ObjectWorker::claim() {
    std::lock_guard guard(lock_);
    if (busy_ || finishing_) return false;
    busy_ = used_ = true;
    return true;
}

void ObjectWorker::run_claimed(const Task& task) {
    {
        const rtl::ScopedStopFlag installed(stop_);
        task();
    }
    std::lock_guard guard(lock_);
    // With tasks waiting, busy_ stays true across the handover to the pool, so no claim() can run
    // ahead of them.
    if (tasks_.empty())
        busy_ = false;
    else
        pool_.post([this] { run_tasks(); });
}

void ObjectWorker::finish(Task last) {
    {
        std::lock_guard guard(lock_);
        finishing_ = true;
        if (used_) {
            tasks_.push_back(std::move(last));
            if (!std::exchange(busy_, true)) pool_.post([this] { run_tasks(); });
            return;
        }
    }
    last();
}

void ObjectWorker::run_tasks() {
    std::unique_lock guard(lock_);
    while (!tasks_.empty()) {
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        // Decided under the lock before the task runs, because afterwards no member may be read.
        const bool last = finishing_ && tasks_.empty();
        guard.unlock();
        {
            const rtl::ScopedStopFlag installed(stop_);
            task();
            task = nullptr;  // what the task holds goes before the next one starts
        }
        if (last) return;  // the worker may be gone
        guard.lock();
    }
    busy_ = false;
}

}  // namespace korvel::com
