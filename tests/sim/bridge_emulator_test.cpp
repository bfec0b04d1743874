#include "sim/bridge_emulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/io/json.h"
#include "platform/net/http.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

using Light = sim::BridgeEmulator::LightState;

class Bridge : public BridgeFixture {
 protected:
  // Sends one request through the engine's HTTP client and steps frames until it completes.
  std::unique_ptr<HttpRequest> Put(const std::string& path, const std::string& body) {
    auto req = std::make_unique<HttpRequest>(engine, "http://" + bridge().address() + path, "PUT");
    req->SetBody(body);
    req->SetRequestHeader("Content-Type", "application/json");
    req->Send();
    EXPECT_TRUE(StepUntil([&] { return req->isDone(); }));
    return req;
  }
  std::unique_ptr<HttpRequest> PutState(int id, const std::string& body) {
    return Put("/api/testkey/lights/" + std::to_string(id) + "/state", body);
  }
  std::unique_ptr<HttpRequest> Start(int id, const std::string& body) {
    auto req =
        std::make_unique<HttpRequest>(engine, BridgeBaseUrl() + "/lights/" + std::to_string(id) + "/state", "PUT");
    req->SetBody(body);
    req->Send();
    return req;
  }
  std::map<int, Light> Untouched() const { return {{2, Light{}}, {4, Light{}}}; }
};

TEST_F(Bridge, ListensOnLoopbackOnly) {
  EXPECT_GT(bridge().port(), 0);
  EXPECT_EQ(bridge().address(), "127.0.0.1:" + std::to_string(bridge().port()));
}

TEST_F(Bridge, AnswersOneSuccessPerKeyInBodyOrderAndKeepsTheState) {
  auto req = PutState(2, "{\"sat\":100, \"on\":true, \"hue\":33000, \"bri\":178}");
  EXPECT_EQ(req->result(), HttpResult::Success);
  EXPECT_EQ(req->text(),
            "[{\"success\":{\"/lights/2/state/sat\":100}},{\"success\":{\"/lights/2/state/on\":true}},"
            "{\"success\":{\"/lights/2/state/hue\":33000}},{\"success\":{\"/lights/2/state/bri\":178}}]");
  EXPECT_EQ(bridge().Lights(), (std::map<int, Light>{{2, {true, 178, 33000, 100}}, {4, Light{}}}));

  // A later call changes only the keys it names; values are kept as sent.
  PutState(2, "{\"bri\":300}");
  PutState(4, "{\"hue\":70000}");
  EXPECT_EQ(bridge().Lights(), (std::map<int, Light>{{2, {true, 300, 33000, 100}}, {4, {false, 0, 70000, 0}}}));
}

TEST_F(Bridge, UnknownAndMistypedParametersGetTheirOwnErrors) {
  auto req = PutState(2, "{\"on\":\"yes\", \"bri\":5, \"xy\":[0.1,0.2], \"hue\":1.5}");
  EXPECT_EQ(
      req->text(),
      "[{\"error\":{\"type\":7,\"address\":\"/lights/2/state/on\",\"description\":\"invalid value, \\\"yes\\\", "
      "for parameter, on\"}},"
      "{\"success\":{\"/lights/2/state/bri\":5}},"
      "{\"error\":{\"type\":6,\"address\":\"/lights/2/state/xy\",\"description\":\"parameter, xy, not available\"}},"
      "{\"error\":{\"type\":7,\"address\":\"/lights/2/state/hue\",\"description\":\"invalid value, 1.5, for "
      "parameter, hue\"}}]");
  EXPECT_EQ(bridge().Lights().at(2), (Light{false, 5, 0, 0}));
}

struct ErrorCase {
  const char* name;
  const char* path;
  const char* body;
  const char* answer;
};

class BridgeErrors : public Bridge, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(BridgeErrors, AnswerWithStatus200AndLeaveTheLightsAlone) {
  auto req = Put(GetParam().path, GetParam().body);
  EXPECT_EQ(req->result(), HttpResult::Success);
  EXPECT_EQ(req->responseCode(), 200);
  EXPECT_EQ(req->text(), GetParam().answer);
  EXPECT_EQ(bridge().Lights(), Untouched());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BridgeErrors,
    ::testing::Values(
        ErrorCase{"WrongKey", "/api/otherkey/lights/2/state", "{\"on\":true}",
                  "[{\"error\":{\"type\":1,\"address\":\"/lights/2/state\",\"description\":\"unauthorized user\"}}]"},
        ErrorCase{"UnknownLight", "/api/testkey/lights/7/state", "{\"on\":true}",
                  "[{\"error\":{\"type\":3,\"address\":\"/lights/7/state\",\"description\":\"resource, /lights/7, not "
                  "available\"}}]"},
        ErrorCase{
            "LightIdNotANumber", "/api/testkey/lights/2x/state", "{\"on\":true}",
            "[{\"error\":{\"type\":3,\"address\":\"/lights/2x/state\",\"description\":\"resource, /lights/2x, not "
            "available\"}}]"},
        ErrorCase{"BodyNotJson", "/api/testkey/lights/2/state", "{\"on\":tru",
                  "[{\"error\":{\"type\":2,\"address\":\"/lights/2/state\",\"description\":\"body contains invalid "
                  "json\"}}]"},
        ErrorCase{"BodyNotAnObject", "/api/testkey/lights/2/state", "[1,2]",
                  "[{\"error\":{\"type\":2,\"address\":\"/lights/2/state\",\"description\":\"body contains invalid "
                  "json\"}}]"}),
    RowName());

