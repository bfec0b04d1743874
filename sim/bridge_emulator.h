#pragma once
// A light bridge on the loopback interface, for the simulator and the tests: a real
// HTTP server on 127.0.0.1 that speaks the bridge's version-1 light-state call
//
//   PUT /api/<key>/lights/<id>/state   {"on":true, "bri":178, "hue":33000, "sat":100}
//
// keeps each light's state and answers as a bridge does (errors inside a 200
// answer). Faults can be switched on to see how the system copes with a slow,
// silent, failing or confused bridge. The lights, the records and the faults may be
// read and switched from any thread while the server answers on its own; Start and
// Stop belong to the owner. Requests are recorded and answered in the order their
// connections arrive, so a run is repeatable.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace arhome::sim {

class BridgeEmulator {
 public:
  struct LightState {
    bool on = false;
    int bri = 0, hue = 0, sat = 0;
    friend bool operator==(const LightState&, const LightState&) = default;
  };
  struct Received {
    std::string method, path, body, contentType;
    double at = 0;       // when the request arrived: seconds since Start, or the clock's time
    int clientPort = 0;  // the port the request came from
    int status = -1;     // the answer's status; -1 while not yet answered, 0 when dropped
  };

  explicit BridgeEmulator(std::string key = "testkey", const std::vector<int>& lights = {2, 4});
  BridgeEmulator(const BridgeEmulator&) = delete;
  BridgeEmulator& operator=(const BridgeEmulator&) = delete;
  ~BridgeEmulator();

  // Listens on 127.0.0.1 on a free port; false when no port could be bound.
  bool Start();
  // Stops listening and ends any answer that is waiting out a delay.
  void Stop();
  bool running() const;
  int port() const;
  std::string address() const;  // "127.0.0.1:<port>"
  const std::string& key() const { return m_key; }

  std::map<int, LightState> Lights() const;
  std::vector<Received> Requests() const;
  std::size_t RequestCount() const;
  void ClearRequests();

  // Faults. Delay: answer this long after a request arrived (a change applies to
  // requests already waiting). Drop: close the connection without answering.
  // Status: answer every request with this HTTP status (0 = normal). Garbage: answer
  // 200 with a body that is not JSON. Only normal answers change lights.
  void SetDelay(int ms);
  void SetDropConnections(bool drop);
  void SetStatus(int httpStatus);
  void SetGarbage(bool garbage);

  // Simulated time, for frames in lockstep with the bridge (sim/lockstep.h). From the
  // first SetClock on, the delay counts this clock (seconds) instead of the wall
  // clock: a request that arrives is stamped with the clock's time, and an answer the
  // delay holds goes out only at ReleaseDue (or a change of the delay, or Stop), so
  // that none goes out while a frame runs.
  void SetClock(double seconds);
  // Answers every held request whose delay has passed by the clock.
  void ReleaseDue();
  // Whether the bridge holds the request that came from `clientPort`: its delay has
  // not passed, or it waits behind one whose delay has not.
  bool Holds(int clientPort) const;

  // Requests are read side by side but recorded and answered one at a time, in the
  // order their connections arrived; this many may be held at once, and later ones
  // wait unread behind them.
  static constexpr int kMaxHeld = 16;

 private:
  struct Tickets;  // numbers connections in the order they arrive
  struct Entry {
    std::uint64_t seq;
    Received received;
  };
  // A request recorded and not yet answered (kept apart from the records, which a
  // test may clear).
  struct Waiting {
    std::uint64_t ticket;
    int clientPort;
    double at;  // the clock's time at its arrival
    std::chrono::steady_clock::time_point arrived;
  };

  void Handle(const httplib::Request& req, httplib::Response& res);
  std::string LightStateAnswer(const std::string& key, const std::string& idText, const std::string& body);
  // These hold m_mutex.
  bool Due(const Waiting& w) const;
  bool HeldUpTo(std::uint64_t ticket) const;  // a recorded request up to `ticket` is held
  bool FirstOf(const std::set<std::uint64_t>& tickets, std::uint64_t ticket) const;

  const std::string m_key;
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;
  std::chrono::steady_clock::time_point m_startedAt;

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;  // a change of the delay or the clock, an answer, Stop
  bool m_stopping = false;
  std::map<int, LightState> m_lights;
  std::vector<Entry> m_requests;
  std::uint64_t m_nextSeq = 0;
  // Connections by ticket: those whose request is not yet recorded, those not yet
  // answered, and the ticket of each worker's connection.
  std::uint64_t m_nextTicket = 0;
  std::set<std::uint64_t> m_unrecorded, m_unanswered;
  std::map<std::thread::id, std::uint64_t> m_ticketOf;
  std::vector<Waiting> m_waiting;
  int m_delayMs = 0;
  bool m_simulatedClock = false;
  double m_clock = 0;         // stamps arrivals
  double m_releasedUpTo = 0;  // held answers due by this time may go
  bool m_drop = false;
  int m_status = 0;
  bool m_garbage = false;
};

}  // namespace arhome::sim
