/*
 * HTTP requests are sent from coroutines and answered by local servers, and the tests compare what
 * the caller sees with what the server received. A Sender component builds a request, lets the
 * test adjust it, awaits it and then stores the outcome; the test steps the engine until that
 * outcome is marked finished. The bridge fixture can force a status or delay its answer, while a
 * raw server writes arbitrary bytes for the size limits. Other tests cover refused requests,
 * aborted ones, redaction, and a request whose engine is destroyed before it.
 */
#include "platform/net/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/engine_fixture.h"
#include "tests/support/raw_http_server.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

struct Outcome {
  // Stays false until the routine has resumed after its request, so a false value also proves that
  // a stopped routine never went on.
  bool finished = false;
  HttpResult result = HttpResult::InProgress;
  long code = 0;
  std::string text, error;
};

// Sends one request from a routine, as the components do, and keeps what it saw.
struct Sender : Component {
  Outcome out;
  RoutineHandle Start(std::string url, std::string method, std::function<void(HttpRequest&)> setup = {}) {
    return StartCoroutine(Send(std::move(url), std::move(method), std::move(setup)));
  }
  // The parameters are taken by value because a coroutine copies them into its frame. References
  // could dangle once the routine suspends and its caller has returned.
  Routine Send(std::string url, std::string method, std::function<void(HttpRequest&)> setup) {
    // The request belongs to the coroutine's frame, so destroying a suspended routine destroys the
    // request with it. The test that stops a routine relies on this.
    auto req = std::make_unique<HttpRequest>(engine(), url, method);
    // Body, headers, limits and redactions are set before the request is sent.
    if (setup) setup(*req);
    co_await req->Send();
    out = {true, req->result(), req->responseCode(), req->text(), req->error()};
  }
};

class Http : public BridgeFixture {
 protected:
  Sender& sender = engine.CreateObject("sender").AddComponent<Sender>();
  HttpClient& http = engine.Service<HttpClient>();

  std::string LightUrl(int id) { return BridgeBaseUrl() + "/lights/" + std::to_string(id) + "/state"; }
  bool Finish(Sender& s) {
    return StepUntil([&] { return s.out.finished; });
  }
};

// A loopback port nothing listens on for as long as this lives: the socket is bound but
// never listens, so a connect is refused, and no server another test starts meanwhile
// can take the port (a port merely freed could be handed out again at once).
class ClosedPort {
 public:
  ClosedPort() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    EXPECT_GE(m_fd, 0);
    // The port in the address is still 0, which asks the system to pick a free one; getsockname
    // then reads back which it chose.
    EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len), 0);
    m_port = ntohs(a.sin_port);
  }
  ~ClosedPort() { ::close(m_fd); }
  // A copy would close the same descriptor a second time.
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int port() const { return m_port; }

 private:
  int m_fd;
  int m_port = 0;
};

TEST_F(Http, PutDeliversTheBodyAndContentTypeAndReturnsTheAnswer) {
  const std::string body = "{\"on\":true, \"bri\":178, \"hue\":33000, \"sat\":100}";
  sender.Start(LightUrl(2), "PUT", [&](HttpRequest& r) {
    r.SetBody(body);
    r.SetRequestHeader("Content-Type", "application/json");
  });
  ASSERT_TRUE(Finish(sender));

  EXPECT_EQ(sender.out.result, HttpResult::Success);
  EXPECT_EQ(sender.out.code, 200);
  EXPECT_EQ(sender.out.error, "");
  // The bridge answers with one success entry for each field of the body, in the body's order.
  EXPECT_EQ(sender.out.text,
            "[{\"success\":{\"/lights/2/state/on\":true}},{\"success\":{\"/lights/2/state/bri\":178}},"
            "{\"success\":{\"/lights/2/state/hue\":33000}},{\"success\":{\"/lights/2/state/sat\":100}}]");
  auto got = bridge().Requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "PUT");
  EXPECT_EQ(got[0].path, "/api/testkey/lights/2/state");
  // The body is compared as text, so the spaces after the commas must survive; nothing on the way
  // may parse and rewrite the JSON.
  EXPECT_EQ(got[0].body, body);
  EXPECT_EQ(got[0].contentType, "application/json");
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(Http, RawBodyArrivesByteForByteWithoutAnImpliedContentType) {
  // The length of 18 is given because the text holds a zero byte at index 13. The other characters
  // would change if the body were treated as a form, as text or as a URL.
  const std::string body("a=b&c=d e+%20\0\xff\r\n{", 18);
  sender.Start("http://" + bridge().address() + "/raw", "PUT", [&](HttpRequest& r) { r.SetBody(body); });
  ASSERT_TRUE(Finish(sender));
  auto got = bridge().Requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body, body);
  // For a body given as post fields, libcurl adds a form content type unless told otherwise. An
  // empty value shows that none was sent.
  EXPECT_EQ(got[0].contentType, "");
}

