#include "platform/net/http.h"

#include <curl/curl.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/core/format.h"

namespace arhome {

namespace {

void InitCurlOnce() {
  // curl_global_init is not thread-safe itself; a function-local static makes the
  // first engine of the process do it exactly once.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

struct EasyDeleter {
  void operator()(CURL* e) const { curl_easy_cleanup(e); }
};
struct MultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// RFC 9110 token characters: what a method or header name may hold.
bool IsToken(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!(std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c))) return false;
  return true;
}

bool IsFieldValue(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

// ---------------------------------------------------------------- client

// curl runs the transfers through its socket interface: it tells which sockets to
// watch (an epoll set) and when its next timer is due, and a pump hands it only the
// sockets that are ready and the timers that are due. So a frame costs one epoll_wait
// and the work of the transfers that have something to do, however many are in
// flight, and a Send starts its own transfer alone.
struct HttpClient::Impl {
  using Clock = std::chrono::steady_clock;

  explicit Impl(Engine& e) : engine(e) {}
  ~Impl() {
    multi.reset();  // may still tell sockets to go: before the epoll set closes
    if (epoll >= 0) ::close(epoll);
  }
  Engine& engine;
  std::unique_ptr<CURLM, MultiDeleter> multi;
  int epoll = -1;
  std::optional<Clock::time_point> timer;  // curl's next timer, if any
  std::vector<HttpRequest*> requests;      // every live request made on this client
  std::vector<HttpRequest*> finished;      // transfers curl has finished, in that order, not yet delivered
  std::size_t inFlight = 0;
  bool lockstep = false;

  static int OnSocket(CURL*, curl_socket_t s, int what, void* user, void* known) {
    auto& self = *static_cast<Impl*>(user);
    if (what == CURL_POLL_REMOVE) {
      ::epoll_ctl(self.epoll, EPOLL_CTL_DEL, s, nullptr);
      return 0;
    }
    epoll_event ev{};
    ev.data.fd = s;
    ev.events = ((what & CURL_POLL_IN) ? EPOLLIN : 0u) | ((what & CURL_POLL_OUT) ? EPOLLOUT : 0u);
    if (known) {
      ::epoll_ctl(self.epoll, EPOLL_CTL_MOD, s, &ev);
    } else {
      if (::epoll_ctl(self.epoll, EPOLL_CTL_ADD, s, &ev) != 0 && errno == EEXIST)
        ::epoll_ctl(self.epoll, EPOLL_CTL_MOD, s, &ev);
      curl_multi_assign(self.multi.get(), s, &self);
    }
    return 0;
  }
  static int OnTimer(CURLM*, long ms, void* user) {
    auto& self = *static_cast<Impl*>(user);
    if (ms < 0)
      self.timer.reset();
    else
      self.timer = Clock::now() + std::chrono::milliseconds(ms);
    return 0;
  }
  // Runs the transfers whose timers are due (a new one's is due at once).
  void RunDueTimers() {
    if (!timer || Clock::now() < *timer) return;
    timer.reset();
    int running = 0;
    curl_multi_socket_action(multi.get(), CURL_SOCKET_TIMEOUT, 0, &running);
  }
};

// curl's state of one transfer in flight.
struct HttpRequest::Transfer {
  std::unique_ptr<CURL, EasyDeleter> easy;
  std::unique_ptr<curl_slist, ListDeleter> headers;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool finished = false;  // curl is done with it; the request completes at the next delivery
  CURLcode code = CURLE_OK;
  // In lockstep: the engine's unscaled time at which the time limit of `limitMs` passes.
  double deadline = 0;
  long limitMs = 0;

  // Returning less than was handed over makes curl stop the transfer at once.
  static std::size_t OnBody(char* data, std::size_t size, std::size_t n, void* user) {
    auto* r = static_cast<HttpRequest*>(user);
    const std::size_t bytes = size * n;
    if (bytes > r->m_maxAnswerBytes - r->m_text.size()) {
      r->m_tooLarge = true;
      return 0;
    }
    r->m_text.append(data, bytes);
    return bytes;
  }
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t n, void* user) {
    auto* r = static_cast<HttpRequest*>(user);
    const std::size_t bytes = size * n;
    if (bytes > r->m_maxAnswerBytes - r->m_headerBytes) {
      r->m_tooLarge = true;
      return 0;
    }
    r->m_headerBytes += bytes;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
      r->m_statusLine = std::string(line);
    }
    return bytes;
  }
};

