/*
 * Shares one job at a time among threads started in the constructor. Run publishes the job under
 * the mutex, wakes the workers and waits, while they take batches of indices from an atomic
 * counter. A job's exception travels back to the thread that called Run.
 */
#include "platform/core/jobs.h"

#include <algorithm>
#include <utility>

namespace arhome {

JobSystem::JobSystem(Engine& /*engine*/) {
  const unsigned hardware = std::thread::hardware_concurrency();
  const unsigned workers = hardware > 1 ? hardware - 1 : 1;
  for (unsigned i = 0; i < workers; ++i) m_workers.emplace_back([this] { Work(); });
}

JobSystem::~JobSystem() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  for (std::thread& t : m_workers) t.join();
}

void JobSystem::Run(int count, int batchSize, const std::function<void(int)>& job) {
  if (count <= 0) return;
  std::unique_lock lock(m_mutex);
  m_job = &job;
  m_count = count;
  m_batch = std::max(1, batchSize);
  m_next.store(0);
  m_error = nullptr;
  ++m_generation;
  m_wake.notify_all();
  // Every index taken and every worker out of the job: none can still reach for it.
  m_done.wait(lock, [this] { return m_next.load() >= m_count && m_active == 0; });
  m_job = nullptr;
  if (std::exception_ptr error = std::exchange(m_error, nullptr)) std::rethrow_exception(error);
}

void JobSystem::Work() {
  std::uint64_t seen = 0;
  std::unique_lock lock(m_mutex);
  for (;;) {
    // The job stays set while slower workers finish, so the generation keeps a worker from
    // entering the same job twice.
    m_wake.wait(lock, [&] { return m_stop || (m_job && m_generation != seen); });
    if (m_stop) return;
    seen = m_generation;
    const std::function<void(int)>& job = *m_job;
    const std::int64_t count = m_count, batch = m_batch;
    ++m_active;
    lock.unlock();
    std::exception_ptr error;
    // With count 10 and batch 4 the batches start at 0, 4 and 8, the last one cut to 8 and 9.
    for (std::int64_t begin = m_next.fetch_add(batch); begin < count; begin = m_next.fetch_add(batch)) {
      try {
        for (std::int64_t i = begin, end = std::min(count, begin + batch); i < end; ++i) job(static_cast<int>(i));
      } catch (...) {
        // A throw drops the rest of its batch, but the worker goes on taking batches, so the
        // counter still reaches the count.
        if (!error) error = std::current_exception();
      }
    }
    lock.lock();
    if (error && !m_error) m_error = error;
    if (--m_active == 0) m_done.notify_one();
  }
}

}  // namespace arhome
