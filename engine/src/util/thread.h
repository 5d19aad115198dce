#pragma once
// Dedicated operating-system threads for long-running jobs, with a cooperative stop flag and a
// finished flag, and the group that lets a workspace stop and join all of its threads.
// Nothing here interrupts a thread: the job polls stopRequested() and returns.

#include <atomic>
#include <thread>
#include <vector>

#include "util/thread_info.h"
#include "util/types.h"

class Thread {
public:
    using Job = Func<void(Thread&)>;

    Thread() = default;
    // Joins (after requesting a stop) when the thread still runs.
    ~Thread();
    // The running job holds the Thread's address, so it never moves.
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Clears both flags and runs the job on a new thread. A previous run is joined first.
    void start(Job job);

    // Sets the stop flag; returns its previous value.
    bool requestStop();
    bool stopRequested() const;
    // Set when the job has returned (or left with an exception, which is logged).
    bool isFinished() const;

    // Requests a stop and waits for the job to return.
    void join();

private:
    static void run(Thread* self, Job job);

    std::thread handle_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> stopRequested_{false};
};

// The threads of one owner. Not locked: its operations run on the owner's thread; other threads
// touch only the flags of their own Thread.
class ThreadGroup {
public:
    ThreadGroup();
    // Requests a stop of every thread first, then joins them in order.
    ~ThreadGroup();
    ThreadGroup(const ThreadGroup&) = delete;
    ThreadGroup& operator=(const ThreadGroup&) = delete;

    // Starts a thread for the job. It takes the slot of the first finished thread (joining and
    // deleting that one), so the list grows only to the most jobs alive at one time.
    Thread* add(Thread::Job job);

    void requestStopAll();
    // True when every thread has finished (also for an empty group).
    bool allFinished() const;
    // Requests a stop of each thread in order, joins and deletes it; blocks until every job has
    // returned.
    void joinAll();

    std::size_t size() const { return threads_.size(); }
    // The thread that created the group.
    ThreadId owner() const { return owner_; }

private:
    std::vector<uniqptr<Thread>> threads_;
    ThreadId owner_;
};