TEST_F(Http, LaterHeaderValueReplacesTheEarlierOne) {
  sender.Start(LightUrl(2), "PUT", [&](HttpRequest& r) {
    r.SetBody("{}");
    // The two names differ in case only, so this also requires header names to be matched without
    // regard to case.
    r.SetRequestHeader("content-type", "text/plain");
    r.SetRequestHeader("Content-Type", "application/json");
  });
  ASSERT_TRUE(Finish(sender));
  EXPECT_EQ(bridge().Requests().at(0).contentType, "application/json");
}

TEST_F(Http, RequestsLeaveInTheOrderTheyAreSent) {
  std::vector<Sender*> senders;
  for (int i = 0; i < 6; ++i) {
    auto& s = engine.CreateObject("s").AddComponent<Sender>();
    // The requests alternate between two lights, so the order must hold across different paths.
    // The number in the body identifies each one on arrival.
    s.Start(LightUrl(i % 2 ? 4 : 2), "PUT", [i](HttpRequest& r) { r.SetBody("{\"hue\":" + std::to_string(i) + "}"); });
    senders.push_back(&s);
  }
  ASSERT_TRUE(StepUntil(
      [&] { return std::all_of(senders.begin(), senders.end(), [](Sender* s) { return s->out.finished; }); }));
  auto got = bridge().Requests();
  ASSERT_EQ(got.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i].body, "{\"hue\":" + std::to_string(i) + "}");
}

struct StatusCase {
  const char* name;
  int fault;  // the bridge's forced status, 0 = none
  const char* path;
  long code;
  const char* error;
};

