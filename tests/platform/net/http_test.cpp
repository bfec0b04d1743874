#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/net/http.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

struct Outcome {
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
  Routine Send(std::string url, std::string method, std::function<void(HttpRequest&)> setup) {
    auto req = std::make_unique<HttpRequest>(engine(), url, method);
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
  bool Finish(Sender& s) { return StepUntil([&] { return s.out.finished; }); }
  // A loopback port nothing listens on.
  static int ClosedPort() {
    sim::BridgeEmulator gone;
    EXPECT_TRUE(gone.Start());
    int port = gone.port();
    gone.Stop();
    return port;
  }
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
  EXPECT_EQ(sender.out.text,
            "[{\"success\":{\"/lights/2/state/on\":true}},{\"success\":{\"/lights/2/state/bri\":178}},"
            "{\"success\":{\"/lights/2/state/hue\":33000}},{\"success\":{\"/lights/2/state/sat\":100}}]");
  auto got = bridge().Requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "PUT");
  EXPECT_EQ(got[0].path, "/api/testkey/lights/2/state");
  EXPECT_EQ(got[0].body, body);
  EXPECT_EQ(got[0].contentType, "application/json");
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(Http, RawBodyArrivesByteForByteWithoutAnImpliedContentType) {
  const std::string body("a=b&c=d e+%20\0\xff\r\n{", 18);
  sender.Start("http://" + bridge().address() + "/raw", "PUT", [&](HttpRequest& r) { r.SetBody(body); });
  ASSERT_TRUE(Finish(sender));
  auto got = bridge().Requests();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body, body);
  EXPECT_EQ(got[0].contentType, "");
}

TEST_F(Http, LaterHeaderValueReplacesTheEarlierOne) {
  sender.Start(LightUrl(2), "PUT", [&](HttpRequest& r) {
    r.SetBody("{}");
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
    s.Start(LightUrl(i % 2 ? 4 : 2), "PUT", [i](HttpRequest& r) { r.SetBody("{\"hue\":" + std::to_string(i) + "}"); });
    senders.push_back(&s);
  }
  ASSERT_TRUE(StepUntil([&] { return std::all_of(senders.begin(), senders.end(), [](Sender* s) { return s->out.finished; }); }));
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
  const int port = ClosedPort();
  sender.Start("http://127.0.0.1:" + std::to_string(port) + "/api/testkey/lights/2/state", "PUT",
               [](HttpRequest& r) { r.SetBody("{}"); });
  ASSERT_TRUE(Finish(sender));
  EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
  EXPECT_EQ(sender.out.error.rfind("Failed to connect to 127.0.0.1 port " + std::to_string(port), 0), 0u)
      << sender.out.error;
}

TEST_F(Http, AnswerLaterThanTheTimeLimitIsAConnectionErrorSayingSo) {
  bridge().SetDelay(5000);
  sender.Start(LightUrl(2), "PUT", [](HttpRequest& r) {
    r.SetBody("{}");
    r.SetTimeout(0.25);
  });
  ASSERT_TRUE(Finish(sender));
  EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
  EXPECT_NE(sender.out.error.find("timed out"), std::string::npos) << sender.out.error;
}

TEST_F(Http, ClientTimeLimitAppliesToRequestsThatSetNone) {
  http.timeoutSeconds = 0.25;
  bridge().SetDelay(5000);
  sender.Start(LightUrl(2), "PUT", [](HttpRequest& r) { r.SetBody("{}"); });
  ASSERT_TRUE(Finish(sender));
  EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
  EXPECT_NE(sender.out.error.find("timed out"), std::string::npos) << sender.out.error;
}

TEST_F(Http, StoppingTheRoutineAbortsItsRequestQuietly) {
  bridge().SetDelay(3000);
  sender.Start(LightUrl(2), "PUT", [](HttpRequest& r) { r.SetBody("{}"); });
  // The bridge holds the request; then the sender's object leaves the scene's active part.
  ASSERT_TRUE(StepUntil([&] { return bridge().RequestCount() == 1; }));
  ASSERT_EQ(http.inFlight(), 1u);
  sender.gameObject().SetActive(false);
  EXPECT_EQ(http.inFlight(), 0u);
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
  // curl names the host it could not reach; the secret is in the host here.
  const std::string secret = "k3y";
  sender.Start("http://" + secret + ".localhost:" + std::to_string(ClosedPort()) + "/api/" + secret + "/lights/2/state",
               "PUT", [&](HttpRequest& r) {
                 r.SetBody("{}");
                 r.AddRedaction(secret);
               });
  ASSERT_TRUE(Finish(sender));
  EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
  EXPECT_EQ(sender.out.error.find(secret), std::string::npos) << sender.out.error;
  EXPECT_NE(sender.out.error.find("Failed to connect to ***.localhost port"), std::string::npos) << sender.out.error;
}

TEST_F(Http, HeaderWithALineBreakFailsTheRequestBeforeItLeaves) {
  sender.Start(LightUrl(2), "PUT", [](HttpRequest& r) {
    r.SetBody("{}");
    r.SetRequestHeader("Content-Type", "application/json\r\nX-Injected: 1");
  });
  // The awaited request is already done, so the routine goes on at once.
  EXPECT_TRUE(sender.out.finished);
  EXPECT_EQ(sender.out.result, HttpResult::ConnectionError);
  EXPECT_EQ(sender.out.error, "a request header name or value holds a forbidden character");
  Step(5);
  EXPECT_EQ(bridge().RequestCount(), 0u);
}

TEST_F(Http, RequestThatOutlivesItsEngineReadsAsFailed) {
  std::unique_ptr<HttpRequest> req;
  {
    Engine other;
    req = std::make_unique<HttpRequest>(other, LightUrl(2), "PUT");
    req->Send();
  }
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->result(), HttpResult::ConnectionError);
  EXPECT_EQ(req->error(), "the HTTP client has shut down");
  req.reset();
}

}  // namespace
}  // namespace arhome
