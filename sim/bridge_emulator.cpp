#include "sim/bridge_emulator.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>
#include <regex>

#include "platform/io/json.h"

namespace arhome::sim {

namespace {

int PortOf(const sockaddr_storage& a) {
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
  return -1;
}

// The server library gives handlers no way to hang up, so the emulator finds the
// connection's own socket (our port on one end, the client's on the other) and shuts
// it down: the client sees the connection close with no answer at all.
void HangUp(int localPort, int remotePort) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    const std::string name = entry.path().filename().string();
    int fd = -1;
    if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
    sockaddr_storage local{}, peer{};
    socklen_t localLen = sizeof local, peerLen = sizeof peer;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
    if (PortOf(local) == localPort && PortOf(peer) == remotePort) {
      ::shutdown(fd, SHUT_RDWR);
      return;
    }
  }
}

Json Error(int type, const std::string& address, const std::string& description) {
  Json e;
  e["type"] = type;
  e["address"] = address;
  e["description"] = description;
  Json entry;
  entry["error"] = std::move(e);
  return entry;
}

std::string One(Json entry) { return DumpCompact(Json::array({std::move(entry)})); }

}  // namespace

// The server's task queue: numbers each connection as the server accepts it (one
// thread accepts, in arrival order) and hands it to a pool of workers that read side
// by side; Handle keeps the order by the numbers.
struct BridgeEmulator::Tickets : httplib::TaskQueue {
  Tickets(BridgeEmulator& bridge, std::size_t workers) : bridge(bridge), pool(workers) {}

  void enqueue(std::function<void()> fn) override {
    std::uint64_t ticket = 0;
    {
      std::lock_guard lock(bridge.m_mutex);
      ticket = ++bridge.m_nextTicket;
      bridge.m_unrecorded.insert(ticket);
      bridge.m_unanswered.insert(ticket);
    }
    pool.enqueue([this, ticket, fn = std::move(fn)] {
      {
        std::lock_guard lock(bridge.m_mutex);
        bridge.m_ticketOf[std::this_thread::get_id()] = ticket;
      }
      fn();
      // A connection that closed without a request, or whose answer is out, keeps
      // no later one waiting.
      {
        std::lock_guard lock(bridge.m_mutex);
        bridge.m_ticketOf.erase(std::this_thread::get_id());
        bridge.m_unrecorded.erase(ticket);
        bridge.m_unanswered.erase(ticket);
        std::erase_if(bridge.m_waiting, [ticket](const Waiting& w) { return w.ticket == ticket; });
      }
      bridge.m_wake.notify_all();
    });
  }
  void shutdown() override { pool.shutdown(); }

  BridgeEmulator& bridge;
  httplib::ThreadPool pool;
};

BridgeEmulator::BridgeEmulator(std::string key, const std::vector<int>& lights) : m_key(std::move(key)) {
  for (int id : lights) m_lights[id] = LightState{};
}

BridgeEmulator::~BridgeEmulator() { Stop(); }

bool BridgeEmulator::Start() {
  if (m_server) return true;
  {
    std::lock_guard lock(m_mutex);
    m_stopping = false;
  }
  auto server = std::make_unique<httplib::Server>();
  // One request per connection, numbered as the connections arrive; held requests
  // keep a worker each, so the others can still be read and recorded behind them.
  server->new_task_queue = [this] { return new Tickets(*this, kMaxHeld + 1); };  // the server owns it
  server->set_keep_alive_max_count(1);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
  server->Get(".*", handler);
  server->Put(".*", handler);
  server->Post(".*", handler);
  server->Patch(".*", handler);
  server->Delete(".*", handler);
  server->Options(".*", handler);

  const int port = server->bind_to_any_port("127.0.0.1");
  if (port <= 0) return false;
  m_port = port;
  m_startedAt = std::chrono::steady_clock::now();
  httplib::Server* s = server.get();
  m_server = std::move(server);
  auto exited = std::make_shared<std::atomic<bool>>(false);
  m_thread = std::thread([s, exited] {
    s->listen_after_bind();
    *exited = true;
  });
  // A stop before the accept loop runs would be missed by the server, so wait for it.
  while (!s->is_running() && !*exited) std::this_thread::yield();
  if (!s->is_running()) {
    Stop();
    return false;
  }
  return true;
}

