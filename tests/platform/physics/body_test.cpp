/*
 * Drives an engine in fixed steps and checks how physics moves rigid bodies, reports contacts and
 * numbers layers. Tests build objects through small fixture helpers, set body fields directly,
 * step, then read velocity and position back. For contacts, logging components append one line per
 * call to a list shared by the whole test, so its order shows which side was told first. Contacts
 * come either from stepping real overlaps or from direct injection, which needs no step. Expected
 * values are worked by hand from the step length, so changing it changes the numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/physics.h"

namespace arhome {
namespace {

// Binary-exact fixed step, so that worked values hold to the last bit or near it.
constexpr float kDt = 1.0f / 64;

// Gives each test its own engine. The engine's fixed step equals the time passed to each Step
// call, so n calls are meant to run exactly n physics steps.
class Bodies : public ::testing::Test {
 protected:
  Bodies() { engine.SetFixedDeltaTime(kDt); }
  // The position is set before the Rigidbody is added, so the body starts at the given place. The
  // test gets a reference and does not own the component.
  Rigidbody& Body(const std::string& name, Vec3 pos) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(pos);
    return o.AddComponent<Rigidbody>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }

  // Must stay above physics: members are initialised in declaration order, and the reference below
  // is fetched from this engine.
  Engine engine;
  Physics& physics = engine.Service<Physics>();
};

TEST_F(Bodies, GravityIntegratesBySemiImplicitEuler) {
  Rigidbody& body = Body("ball", {0, 10, 0});
  body.velocity = {1, 2, 0};
  Steps(20);
  // After n steps of h: v = v0 + n g h, and, as each step moves by the new velocity,
  // p = p0 + n v0 h + g h^2 n (n + 1) / 2. With h = 1/64 and n = 20: v.y = 2 - 9.81 * 20 / 64,
  // p.y = 10 + 40 / 64 - 9.81 * 210 / 4096 (an explicit step would take 190, not 210).
  EXPECT_EQ(body.velocity.x, 1.0f);
  EXPECT_NEAR(body.velocity.y, -1.065625f, 1e-5f);
  EXPECT_EQ(body.velocity.z, 0.0f);
  EXPECT_NEAR(body.position().x, 0.3125f, 1e-6f);
  EXPECT_NEAR(body.position().y, 10.1220459f, 1e-5f);
  EXPECT_EQ(body.position().z, 0.0f);
}

// A kinematic body keeps the velocities it was given but is not moved or turned by them, and the
// impulse of 100 leaves no trace. The body without gravity still drifts: 4 steps at 2 units per
// second cover 4 * 2 / 64 = 0.125.
TEST_F(Bodies, KinematicAndGravityFreeBodies) {
  Rigidbody& still = Body("kinematic", {0, 0, 0});
  still.isKinematic = true;
  still.velocity = {5, 0, 0};
  still.angularVelocity = {0, 3, 0};
  still.AddForce({0, 100, 0}, ForceMode::Impulse);
  Rigidbody& drifting = Body("drift", {0, 0, 0});
  drifting.useGravity = false;
  drifting.velocity = {2, 0, 0};
  Steps(4);
  EXPECT_EQ(still.position(), Vec3(0));
  EXPECT_EQ(still.velocity, Vec3(5, 0, 0));
  EXPECT_EQ(still.rotation(), math::Identity());
  EXPECT_EQ(drifting.velocity, Vec3(2, 0, 0));
  EXPECT_EQ(drifting.position(), Vec3(4 * 2 * kDt, 0, 0));
}

// An impulse changes velocity at once by impulse / mass, here 10 / 2 = 5. A plain force waits for
// the next step and acts for that step's length.
TEST_F(Bodies, ForcesImpulsesAndMoves) {
  Rigidbody& body = Body("b", {0, 0, 0});
  body.useGravity = false;
  body.mass = 2;
  body.AddForce({0, 0, 10}, ForceMode::Impulse);
  EXPECT_EQ(body.velocity, Vec3(0, 0, 5));  // at once
  body.velocity = Vec3(0);
  body.AddForce({4, 0, 0});  // over the next step only
  // Two steps show that the force is used up by the first: 4 / 2 * 1/64 = 1/32 is gained once, not
  // twice. Both steps then move by 1/32 * 1/64, which makes 1/1024 in all.
  Steps(2);
  EXPECT_EQ(body.velocity, Vec3(2 * kDt, 0, 0));
  EXPECT_EQ(body.position().x, 2 * kDt * kDt * 2);

  // The body becomes kinematic before the moves, so the velocity left from above adds nothing to
  // the target position.
  body.isKinematic = true;
  Vec3 before = body.position();
  body.MovePosition({1, 2, 3});
  body.MoveRotation(math::Euler(0, 90, 0));
  EXPECT_EQ(body.position(), before) << "a move waits for the fixed step";
  Steps(1);
  EXPECT_EQ(body.position(), Vec3(1, 2, 3));
  // A turn of 90 degrees about y carries forward from +z to +x.
  EXPECT_NEAR(body.transform().forward().x, 1.0f, 1e-6f);
}

// Both the impulse and the force would divide by the mass. The test pins no particular result for
// zero mass, just that no infinity or NaN gets into velocity or position, where it would spread to
// later steps.
TEST_F(Bodies, ZeroMassStaysFinite) {
  Rigidbody& body = Body("b", {0, 0, 0});
  body.mass = 0;
  body.AddForce({1, 0, 0}, ForceMode::Impulse);
  body.AddForce({1, 0, 0});
  Steps(1);
  EXPECT_TRUE(std::isfinite(body.velocity.x));
  EXPECT_TRUE(std::isfinite(body.position().x));
}

// A quarter turn per second for 64 steps of 1/64 takes forward from +z to +x. The tolerance is
// wider than elsewhere because rounding adds up over 64 small rotations.
TEST_F(Bodies, AngularVelocityIsRadiansPerSecond) {
  Rigidbody& body = Body("spinner", {0, 0, 0});
  body.useGravity = false;
  body.angularVelocity = {0, math::kPi / 2, 0};
  Steps(64);  // one second
  Vec3 f = body.transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-4f);
  EXPECT_NEAR(f.z, 0, 1e-4f);
}

TEST_F(Bodies, BodiesOnInactiveObjectsDoNotMove) {
  Rigidbody& body = Body("b", {0, 0, 0});
  body.gameObject().SetActive(false);
  Steps(3);
  EXPECT_EQ(body.velocity, Vec3(0));
  // Time spent inactive is not made up: after three skipped steps, the next one adds a single step
  // of gravity, -9.81 / 64.
  body.gameObject().SetActive(true);
  Steps(1);
  EXPECT_EQ(body.velocity, Vec3(0, -9.81f * kDt, 0));
}

// Records every contact call it receives, with the other side's name.
struct ContactLog : Component {
  // Not owned, and used unchecked by the handlers, so it has to be set before the first contact
  // arrives. Record does so.
  std::vector<std::string>* out = nullptr;
  std::string tag;
  void OnCollisionEnter(const Collision& c) override {
    out->push_back(tag + " collision enter " + c.gameObject->name());
  }
  void OnCollisionExit(const Collision& c) override { out->push_back(tag + " collision exit " + c.gameObject->name()); }
  void OnTriggerEnter(Collider& other) override { out->push_back(tag + " trigger enter " + other.name()); }
  void OnTriggerExit(Collider& other) override { out->push_back(tag + " trigger exit " + other.name()); }
};

class Contacts : public Bodies {
 protected:
  // Adds a new log on each call, so one object can carry several with different tags. The
  // reference lets a caller switch that log off.
  ContactLog& Record(GameObject& o, std::string tag) {
    ContactLog& l = o.AddComponent<ContactLog>();
    l.out = &events;
    l.tag = std::move(tag);
    return l;
  }
  std::vector<std::string> events;
};

// Runs the same passage for a solid wall and for a trigger. The wall spans x = 0.5 to 1.5 and the
// ball has radius 0.25, so shapes that just touch at 0.25 and at 1.75 still count as in contact.
TEST_F(Contacts, BeginOnceAndEndOnceAsABodyPassesThrough) {
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger" : "collision");
    Engine e;
    e.SetFixedDeltaTime(kDt);
    events.clear();
    GameObject& wall = e.CreateObject("wall");
    wall.transform().SetPosition({1, 0, 0});
    wall.AddComponent<BoxCollider>().isTrigger = trigger;
    Record(wall, "wall");
    GameObject& ball = e.CreateObject("ball");
    ball.AddComponent<SphereCollider>().radius = 0.25f;
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.velocity = {4, 0, 0};  // 1/16 per step: touches at x = 0.25 (step 4), leaves past x = 1.75 (step 29)
    Record(ball, "ball");

    std::string kind = trigger ? " trigger " : " collision ";
    int steps = 0;
    // The limit of 64 steps ends the loop even if no contact ever comes; the step count below then
    // fails.
    while (events.empty() && steps < 64) {
      e.Step(kDt);
      ++steps;
    }
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"wall" + kind + "enter ball", "ball" + kind + "enter wall"}));
    events.clear();
    // The count runs on from the first loop. This loop stops at the first event of either kind, so
    // a repeated enter would show up here in place of the exit.
    while (events.empty() && steps < 64) {
      e.Step(kDt);
      ++steps;
    }
    EXPECT_EQ(steps, 29);
    EXPECT_EQ(events, (std::vector<std::string>{"wall" + kind + "exit ball", "ball" + kind + "exit wall"}));
    events.clear();
    for (int i = 0; i < 10; ++i) e.Step(kDt);
    EXPECT_TRUE(events.empty());
  }
}

// Each side is told about the other one, and the relative velocity is the other's minus its own.
// For a that is 0 - 1 = -1 along z, for b it is 1 - 0 = 1. As b has no Rigidbody, a sees a null
// body and b counts as standing still.
TEST_F(Contacts, CollisionCarriesTheOtherSide) {
  GameObject& a = engine.CreateObject("a");
  a.AddComponent<BoxCollider>();
  Rigidbody& body = a.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.velocity = {0, 0, 1};
  GameObject& b = engine.CreateObject("b");
  b.AddComponent<BoxCollider>();
  struct Keep : Component {
    // A copy, as the checks read it after the handler has returned.
    Collision last;
    void OnCollisionEnter(const Collision& c) override { last = c; }
  };
  Keep& onA = a.AddComponent<Keep>();
  Keep& onB = b.AddComponent<Keep>();
  Steps(1);
  EXPECT_EQ(onA.last.collider.get(), b.GetComponent<BoxCollider>());
  EXPECT_EQ(onA.last.rigidbody.get(), nullptr);
  EXPECT_EQ(onA.last.relativeVelocity, Vec3(0, 0, -1));
  EXPECT_EQ(onB.last.gameObject.get(), &a);
  EXPECT_EQ(onB.last.rigidbody.get(), &body);
  EXPECT_EQ(onB.last.transform.get(), &a.transform());
  EXPECT_EQ(onB.last.relativeVelocity, Vec3(0, 0, 1));
}

// The two static boxes overlap at the origin, but neither has a body, so they make no pair. The
// child's sphere has no Rigidbody of its own and belongs to the one on its parent.
TEST_F(Contacts, OnlyPairsWithABodyAndNotTheSameBody) {
  GameObject& s1 = engine.CreateObject("static1");
  s1.AddComponent<BoxCollider>();
  Record(s1, "s1");
  GameObject& s2 = engine.CreateObject("static2");
  s2.AddComponent<BoxCollider>();
  // A compound body: its two colliders overlap each other but never touch.
  GameObject& root = engine.CreateObject("compound");
  root.transform().SetPosition({10, 0, 0});
  Rigidbody& body = root.AddComponent<Rigidbody>();
  body.isKinematic = true;
  root.AddComponent<BoxCollider>();
  GameObject& part = engine.CreateObject("part", &root.transform());
  part.AddComponent<SphereCollider>();
  Record(part, "part");
  Steps(3);
  EXPECT_TRUE(events.empty());

  // A kinematic body touching a static collider is a contact.
  body.MovePosition({0.5f, 0, 0});
  // At x = 0.5 the compound's box and sphere both reach the two static boxes, which makes four
  // pairs. Just static1 and the part carry logs, so four of the eight calls are recorded, in the
  // order the colliders were added.
  Steps(1);
  EXPECT_EQ(events, (std::vector<std::string>{"s1 collision enter compound", "s1 collision enter part",
                                              "part collision enter static1", "part collision enter static2"}));
}

// Disabling a collider drops its pairs silently, without an exit call. A handler that counts
// enters against exits must allow for this. Once enabled again, the still overlapping pair is new
// and enters a second time.
TEST_F(Contacts, SwitchedOffColliderLeavesWithoutEndAndCanBeginAgain) {
  GameObject& zone = engine.CreateObject("zone");
  zone.AddComponent<BoxCollider>().isTrigger = true;
  Record(zone, "zone");
  GameObject& ball = engine.CreateObject("ball");
  SphereCollider& sphere = ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>().isKinematic = true;
  Steps(1);
  EXPECT_EQ(events, (std::vector<std::string>{"zone trigger enter ball"}));
  events.clear();
  sphere.SetEnabled(false);
  Steps(2);
  EXPECT_TRUE(events.empty());
  sphere.SetEnabled(true);
  Steps(1);
  EXPECT_EQ(events, (std::vector<std::string>{"zone trigger enter ball"}));
}

// The call on a comes first and destroys b. The log on b must then not be called, and delivery
// must stop quietly, without a missing reference being logged. The second step shows that the dead
// pair does not come back.
TEST_F(Contacts, HandlerThatDestroysTheOtherSideStopsDelivery) {
  GameObject& a = engine.CreateObject("a");
  a.AddComponent<BoxCollider>();
  a.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& b = engine.CreateObject("b");
  b.AddComponent<BoxCollider>();
  struct Destroyer : Component {
    void OnCollisionEnter(const Collision& c) override { engine().Destroy(*c.gameObject); }
  };
  a.AddComponent<Destroyer>();
  Record(b, "b");
  Steps(2);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(engine.log().Contains("MissingReference"));
}

// Injection calls the handlers before it returns, the first argument's side first, and needs
// neither a step nor a Rigidbody. The last argument picks enter or exit.
TEST_F(Contacts, InjectedContactReachesHandlersOnBothSides) {
  GameObject& a = engine.CreateObject("a");
  BoxCollider& ca = a.AddComponent<BoxCollider>();
  Record(a, "a");
  GameObject& b = engine.CreateObject("b");
  b.transform().SetPosition({100, 0, 0});  // far apart: injection needs no overlap
  SphereCollider& cb = b.AddComponent<SphereCollider>();
  Record(b, "b");
  struct Quiet : Component {};  // no contact handlers: skipped
  b.AddComponent<Quiet>();

  physics.InjectContact(ca, cb, true);
  physics.InjectContact(ca, cb, false);
  // One trigger among the two colliders is enough for both sides to get trigger calls instead of
  // collision calls.
  cb.isTrigger = true;
  physics.InjectContact(ca, cb, true);
  EXPECT_EQ(events, (std::vector<std::string>{"a collision enter b", "b collision enter a", "a collision exit b",
                                              "b collision exit a", "a trigger enter b", "b trigger enter a"}));
  events.clear();
  // The last injected enter was never ended, yet stepping sends no exit for it, because injected
  // pairs are not remembered.
  Steps(2);  // the step tracks only real overlaps
  EXPECT_TRUE(events.empty());
}

// A disabled component gets no call although its object and collider are active. An exception from
// one handler is caught and logged, and the next component on the same object still gets its call.
TEST_F(Contacts, DisabledHandlerAndThrowingHandler) {
  GameObject& a = engine.CreateObject("a");
  BoxCollider& ca = a.AddComponent<BoxCollider>();
  struct Thrower : Component {
    void OnTriggerEnter(Collider&) override { throw MissingReference("a reference to Text is none"); }
  };
  a.AddComponent<Thrower>();
  Record(a, "a").SetEnabled(false);
  Record(a, "a2");
  GameObject& b = engine.CreateObject("b");
  SphereCollider& cb = b.AddComponent<SphereCollider>();
  cb.isTrigger = true;
  physics.InjectContact(ca, cb, true);
  EXPECT_EQ(events, (std::vector<std::string>{"a2 trigger enter b"}));
  // The log entry names the exception type, the component type, the object and the handler,
  // followed by the exception's own text.
  EXPECT_TRUE(
      engine.log().Contains("MissingReference in Thrower on \"a\" (OnTriggerEnter): a reference to Text is none"));
}

// Looking up an unknown name gives it the next free index, so the numbers depend on the order of
// first use. Asking again returns the same index.
TEST(Layers, NamesAreRegisteredPerEngine) {
  Engine engine;
  Physics& physics = engine.Service<Physics>();
  EXPECT_EQ(physics.NameToLayer("Default"), 0);
  EXPECT_EQ(physics.NameToLayer("GazableLayer"), 1);
  EXPECT_EQ(physics.NameToLayer("UI"), 2);
  EXPECT_EQ(physics.NameToLayer("GazableLayer"), 1);
  EXPECT_EQ(physics.LayerToName(2), "UI");
  // An index not yet taken and one past the last layer, 31, both give an empty name.
  EXPECT_EQ(physics.LayerToName(3), "");
  EXPECT_EQ(physics.LayerToName(32), "");
  EXPECT_EQ(physics.GetMask("Default", "UI"), 0b101);
  EXPECT_EQ(layers::GetMask(engine, "Water"), 1 << 3);  // registers on first use
  // The empty name is refused and takes no slot: the loop below still finds index 4 free.
  EXPECT_EQ(layers::NameToLayer(engine, ""), -1);

  for (int i = 4; i < 32; ++i) EXPECT_EQ(physics.NameToLayer("L" + std::to_string(i)), i);
  // Layer 31 sits in the sign bit, so its mask is a negative int. The shift is done unsigned and
  // then converted.
  EXPECT_EQ(physics.GetMask("L31"), static_cast<int>(1u << 31));
  EXPECT_EQ(physics.NameToLayer("one too many"), -1);
  // A name that found no slot adds no bit to the mask; its index of -1 is not used as a shift.
  EXPECT_EQ(physics.GetMask("one too many"), 0);
  EXPECT_TRUE(engine.log().Contains("No free physics layer for \"one too many\""));

  // The second engine starts its own table, where UI comes right after Default and gets 1, not 2
  // as above.
  Engine other;
  EXPECT_EQ(layers::NameToLayer(other, "UI"), 1);
}

}  // namespace
}  // namespace arhome