class HttpStatus : public Http, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpStatus, StatusOf400AndAboveIsAProtocolErrorWithTheStatusLine) {
  // With 0 the bridge answers by itself, so the 404 row gets its status from the unknown path and
  // the other rows from the forced value.
  bridge().SetStatus(GetParam().fault);
  sender.Start("http://" + bridge().address() + GetParam().path, "PUT", [](HttpRequest& r) { r.SetBody("{}"); });
  ASSERT_TRUE(Finish(sender));
  EXPECT_EQ(sender.out.result, HttpResult::ProtocolError);
  EXPECT_EQ(sender.out.code, GetParam().code);
  EXPECT_EQ(sender.out.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatus,
                         ::testing::Values(StatusCase{"NotFound", 0, "/nothing/here", 404, "HTTP/1.1 404 Not Found"},
                                           StatusCase{"Unavailable", 503, "/api/testkey/lights/2/state", 503,
                                                      "HTTP/1.1 503 Service Unavailable"},
                                           StatusCase{"BadRequest", 400, "/api/testkey/lights/2/state", 400,
                                                      "HTTP/1.1 400 Bad Request"}),
                         RowName());

TEST_F(Http, UnreachableBridgeIsAConnectionError) {
  // This object must live until the request has finished; it is what keeps the port from being
  // taken by a listening server.
  const ClosedPort closed;
  const int port = closed.port();
  sender.Start("http://127.0.0.1:" + std::to_string(port) + "/api/testkey/lights/2/state", "PUT",
               [](HttpRequest& r) { r.SetBody("{}"); });
  ASSERT_TRUE(Finish(sender));
  EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
  // Only the start is compared, and the rest of curl's message is left open.
  EXPECT_EQ(sender.out.error.rfind("Failed to connect to 127.0.0.1 port " + std::to_string(port), 0), 0u)
      << sender.out.error;
}

struct LimitCase {
  const char* name;
  double clientSeconds;
  double requestSeconds;  // 0: the request sets none
  bool timesOut;
};

class HttpTimeLimit : public Http, public ::testing::WithParamInterface<LimitCase> {};

// The bridge answers after 0.6 s; the limit in force is the request's own, else the client's.
TEST_P(HttpTimeLimit, AnAnswerLaterThanTheLimitInForceIsAConnectionErrorSayingSo) {
  const LimitCase& c = GetParam();
  http.timeoutSeconds = c.clientSeconds;
  bridge().SetDelay(600);
  sender.Start(LightUrl(2), "PUT", [&](HttpRequest& r) {
    r.SetBody("{}");
    // A row with 0 never calls SetTimeout, which differs from the row with -1, where the call is
    // made and has no effect.
    if (c.requestSeconds != 0) r.SetTimeout(c.requestSeconds);
  });
  ASSERT_TRUE(Finish(sender));
  if (c.timesOut) {
    EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
    EXPECT_EQ(sender.out.error.rfind("Operation timed out after ", 0), 0u) << sender.out.error;
  } else {
    EXPECT_EQ(sender.out.result, HttpResult::Success) << sender.out.error;
  }
}

// Against an answer after 0.6 s, a limit of 0.25 s fails and one of 5 or 10 s would not. The third
// row shows that the request's own limit replaces the client's even when it is longer, so the two
// are not combined into the smaller one.
INSTANTIATE_TEST_SUITE_P(Cases, HttpTimeLimit,
                         ::testing::Values(LimitCase{"request_limit", 10, 0.25, true},
                                           LimitCase{"client_limit_for_a_request_without_one", 0.25, 0, true},
                                           LimitCase{"request_limit_longer_than_the_clients", 0.25, 5, false},
                                           LimitCase{"non_positive_request_limit_keeps_the_clients", 0.25, -1, true}),
                         RowName());

struct SizeCase {
  const char* name;
  std::size_t bound;
  std::string answer;  // every byte the peer writes
  bool fits;
};

class HttpAnswerSize : public Http, public ::testing::WithParamInterface<SizeCase> {
 protected:
  void SetUp() override {
    // The base is set up first, as it prepares the engine and the bridge that the rest of the
    // fixture uses.
    Http::SetUp();
    ASSERT_TRUE(raw.Start());
  }
  RawHttpServer raw;
};

// A peer that sends more than the bound has its transfer stopped there; nothing of it is kept.
TEST_P(HttpAnswerSize, AnAnswerOverTheBoundIsStoppedAndFails) {
  const SizeCase& c = GetParam();
  http.maxAnswerBytes = c.bound;
  raw.SetAnswer(c.answer);
  sender.Start("http://" + raw.address() + "/x", "PUT", [](HttpRequest& r) { r.SetBody("{}"); });
  ASSERT_TRUE(Finish(sender));
  if (c.fits) {
    EXPECT_EQ(sender.out.result, HttpResult::Success) << sender.out.error;
    // The row that fits has a body of exactly the bound, so this also shows that nothing was cut
    // off.
    EXPECT_EQ(sender.out.text.size(), c.bound);
  } else {
    // An answer that is too large counts as a connection error even when its status line was good,
    // and the part already received is not handed over.
    EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
    EXPECT_EQ(sender.out.error,
              "the answer is larger than " + std::to_string(c.bound) + " bytes; its transfer was stopped");
    EXPECT_EQ(sender.out.text, "");
  }
}

// Bodies of 1000 and 1001 bytes fix the bound from both sides. The answer without a length cannot
// be refused in advance and must be counted as it arrives. The oversized 500 answer reports the
// size and not its status. In the last row each header is below 65536 bytes but the two together
// are not, so headers are added up.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpAnswerSize,
    ::testing::Values(
        SizeCase{"body_at_the_bound", 1000, RawHttpServer::Answer("HTTP/1.1 200 OK", std::string(1000, 'a')), true},
        SizeCase{"body_over_the_bound", 1000, RawHttpServer::Answer("HTTP/1.1 200 OK", std::string(1001, 'a')), false},
        SizeCase{"body_without_length_over_the_bound", 1000, "HTTP/1.1 200 OK\r\n\r\n" + std::string(5000, 'a'), false},
        SizeCase{"error_body_over_the_bound", 1000, RawHttpServer::Answer("HTTP/1.1 500 Oops", std::string(1001, 'a')),
                 false},
        SizeCase{"headers_over_the_bound", 64 * 1024,
                 "HTTP/1.1 200 OK\r\nX-Pad: " + std::string(40000, 'a') + "\r\nX-Pad: " + std::string(40000, 'a') +
                     "\r\nContent-Length: 0\r\n\r\n",
                 false}),
    RowName());

TEST_F(Http, AUrlTheClientRefusesIsReportedAsSuch) {
  // Longer than curl takes (8 MB): it would otherwise fail later as "No URL set".
  sender.Start(LightUrl(2) + "/" + std::string(9 << 20, 'a'), "PUT", [](HttpRequest& r) { r.SetBody("{}"); });
  ASSERT_TRUE(Finish(sender));
  EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
  EXPECT_EQ(sender.out.error, "the HTTP client refuses the URL: A libcurl function was given a bad argument");
  EXPECT_EQ(bridge().RequestCount(), 0u);
}

