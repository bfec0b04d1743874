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
// Stop belong to the owner.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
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
    double at = 0;    // seconds since Start, when the request arrived
    int status = -1;  // the answer's status; -1 while not yet answered, 0 when dropped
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

 private:
  void Handle(const httplib::Request& req, httplib::Response& res);
  std::string LightStateAnswer(const std::string& key, const std::string& idText, const std::string& body);

  const std::string m_key;
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;
  std::chrono::steady_clock::time_point m_startedAt;

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;  // ends delays on Stop
  bool m_stopping = false;
  std::map<int, LightState> m_lights;
  struct Entry {
    std::uint64_t seq;
    Received received;
  };
  std::vector<Entry> m_requests;
  std::uint64_t m_nextSeq = 0;
  int m_delayMs = 0;
  bool m_drop = false;
  int m_status = 0;
  bool m_garbage = false;
};

}  // namespace arhome::sim
