#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/http.h"
#include "tests/home/home_fixture.h"
#include "tests/support/raw_http_server.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

class BridgeClient : public HomeFixture {
 protected:
  // A started controller whose start-up requests have finished.
  void StartHome(const std::string& lightids = "[2,4]") {
    WriteBridgeConfig(lightids);
    LoadHome();
    std::size_t n = std::count(lightids.begin(), lightids.end(), ',') + (lightids == "[]" ? 0 : 1);
    ASSERT_TRUE(WaitFinished(n));
    bridge().ClearRequests();
    log().Clear();
  }
  std::vector<std::string> Errors() { return log().Texts(LogLevel::Error); }
  void ExpectKeyNeverLogged() {
    for (auto& e : log().Entries()) EXPECT_EQ(e.text.find(bridgeKey), std::string::npos) << e.text;
  }
};

TEST_F(BridgeClient, SendsOnePutWithTheExactBodyAndShowsTheHueAtOnce) {
  StartHome();
  controller().SetLightColor(2, 33000, 100, 178);
  EXPECT_EQ(home.huevalue->text, "33000");
  ASSERT_TRUE(WaitFinished(1));
  auto reqs = bridge().Requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, "PUT");
  EXPECT_EQ(reqs[0].path, "/api/testkey/lights/2/state");
  EXPECT_EQ(reqs[0].body, R"({"on":true, "bri":178, "hue":33000, "sat":100})");
  EXPECT_EQ(reqs[0].contentType, "application/json");
  EXPECT_EQ(log().Texts(LogLevel::Info).front(), "http://" + bridge().address() + "/api/***/lights/2/stateapiUrl");
  EXPECT_EQ(home.huevalue3->text, "35000");  // the controller's hue, not the one sent
  EXPECT_EQ(bridge().Lights().at(2), (sim::BridgeEmulator::LightState{true, 178, 33000, 100}));
  ASSERT_EQ(log().Texts(LogLevel::Info).size(), 2u);
  EXPECT_EQ(log().Texts(LogLevel::Info)[1].rfind("Hue request successful! Response: [{\"success\"", 0), 0u);
  ExpectKeyNeverLogged();
}

// A key that also stands in the address ("1" of "127.0.0.1" and of light 1) masks its
// own segment only: the host, port and light of the logged address read as they are.
TEST_F(BridgeClient, TheLoggedAddressMasksOnlyTheKeySegment) {
  WriteConfig(ConfigText(bridge().address(), "1"));
  LoadHome();
  ASSERT_TRUE(WaitFinished(2));
  log().Clear();
  controller().SetLightColor(1, 33000, 100, 178);
  EXPECT_EQ(log().Texts(LogLevel::Info).front(), "http://" + bridge().address() + "/api/***/lights/1/stateapiUrl");
}

TEST_F(BridgeClient, ValuesGoOutUnclampedAndNegativeNumbersKeepTheirSign) {
  StartHome();
  controller().SetLightColor(4, 70000, -1, 300);
  ASSERT_TRUE(WaitFinished(1));
  EXPECT_EQ(bridge().Requests().at(0).body, R"({"on":true, "bri":300, "hue":70000, "sat":-1})");
}

TEST_F(BridgeClient, RequestsLeaveInCallOrder) {
  StartHome();
  controller().SetLightColor(2, 1, 1, 1);
  controller().SetLightColor(4, 2, 2, 2);
  EXPECT_EQ(SentIds(), (std::vector<int>{2, 4}));
  ASSERT_TRUE(WaitFinished(2));
  EXPECT_EQ(bridge().RequestCount(), 2u);
}

struct FaultCase {
  const char* name;
  int status;          // the bridge answers every request with this status (0: normally)
  int delayMs;         // the bridge answers this late
  bool drop;           // the bridge closes the connection without an answer
  bool unreachable;    // nothing listens at the address
  const char* error;   // each error line
  bool timed = false;  // curl's text goes on with the time it measured: `error` is how it starts
};

class BridgeFault : public BridgeClient, public ::testing::WithParamInterface<FaultCase> {};