TEST_F(Bridge, RecordsEveryRequest) {
  PutState(2, "{\"on\":true}");
  Put("/elsewhere", "x");
  auto got = bridge().Requests();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].method, "PUT");
  EXPECT_EQ(got[0].path, "/api/testkey/lights/2/state");
  EXPECT_EQ(got[0].body, "{\"on\":true}");
  EXPECT_EQ(got[0].contentType, "application/json");
  EXPECT_EQ(got[0].status, 200);
  EXPECT_EQ(got[1].path, "/elsewhere");
  EXPECT_EQ(got[1].status, 404);
  EXPECT_LE(got[0].at, got[1].at);
  bridge().ClearRequests();
  EXPECT_EQ(bridge().RequestCount(), 0u);
}

TEST_F(Bridge, DelayHoldsTheAnswerUntilItIsLifted) {
  bridge().SetDelay(60000);
  auto req = Start(2, "{\"on\":true}");
  ASSERT_TRUE(StepUntil([&] { return bridge().RequestCount() == 1; }));
  Step(5);
  EXPECT_FALSE(req->isDone());
  EXPECT_EQ(bridge().Requests()[0].status, -1);
  EXPECT_EQ(bridge().Lights(), Untouched());

  bridge().SetDelay(0);
  ASSERT_TRUE(StepUntil([&] { return req->isDone(); }));
  EXPECT_EQ(req->result(), HttpResult::Success);
  EXPECT_TRUE(bridge().Lights().at(2).on);
}

TEST_F(Bridge, DroppedConnectionGetsNoAnswer) {
  bridge().SetDropConnections(true);
  auto req = PutState(2, "{\"on\":true}");
  EXPECT_EQ(req->result(), HttpResult::ConnectionError);
  EXPECT_EQ(req->error(), "Empty reply from server");
  EXPECT_EQ(bridge().Requests().at(0).status, 0);
  EXPECT_EQ(bridge().Lights(), Untouched());

  bridge().SetDropConnections(false);
  EXPECT_EQ(PutState(2, "{\"on\":true}")->result(), HttpResult::Success);
}

TEST_F(Bridge, ForcedStatusAnswersEveryRequestWithIt) {
  bridge().SetStatus(503);
  auto req = PutState(2, "{\"on\":true}");
  EXPECT_EQ(req->result(), HttpResult::ProtocolError);
  EXPECT_EQ(req->responseCode(), 503);
  EXPECT_EQ(bridge().Requests().at(0).status, 503);
  EXPECT_EQ(bridge().Lights(), Untouched());
}

TEST_F(Bridge, GarbageAnswerIsNotJson) {
  bridge().SetGarbage(true);
  auto req = PutState(2, "{\"on\":true}");
  EXPECT_EQ(req->result(), HttpResult::Success);
  EXPECT_FALSE(req->text().empty());
  EXPECT_FALSE(ParseJson(req->text()).has_value());
  EXPECT_EQ(bridge().Lights(), Untouched());
}

TEST_F(Bridge, StopHangsUpOnHeldAnswers) {
  bridge().SetDelay(60000);
  auto req = Start(2, "{\"on\":true}");
  ASSERT_TRUE(StepUntil([&] { return bridge().RequestCount() == 1; }));
  bridge().Stop();
  EXPECT_FALSE(bridge().running());
  ASSERT_TRUE(StepUntil([&] { return req->isDone(); }));
  EXPECT_EQ(req->result(), HttpResult::ConnectionError);
  EXPECT_EQ(bridge().Requests().at(0).status, 0);
}

class CustomBridge : public BridgeFixture {
 protected:
  CustomBridge() {
    bridgeKey = "other";
    bridgeLights = {9};
  }
};

TEST_F(CustomBridge, FixtureStartsTheBridgeWithTheKeyAndLightsGiven) {
  EXPECT_EQ(BridgeBaseUrl(), "http://" + bridge().address() + "/api/other");
  EXPECT_EQ(bridge().Lights(), (std::map<int, Light>{{9, Light{}}}));
}

}  // namespace
}  // namespace arhome
