#pragma once
// An HTTP peer on 127.0.0.1 that is not the bridge emulator: it answers every request
// with exactly the bytes it is given, so that tests can send what no well-behaved
// server writes (a status line without a reason phrase, a half-broken answer, an
// answer of a gigabyte). One connection at a time; each is closed after its answer.
//
//   RawHttpServer raw;
//   ASSERT_TRUE(raw.Start());
//   raw.SetAnswer(RawHttpServer::Answer("HTTP/1.1 200 OK", "[{\"success\":{}}]"));

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace arhome {

class RawHttpServer {
 public:
  RawHttpServer() = default;
  RawHttpServer(const RawHttpServer&) = delete;
  RawHttpServer& operator=(const RawHttpServer&) = delete;
  ~RawHttpServer();

  // Listens on a free loopback port; false when none could be bound.
  bool Start();
  int port() const { return m_port; }
  std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

  // The status line and a body with the headers a plain server adds.
  static std::string Answer(const std::string& statusLine, const std::string& body);

  // Every later request gets these bytes, then the connection closes.
  void SetAnswer(std::string bytes);
  // Every later request gets `head`, then `bodyBytes` bytes of `fill` written as fast
  // as the peer takes them, until all are out or the peer stops reading.
  void SetStreamedAnswer(std::string head, std::uint64_t bodyBytes, char fill);

  std::size_t requestCount() const { return m_requests; }
  // Bytes of all answers so far that the socket took (the peer may have read fewer).
  std::uint64_t bytesSent() const { return m_sent; }
  // The last request as it arrived: request line, headers and body.
  std::string lastRequest() const;

 private:
  void Serve();
  void Answer(int fd);

  int m_listen = -1;
  int m_port = 0;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::atomic<std::size_t> m_requests{0};
  std::atomic<std::uint64_t> m_sent{0};

  mutable std::mutex m_mutex;
  std::string m_head;
  std::uint64_t m_streamBytes = 0;
  char m_fill = ' ';
  std::string m_lastRequest;
};

}  // namespace arhome
