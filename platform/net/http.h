#pragma once
// HTTP for the components: requests run in the background on libcurl's multi
// interface, which the engine pumps once per frame just before routines resume,
// so a routine that awaits a request continues on the main thread in the frame
// its answer arrives. A Send starts its own transfer at once (the request is on its
// way, and requests leave in call order), and a pump costs the same however many
// requests are in flight.
//
//   Routine Send() {
//     auto req = std::make_unique<HttpRequest>(engine(), url, "PUT");
//     req->SetBody(body);
//     req->SetRequestHeader("Content-Type", "application/json");
//     co_await req->Send();
//     if (req->result() == HttpResult::Success) log().Info(req->text());
//     else log().Error(req->error());
//   }
//
// A request belongs to whoever made it; destroying it (also by stopping the
// routine that holds it) aborts its transfer.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace arhome {

class HttpRequest;

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError };

class HttpClient : public EngineService {
 public:
  explicit HttpClient(Engine& engine);
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient() override;

  // Time limit of every request that sets none of its own, in seconds of real time
  // (in lockstep: of the engine's unscaled time).
  double timeoutSeconds = 10;
  // Most bytes an answer's body, and apart from it its header block, may hold. A peer
  // that sends more has its transfer stopped there and the request fails, so what a
  // peer sends never grows memory or the frame's work past this.
  std::size_t maxAnswerBytes = 64 * 1024;

  // Blocks until a transfer has socket activity or `maxMs` passes; returns at once
  // when nothing is in flight. Lets the simulator wait between frames for a real bridge.
  bool WaitForActivity(int maxMs);
  std::size_t inFlight() const;

  // ---- lockstep with an in-process peer (only sim/ and tests/ switch it on)
  // In lockstep, answers reach their requests only as Settle found them between
  // frames, never in the middle of a frame, and a request's time limit counts the
  // engine's unscaled time, so that each completion and each time-out lands in a
  // frame fixed by the frames alone.
  void SetLockstep(bool on);
  // Between two frames: drives the transfers until each has its answer (delivered in
  // the next frame) or is held on purpose by its peer, which `held` tells from the
  // transfer's local port. False when `maxMs` of real time pass first.
  bool Settle(const std::function<bool(int localPort)>& held, int maxMs);

 private:
  friend class HttpRequest;
  struct Impl;

  void Pump();
  void Drive();    // lets curl work on what the sockets have; finished transfers wait for delivery
  void Deliver();  // completes the requests whose transfers finished, in the order they did
  void TimeOutDue();
  void Register(HttpRequest& r);
  void Unregister(HttpRequest& r);
  bool Add(HttpRequest& r);     // starts the transfer; false when curl refuses it
  void Remove(HttpRequest& r);  // takes a transfer out of the multi handle
  void Kick();                  // runs the transfers whose timers are due: a fresh one connects at once

  std::unique_ptr<Impl> m_impl;
};

class HttpRequest {
 public:
  // Resumes the awaiting routine in the routine phase of the frame in which the
  // request completes (at once when it already has).
  class SendAwaiter {
   public:
    bool await_ready() const noexcept { return *m_done; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

   private:
    friend class HttpRequest;
    explicit SendAwaiter(std::shared_ptr<const bool> done) : m_done(std::move(done)) {}
    std::shared_ptr<const bool> m_done;
  };

  HttpRequest(Engine& engine, std::string url, std::string method = "GET");
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest();

  // Setup, before Send. The body goes out byte for byte as the request's content.
  void SetBody(std::string bytes);
  // Replaces an earlier value of the same header (names compare without case).
  void SetRequestHeader(std::string_view name, std::string_view value);
  // Seconds of real time (in lockstep: of the engine's unscaled time) for the whole
  // transfer; a non-positive value keeps the client's limit.
  void SetTimeout(double seconds);
  // Every error text this request gives out has each secret replaced by "***".
  void AddRedaction(std::string secret);

  // Starts the transfer (once) and returns something to co_await.
  SendAwaiter Send();

  bool isDone() const { return *m_done; }
  HttpResult result() const { return m_result; }
  long responseCode() const { return m_responseCode; }
  const std::string& text() const { return m_text; }  // the answer's body
  // curl's text for a network error, the status line ("HTTP/1.1 404 Not Found") for a
  // status of 400 and above, a sentence of ours for a request that could not start or
  // an answer over the size bound, empty otherwise.
  const std::string& error() const { return m_error; }
  const std::string& url() const { return m_url; }
  const std::string& method() const { return m_method; }

 private:
  friend class HttpClient;
  struct Transfer;

  void Complete();  // with the code its finished transfer left
  void Fail(std::string error);
  void Detach();  // the client goes away first
  std::string Redact(std::string text) const;

  HttpClient* m_client;
  std::string m_url;
  std::string m_method;
  std::string m_body;
  bool m_hasBody = false;
  std::vector<std::pair<std::string, std::string>> m_headers;
  std::optional<double> m_timeout;
  std::vector<std::string> m_secrets;
  bool m_badHeader = false;

  bool m_started = false;
  std::shared_ptr<bool> m_done = std::make_shared<bool>(false);
  HttpResult m_result = HttpResult::InProgress;
  long m_responseCode = 0;
  std::string m_text;
  std::string m_error;
  std::string m_statusLine;
  std::size_t m_maxAnswerBytes = 0;  // the client's bound, fixed when the transfer starts
  std::size_t m_headerBytes = 0;
  bool m_tooLarge = false;
  std::unique_ptr<Transfer> m_transfer;  // curl's state while in flight
};

}  // namespace arhome
