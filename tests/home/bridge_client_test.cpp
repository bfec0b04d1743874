#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/http.h"
#include "tests/home/home_fixture.h"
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

TEST_F(BridgeClient, AnHttpErrorStatusIsReportedOnceWithTheControllersHue) {
  StartHome();
  controller().hue = 1234;
  bridge().SetStatus(404);
  controller().SetLightColor(2, 33000, 100, 178);
  ASSERT_TRUE(WaitFinished(1));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].rfind("Error sending Hue request: ", 0), 0u);
  EXPECT_NE(Errors()[0].find("404"), std::string::npos);
  EXPECT_EQ(home.huevalue2->text, "1234");
  EXPECT_EQ(home.huevalue->text, "33000");
}

TEST_F(BridgeClient, AnUnreachableBridgeGivesOneErrorPerLightPerCallAndNothingElse) {
  WriteConfig(ConfigText("127.0.0.1:1", bridgeKey));  // nothing listens on port 1
  LoadHome();
  ASSERT_TRUE(WaitFinished(2));
  Step(10);
  EXPECT_EQ(Errors().size(), 2u);
  for (auto& e : Errors()) EXPECT_EQ(e.rfind("Error sending Hue request: ", 0), 0u);
  EXPECT_EQ(Finished(), 2u);
  ExpectKeyNeverLogged();
}

TEST_F(BridgeClient, ABridgeThatAnswersLaterThanTheTimeLimitFails) {
  StartHome();
  controller().requestTimeout = 0.2;
  bridge().SetDelay(2000);
  controller().SetLightColor(2, 33000, 100, 178);
  ASSERT_TRUE(WaitFinished(1));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("imed out"), std::string::npos) << Errors()[0];
  ExpectKeyNeverLogged();
}

TEST_F(BridgeClient, ADroppedConnectionFails) {
  StartHome();
  bridge().SetDropConnections(true);
  controller().SetLightColor(2, 33000, 100, 178);
  ASSERT_TRUE(WaitFinished(1));
  EXPECT_EQ(Errors().size(), 1u);
}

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

struct UnusableCase {
  const char* name;
  const char* hueip;
  const char* huekey;
  const char* says;
};

class UnusableAddress : public BridgeClient, public ::testing::WithParamInterface<UnusableCase> {};

// The address and key come from a user file and become part of the URL: only a
// host with an optional port and a URL-safe key are sent to.
TEST_P(UnusableAddress, SendsNothingAndFailsOncePerCall) {
  const UnusableCase& c = GetParam();
  WriteConfig(ConfigText(c.hueip, c.huekey));
  LoadHome();
  Step();
  EXPECT_EQ(Finished(), 2u);  // at once: nothing goes on the wire
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
  Step(5);
  EXPECT_EQ(bridge().RequestCount(), 0u);
  if (std::string(c.huekey).size() > 3) {
    for (auto& e : log().Entries()) EXPECT_EQ(e.text.find(c.huekey), std::string::npos) << e.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableAddress,
    ::testing::Values(UnusableCase{"empty_address", "", "testkey", "bridge address"},
                      UnusableCase{"empty_key", "127.0.0.1", "", "bridge key"},
                      UnusableCase{"path_in_address", "127.0.0.1/evil?x=", "testkey", "bridge address"},
                      UnusableCase{"userinfo_in_address", "user@127.0.0.1", "testkey", "bridge address"},
                      UnusableCase{"bad_port", "127.0.0.1:70000", "testkey", "bridge address"},
                      UnusableCase{"slash_in_key", "127.0.0.1", "key/../../x", "bridge key"},
                      UnusableCase{"dot_segment_key", "127.0.0.1", "..", "bridge key"},
                      UnusableCase{"space_in_key", "127.0.0.1", "my key", "bridge key"}),
    RowName());

TEST_F(BridgeClient, HostNamesAndBracketedAddressesAreAccepted) {
  LoadHome();
  Step();
  for (const char* host : {"bridge.local", "bridge-1.home.arpa:8080", "[::1]:80", "192.168.1.20"}) {
    log().Clear();
    controller().hueip = host;
    controller().huekey = bridgeKey;
    controller().hueApiBaseUrl = std::string("http://") + host + "/api/" + bridgeKey;
    controller().requestTimeout = 0.05;
    controller().SetLightColor(2, 1, 1, 1);
    EXPECT_EQ(log().Texts(LogLevel::Info).size(), 1u) << host << " was refused";
    engine.StopRoutines(controller());
  }
}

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
