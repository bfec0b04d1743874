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
  m_next = 0;
  m_running = 0;
  m_error = nullptr;
  ++m_generation;
  m_wake.notify_all();
  m_done.wait(lock, [this] { return m_next >= m_count && m_running == 0; });
  m_job = nullptr;
  if (std::exception_ptr error = std::exchange(m_error, nullptr)) std::rethrow_exception(error);
}

void JobSystem::Work() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stop || (m_job && m_next < m_count); });
    if (m_stop) return;
    const std::function<void(int)>& job = *m_job;
    const int begin = m_next;
    const int end = std::min(m_count, begin + m_batch);
    m_next = end;
    ++m_running;
    lock.unlock();
    std::exception_ptr error;
    try {
      for (int i = begin; i < end; ++i) job(i);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error && !m_error) m_error = error;
    if (--m_running == 0 && m_next >= m_count) m_done.notify_one();
  }
}

}  // namespace arhome
