// The HTTP client's cost to the frame: starting many requests, and a frame while
// many are in flight to a loopback server that answers slowly. Each is measured
// beside its physical floor in the same run (non-blocking loopback connects; one
// epoll_wait over as many idle sockets) and printed with the ratio.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/net/http.h"

namespace arhome {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Every request and every accepted socket is a descriptor: make room for a few thousand.
bool EnoughDescriptors(std::size_t needed) {
  rlimit r{};
  if (::getrlimit(RLIMIT_NOFILE, &r) != 0) return false;
  if (r.rlim_cur < needed && r.rlim_max >= needed) {
    r.rlim_cur = needed;
    ::setrlimit(RLIMIT_NOFILE, &r);
    ::getrlimit(RLIMIT_NOFILE, &r);
  }
  return r.rlim_cur >= needed;
}

// A server on 127.0.0.1 that accepts every connection at once, reads what comes and
// answers nothing while the benchmark runs: each request stays in flight.
class SlowServer {
 public:
  bool Start() {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(m_listen, 4096) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return false;
    m_port = ntohs(a.sin_port);
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = m_listen;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listen, &ev);
    m_thread = std::thread([this] { Serve(); });
    return true;
  }
  ~SlowServer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    for (int fd : m_clients) ::close(fd);
    if (m_epoll >= 0) ::close(m_epoll);
    if (m_listen >= 0) ::close(m_listen);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/api/key/lights/2/state"; }
  int port() const { return m_port; }
  std::size_t accepted() const { return m_accepted; }
  std::size_t requests() const { return m_requests; }
  // Its accepted sockets, idle while nothing answers: what the floor's epoll_wait watches.
  int epollOfClients() const { return m_clientEpoll; }

