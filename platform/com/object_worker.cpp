#include "platform/com/object_worker.h"

#include <utility>

namespace korvel::com {

ObjectWorker::~ObjectWorker() {
    request_stop();
    {
        std::lock_guard guard(lock_);
        finishing_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void ObjectWorker::post(Task task) {
    {
        std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void ObjectWorker::finish(Task last) {
    {
        std::unique_lock guard(lock_);
        if (thread_.joinable()) {
            tasks_.push_back(std::move(last));
            finishing_ = true;
            guard.unlock();
            wake_.notify_one();
            return;
        }
        finishing_ = true;
    }
    last();
}

void ObjectWorker::run() {
    const rtl::ScopedStopFlag installed(stop_);
    std::unique_lock guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return !tasks_.empty() || finishing_; });
        if (tasks_.empty()) return;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        guard.unlock();
        task();
        task = nullptr;  // what the task holds goes before the next one starts
        guard.lock();
    }
}

}  // namespace korvel::com