TEST_F(Http, StoppingTheRoutineAbortsItsRequestQuietly) {
  // The delay leaves ample time to deactivate the object while its answer is still pending.
  bridge().SetDelay(3000);
  sender.Start(LightUrl(2), "PUT", [](HttpRequest& r) { r.SetBody("{}"); });
  // The bridge holds the request; then the sender's object leaves the scene's active part.
  ASSERT_TRUE(StepUntil([&] { return bridge().RequestCount() == 1; }));
  ASSERT_EQ(http.inFlight(), 1u);
  // Deactivating the object stops its routine within this call. No step lies between here and the
  // next check, so the request must already be gone from the client.
  sender.gameObject().SetActive(false);
  EXPECT_EQ(http.inFlight(), 0u);
  // Several more frames run, so a late completion would have the chance to resume the routine and
  // be noticed.
  Step(10);
  EXPECT_FALSE(sender.out.finished);

  // The client goes on serving other requests.
  bridge().SetDelay(0);
  auto& next = engine.CreateObject("next").AddComponent<Sender>();
  next.Start(LightUrl(4), "PUT", [](HttpRequest& r) { r.SetBody("{\"on\":true}"); });
  ASSERT_TRUE(Finish(next));
  EXPECT_EQ(next.out.result, HttpResult::Success);
  EXPECT_FALSE(sender.out.finished);
}

TEST_F(Http, SecretsAreRedactedFromErrorTexts) {
  // curl names the port it could not reach; the secret is the port here.
  const ClosedPort closed;
  // The secret stands both in the port and in the path. The port is the part that curl repeats in
  // its message, so without redaction it would certainly show up.
  const std::string secret = std::to_string(closed.port());
  sender.Start("http://127.0.0.1:" + secret + "/api/" + secret + "/lights/2/state", "PUT", [&](HttpRequest& r) {
    r.SetBody("{}");
    r.AddRedaction(secret);
  });
  ASSERT_TRUE(Finish(sender));
  EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
  // The secret must be absent from the whole text, while the next check shows that only the number
  // was replaced and the message stays readable.
  EXPECT_EQ(sender.out.error.find(secret), std::string::npos) << sender.out.error;
  EXPECT_EQ(sender.out.error.rfind("Failed to connect to 127.0.0.1 port *** ", 0), 0u) << sender.out.error;
}

TEST_F(Http, HeaderWithALineBreakFailsTheRequestBeforeItLeaves) {
  sender.Start(LightUrl(2), "PUT", [](HttpRequest& r) {
    r.SetBody("{}");
    // A carriage return and line feed end a header line, so sending this value as it stands would
    // add a second header to the request.
    r.SetRequestHeader("Content-Type", "application/json\r\nX-Injected: 1");
  });
  // The awaited request is already done, so the routine goes on at once.
  EXPECT_TRUE(sender.out.finished);
  EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
  EXPECT_EQ(sender.out.error, "a request header name or value holds a forbidden character");
  // These frames would give a request that was queued by mistake the chance to reach the bridge.
  Step(5);
  EXPECT_EQ(bridge().RequestCount(), 0u);
}

// Against a real bridge the frames keep real timing: the pump reads the sockets
// itself and an answer completes in the frame in which it arrives.
TEST_F(Http, WithoutLockstepRequestsCompleteAsTheirAnswersArrive) {
  http.SetLockstep(false);
  std::vector<Sender*> senders;
  for (int id : {2, 4, 2}) {
    auto& s = engine.CreateObject("s").AddComponent<Sender>();
    s.Start(LightUrl(id), "PUT", [](HttpRequest& r) { r.SetBody("{\"on\":true}"); });
    senders.push_back(&s);
  }
  auto finished = [&] {
    return std::all_of(senders.begin(), senders.end(), [](Sender* s) { return s->out.finished; });
  };
  // The count is capped so that a lost answer fails the assertion below and does not loop for
  // ever.
  for (int i = 0; i < 1000 && !finished(); ++i) {
    // Waiting comes before the step, so the frame that follows can pick up what has arrived;
    // without it the loop could use up its rounds before any answer came.
    http.WaitForActivity(10);
    Step();
  }
  ASSERT_TRUE(finished());
  for (Sender* s : senders) EXPECT_EQ(s->out.result, HttpResult::Success) << s->out.error;
  EXPECT_EQ(bridge().RequestCount(), 3u);
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(Http, RequestThatOutlivesItsEngineReadsAsFailed) {
  // Declared outside the inner block, so that it outlives the engine created there. That engine is
  // never stepped, and it is destroyed with the request still unfinished.
  std::unique_ptr<HttpRequest> req;
  {
    Engine other;
    req = std::make_unique<HttpRequest>(other, LightUrl(2), "PUT");
    req->Send();
  }
  // The client is gone at this point, so the request has to answer these questions from its own
  // state.
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->result(), HttpResult::ConnectionError);
  EXPECT_EQ(req->error(), "the HTTP client has shut down");
  // The request is destroyed explicitly while its client no longer exists, which puts its
  // destructor under test as well.
  req.reset();
}

}  // namespace
}  // namespace arhome