 private:
  void Serve() {
    m_clientEpoll = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event events[256];
    char buf[4096];
    while (!m_stop) {
      const int n = ::epoll_wait(m_epoll, events, 256, 5);
      for (int i = 0; i < n; ++i) {
        const int fd = events[i].data.fd;
        if (fd == m_listen) {
          for (int c; (c = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            epoll_event ev{};
            ev.events = EPOLLIN;
            ev.data.fd = c;
            ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, c, &ev);
            m_clients.push_back(c);
            ++m_accepted;
          }
          continue;
        }
        const ssize_t got = ::recv(fd, buf, sizeof buf, 0);
        if (got > 0 &&
            std::string_view(buf, static_cast<std::size_t>(got)).find("\r\n\r\n") != std::string_view::npos) {
          ++m_requests;
          // The request is in: from now on the socket is idle, as a slow answer keeps it.
          ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
          epoll_event ev{};
          ev.events = EPOLLIN;
          ev.data.fd = fd;
          ::epoll_ctl(m_clientEpoll, EPOLL_CTL_ADD, fd, &ev);
        } else if (got == 0 || (got < 0 && errno != EAGAIN)) {
          Close(m_epoll, fd);
        }
      }
      // Idle sockets wake only when their client hangs up.
      const int idle = ::epoll_wait(m_clientEpoll, events, 256, 0);
      for (int i = 0; i < idle; ++i)
        if (::recv(events[i].data.fd, buf, sizeof buf, 0) <= 0) Close(m_clientEpoll, events[i].data.fd);
    }
  }
  void Close(int epoll, int fd) {
    ::epoll_ctl(epoll, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    m_clients.erase(std::find(m_clients.begin(), m_clients.end(), fd));
  }

  int m_listen = -1, m_epoll = -1, m_port = 0;
  std::atomic<int> m_clientEpoll{-1};
  std::vector<int> m_clients;
  std::atomic<std::size_t> m_accepted{0}, m_requests{0};
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

std::unique_ptr<HttpRequest> Light(Engine& engine, const std::string& url) {
  auto r = std::make_unique<HttpRequest>(engine, url, "PUT");
  r->SetBody(R"({"on":true, "bri":178, "hue":33000, "sat":100})");
  r->SetRequestHeader("Content-Type", "application/json");
  r->SetTimeout(3600);
  return r;
}

// The physical floor of starting a transfer: a non-blocking loopback connect.
double ConnectFloorSeconds(int port, int n) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  std::vector<int> fds;
  fds.reserve(static_cast<std::size_t>(n));
  const auto t0 = Clock::now();
  for (int i = 0; i < n; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fds.push_back(fd);
  }
  const double s = Seconds(Clock::now() - t0);
  for (int fd : fds) ::close(fd);
  return s;
}

// What both request benchmarks need before they start: descriptors for N requests (the
// client's socket, the server's and a spare each) and the slow server listening; says
// why the benchmark is skipped otherwise.
bool ReadyFor(benchmark::State& state, int n, SlowServer& server) {
  if (!EnoughDescriptors(static_cast<std::size_t>(3 * n + 64))) {
    state.SkipWithError("not enough file descriptors");
    return false;
  }
  if (!server.Start()) {
    state.SkipWithError("no loopback port");
    return false;
  }
  return true;
}

// Starting N requests: each Send, from the request's creation until it is on its way.
void BM_HttpStartRequests(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SlowServer server;
  if (!ReadyFor(state, n, server)) return;
  double total = 0, floor = 0;
  for (auto _ : state) {
    Engine engine;
    std::vector<std::unique_ptr<HttpRequest>> requests;
    requests.reserve(static_cast<std::size_t>(n));
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) {
      requests.push_back(Light(engine, server.url()));
      requests.back()->Send();
    }
    total += Seconds(Clock::now() - t0);
    state.PauseTiming();
    requests.clear();
    floor += ConnectFloorSeconds(server.port(), n);
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  const double perItem = total / (iterations * n), floorPerItem = floor / (iterations * n);
  state.counters["ns_per_request"] = perItem * 1e9;
  state.counters["ms_for_all"] = total / iterations * 1e3;
  state.counters["floor_ns_per_connect"] = floorPerItem * 1e9;
  state.counters["ratio_to_floor"] = perItem / floorPerItem;
}
BENCHMARK(BM_HttpStartRequests)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// A frame while N requests are in flight, against the same frame with none; the
// floor is one epoll_wait over as many idle sockets.
void BM_HttpFrameWithRequestsInFlight(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SlowServer server;
  if (!ReadyFor(state, n, server)) return;
  auto frameCost = [](Engine& engine, int frames) {
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
    return Seconds(Clock::now() - t0) / frames;
  };
  Engine idle;
  idle.Service<HttpClient>();
  frameCost(idle, 100);

  Engine engine;
  HttpClient& http = engine.Service<HttpClient>();
  std::vector<std::unique_ptr<HttpRequest>> requests;
  for (int i = 0; i < n; ++i) {
    requests.push_back(Light(engine, server.url()));
    requests.back()->Send();
  }
  // Every request reaches the server and waits there for its slow answer.
  const auto giveUp = Clock::now() + std::chrono::seconds(30);
  while (server.requests() < static_cast<std::size_t>(n) && Clock::now() < giveUp) {
    engine.Step(kDt);
    http.WaitForActivity(1);
  }
  if (server.requests() < static_cast<std::size_t>(n) || http.inFlight() != static_cast<std::size_t>(n)) {
    state.SkipWithError("the requests did not all reach the server");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine.Step(kDt);
    total += Seconds(Clock::now() - t0);
  }
  const double frame = total / static_cast<double>(state.iterations());
  const double idleFrame = frameCost(idle, 1000);
  epoll_event events[16];
  const int floorRuns = 10000;
  const auto f0 = Clock::now();
  for (int i = 0; i < floorRuns; ++i) benchmark::DoNotOptimize(::epoll_wait(server.epollOfClients(), events, 16, 0));
  const double floor = Seconds(Clock::now() - f0) / floorRuns;
  const double added = std::max(0.0, frame - idleFrame);
  state.counters["us_per_frame"] = frame * 1e6;
  state.counters["us_per_idle_frame"] = idleFrame * 1e6;
  state.counters["us_added"] = added * 1e6;
  state.counters["ns_added_per_request"] = added / n * 1e9;
  state.counters["floor_us_epoll_wait"] = floor * 1e6;
  state.counters["ratio_to_floor"] = added / floor;
}
BENCHMARK(BM_HttpFrameWithRequestsInFlight)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arhome
