#pragma once
// The threads of a local server that run its objects' calls and take its loop over while the
// loop's own thread waits in a call lent to it. A job goes to an idle thread, or to a new one
// when none is idle, so a job never waits for another; idle threads stay for the next job.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvel::com {

class WorkerPool {
public:
    using Job = std::function<void()>;

    WorkerPool() = default;
    ~WorkerPool();  // join(): the jobs that run end first
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void post(Job job);  // any thread
    // Lets every thread end once no job is left and waits for them.
    void join();

private:
    void run();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    int idle_ = 0;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace korvel::com
