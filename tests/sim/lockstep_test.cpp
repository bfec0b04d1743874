#include "sim/lockstep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/net/http.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

// Sends one light request from a routine in its Update of frame `sendFrame`, and
// notes the frame in which the routine saw the request end.
struct FrameSender : Component {
  std::string url;
  std::int64_t sendFrame = 1;
  double timeout = 0;
  std::int64_t doneFrame = -1;
  HttpResult result = HttpResult::InProgress;
  std::string error;

  void Update() override {
    if (engine().time().frameCount == sendFrame) StartCoroutine(Send());
  }
  Routine Send() {
    auto req = std::make_unique<HttpRequest>(engine(), url, "PUT");
    req->SetBody("{\"on\":true}");
    if (timeout > 0) req->SetTimeout(timeout);
    co_await req->Send();
    doneFrame = engine().time().frameCount;
    result = req->result();
    error = req->error();
  }
};

struct RateCase {
  const char* name;
  double dt;
  int rate;  // frames per second
};

class FramesInLockstep : public BridgeFixture, public ::testing::WithParamInterface<RateCase> {
 protected:
  FrameSender& Sender(std::int64_t frame, double timeout = 0) {
    auto& s = engine.CreateObject("sender").AddComponent<FrameSender>();
    s.url = BridgeBaseUrl() + "/lights/2/state";
    s.sendFrame = frame;
    s.timeout = timeout;
    return s;
  }
  double dt() const { return GetParam().dt; }
  // The frames after the sending one by which `seconds` have passed, counted in whole frames.
  std::int64_t FramesFor(double seconds) const {
    return static_cast<std::int64_t>(std::ceil(seconds * GetParam().rate - 1e-6));
  }
};

TEST_P(FramesInLockstep, ARequestSentInAFrameIsAnsweredInTheNext) {
  auto& s = Sender(3);
  Step(3, dt());
  EXPECT_EQ(bridge().RequestCount(), 1u);  // it reached the bridge before the frame ended
  EXPECT_EQ(s.doneFrame, -1);
  Step(1, dt());
  EXPECT_EQ(s.doneFrame, 4);
  EXPECT_EQ(s.result, HttpResult::Success);
}

// The delay counts the frames' time: the answer goes out after the frame by which the
// delay has passed and arrives in the frame after it.
TEST_P(FramesInLockstep, TheBridgesDelayCountsTheFramesTime) {
  bridge().SetDelay(250);
  auto& s = Sender(2);
  ASSERT_TRUE(StepUntil([&] { return s.doneFrame >= 0; }, 200, dt()));
  EXPECT_EQ(s.doneFrame, 2 + FramesFor(0.25) + 1);
  EXPECT_EQ(s.result, HttpResult::Success);
}

// A time limit counts the engine's unscaled time: the request fails in the frame by
// which the limit has passed, with the same text on every run.
TEST_P(FramesInLockstep, ATimeLimitEndsTheRequestInAFixedFrame) {
  bridge().SetDelay(5000);
  auto& s = Sender(2, 0.2);
  ASSERT_TRUE(StepUntil([&] { return s.doneFrame >= 0; }, 200, dt()));
  EXPECT_EQ(s.doneFrame, 2 + FramesFor(0.2));
  EXPECT_EQ(s.result, HttpResult::ConnectionError);
  EXPECT_EQ(s.error, "Operation timed out after 200 milliseconds");
}

INSTANTIATE_TEST_SUITE_P(Rates, FramesInLockstep,
                         ::testing::Values(RateCase{"at_60_Hz", 1.0 / 60, 60}, RateCase{"at_72_Hz", 1.0 / 72, 72},
                                           RateCase{"at_90_Hz", 1.0 / 90, 90}),
                         RowName());

class LockstepDrain : public BridgeFixture {};

// Requests that the bridge holds behind one another are answered in the order they
// were sent, and a drain gives every one its end.
TEST_F(LockstepDrain, AnswersEverythingInFlightInTheOrderItWasSent) {
  bridge().SetDelay(100);
  std::vector<std::unique_ptr<HttpRequest>> requests;
  for (int hue : {1, 2, 3}) {
    requests.push_back(std::make_unique<HttpRequest>(engine, BridgeBaseUrl() + "/lights/2/state", "PUT"));
    requests.back()->SetBody("{\"hue\":" + std::to_string(hue) + "}");
    requests.back()->Send();
  }
  Step();
  EXPECT_EQ(bridge().RequestCount(), 3u);
  EXPECT_EQ(bridge().Requests().at(2).status, -1);
  ASSERT_TRUE(Drain());
  EXPECT_EQ(engine.Service<HttpClient>().inFlight(), 0u);
  for (auto& r : requests) EXPECT_EQ(r->result(), HttpResult::Success);
  EXPECT_EQ(bridge().Lights().at(2).hue, 3);
  EXPECT_EQ(bridge().Requests().at(0).body, "{\"hue\":1}");
}

}  // namespace
}  // namespace arhome
