#include "util/thread.h"

#include <exception>
#include <utility>

#include "util/log.h"

Thread::~Thread() { join(); }

void Thread::start(Job job) {
    if (handle_.joinable()) join();
    finished_.store(false);
    stopRequested_.store(false);
    handle_ = std::thread(&Thread::run, this, std::move(job));
}

void Thread::run(Thread* self, Job job) {
    // An exception must not reach std::terminate and end the whole program; the job is over
    // either way, so the owner sees it finished.
    try {
        job(*self);
    } catch (const std::exception& e) {
        log::write(log::Error, "Thread job failed: {}", e.what());
    } catch (...) {
        log::write(log::Error, "Thread job failed: unknown exception");
    }
    // Stop before finished, so an owner that sees finished also sees the stop flag.
    self->stopRequested_.exchange(true);
    self->finished_.exchange(true);
}

bool Thread::requestStop() { return stopRequested_.exchange(true); }

bool Thread::stopRequested() const { return stopRequested_.load(); }

bool Thread::isFinished() const { return finished_.load(); }

void Thread::join() {
    stopRequested_.exchange(true);
    if (handle_.joinable()) handle_.join();
}

ThreadGroup::ThreadGroup() : owner_(currentThreadId()) {}

ThreadGroup::~ThreadGroup() {
    requestStopAll();
    joinAll();
}

Thread* ThreadGroup::add(Thread::Job job) {
    auto thread = std::make_unique<Thread>();
    thread->start(std::move(job));
    Thread* started = thread.get();
    for (uniqptr<Thread>& slot : threads_) {
        if (slot->isFinished()) {
            // The old job has returned already, so this join is short.
            std::swap(slot, thread);
            thread->join();
            return started;
        }
    }
    threads_.push_back(std::move(thread));
    return started;
}

void ThreadGroup::requestStopAll() {
    for (uniqptr<Thread>& thread : threads_) thread->requestStop();
}

bool ThreadGroup::allFinished() const {
    for (const uniqptr<Thread>& thread : threads_) {
        if (!thread->isFinished()) return false;
    }
    return true;
}

void ThreadGroup::joinAll() {
    for (uniqptr<Thread>& thread : threads_) {
        thread->join();
        thread.reset();
    }
    threads_.clear();
}
