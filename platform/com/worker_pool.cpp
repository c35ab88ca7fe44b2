#include "platform/com/worker_pool.h"

#include <utility>

namespace korvel::com {

WorkerPool::~WorkerPool() { join(); }

void WorkerPool::post(Job job) {
    {
        std::lock_guard guard(lock_);
        jobs_.push_back(std::move(job));
        // The idle threads may be spoken for by jobs already queued.
        if (static_cast<int>(jobs_.size()) > idle_) threads_.emplace_back([this] { run(); });
    }
    wake_.notify_one();
}

void WorkerPool::join() {
    // A job that ends may post one more (the rest of an object's calls): its thread is joined too.
    for (;;) {
        std::vector<std::thread> threads;
        {
            std::lock_guard guard(lock_);
            ending_ = true;
            threads.swap(threads_);
        }
        if (threads.empty()) return;
        wake_.notify_all();
        for (std::thread& t : threads) t.join();
    }
}

void WorkerPool::run() {
    std::unique_lock guard(lock_);
    for (;;) {
        ++idle_;
        wake_.wait(guard, [this] { return !jobs_.empty() || ending_; });
        --idle_;
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        guard.unlock();
        job();
        job = nullptr;  // what the job holds goes before the thread takes the next one
        guard.lock();
    }
}

}  // namespace korvel::com
