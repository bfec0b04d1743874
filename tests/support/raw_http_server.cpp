/*
 * Runs a small HTTP server on a background thread that answers with scripted bytes. Start binds
 * the socket and launches Serve, which accepts one connection at a time and hands it to
 * Answer(int); that reads one whole request, records it, and writes the configured head and fill
 * bytes. The test's thread and the server's share the answer and the last request under m_mutex,
 * and the counters and the stop flag as atomics. Waits are short polls, so the destructor's stop
 * flag is noticed soon.
 */
#include "tests/support/raw_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace arhome {

namespace {

// Waits up to `ms` for `fd` to be ready for `events`; false on timeout or error.
bool Ready(int fd, short events, int ms) {
  pollfd p{fd, events, 0};
  return ::poll(&p, 1, ms) > 0;
}

// The request's length so far once its header block is complete (with its body, by
// Content-Length), or 0 while more is needed.
std::size_t RequestLength(const std::string& in) {
  const std::size_t end = in.find("\r\n\r\n");
  if (end == std::string::npos) return 0;
  std::size_t body = 0;
  std::string lower = in.substr(0, end);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The match begins with a line break, so it hits only at the start of a header line, and 17 is
  // its length. For "POST / HTTP/1.1" with "Content-Length: 5", end is 34 and the total is 34 + 4
  // + 5 = 43; without the header the body counts as 0.
  if (std::size_t at = lower.find("\r\ncontent-length:"); at != std::string::npos)
    body = std::strtoul(lower.c_str() + at + 17, nullptr, 10);
  const std::size_t total = end + 4 + body;
  return in.size() >= total ? total : 0;
}

}  // namespace

RawHttpServer::~RawHttpServer() {
  m_stop = true;
  // Join comes before close because Serve still polls m_listen until it sees the flag.
  if (m_thread.joinable()) m_thread.join();
  if (m_listen >= 0) ::close(m_listen);
}

bool RawHttpServer::Start() {
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listen < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;  // a free port
  socklen_t len = sizeof a;
  if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 8) != 0 ||
      ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    return false;
  m_port = ntohs(a.sin_port);
  m_thread = std::thread([this] { Serve(); });
  return true;
}

std::string RawHttpServer::Answer(const std::string& statusLine, const std::string& body) {
  return statusLine + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

void RawHttpServer::SetAnswer(std::string bytes) { SetStreamedAnswer(std::move(bytes), 0, ' '); }

void RawHttpServer::SetStreamedAnswer(std::string head, std::uint64_t bodyBytes, char fill) {
  std::lock_guard lock(m_mutex);
  m_head = std::move(head);
  m_streamBytes = bodyBytes;
  m_fill = fill;
}

std::string RawHttpServer::lastRequest() const {
  std::lock_guard lock(m_mutex);
  return m_lastRequest;
}

void RawHttpServer::Serve() {
  while (!m_stop) {
    if (!Ready(m_listen, POLLIN, 20)) continue;
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Answer(fd);
    ::close(fd);
  }
}

void RawHttpServer::Answer(int fd) {
  std::string in;
  char buf[4096];
  std::size_t length = 0;
  // A stop, or 1 MiB of input without a whole request, ends the loop with length 0, and the peer
  // gets no answer.
  while (!m_stop && (length = RequestLength(in)) == 0 && in.size() < (1u << 20)) {
    if (!Ready(fd, POLLIN, 20)) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    in.append(buf, static_cast<std::size_t>(n));
  }
  if (length == 0) return;

  std::string head;
  std::uint64_t streamBytes = 0;
  char fill = ' ';
  {
    // The copies let the lock go before the slow write, so a setter called meanwhile neither waits
    // for it nor changes it.
    std::lock_guard lock(m_mutex);
    m_lastRequest = in.substr(0, length);
    head = m_head;
    streamBytes = m_streamBytes;
    fill = m_fill;
  }
  // Counted after m_lastRequest is stored, so a test that sees the new count can read that
  // request.
  ++m_requests;

  // Writes until done, the peer goes away, or the test ends; never blocks for good.
  auto write = [&](const char* data, std::size_t size) {
    while (size > 0 && !m_stop) {
      if (!Ready(fd, POLLOUT, 20)) continue;
      // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
      // test process.
      const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        return false;  // the peer stopped reading
      }
      data += n;
      size -= static_cast<std::size_t>(n);
      m_sent += static_cast<std::uint64_t>(n);
    }
    return !m_stop;
  };
  if (!write(head.data(), head.size())) return;
  const std::vector<char> chunk(64 * 1024, fill);
  for (std::uint64_t left = streamBytes; left > 0;) {
    // 150000 bytes go out as 65536, 65536 and 18928.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
    if (!write(chunk.data(), n)) return;
    left -= n;
  }
  ::shutdown(fd, SHUT_WR);
  // Let the peer read the end before the socket closes, so it sees a clean close.
  while (!m_stop && Ready(fd, POLLIN, 200) && ::recv(fd, buf, sizeof buf, 0) > 0) {
  }
}

}  // namespace arhome
