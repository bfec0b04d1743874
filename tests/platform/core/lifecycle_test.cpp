/*
 * Runs an engine frame by frame and compares the exact order in which it calls component
 * callbacks. Tracer components append "id.Callback" to the fixture's vector through a global
 * pointer; a test builds objects, calls Step or LoadScene, then takes the list and compares it.
 * Because Take empties the list, each comparison covers just the calls since the one before. The
 * cases go from creation and activation through deferred destruction, scene changes and thrown
 * errors to template copies and lookups. Between frames the engine does nothing on its own, so the
 * number of Step calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

// Set by the fixture's SetUp and cleared in TearDown, before the fixture's engine is destroyed. A
// Tracer callback made during that destruction finds null and records nothing.
std::vector<std::string>* g_trace = nullptr;  // test-local recorder

// Records each callback it receives under its id, so that several tracers can share one list.
// Tests with a single tracer leave the id at "t".
struct Tracer : Component {
  std::string id;
  explicit Tracer(std::string i = "t") : id(std::move(i)) {}
  void Rec(const char* s) {
    if (g_trace) g_trace->push_back(id + "." + s);
  }
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override { Rec("Update"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  // Hands over what was recorded and leaves the list empty, so a bare Take() also serves to drop
  // the calls of a test's preparation.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }
  // Declared before the engine and therefore destroyed after it, as members die in reverse order.
  std::vector<std::string> trace;
  Engine engine;
};

// LoadScene between frames takes effect before it returns: both Awake calls, then both OnEnable
// calls, are there without a Step. Start waits for the first frame.
TEST_F(Lifecycle, SceneCreationAwakesAllThenEnablesAllThenStartsBeforeFirstUpdate) {
  engine.RegisterScene("Start", [](Engine& e) {
    e.CreateObject("a").AddComponent<Tracer>("a");
    e.CreateObject("b").AddComponent<Tracer>("b");
  });
  engine.LoadScene("Start");
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
  engine.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
  engine.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update"}));
}

// Outside scene building nothing is batched: AddComponent itself brings Awake and OnEnable. Only
// Start is left for the next Step, where it comes just before the first Update.
TEST_F(Lifecycle, RuntimeComponentGetsAwakeAndEnableAtOnceAndStartNextFrame) {
  auto& o = engine.CreateObject("o");
  o.AddComponent<Tracer>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
  engine.Step(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"t.Start", "t.Update"}));
}

TEST_F(Lifecycle, DeactivationDisablesAndReactivationEnablesWithoutSecondStart) {
  auto& parent = engine.CreateObject("p");
  auto& child = engine.CreateObject("c", &parent.transform());
  child.AddComponent<Tracer>();
  engine.Step(0.1f);
  Take();
  // The child is switched off through its parent. Its own switch stays on, which is why activeSelf
  // and activeInHierarchy differ below.
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  engine.Step(0.1f);
  // OnDisable stands alone, so the frame run while the parent was off brought no Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"t.OnDisable"}));
  parent.SetActive(true);
  engine.Step(0.1f);
  // Start ran in the frame before the deactivation and must not show up a second time here.
  EXPECT_EQ(Take(), (std::vector<std::string>{"t.OnEnable", "t.Update"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnlyWhenFirstActivated) {
  auto& o = engine.CreateObject("o");
  o.SetActive(false);
  o.AddComponent<Tracer>();
  engine.Step(0.1f);
  EXPECT_TRUE(Take().empty());
  // No Step follows before the check, so SetActive itself has to make up for the Awake that was
  // held back, and enable the component after it.
  o.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
  auto& o = engine.CreateObject("o");
  engine.RegisterScene("s", [](Engine& e) {
    auto& t = e.CreateObject("x").AddComponent<Tracer>();
    // Enabling waits until the scene function has made all its objects, so switching off here
    // still comes in time to prevent OnEnable. Awake does not depend on the switch.
    t.SetEnabled(false);
  });
  // Scenes can be loaded by index too, counted from 0 in the order of registration.
  engine.LoadScene(0);
  (void)o;
  engine.Step(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"t.Awake"}));
}

TEST_F(Lifecycle, DestroyIsDeferredButHandleReadsNoneAtOnce) {
  auto& o = engine.CreateObject("o");
  o.AddComponent<Tracer>();
  Ref<GameObject> handle(o);
  engine.Step(0.1f);
  Take();
  // Destroys its victim during the update phase and notes whether the handle reads none straight
  // afterwards, while the victim's own destroy callbacks are still to come.
  struct Killer : Component {
    Ref<GameObject> victim;
    bool sawNone = false;
    void Update() override {
      // The handle reads none after the first Destroy, so a later Update would not destroy again.
      if (victim) {
        engine().Destroy(victim);
        sawNone = (victim == nullptr);
      }
    }
  };
  auto& k = engine.CreateObject("k").AddComponent<Killer>();
  k.victim = handle;
  engine.Step(0.1f);  // Killer starts and destroys in Update; the victim's Update came first
  EXPECT_TRUE(k.sawNone);
  EXPECT_TRUE(handle == nullptr);
  // All of this is from one frame: the victim was updated before the Killer's turn, and its
  // OnDisable and OnDestroy still followed within the same Step.
  EXPECT_EQ(Take(), (std::vector<std::string>{"t.Update", "t.OnDisable", "t.OnDestroy"}));
  EXPECT_EQ(engine.Find("o"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyHappensAfterTheDelay) {
  auto& o = engine.CreateObject("o");
  Ref<GameObject> h(o);
  // 0.5 is four steps of 0.125, and these values are exact in binary. After three steps the time
  // is 0.375 and the object lives; the fourth reaches 0.5 and ends it.
  engine.Destroy(o, 0.5f);
  for (int i = 0; i < 3; ++i) engine.Step(0.125);
  EXPECT_TRUE(h);
  engine.Step(0.125);
  EXPECT_FALSE(h);
}

// Destroys its own object as soon as it is created.
struct SelfDestroyer : Component {
  // The Destroy comes while the object is still being made, so by the time the making call
  // returns, lookups no longer find it although its OnDestroy has not run.
  void Awake() override { engine().Destroy(gameObject()); }
};

// One way to make the doomed object, with the two traces it must leave.
struct SelfDestroyCase {
  const char* name;
  // Makes an object with a Tracer "d" and a SelfDestroyer, then one with a Tracer "b",
  // between frames.
  void (*make)(Engine&);
  // The calls expected right after make returns, and those of the first Step after it.
  std::vector<std::string> created, firstFrame;
};

// Takes the engine and the recorder from Lifecycle and adds the case parameter.
class SelfDestroyingAwake : public Lifecycle, public ::testing::WithParamInterface<SelfDestroyCase> {};

TEST_P(SelfDestroyingAwake, BetweenFramesEndsTheObjectAtTheEndOfTheNextFrame) {
  GetParam().make(engine);
  EXPECT_EQ(Take(), GetParam().created);
  EXPECT_EQ(engine.FindObjectOfType<SelfDestroyer>(true), nullptr);
  // Only the bystander counts. The doomed object has already left the count, though its OnDestroy
  // is not due until the coming frame.
  EXPECT_EQ(engine.objectCount(), 1u);
  engine.Step(1.0 / 60);
  EXPECT_EQ(Take(), GetParam().firstFrame);
  engine.Step(1.0 / 60);
  // A second frame shows that the doomed object's callbacks are not repeated and that the
  // bystander carries on.
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.Update"}));
}

// The Tracer must be added before the SelfDestroyer. Added at run time, it is then already enabled
// when the Destroy comes, which is what sets the last case below apart from the others.
void MakeDoomedAndBystander(Engine& e) {
  GameObject& doomed = e.CreateObject("doomed");
  doomed.AddComponent<Tracer>("d");
  doomed.AddComponent<SelfDestroyer>();
  e.CreateObject("bystander").AddComponent<Tracer>("b");
}

// OnDisable is expected only where OnEnable came first. In SceneLoad and Copy the Destroy in Awake
// precedes enabling, so "d" gets neither; in AddedComponents it gets both. In no case does "d"
// reach Start or Update.
INSTANTIATE_TEST_SUITE_P(Roads, SelfDestroyingAwake,
                         ::testing::Values(
                             // A scene's and a copy's components are all created before any is enabled.
                             SelfDestroyCase{"SceneLoad",
                                             [](Engine& e) {
                                               // The same function serves as a scene here and is
                                               // called directly in the last case, so the differing
                                               // traces come from the way of creation alone.
                                               e.RegisterScene("Start", MakeDoomedAndBystander);
                                               e.LoadScene("Start");
                                             },
                                             {"d.Awake", "b.Awake", "b.OnEnable"},
                                             {"b.Start", "b.Update", "d.OnDestroy"}},
                             SelfDestroyCase{"Copy",
                                             [](Engine& e) {
                                               // Adding components to a template calls nothing; the
                                               // one "d.Awake" expected below comes from the copy.
                                               GameObject& tmpl = e.CreateTemplate("doomed");
                                               tmpl.AddComponent<Tracer>("d");
                                               tmpl.AddComponent<SelfDestroyer>();
                                               GameObject& copy = e.Instantiate(tmpl);
                                               EXPECT_FALSE(copy.IsAlive());  // the copy is still there to ask
                                               e.CreateObject("bystander").AddComponent<Tracer>("b");
                                             },
                                             {"d.Awake", "b.Awake", "b.OnEnable"},
                                             {"b.Start", "b.Update", "d.OnDestroy"}},
                             // A component added at run time is created and enabled at once.
                             SelfDestroyCase{"AddedComponents",
                                             MakeDoomedAndBystander,
                                             {"d.Awake", "d.OnEnable", "b.Awake", "b.OnEnable"},
                                             {"b.Start", "b.Update", "d.OnDisable", "d.OnDestroy"}}),
                         RowName());

// 0.3 seconds at 60 frames a second is 18 frames: alive after 17, gone in the 18th. As a float,
// 0.3 lies slightly above 18/60, so a bare comparison in double precision would let the object
// live one frame longer.
TEST_F(Lifecycle, DelayedDestroyAtAHeadsetRateHappensInTheFrameTheDelayIsUp) {
  auto& o = engine.CreateObject("o");
  Ref<GameObject> h(o);
  engine.Destroy(o, 0.3f);
  for (int i = 0; i < 17; ++i) engine.Step(1.0 / 60);
  EXPECT_TRUE(h);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(h);
}

struct NeedsTarget : Component {
  Ref<GameObject> target;
  int updates = 0;
  void Update() override {
    // Counted before the line that throws, so the count proves that Update was entered.
    ++updates;
    target->SetActive(true);  // throws MissingReference while none
  }
};

TEST_F(Lifecycle, MissingReferenceIsLoggedOnceWithTypeAndObjectAndFrameGoesOn) {
  auto& broken = engine.CreateObject("Broken").AddComponent<NeedsTarget>();
  // Made after the broken object, so its Update comes after the throw. Finding it last in the
  // trace shows that the exception did not cut the frame short.
  engine.CreateObject("after").AddComponent<Tracer>("after");
  engine.Step(0.1f);
  EXPECT_EQ(broken.updates, 1);
  EXPECT_EQ(Take().back(), "after.Update");
  auto errors = engine.log().Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("MissingReference in NeedsTarget on \"Broken\" (Update)"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("GameObject"), std::string::npos);
}

TEST_F(Lifecycle, SceneLoadEndsOldObjectsAndKeepsStaticState) {
  // Lives outside the engine and counts runs of the two scene functions: one for A, one for B. A
  // repeated load of B would make it 3.
  int loads = 0;
  engine.RegisterScene("A", [&loads](Engine& e) {
    ++loads;
    e.CreateObject("fromA").AddComponent<Tracer>("a");
  });
  engine.RegisterScene("B", [&loads](Engine& e) {
    ++loads;
    e.CreateObject("fromB");
  });
  engine.LoadScene("A");
  Ref<GameObject> a(engine.Find("fromA"));
  engine.Step(0.1f);
  struct Loader : Component {
    // Index 1 is B, the second scene registered.
    void Update() override { engine().LoadScene(1); }
  };
  engine.CreateObject("loader").AddComponent<Loader>();
  engine.Step(0.1f);
  engine.Step(0.1f);  // the load happens at the end of this frame
  EXPECT_FALSE(a);
  EXPECT_EQ(engine.ActiveScene().name, "B");
  EXPECT_EQ(engine.ActiveScene().buildIndex, 1);
  EXPECT_NE(engine.Find("fromB"), nullptr);
  EXPECT_EQ(loads, 2);
}

// Unloading destroys root after root in creation order; a destroy step that makes
// an earlier object a root, or makes new ones, gets them destroyed in the same unload.
TEST_F(Lifecycle, SceneUnloadEndsObjectsThatDestroyStepsReparentOrMake) {
  // Disturbs the unload from within: while its object is being destroyed it turns another object
  // into a root and creates a new one.
  struct Rehomer : Component {
    Ref<GameObject> freed;
    void OnDestroy() override {
      if (freed) freed->transform().SetParent(nullptr);
      engine().CreateObject("late").AddComponent<Tracer>("late");
    }
  };
  engine.RegisterScene("A", [](Engine& e) {
    GameObject& early = e.CreateObject("early");
    early.AddComponent<Tracer>("early");
    GameObject& holder = e.CreateObject("holder");
    // The object made first hangs under the one made last, so the walk over the roots comes to
    // holder before it reaches early.
    early.transform().SetParent(&e.CreateObject("keeper").transform());
    holder.AddComponent<Rehomer>().freed = early;
  });
  engine.RegisterScene("B", [](Engine&) {});
  engine.LoadScene("A");
  engine.Step(0.1f);
  Take();
  engine.LoadScene("B");
  // Destroying holder makes "late", which is awoken and enabled at once even during an unload, and
  // frees early. Then early goes as the older root, and late after it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable", "early.OnDisable", "early.OnDestroy",
                                              "late.OnDisable", "late.OnDestroy"}));
  // Scene B makes nothing, so any object counted here would be a leftover of A.
  EXPECT_EQ(engine.objectCount(), 0u);
}

// Carries one field of each kind that copying treats differently: a reference into the tree, a
// plain value and an event with listeners.
struct Holder : Component {
  Ref<GameObject> child;
  int value = 0;
  Event<void()> changed;
  // Passes the reference through the map so that it ends up at the copy's own child. A component
  // that left out a reference here would keep pointing into the template.
  void RemapReferences(const CloneMap& map) override { map(child); }
};

TEST_F(Lifecycle, InstantiateCopiesTreeComponentsAndRemapsInternalReferences) {
  auto& tmpl = engine.CreateTemplate("Poster");
  // Made with the ordinary CreateObject, yet part of the template because its parent is one.
  auto& kid = engine.CreateObject("Model", &tmpl.transform());
  kid.transform().SetLocalPosition({0, 1, 0});
  auto& h = tmpl.AddComponent<Holder>();
  h.child = kid;
  h.value = 7;
  h.changed.Subscribe([] {});
  tmpl.AddComponent<Tracer>();
  EXPECT_TRUE(Take().empty());  // templates never run

  auto& parent = engine.CreateObject("Row");
  parent.transform().SetPosition({10, 0, 0});
  auto& copy = engine.Instantiate(tmpl, &parent.transform());
  EXPECT_EQ(copy.name(), "Poster(Clone)");
  EXPECT_EQ(copy.transform().parent(), &parent.transform());
  auto* ch = copy.GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->value, 7);
  EXPECT_FALSE(ch->changed.HasSubscribers());  // the copy does not call the template's listeners
  ASSERT_TRUE(ch->child);
  EXPECT_EQ(ch->child.get(), &copy.transform().Find("Model")->gameObject());
  // Model sits at local (0, 1, 0) in a copy with no offset of its own, under a row at x = 10, so
  // its world x is 10.
  EXPECT_FLOAT_EQ(ch->child->transform().position().x, 10.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));

  // This form takes a world position and rotation instead of a parent.
  auto& placed = engine.Instantiate(tmpl, Vec3(1, 2, 3), math::Euler(0, 90, 0));
  EXPECT_FLOAT_EQ(placed.transform().position().z, 3.f);
  EXPECT_NEAR(placed.transform().eulerAngles().y, 90.f, 1e-3f);
}

TEST_F(Lifecycle, FindByPathAndTag) {
  auto& ui = engine.CreateObject("UI");
  auto& text = engine.CreateObject("Text", &ui.transform());
  text.SetTag("arhomemenu");
  EXPECT_EQ(ui.transform().Find("Text"), &text.transform());
  EXPECT_EQ(engine.Find("UI/Text"), &text);
  EXPECT_EQ(engine.FindWithTag("arhomemenu"), &text);
  // The parent's switch is enough to hide the text from the tag search, although the text itself
  // was not switched off.
  ui.SetActive(false);
  EXPECT_EQ(engine.FindWithTag("arhomemenu"), nullptr);
  EXPECT_EQ(ui.transform().Find("Text"), &text.transform());  // the transform finder sees inactive children
}

}  // namespace
}  // namespace arhome