void BridgeEmulator::Stop() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_server) m_server->stop();
  if (m_thread.joinable()) m_thread.join();
  m_server.reset();
  m_port = 0;
}

bool BridgeEmulator::running() const { return m_server != nullptr; }

int BridgeEmulator::port() const { return m_port; }

std::string BridgeEmulator::address() const { return "127.0.0.1:" + std::to_string(m_port); }

std::map<int, BridgeEmulator::LightState> BridgeEmulator::Lights() const {
  std::lock_guard lock(m_mutex);
  return m_lights;
}

std::vector<BridgeEmulator::Received> BridgeEmulator::Requests() const {
  std::lock_guard lock(m_mutex);
  std::vector<Received> out;
  out.reserve(m_requests.size());
  for (auto& e : m_requests) out.push_back(e.received);
  return out;
}

std::size_t BridgeEmulator::RequestCount() const {
  std::lock_guard lock(m_mutex);
  return m_requests.size();
}

void BridgeEmulator::ClearRequests() {
  std::lock_guard lock(m_mutex);
  m_requests.clear();
}

void BridgeEmulator::SetDelay(int ms) {
  {
    std::lock_guard lock(m_mutex);
    m_delayMs = ms;
  }
  m_wake.notify_all();
}

void BridgeEmulator::SetClock(double seconds) {
  std::lock_guard lock(m_mutex);
  if (!m_simulatedClock) m_releasedUpTo = seconds;
  m_simulatedClock = true;
  m_clock = seconds;
}

void BridgeEmulator::ReleaseDue() {
  {
    std::lock_guard lock(m_mutex);
    m_releasedUpTo = m_clock;
  }
  m_wake.notify_all();
}

bool BridgeEmulator::Due(const Waiting& w) const {
  // Frame times are sums of float steps: a delay due at a frame's time is due then.
  if (m_simulatedClock) return m_releasedUpTo + 1e-9 >= w.at + m_delayMs / 1000.0;
  return std::chrono::steady_clock::now() >= w.arrived + std::chrono::milliseconds(m_delayMs);
}

bool BridgeEmulator::HeldUpTo(std::uint64_t ticket) const {
  for (const Waiting& w : m_waiting)  // in ticket order
    if (w.ticket <= ticket && !Due(w)) return true;
  return false;
}

bool BridgeEmulator::FirstOf(const std::set<std::uint64_t>& tickets, std::uint64_t ticket) const {
  return tickets.empty() || *tickets.begin() >= ticket;
}

bool BridgeEmulator::Holds(int clientPort) const {
  std::lock_guard lock(m_mutex);
  if (m_stopping) return false;
  for (const Waiting& w : m_waiting)
    if (w.clientPort == clientPort) return HeldUpTo(w.ticket);
  return false;
}

void BridgeEmulator::SetDropConnections(bool drop) {
  std::lock_guard lock(m_mutex);
  m_drop = drop;
}

void BridgeEmulator::SetStatus(int httpStatus) {
  std::lock_guard lock(m_mutex);
  m_status = httpStatus;
}

void BridgeEmulator::SetGarbage(bool garbage) {
  std::lock_guard lock(m_mutex);
  m_garbage = garbage;
}

