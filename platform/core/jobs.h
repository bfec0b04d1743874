#pragma once
// The engine's worker threads for parallel jobs: a job is a function of an index,
// run for every index of a range in batches that the workers take in turn. The
// thread that schedules a job waits until every batch has finished, so the job
// may read what that thread prepared and write its own slots of a result without
// a lock; nothing else of the engine runs meanwhile.
//
//   engine.Service<JobSystem>().Run(count, 64, [&](int index) { out[index] = f(in[index]); });

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/engine.h"

namespace arhome {

class JobSystem : public EngineService {
 public:
  explicit JobSystem(Engine& engine);
  ~JobSystem() override;
  JobSystem(const JobSystem&) = delete;
  JobSystem& operator=(const JobSystem&) = delete;

  // Runs `job(index)` for every index in [0, count) on the workers, `batchSize`
  // indices at a time, and returns when all have run. An exception thrown by the
  // job is raised here once every batch has ended. Called from the engine's main
  // thread, never from inside a job (the workers would wait for themselves).
  void Run(int count, int batchSize, const std::function<void(int)>& job);

  // One fewer than the machine's hardware threads (at least one): the scheduling
  // thread waits rather than works.
  int workerCount() const { return static_cast<int>(m_workers.size()); }

 private:
  void Work();

  std::vector<std::thread> m_workers;
  std::mutex m_mutex;
  std::condition_variable m_wake;  // a job arrived, or the workers stop
  std::condition_variable m_done;  // the last batch of a job ended
  const std::function<void(int)>* m_job = nullptr;
  std::int64_t m_count = 0;
  std::int64_t m_batch = 1;
  // First index not yet taken: the workers take batches without the lock. Each worker
  // overshoots the count by up to one batch, which 64 bits hold for any int batch.
  std::atomic<std::int64_t> m_next{0};
  int m_active = 0;  // workers inside the current job
  std::uint64_t m_generation = 0;
  std::exception_ptr m_error;
  bool m_stop = false;
};

}  // namespace arhome