HttpClient::HttpClient(Engine& engine) : m_impl(std::make_unique<Impl>(engine)) {
  InitCurlOnce();
  m_impl->multi.reset(curl_multi_init());
  m_impl->epoll = ::epoll_create1(EPOLL_CLOEXEC);
  if (m_impl->multi && m_impl->epoll < 0) m_impl->multi.reset();  // reported by every request
  if (CURLM* m = m_impl->multi.get()) {
    curl_multi_setopt(m, CURLMOPT_SOCKETFUNCTION, &Impl::OnSocket);
    curl_multi_setopt(m, CURLMOPT_SOCKETDATA, m_impl.get());
    curl_multi_setopt(m, CURLMOPT_TIMERFUNCTION, &Impl::OnTimer);
    curl_multi_setopt(m, CURLMOPT_TIMERDATA, m_impl.get());
  }
  engine.SetHook(FrameHook::HttpPump, [this] { Pump(); });
}

HttpClient::~HttpClient() {
  // Requests that outlive the engine keep working as finished, failed requests.
  for (HttpRequest* r : std::vector<HttpRequest*>(m_impl->requests)) r->Detach();
}

std::size_t HttpClient::inFlight() const { return m_impl->inFlight; }

bool HttpClient::WaitForActivity(int maxMs) {
  if (m_impl->inFlight == 0 || !m_impl->multi) return false;
  int wait = std::max(0, maxMs);
  if (m_impl->timer) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*m_impl->timer - Impl::Clock::now()).count();
    wait = static_cast<int>(std::clamp<long long>(left, 0, wait));
  }
  epoll_event ev;
  return ::epoll_wait(m_impl->epoll, &ev, 1, wait) > 0 || (m_impl->timer && Impl::Clock::now() >= *m_impl->timer);
}

void HttpClient::Kick() { m_impl->RunDueTimers(); }

void HttpClient::Pump() {
  if (m_impl->inFlight == 0) return;
  // In lockstep the network is read between frames only (Settle), so that no answer
  // lands in whichever frame it happens to arrive in.
  if (!m_impl->lockstep) Drive();
  Deliver();
  if (m_impl->lockstep) TimeOutDue();
}

void HttpClient::Drive() {
  // Level-triggered: a socket that is still ready comes back at the next drive.
  epoll_event events[256];
  const int n = ::epoll_wait(m_impl->epoll, events, 256, 0);
  for (int i = 0; i < n; ++i) {
    const std::uint32_t e = events[i].events;
    const int mask = ((e & EPOLLIN) ? CURL_CSELECT_IN : 0) | ((e & EPOLLOUT) ? CURL_CSELECT_OUT : 0) |
                     ((e & (EPOLLERR | EPOLLHUP)) ? CURL_CSELECT_ERR : 0);
    int running = 0;
    curl_multi_socket_action(m_impl->multi.get(), events[i].data.fd, mask, &running);
  }
  m_impl->RunDueTimers();
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(m_impl->multi.get(), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
    auto* r = reinterpret_cast<HttpRequest*>(owner);
    r->m_transfer->finished = true;
    r->m_transfer->code = msg->data.result;
    m_impl->finished.push_back(r);
  }
}

void HttpClient::Deliver() {
  for (HttpRequest* r : std::exchange(m_impl->finished, {})) r->Complete();
}

void HttpClient::TimeOutDue() {
  const double now = m_impl->engine.time().unscaledTime;
  for (std::size_t i = 0; i < m_impl->requests.size(); ++i) {
    HttpRequest& r = *m_impl->requests[i];
    if (!r.m_transfer || r.m_transfer->finished || now + 1e-9 < r.m_transfer->deadline) continue;
    const long ms = r.m_transfer->limitMs;
    Remove(r);
    r.m_transfer.reset();
    r.Fail("Operation timed out after " + std::to_string(ms) + " milliseconds");
  }
}

