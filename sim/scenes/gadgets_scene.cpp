// The "Gadgets" scene: the trigger gadgets, the water gun, the soft blob and the
// desktop aids.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/text.h"
#include "sim/scenes/room_scene_support.h"
#include "sim/scenes/showcase_scenes.h"
#include "sim/watch.h"
#include "widgets/gadgets/desktop_aids.h"
#include "widgets/gadgets/get_touch_down.h"
#include "widgets/gadgets/launch_sphere.h"
#include "widgets/gadgets/pinchcreathit.h"
#include "widgets/gadgets/skinned_mesh_deformation.h"
#include "widgets/gadgets/vavaz.h"

namespace arhome::sim {

namespace {

// The live copies of a template, oldest first.
std::vector<GameObject*> Copies(const Engine& e, const std::string& name) {
  // Keeps the order of the root objects, which is what lets callers take back() as the newest
  // copy. The pointers are bare and hold only for the moment, so the watches ask again at each
  // reading.
  std::vector<GameObject*> out;
  for (GameObject* o : e.RootObjects())
    if (o->name() == name + "(Clone)") out.push_back(o);
  return out;
}

// One digit per object in list order: "1000000" means that the first of seven is active. A
// destroyed object gives 0, just like an inactive one.
std::string Shown(const std::vector<Ref<GameObject>>& objects) {
  std::string s;
  for (const Ref<GameObject>& o : objects) s += o && o->activeSelf() ? '1' : '0';
  return s;
}

// A ball with a body: the template that the launcher and the water gun copy.
GameObject& BallTemplate(Engine& e, const std::string& name, float radius, float mass, bool gravity) {
  GameObject& t = e.CreateTemplate(name);
  // The scale is the diameter: a radius of 0.05 gives a scale of 0.1.
  t.transform().SetLocalScale(Vec3(radius * 2));
  t.AddComponent<SphereCollider>();
  auto& body = t.AddComponent<Rigidbody>();
  body.mass = mass;
  body.useGravity = gravity;
  return t;
}

void TriggerGadgets(Engine& e, Watchlist& watches) {
  GameObject& muzzle = Object(e, "LauncherMuzzle", {0.3f, 1.3f, 0.5f});
  muzzle.transform().SetRotation(math::Euler(-10, 0, 0));  // a little upward
  auto& launcher = e.CreateObject("BallLauncher").AddComponent<widgets::LaunchSphere>();
  launcher.spawnPoint = muzzle;
  launcher.bulletPrefab = BallTemplate(e, "Ball", 0.05f, 0.2f, true);
  // The list must be tested for being empty before back() is used.
  watches.Add("balls", [&e] {
    const auto balls = Copies(e, "Ball");
    if (balls.empty()) return std::string("none");
    return std::to_string(balls.size()) + " in flight, the newest at " +
           fmt::Vector(balls.back()->transform().position());
  });

  auto& moods = e.CreateObject("Moods").AddComponent<widgets::GetTouchDown>();
  std::vector<Ref<GameObject>> moodObjects;
  // The widget has seven separate fields instead of an array. Pointers to them let the loop fill
  // them in order, so digit i of the watch line stands for field GO0i.
  Ref<GameObject>* slots[] = {&moods.GO00, &moods.GO01, &moods.GO02, &moods.GO03,
                              &moods.GO04, &moods.GO05, &moods.GO06};
  // The objects stand in a row from x = -1.2 to x = 1.2, 0.4 m apart. The first alone starts
  // active, so the line begins as "1000000".
  for (int i = 0; i < 7; ++i) {
    GameObject& o = Object(e, "Mood" + std::to_string(i), {-1.2f + 0.4f * static_cast<float>(i), 2.2f, 3});
    o.SetActive(i == 0);
    *slots[i] = o;
    moodObjects.emplace_back(o);
  }
  watches.Add("arrangement", [m = Ref<widgets::GetTouchDown>(moods), moodObjects] {
    return m ? "mood " + std::to_string(m->Mood) + ", GO00 to GO06 " + Shown(moodObjects) : std::string("gone");
  });

  // This widget keeps its objects in a list of its own, so the watch reads that list and needs no
  // copy beside it.
  auto& steps = e.CreateObject("Steps").AddComponent<widgets::GetTouchDown1>();
  for (int i = 0; i < 6; ++i) {
    GameObject& o = Object(e, "Step" + std::to_string(i), {-1 + 0.4f * static_cast<float>(i), 2.6f, 3});
    o.SetActive(i == 0);
    steps.gameObjectArray.emplace_back(o);
  }
  watches.Add("steps", [s = Ref<widgets::GetTouchDown1>(steps)] {
    return s ? "mood " + std::to_string(s->Mood) + ", objects " + Shown(s->gameObjectArray) : std::string("gone");
  });
}

void WaterGun(Engine& e, Watchlist& watches) {
  // Drops drift on in a straight line, so that each shows the way it was fired.
  GameObject& drop = BallTemplate(e, "Drop", 0.02f, 1, false);
  drop.SetActive(false);
  GameObject& gun = Object(e, "WaterGun", {-0.2f, 1.1f, 0.3f});
  // A child of the gun, 0.15 m along its forward axis, so the place where drops start follows the
  // gun as it moves and turns.
  GameObject& nozzle = e.CreateObject("Nozzle", &gun.transform());
  nozzle.transform().SetLocalPosition({0, 0, 0.15f});
  auto& g = e.CreateObject("PinchGun").AddComponent<widgets::pinchcreathit>();
  // The gun takes the template's Rigidbody instead of its object; BallTemplate adds one, so the
  // lookup finds it.
  g.hitobject = drop.GetComponent<Rigidbody>();
  g.shuiqiang = gun;
  g.zidangcreatpos = nozzle;
  watches.Add("water gun", [&e, g = Ref<widgets::pinchcreathit>(g), w = Ref<GameObject>(gun)] {
    if (!g || !w) return std::string("gone");
    const auto drops = Copies(e, "Drop");
    std::string text =
        watch::Pose(w->transform()) + ", armed " + fmt::Bool(g->ispinch) + ", drops " + std::to_string(drops.size());
    if (!drops.empty())
      if (const Rigidbody* body = drops.back()->GetComponent<Rigidbody>())
        text += ", the newest flying at " + fmt::Vector(body->velocity);
    return text;
  });
}

// A sphere of `radius` around its local origin: rings from the top to the bottom.
std::shared_ptr<Mesh> Sphere(const std::string& name, float radius, int rings, int segments) {
  // Makes (rings + 1) * segments vertices: 12 rings of 16 segments give 13 * 16 = 208. At each
  // pole the 16 vertices of the ring fall on one point.
  auto mesh = std::make_shared<Mesh>(name);
  for (int r = 0; r <= rings; ++r) {
    const float polar = math::kPi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s < segments; ++s) {
      const float around = 2 * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
      // Segment 0 has an angle of 0, so it lies on the -z side, and halfway down it sits at (0, 0,
      // -radius). The front vertex that the blob's watch follows depends on this.
      mesh->vertices.push_back(
          radius * Vec3(std::sin(polar) * std::sin(around), std::cos(polar), -std::sin(polar) * std::cos(around)));
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // The modulo joins the last segment to the first without extra vertices. For ring 6 and
      // segment 15 of 16, a = 111, b = 96, c = 127 and d = 112.
      const int a = r * segments + s, b = r * segments + (s + 1) % segments;
      const int c = a + segments, d = b + segments;
      // Two triangles for each four-sided patch. In the top and bottom rows one of the two has no
      // area, because two of its corners meet at the pole.
      mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
    }
  // Normals and bounds are worked out from the vertices and triangles, so both lists must be
  // complete first.
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

// The blob's vertex on the equator that faces the wearer: ring 6 of 16 segments, segment 0,
// at (0, 0, -0.15).
constexpr std::size_t kFront = std::size_t{6} * 16;

void SoftBlob(Engine& e, Watchlist& watches) {
  // The 12 rings and 16 segments are built into kFront: half of 12 is ring 6, and 6 * 16 = 96.
  // Change them together, or the watch follows another vertex.
  auto mesh = Sphere("Blob", 0.15f, 12, 16);
  GameObject& blob = Object(e, "SoftBlob", {0, 1.3f, 0.8f});
  auto& renderer = blob.AddComponent<SkinnedMeshRenderer>();
  renderer.sharedMesh = mesh;
  GameObject& twin = Object(e, "BlobTwin", {0.5f, 1.3f, 0.8f});
  Ref<SkinnedMeshRenderer> twinRenderer(twin.AddComponent<SkinnedMeshRenderer>());
  // The twin uses the very same mesh as the blob, so that a poke which wrote into the shared mesh
  // would show up here.
  twinRenderer->sharedMesh = mesh;
  // The tip starts level with the blob's centre. The blob's front is at z = 0.8 - 0.15 = 0.65, so
  // 1.15 m lie between them.
  GameObject& tip = Object(e, "FingerTip", {0, 1.3f, -0.5f});
  auto& soft = blob.AddComponent<widgets::SkinnedMeshDeformation>();
  soft.fingerTip = tip;
  soft.damping = 0;  // nothing draws the blob in: it keeps its dents between pokes
  watches.Add("FingerTip",
              [t = Ref<GameObject>(tip)] { return t ? "at " + fmt::Vector(t->transform().position()) : "gone"; });
  // A copy by value, taken before the first poke, serves as the measure for the dent and for the
  // check of the shared mesh.
  const std::vector<Vec3> authored = mesh->vertices;
  watches.Add("soft blob", [s = Ref<widgets::SkinnedMeshDeformation>(soft), r = Ref<SkinnedMeshRenderer>(renderer),
                            twinRenderer, mesh, authored] {
    // The size test guards the index kFront, so a mesh with too few vertices also reads "gone".
    if (!s || !r || !twinRenderer || r->sharedMesh->vertices.size() <= kFront) return std::string("gone");
    // The front faces -z, so pushing it in raises its z: from -0.15 to -0.12 reads 0.030.
    const float depth = r->sharedMesh->vertices[kFront].z - authored[kFront].z;
    // Compares the original mesh with the copy exactly, and checks that the twin still points to
    // that mesh. The blob's renderer may have moved on to a mesh of its own.
    const bool kept = mesh->vertices == authored && twinRenderer->sharedMesh == mesh;
    return std::string("deforming ") + fmt::Bool(s->isDeforming) + ", its front pushed in " + fmt::Fixed(depth, 3) +
           "; the shared mesh and the twin " + (kept ? "as authored" : "CHANGED");
  });
}

void DesktopAids(Engine& e, Watchlist& watches) {
  GameObject& free = Object(e, "FreeCamera", {0, 1.6f, -2});
  free.AddComponent<Camera>();
  e.CreateObject("MouseSteer").AddComponent<widgets::MouseTest>().m_CameraTran = free;
  watches.Add("free camera", [f = Ref<GameObject>(free)] {
    if (!f) return std::string("gone");
    const Transform& t = f->transform();
    return "at " + fmt::Vector(t.localPosition()) + ", turned " + watch::Angles(t.localEulerAngles());
  });

  // The order of the names sets the index: left is 0, centre 1 and right 2. All three stand at one
  // spot, so the watch tells them apart by name.
  auto& controller = e.CreateObject("CameraSwitch").AddComponent<widgets::CameraController>();
  for (const char* name : {"CameraLeft", "CameraCentre", "CameraRight"})
    controller.Cameras.emplace_back(Object(e, name, {0, 2, -3}).AddComponent<Camera>());
  watches.Add("cameras", [c = Ref<widgets::CameraController>(controller)] {
    if (!c) return std::string("gone");
    // Lists all the cameras that are on rather than the current one, so a switch that left two
    // enabled would show.
    std::string on;
    for (const Ref<Camera>& cam : c->Cameras)
      if (cam && cam->enabled()) on += (on.empty() ? "" : ", ") + cam->name();
    return "index " + std::to_string(c->currentIndex()) + ", on: " + (on.empty() ? "none" : on);
  });

  Object(e, "EditorMarker", {0, 0, 4}).AddComponent<widgets::Visual>().DontChangeThis = 2;

  // Starts with a known text, so that a change of the message stands out in the watch.
  auto& text = Object(e, "JamMessage", {0, 2.5f, 3}).AddComponent<Text>();
  text.text = "Welcome";
  auto& jam = e.CreateObject("Jam").AddComponent<widgets::Vavaz_AR_Jam>();
  jam.Message = text;
  jam.HavePassion = true;
  e.CreateObject("FingerPinch").AddComponent<widgets::Vavaz_FingerPinch>();
  watches.Add("jam message", [t = Ref<Text>(text)] { return t ? "\"" + t->text + "\"" : std::string("gone"); });
}

}  // namespace

// The four parts share only the engine and the watch list; none uses an object that another
// creates.
void BuildGadgetsScene(Engine& e) {
  PlaceWearer(e);
  Watchlist& watches = e.Service<Watchlist>();
  TriggerGadgets(e, watches);
  WaterGun(e, watches);
  SoftBlob(e, watches);
  DesktopAids(e, watches);
}

}  // namespace arhome::sim
