#pragma once
// The calls of one automation object of a local server, run one at a time and in the order they
// came, so that a call that waits for its printer holds up neither the bus nor any other object.
// The worker has no thread of its own: while it has tasks, a thread of the server's pool runs
// them, or the loop's own thread runs one in place (claim(), run_claimed()) when the worker is
// idle. Each task runs with the object's stop flag installed: request_stop() makes every printer
// wait of the running task end at once, and the tasks still queued find rtl::stop_requested()
// true when they start.
#include <deque>
#include <functional>
#include <mutex>

#include "platform/com/worker_pool.h"
#include "platform/rtl/stop.h"

namespace korvel::com {

class ObjectWorker {
public:
    using Task = std::function<void()>;

    explicit ObjectWorker(WorkerPool& pool) : pool_(pool) {}
    ObjectWorker(const ObjectWorker&) = delete;
    ObjectWorker& operator=(const ObjectWorker&) = delete;

    void post(Task task);
    // True when the worker was idle: it is the caller's now, to run one task with run_claimed().
    bool claim();
    // Runs `task` on the calling thread; the tasks posted meanwhile go on in the pool.
    void run_claimed(const Task& task);
    void request_stop() { stop_.request(); }
    // `last` runs after every task posted so far, and the worker is not touched after it (it may
    // destroy the worker); it runs at once on the calling thread when the worker never ran a task.
    // Nothing may be posted afterwards.
    void finish(Task last);

private:
    void run_tasks();  // on a thread of the pool

    WorkerPool& pool_;
    rtl::StopFlag stop_;
    std::mutex lock_;
    std::deque<Task> tasks_;
    bool busy_ = false;  // a thread runs the tasks, or is about to
    bool used_ = false;  // a task has run or been posted
    bool finishing_ = false;
};

}  // namespace korvel::com