// Each failed request is reported once, by one error line and `huevalue2` showing the
// controller's `hue` (not the hue sent); nothing is retried and nothing else happens.
TEST_P(BridgeFault, IsReportedOncePerLightWithTheControllersHue) {
  const FaultCase& c = GetParam();
  if (c.unreachable) {
    WriteConfig(ConfigText("127.0.0.1:1", bridgeKey));  // nothing listens on port 1
    LoadHome();
    Step();
    ASSERT_TRUE(WaitFinished(2));
    log().Clear();
  } else {
    StartHome();
  }
  controller().hue = 1234;
  controller().requestTimeout = 0.2;
  bridge().SetStatus(c.status);
  bridge().SetDelay(c.delayMs);
  bridge().SetDropConnections(c.drop);
  controller().SetLightColor(2, 33000, 100, 178);
  controller().SetLightColor(4, 33000, 100, 178);
  EXPECT_EQ(home.huevalue->text, "33000");
  ASSERT_TRUE(WaitFinished(2));
  Step(10);
  ASSERT_EQ(Errors().size(), 2u);
  for (const std::string& e : Errors()) {
    if (c.timed)
      EXPECT_EQ(e.rfind(c.error, 0), 0u) << e;
    else
      EXPECT_EQ(e, c.error);
  }
  EXPECT_EQ(Finished(), 2u);
  EXPECT_EQ(home.huevalue2->text, "1234");
  EXPECT_EQ(home.huevalue3->text, c.unreachable ? "" : "35000");  // only the start-up succeeded
  EXPECT_EQ(log().Count("Hue request successful! Response: "), 0u);
  ExpectKeyNeverLogged();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeFault,
    ::testing::Values(
        FaultCase{"status_404", 404, 0, false, false, "Error sending Hue request: HTTP/1.1 404 Not Found"},
        FaultCase{"status_503", 503, 0, false, false, "Error sending Hue request: HTTP/1.1 503 Service Unavailable"},
        FaultCase{"unreachable", 0, 0, false, true,
                  "Error sending Hue request: Failed to connect to 127.0.0.1 port 1 after ", true},
        FaultCase{"later_than_the_time_limit", 0, 2000, false, false,
                  "Error sending Hue request: Operation timed out after ", true},
        FaultCase{"dropped_connection", 0, 0, true, false, "Error sending Hue request: Empty reply from server"}),
    RowName());

TEST_F(BridgeClient, AGarbageAnswerWithoutErrorStatusIsStillASuccess) {
  StartHome();
  bridge().SetGarbage(true);
  controller().SetLightColor(2, 33000, 100, 178);
  ASSERT_TRUE(WaitFinished(1));
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(home.huevalue3->text, "35000");
}

struct BridgeErrorCase {
  const char* name;
  const char* key;
  int light;
  const char* description;
};

class BridgeAnswersError : public BridgeClient, public ::testing::WithParamInterface<BridgeErrorCase> {};

// A bridge reports a wrong key or an unknown light inside a 200 answer: that is a failure.
TEST_P(BridgeAnswersError, IsReportedAsAFailureWithTheBridgesDescription) {
  const BridgeErrorCase& c = GetParam();
  WriteConfig(ConfigText(bridge().address(), c.key, "[" + std::to_string(c.light) + "]"));
  LoadHome();
  controller().hue = 777;
  ASSERT_TRUE(WaitFinished(1));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], std::string("Error sending Hue request: ") + c.description);
  EXPECT_EQ(home.huevalue2->text, "777");
  EXPECT_EQ(home.huevalue3->text, "");
  EXPECT_EQ(log().Count("Hue request successful! Response: "), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BridgeAnswersError,
                         ::testing::Values(BridgeErrorCase{"wrong_key", "notthekey", 2, "unauthorized user"},
                                           BridgeErrorCase{"unknown_light", "testkey", 9,
                                                           "resource, /lights/9, not available"}),
                         RowName());

// ---- answers no well-behaved bridge writes, from a raw loopback peer

