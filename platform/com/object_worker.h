#pragma once
// The thread that runs the calls of one automation object of a local server, one at a time and
// in the order they came, so that a call that waits for its printer holds up neither the bus nor
// any other object. The thread starts with the first task and installs the object's stop flag:
// request_stop() makes every printer wait of the running task end at once, and the tasks still
// queued find rtl::stop_requested() true when they start.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/rtl/stop.h"

namespace korvel::com {

class ObjectWorker {
public:
    using Task = std::function<void()>;

    ObjectWorker() = default;
    ~ObjectWorker();  // raises the stop flag and waits for the thread to run out
    ObjectWorker(const ObjectWorker&) = delete;
    ObjectWorker& operator=(const ObjectWorker&) = delete;

    void post(Task task);
    void request_stop() { stop_.request(); }
    // `last` runs after every task posted so far, and the thread ends after it; it runs at once
    // on the calling thread when no task was ever posted. Nothing may be posted afterwards.
    void finish(Task last);

private:
    void run();

    rtl::StopFlag stop_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool finishing_ = false;
    std::thread thread_;
};

}  // namespace korvel::com