void HttpClient::SetLockstep(bool on) { m_impl->lockstep = on; }

bool HttpClient::Settle(const std::function<bool(int localPort)>& held, int maxMs) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  auto settled = [&] {
    for (HttpRequest* r : m_impl->requests) {
      if (!r->m_transfer || r->m_transfer->finished) continue;
      long port = 0;
      curl_easy_getinfo(r->m_transfer->easy.get(), CURLINFO_LOCAL_PORT, &port);
      if (port <= 0 || !held(static_cast<int>(port))) return false;
    }
    return true;
  };
  for (;;) {
    if (m_impl->inFlight == 0) return true;
    Drive();
    if (settled()) return true;
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    // A peer that starts to hold a request says so through `held`, not on the socket:
    // look again soon even when no socket wakes.
    WaitForActivity(1);
  }
}

void HttpClient::Register(HttpRequest& r) { m_impl->requests.push_back(&r); }

void HttpClient::Unregister(HttpRequest& r) { std::erase(m_impl->requests, &r); }

bool HttpClient::Add(HttpRequest& r) {
  if (!m_impl->multi) {
    r.Fail("the HTTP client could not be created");
    return false;
  }
  auto t = std::make_unique<HttpRequest::Transfer>();
  t->easy.reset(curl_easy_init());
  if (!t->easy) {
    r.Fail("the transfer could not be created");
    return false;
  }
  CURL* e = t->easy.get();
  // curl refuses some URLs here (one longer than it takes, for one); without this
  // check the transfer would fail later with a misleading "No URL set".
  if (CURLcode uc = curl_easy_setopt(e, CURLOPT_URL, r.m_url.c_str()); uc != CURLE_OK) {
    r.Fail(std::string("the HTTP client refuses the URL: ") + curl_easy_strerror(uc));
    return false;
  }
  r.m_maxAnswerBytes = maxAnswerBytes;
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<char*>(&r));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Only plain http, and never through a proxy from the environment: the bridge is
  // on the local network and its key is in the path.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(e, CURLOPT_PROXY, "");
  // Each request on its own connection, closed after its answer: looking for one to
  // reuse walks every connection to the host, which made starting many requests
  // quadratic, and a bridge answers one light state per request anyway.
  curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpRequest::Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);

  double seconds = r.m_timeout.value_or(timeoutSeconds);
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 10;
  const double ms = std::clamp(std::round(seconds * 1000), 1.0, static_cast<double>(LONG_MAX));
  t->limitMs = static_cast<long>(ms);
  if (m_impl->lockstep)
    t->deadline = m_impl->engine.time().unscaledTime + seconds;  // counted by TimeOutDue
  else
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->limitMs);

  bool sendsBody = true;
  if (r.m_method == "GET" && !r.m_hasBody) {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    sendsBody = false;
  } else if (r.m_method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    sendsBody = false;
  } else {
    // The body as it stands (it may hold any bytes); the request keeps it alive.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.m_body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.m_body.data());
    if (r.m_method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.m_method.c_str());
  }

  curl_slist* list = nullptr;
  auto append = [&](const std::string& line) {
    if (curl_slist* l = curl_slist_append(list, line.c_str())) list = l;
  };
  bool hasContentType = false;
  for (auto& [name, value] : r.m_headers) {
    hasContentType |= Lower(name) == "content-type";
    append(value.empty() ? name + ";" : name + ": " + value);
  }
  // The body goes out alone: no "100-continue" round trip and no form type that the
  // caller did not ask for.
  append("Expect:");
  if (sendsBody && !hasContentType) append("Content-Type:");
  t->headers.reset(list);
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);

  if (CURLMcode mc = curl_multi_add_handle(m_impl->multi.get(), e); mc != CURLM_OK) {
    r.Fail(curl_multi_strerror(mc));
    return false;
  }
  r.m_transfer = std::move(t);
  ++m_impl->inFlight;
  return true;
}