std::string Nested(int depth, const std::string& inner = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

std::string Ok(const std::string& body) { return RawHttpServer::Answer("HTTP/1.1 200 OK", body); }

struct RawCase {
  const char* name;
  std::string answer;  // every byte the peer writes
  LogLevel level;
  std::string line;  // the one line that ends the request
};

class RawBridge : public BridgeClient {
 protected:
  void SetUp() override {
    BridgeClient::SetUp();
    ASSERT_TRUE(raw.Start());
  }
  // A home whose one light is served by the raw peer; its start-up request is answered
  // with what the peer holds then.
  void StartRawHome() {
    WriteConfig(ConfigText(raw.address(), bridgeKey, "[2]"));
    LoadHome();
    controller().hue = 777;
  }
  std::vector<const LogEntry*> Outcomes() {
    std::vector<const LogEntry*> out;
    for (const LogEntry& e : log().Entries())
      if (e.text.rfind("Hue request successful! Response: ", 0) == 0 ||
          e.text.rfind("Error sending Hue request: ", 0) == 0)
        out.push_back(&e);
    return out;
  }
  // The frames go on and the client with them: a plain answer succeeds next.
  void ExpectNextRequestSucceeds() {
    raw.SetAnswer(Ok("[]"));
    controller().SetLightColor(2, 1, 1, 1);
    ASSERT_TRUE(WaitFinished(2));
    EXPECT_EQ(Outcomes().back()->text, "Hue request successful! Response: []");
    EXPECT_EQ(home.huevalue3->text, "777");
  }
  RawHttpServer raw;
};

class RawAnswer : public RawBridge, public ::testing::WithParamInterface<RawCase> {};

TEST_P(RawAnswer, EndsTheRequestWithOneLineSayingWhatTheBridgeAnswered) {
  const RawCase& c = GetParam();
  raw.SetAnswer(c.answer);
  StartRawHome();
  ASSERT_TRUE(WaitFinished(1));
  ASSERT_EQ(Outcomes().size(), 1u);
  EXPECT_EQ(Outcomes()[0]->text, c.line);
  EXPECT_EQ(Outcomes()[0]->level, c.level);
  EXPECT_EQ(c.level == LogLevel::Error ? home.huevalue2->text : home.huevalue3->text, "777");
  ExpectKeyNeverLogged();
  ExpectNextRequestSucceeds();
}

const std::string kAtTheBound = "\"" + std::string(64 * 1024 - 2, 'a') + "\"";

INSTANTIATE_TEST_SUITE_P(
    Cases, RawAnswer,
    ::testing::Values(
        RawCase{
            "error_after_a_success",
            Ok(R"([{"success":{"/lights/2/state/on":true}},)"
               R"({"error":{"type":3,"address":"/lights/2/state/bri","description":"resource, /lights/2/state/bri, not available"}}])"),
            LogLevel::Error, "Error sending Hue request: resource, /lights/2/state/bri, not available"},
        RawCase{"error_that_is_not_an_object",
                Ok(R"([{"success":{"/lights/2/state/on":true}},{"error":"bridge is busy"}])"), LogLevel::Error,
                R"(Error sending Hue request: "bridge is busy")"},
        RawCase{"error_without_description", Ok(R"([{"error":{"type":901,"address":"/lights/2/state"}}])"),
                LogLevel::Error, R"(Error sending Hue request: {"type":901,"address":"/lights/2/state"})"},
        RawCase{"two_errors",
                Ok(R"([{"error":{"type":6,"description":"parameter, x, not available"}},{"success":{}},)"
                   R"({"error":{"type":7,"description":"invalid value, 1.5, for parameter, hue"}}])"),
                LogLevel::Error,
                "Error sending Hue request: parameter, x, not available; invalid value, 1.5, for parameter, hue"},
        RawCase{"bare_error_object", Ok(R"({"error":{"type":1,"address":"/","description":"unauthorized user"}})"),
                LogLevel::Error, "Error sending Hue request: unauthorized user"},
        RawCase{"error_status_without_reason_phrase", "HTTP/1.1 404\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                LogLevel::Error, "Error sending Hue request: HTTP/1.1 404"},
        RawCase{"success_status_without_reason_phrase", RawHttpServer::Answer("HTTP/1.1 200", "[]"), LogLevel::Info,
                "Hue request successful! Response: []"},
        RawCase{"answer_without_length_ended_by_closing", "HTTP/1.1 200 OK\r\n\r\n[{\"success\":{}}]", LogLevel::Info,
                "Hue request successful! Response: [{\"success\":{}}]"},
        RawCase{
            "key_twice_in_the_answer",
            Ok(R"([{"success":{"/api/testkey/lights/2/state/on":true}},{"success":{"/api/testkey/x":1}}])"),
            LogLevel::Info,
            R"(Hue request successful! Response: [{"success":{"/api/***/lights/2/state/on":true}},{"success":{"/api/***/x":1}}])"},
        RawCase{"key_twice_in_an_error", Ok(R"([{"error":{"type":1,"description":"testkey is not testkey"}}])"),
                LogLevel::Error, "Error sending Hue request: *** is not ***"},
        RawCase{"control_characters_in_a_text_answer",
                Ok(std::string("ok") + '\0' + "\x1b[2J\xc2\x9b\r\n[info] fake line \xe5\x9b\xbe\xef\xbf\xbd\xff"),
                LogLevel::Info,
                "Hue request successful! Response: ok\\x00\\x1B[2J\\u009B\\r\\n[info] fake line "
                "\xe5\x9b\xbe\xef\xbf\xbd\\xFF"},
        RawCase{"answer_at_the_size_bound", Ok(kAtTheBound), LogLevel::Info,
                "Hue request successful! Response: " + kAtTheBound},
        RawCase{"answer_one_byte_over_the_size_bound", Ok(kAtTheBound + " "), LogLevel::Error,
                "Error sending Hue request: the answer is larger than 65536 bytes; its transfer was stopped"},
        RawCase{"error_nested_64_deep", Ok(R"([{"error":)" + Nested(62) + "}]"), LogLevel::Error,
                "Error sending Hue request: " + Nested(62)},
        RawCase{"error_nested_65_deep", Ok(R"([{"error":)" + Nested(63) + "}]"), LogLevel::Error,
                "Error sending Hue request: the bridge's answer nests deeper than 64 levels"},
        RawCase{"error_nested_30000_deep", Ok(R"([{"error":)" + Nested(30000 - 2) + "}]"), LogLevel::Error,
                "Error sending Hue request: the bridge's answer nests deeper than 64 levels"},
        // 200 KB of brackets: the size bound stops it before any parsing.
        RawCase{"error_nested_100000_deep", Ok(R"([{"error":)" + Nested(100000 - 2) + "}]"), LogLevel::Error,
                "Error sending Hue request: the answer is larger than 65536 bytes; its transfer was stopped"}),
    RowName());

// A bridge that sends a gigabyte: the transfer is stopped at the size bound, so the
// peer gets to write little more than the socket buffers hold, nothing of it is kept,
// and the frames go on.
TEST_F(RawBridge, AGigabyteAnswerIsStoppedAtTheSizeBound) {
  const std::uint64_t gigabyte = 1ull << 30;
  raw.SetStreamedAnswer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(gigabyte) + "\r\nConnection: close\r\n\r\n",
                        gigabyte, '[');
  StartRawHome();
  ASSERT_TRUE(WaitFinished(1));
  ASSERT_EQ(Outcomes().size(), 1u);
  EXPECT_EQ(Outcomes()[0]->text,
            "Error sending Hue request: the answer is larger than 65536 bytes; its transfer was stopped");
  EXPECT_EQ(home.huevalue2->text, "777");
  ExpectNextRequestSucceeds();  // served after the gigabyte's connection has ended
  EXPECT_LT(raw.bytesSent(), 64u << 20);
}

struct UnusableCase {
  const char* name;
  std::string hueip;
  std::string huekey;
  bool key;  // the key is what is wrong, not the address
};

const std::string kBadAddress =
    "Error sending Hue request: the bridge address (hueip in housepos.json) is empty, longer than 253 characters or "
    "not a host name or address";
const std::string kBadKey =
    "Error sending Hue request: the bridge key (huekey in housepos.json) is empty, longer than 256 characters or holds "
    "characters that are not URL-safe";

// 12,000 labels, 24 KB.
std::string ManyLabels() {
  std::string s = "a";
  for (int i = 1; i < 12000; ++i) s += ".a";
  return s;
}

class UnusableAddress : public BridgeClient, public ::testing::WithParamInterface<UnusableCase> {};

// The address and key come from a user file and become part of the URL: only a
// host with an optional port and a URL-safe key are sent to.
TEST_P(UnusableAddress, SendsNothingAndFailsOncePerCall) {
  const UnusableCase& c = GetParam();
  WriteConfig(ConfigText(c.hueip, c.huekey));
  LoadHome();
  Step();
  EXPECT_EQ(Finished(), 2u);  // at once: nothing goes on the wire
  EXPECT_EQ(Errors(), std::vector<std::string>(2, c.key ? kBadKey : kBadAddress));
  Step(5);
  EXPECT_EQ(bridge().RequestCount(), 0u);
  if (c.huekey.size() > 3) {
    for (auto& e : log().Entries()) EXPECT_EQ(e.text.find(c.huekey), std::string::npos) << e.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableAddress,
                         ::testing::Values(UnusableCase{"empty_address", "", "testkey", false},
                                           UnusableCase{"empty_key", "127.0.0.1", "", true},
                                           UnusableCase{"path_in_address", "127.0.0.1/evil?x=", "testkey", false},
                                           UnusableCase{"userinfo_in_address", "user@127.0.0.1", "testkey", false},
                                           UnusableCase{"bad_port", "127.0.0.1:70000", "testkey", false},
                                           UnusableCase{"address_of_24_KB", ManyLabels(), "testkey", false},
                                           UnusableCase{"slash_in_key", "127.0.0.1", "key/../../x", true},
                                           UnusableCase{"dot_segment_key", "127.0.0.1", "..", true},
                                           UnusableCase{"space_in_key", "127.0.0.1", "my key", true},
                                           UnusableCase{"key_of_257_characters", "127.0.0.1", std::string(257, 'k'),
                                                        true}),
                         RowName());

TEST_F(BridgeClient, StoppingTheControllerWhileARequestWaitsReleasesItQuietly) {
  StartHome();
  bridge().SetDelay(500);
  controller().SetLightColor(2, 1, 1, 1);
  controller().gameObject().SetActive(false);
  Step(3);
  EXPECT_EQ(engine.Service<HttpClient>().inFlight(), 0u);
  EXPECT_EQ(Finished(), 0u);
}

}  // namespace
}  // namespace arhome