void BridgeEmulator::Handle(const httplib::Request& req, httplib::Response& res) {
  Received rec;
  rec.method = req.method;
  rec.path = req.path;
  rec.body = req.body;
  rec.contentType = req.get_header_value("Content-Type");
  rec.clientPort = req.remote_port;
  const auto arrived = std::chrono::steady_clock::now();

  std::unique_lock lock(m_mutex);
  const auto mine = m_ticketOf.find(std::this_thread::get_id());
  const std::uint64_t ticket = mine == m_ticketOf.end() ? 0 : mine->second;
  // Recorded in the order the connections arrived, however the reads interleave.
  m_wake.wait(lock, [&] { return m_stopping || FirstOf(m_unrecorded, ticket); });
  rec.at = m_simulatedClock ? m_clock : std::chrono::duration<double>(arrived - m_startedAt).count();
  // Kept from its arrival on, so that a test can see a request the bridge is holding.
  const std::uint64_t seq = ++m_nextSeq;
  const Waiting waiting{ticket, rec.clientPort, rec.at, arrived};
  m_requests.push_back({seq, std::move(rec)});
  m_waiting.push_back(waiting);
  m_unrecorded.erase(ticket);
  m_wake.notify_all();
  auto answered = [&](int status) {
    std::erase_if(m_waiting, [ticket](const Waiting& w) { return w.ticket == ticket; });
    m_unanswered.erase(ticket);
    for (auto& e : m_requests)
      if (e.seq == seq) e.received.status = status;
    m_wake.notify_all();
  };

  // Answered once its delay has passed and every earlier connection has its answer.
  // The delay is read afresh whenever it changes, so lifting it releases held answers.
  for (;;) {
    if (m_stopping || (Due(waiting) && FirstOf(m_unanswered, ticket))) break;
    if (m_simulatedClock || Due(waiting))
      m_wake.wait(lock);
    else
      m_wake.wait_until(lock, arrived + std::chrono::milliseconds(m_delayMs));
  }
  if (m_stopping || m_drop) {
    answered(0);
    lock.unlock();
    HangUp(req.local_port, req.remote_port);
    return;
  }

  static const std::regex kLightState(R"(/api/([^/]+)/lights/([^/]+)/state)");
  std::smatch m;
  if (m_status != 0) {
    res.status = m_status;
    res.set_content("bridge fault " + std::to_string(m_status), "text/plain");
  } else if (m_garbage) {
    res.status = 200;
    res.set_content("<html>this is no bridge answer", "text/html");
  } else if (req.method == "PUT" && std::regex_match(req.path, m, kLightState)) {
    res.status = 200;
    res.set_content(LightStateAnswer(m[1], m[2], req.body), "application/json");
  } else {
    res.status = 404;
    res.set_content("not found", "text/plain");
  }
  answered(res.status);
}

// Holds m_mutex (called from Handle).
std::string BridgeEmulator::LightStateAnswer(const std::string& key, const std::string& idText,
                                             const std::string& body) {
  const std::string address = "/lights/" + idText + "/state";
  if (key != m_key) return One(Error(1, address, "unauthorized user"));
  int id = 0;
  auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
  auto light = m_lights.end();
  if (ec == std::errc() && end == idText.data() + idText.size()) light = m_lights.find(id);
  if (light == m_lights.end()) return One(Error(3, address, "resource, /lights/" + idText + ", not available"));
  std::optional<Json> parsed = ParseJson(body);
  if (!parsed || !parsed->is_object()) return One(Error(2, address, "body contains invalid json"));

  Json answer = Json::array();
  for (auto& [name, value] : parsed->items()) {
    const std::string at = address + "/" + name;
    LightState& s = light->second;
    bool ok = true;
    if (name == "on") {
      ok = value.is_boolean();
      if (ok) s.on = value.get<bool>();
    } else if (name == "bri" || name == "hue" || name == "sat") {
      int v = 0;
      ok = ReadInt(value, v);
      if (ok) (name == "bri" ? s.bri : name == "hue" ? s.hue : s.sat) = v;
    } else {
      answer.push_back(Error(6, at, "parameter, " + name + ", not available"));
      continue;
    }
    if (!ok) {
      answer.push_back(Error(7, at, "invalid value, " + DumpCompact(value) + ", for parameter, " + name));
      continue;
    }
    Json success;
    success[at] = value;
    Json entry;
    entry["success"] = std::move(success);
    answer.push_back(std::move(entry));
  }
  return DumpCompact(answer);
}

}  // namespace arhome::sim
