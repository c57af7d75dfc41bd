// A count that threads wait on until it reaches zero, as std::latch, built on a mutex and a
// condition variable. The Windows build's std::latch (libstdc++'s atomic wait, which has no futex
// there) once left a test waiting forever under Wine after the count had reached zero.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

class Countdown {
public:
    explicit Countdown(std::ptrdiff_t count) : m_count(count) {}
    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    void count_down()
    {
        {
            const std::lock_guard lock(m_mutex);
            --m_count;
        }
        m_zero.notify_all();
    }

    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_zero.wait(lock, [this] { return m_count <= 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_zero;
    std::ptrdiff_t m_count;
};