void HttpClient::Remove(HttpRequest& r) {
  if (!r.m_transfer) return;
  if (r.m_transfer->finished) std::erase(m_impl->finished, &r);
  curl_multi_remove_handle(m_impl->multi.get(), r.m_transfer->easy.get());
  --m_impl->inFlight;
}

// ---------------------------------------------------------------- request

void HttpRequest::SendAwaiter::await_suspend(Routine::Handle h) {
  WaitUntil([done = m_done] { return *done; }).await_suspend(h);
}

HttpRequest::HttpRequest(Engine& engine, std::string url, std::string method)
    : m_client(&engine.Service<HttpClient>()), m_url(std::move(url)), m_method(std::move(method)) {
  m_client->Register(*this);
}

HttpRequest::~HttpRequest() {
  if (!m_client) return;
  // Out of the multi handle first, so curl never touches this request again.
  m_client->Remove(*this);
  m_transfer.reset();
  m_client->Unregister(*this);
}

void HttpRequest::SetBody(std::string bytes) {
  if (m_started) return;  // curl reads the body in place while the transfer runs
  m_body = std::move(bytes);
  m_hasBody = true;
}

void HttpRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  if (m_started) return;
  // A line break in a name or value would let it smuggle further headers into the request.
  if (!IsToken(name) || !IsFieldValue(value)) {
    m_badHeader = true;
    return;
  }
  const std::string key = Lower(name);
  for (auto& h : m_headers)
    if (Lower(h.first) == key) {
      h.second = std::string(value);
      return;
    }
  m_headers.emplace_back(std::string(name), std::string(value));
}

void HttpRequest::SetTimeout(double seconds) {
  if (m_started) return;
  if (seconds > 0 && std::isfinite(seconds))
    m_timeout = seconds;
  else
    m_timeout.reset();
}

void HttpRequest::AddRedaction(std::string secret) {
  if (secret.empty()) return;
  m_secrets.push_back(std::move(secret));
  m_error = Redact(std::move(m_error));
}

HttpRequest::SendAwaiter HttpRequest::Send() {
  if (!m_started) {
    m_started = true;
    if (!m_client)
      Fail("the HTTP client has shut down");
    else if (!IsToken(m_method))
      Fail("the request method is not a valid HTTP method");
    else if (m_badHeader)
      Fail("a request header name or value holds a forbidden character");
    else if (m_client->Add(*this))
      m_client->Kick();
  }
  return SendAwaiter(m_done);
}

void HttpRequest::Complete() {
  const CURLcode code = m_transfer->code;
  curl_easy_getinfo(m_transfer->easy.get(), CURLINFO_RESPONSE_CODE, &m_responseCode);
  std::string curlText = m_transfer->errorBuffer[0] ? m_transfer->errorBuffer : curl_easy_strerror(code);
  m_client->Remove(*this);
  m_transfer.reset();
  if (m_tooLarge) {
    // Stopped by the size bound: what arrived so far is no answer, and it goes now.
    std::string().swap(m_text);
    m_result = HttpResult::ConnectionError;
    m_error = "the answer is larger than " + std::to_string(m_maxAnswerBytes) + " bytes; its transfer was stopped";
  } else if (code != CURLE_OK) {
    m_result = HttpResult::ConnectionError;
    m_error = Redact(std::move(curlText));
  } else if (m_responseCode >= 400) {
    m_result = HttpResult::ProtocolError;
    m_error = Redact(m_statusLine.empty() ? "HTTP/1.1 " + std::to_string(m_responseCode) : m_statusLine);
  } else {
    m_result = HttpResult::Success;
  }
  *m_done = true;
}

void HttpRequest::Fail(std::string error) {
  m_result = HttpResult::ConnectionError;
  m_error = Redact(std::move(error));
  *m_done = true;
}

void HttpRequest::Detach() {
  const bool wasInFlight = m_transfer != nullptr;
  m_client->Remove(*this);
  m_transfer.reset();
  m_client = nullptr;
  if (wasInFlight) Fail("the HTTP client has shut down");
}

std::string HttpRequest::Redact(std::string text) const {
  for (const std::string& s : m_secrets) text = fmt::Redact(std::move(text), s);
  return text;
}

}  // namespace arhome
