/*
 * Creates the home scene's objects under one root, keeps a reference to most of them in a
 * HomeScene, and then copies those references into the light controller. The controller is added
 * last, when everything it points to exists. What a user should not see at first is switched off
 * during the build, either on the object itself or on a parent. A final pass over the finished
 * tree stops its graphics from catching the pointer.
 */
#include "sim/home_scene.h"

#include "home/slider/sliderchangecolor.h"
#include "home/visualmakerswithhome.h"
#include "platform/physics/physics.h"
#include "platform/xr/xr.h"

namespace arhome::sim {

namespace {

GameObject& Child(Engine& e, GameObject& parent, const std::string& name) {
  return e.CreateObject(name, &parent.transform());
}

// Gives each component a child object of its own, so the name passed in finds exactly that
// component's object.
template <class T>
Ref<T> Add(Engine& e, GameObject& parent, const std::string& name) {
  return Ref<T>(Child(e, parent, name).AddComponent<T>());
}

// A marker visual with a title and two rings.
GameObject& MarkerVisual(Engine& e, GameObject& parent, const std::string& name) {
  // Unlike ImageVisual, this leaves the object active.
  GameObject& o = Child(e, parent, name);
  auto& holder = o.AddComponent<home::Visualmakerswithhome>();
  holder.title = Add<Text>(e, o, "Title");
  holder.aroundimage1 = Add<Image>(e, o, "Ring1");
  holder.aroundimage2 = Add<Image>(e, o, "Ring2");
  return o;
}

// A visual with a few images in it and under it.
GameObject& ImageVisual(Engine& e, GameObject& parent, const std::string& name) {
  // Images sit on the object itself and two levels below it, under "Icons", so code that fades or
  // colours the whole visual has to search all its descendants.
  GameObject& o = Child(e, parent, name);
  o.AddComponent<Image>();
  GameObject& icons = Child(e, o, "Icons");
  Child(e, icons, "Icon1").AddComponent<Image>();
  Child(e, icons, "Icon2").AddComponent<Image>();
  // Only the top object is switched off. The icons keep their own active flags, so activating this
  // one object shows them all.
  o.SetActive(false);
  return o;
}

// A light slider at its rest scale with its highlight, half-transparent white.
Ref<Slider> LightSlider(Engine& e, GameObject& parent, const std::string& name, Vec3 at) {
  GameObject& o = Child(e, parent, name);
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalScale(Vec3(0.0265f));
  auto& slider = o.AddComponent<Slider>();
  auto& highlight = o.AddComponent<home::Sliderchangecolor>();
  highlight.background = Add<Image>(e, o, "Background");
  highlight.handle = Add<Image>(e, o, "Handle");
  // The alpha of 0.5 is the starting look of both highlight images; Sliderchangecolor holds
  // references to them.
  highlight.background->color = Color(1, 1, 1, 0.5f);
  highlight.handle->color = Color(1, 1, 1, 0.5f);
  o.SetActive(false);
  return Ref<Slider>(slider);
}

Ref<GameObject> SensingArea(Engine& e, GameObject& parent, const std::string& name, Vec3 at) {
  GameObject& o = Child(e, parent, name);
  o.transform().SetLocalPosition(at);
  // The box is thin along z, so its 0.3 x 0.3 m face is what a gaze along z meets.
  o.AddComponent<BoxCollider>().size = {0.3f, 0.3f, 0.05f};
  return Ref<GameObject>(o);
}

}  // namespace

HomeScene BuildHomeScene(Engine& e) {
  HomeScene s;
  GameObject& root = e.CreateObject("Home");

  GameObject& lights = Child(e, root, "HueController");
  // The loader shares its object with the controller, which is added much later; its reference is
  // kept so that it can be handed over then.
  s.loader = Ref<home::HouseoffsetconfigLoader>(lights.AddComponent<home::HouseoffsetconfigLoader>());

  GameObject& panel = Child(e, root, "ControlPanel");
  s.huevalue = Add<Text>(e, panel, "huevalue");
  s.huevalue2 = Add<Text>(e, panel, "huevalue2");
  s.huevalue3 = Add<Text>(e, panel, "huevalue3");
  s.TEXT9 = Add<Text>(e, panel, "TEXT9");
  s.brigeipinput = Add<InputField>(e, panel, "BridgeIP");
  s.developerKeyinput = Add<InputField>(e, panel, "DeveloperKey");
  s.lightidinput = Add<InputField>(e, panel, "LightID");
  s.setcolor = Add<Button>(e, panel, "SetColor");
  s.reset = Add<Button>(e, panel, "Reset");
  s.workoffchoseplay1 = Add<Button>(e, panel, "WorkOff1");
  s.workoffchoseplay2 = Add<Button>(e, panel, "WorkOff2");
  s.workoffchoseplay3 = Add<Button>(e, panel, "WorkOff3");
  s.closeedege = Add<Button>(e, panel, "CloseEdge");
  s.tohandmodebtn = Add<Button>(e, panel, "ToHandMode");
  s.tocontrollermodebtn = Add<Button>(e, panel, "ToControllerMode");
  s.workmodechange = Add<Toggle>(e, panel, "WorkModeChange");
  // Set without notifying, so no listener takes the starting value for a user's switch to work
  // mode.
  s.workmodechange->SetIsOnWithoutNotify(true);
  s.custompanel = Ref<GameObject>(Child(e, panel, "CustomPanel"));
  s.romeedge = Ref<GameObject>(Child(e, root, "RoomEdge"));

  GameObject& markers = Child(e, root, "Markers");
  // Elements in a braced list are evaluated from left to right, so the children are created in the
  // order of their indexes: 0 is the work visual, 1 the home visual.
  s.visualmarkers2 = {Ref<GameObject>(ImageVisual(e, markers, "WorkVisual")),
                      Ref<GameObject>(ImageVisual(e, markers, "HomeVisual"))};
  s.visualmarkers3 = {Ref<GameObject>(ImageVisual(e, markers, "LauncherVisual")),
                      Ref<GameObject>(ImageVisual(e, markers, "SnsVisual")),
                      Ref<GameObject>(ImageVisual(e, markers, "MovieVisual"))};
  s.visualmakerwork = Ref<GameObject>(MarkerVisual(e, markers, "VisualMakerWork"));
  s.visualmakerhome = Ref<GameObject>(MarkerVisual(e, markers, "VisualMakerHome"));
  GameObject& insectsRoot = Child(e, markers, "InsectsRoot");
  s.marker_insects_root = Ref<GameObject>(insectsRoot);
  // "Image" is a plain holder here, without an Image component; the images are its two children.
  // Code that finds them by path depends on these names and this nesting.
  GameObject& imageHolder = Child(e, Child(e, insectsRoot, "3_marker"), "Image");
  Child(e, imageHolder, "Image (1)").AddComponent<Image>();
  Child(e, imageHolder, "Image (2)").AddComponent<Image>();
  s.rotatemarker6 = Ref<GameObject>(Child(e, insectsRoot, "Ring6"));
  // Names start at 5 while indexes start at 0: marker_insects[0] is "Insect5" and
  // marker_insects[5] is "Insect10".
  for (std::size_t i = 0; i < s.marker_insects.size(); ++i) {
    GameObject& insect = Child(e, insectsRoot, "Insect" + std::to_string(i + 5));
    insect.SetActive(false);
    s.marker_insects[i] = Ref<GameObject>(insect);
  }
  // The insects are off and so is their root, so an insect shows only when both have been
  // activated.
  insectsRoot.SetActive(false);

  GameObject& work = Child(e, root, "WorkContent");
  GameObject& homeContent = Child(e, root, "HomeContent");
  s.workonparant = Ref<GameObject>(work);
  s.workoffparant = Ref<GameObject>(homeContent);
  s.workofffirst = Ref<GameObject>(Child(e, homeContent, "BigDeskLauncher"));
  s.workoffsecond = Ref<GameObject>(Child(e, homeContent, "BigDeskSns"));
  s.workoffthird = Ref<GameObject>(Child(e, homeContent, "BigDeskMovie"));
  // The three big-desk objects start with the first one showing, in line with the launcher items
  // on the table, which start active while the social ones are hidden.
  s.workoffsecond->SetActive(false);
  s.workoffthird->SetActive(false);
  // The launcher and social items stand on the table in either mode, apart from the
  // home content: picture 1 re-sends the hue of the item shown last before it brings
  // the home content back, so under it they would never count as shown after work mode.
  GameObject& table = Child(e, root, "TableIcons");
  const char* launcherNames[3] = {"Contact", "Weather", "Calendar"};
  const char* snsNames[3] = {"Chat", "Photos", "News"};
  for (std::size_t i = 0; i < 3; ++i) {
    s.launcher[i] = Ref<GameObject>(Child(e, table, launcherNames[i]));
    s.sns[i] = Ref<GameObject>(Child(e, table, snsNames[i]));
    s.sns[i]->SetActive(false);
  }

  s.sencebgm = Add<AudioSource>(e, root, "SceneMusic");
  s.sencebgm->clip = AudioClip::Sine("bgm", 440, 1.0f);
  s.sencebgm->loop = true;
  // The order matters: clip 0 is both the player's first clip and the controller's videoClip.
  s.movieClips = {std::make_shared<VideoClip>("LIFE_OF_PI-clip2", 60), std::make_shared<VideoClip>("AVATAR-0608", 60),
                  std::make_shared<VideoClip>("DESPICABLE_ME_2", 60)};
  s.movidevideoplayer = Add<VideoPlayer>(e, root, "MovieScreen");
  s.movidevideoplayer->clip = s.movieClips[0];

  GameObject& hint = Child(e, root, "TrackedHandImage");
  s.trackedhadimage = Ref<Image>(hint.AddComponent<Image>());
  s.handimgae = Add<Image>(e, hint, "HandImage");
  // Fully transparent but active, so the hand image appears as soon as its alpha is raised,
  // provided its parent is active.
  s.handimgae->color = Color(1, 1, 1, 0);
  s.directionintuduce = Ref<GameObject>(Child(e, root, "DirectionHint"));
  s.target = Ref<GameObject>(Child(e, root, "DirectionTarget"));
  GameObject& placed = Child(e, root, "AllContent");
  s.allcontent = Ref<GameObject>(placed);
  GameObject& sensing = Child(e, placed, "LightSensing");
  // The parent has no offset of its own, so these positions are relative to the placed content and
  // move with it.
  s.Lightsensingarea = SensingArea(e, sensing, "Lightsensingarea", kLightSensingAreaAt);
  s.Lightsensingarea2 = SensingArea(e, sensing, "Lightsensingarea2", kLightSensingArea2At);
  // The slider's centre is 0.3 m along x from the area's, at (-1.2, 1.4, 0). The area reaches 0.15
  // m from its centre, so the slider starts clear of the box's edge.
  s.lightsilider1 = LightSlider(e, sensing, "LightSlider1", kLightSensingAreaAt + Vec3(0.3f, 0, 0));
  s.lightsilider2 = LightSlider(e, sensing, "LightSlider2", kLightSensingArea2At + Vec3(0.3f, 0, 0));
  // Belongs to the control panel, not to the placed content, so it can be seen while that is still
  // hidden.
  s.TEXT8 = Add<Text>(e, panel, "TEXT8");
  // Hides the areas and sliders together. The sliders are also off themselves, so showing the
  // placed content brings up the areas but not the sliders.
  placed.SetActive(false);

  // The controller's fields are still empty when AddComponent returns. The assignments below must
  // all be done before it takes its first step, so a new reference belongs in this block.
  auto& c = lights.AddComponent<home::HueController>();
  s.controller = Ref<home::HueController>(c);
  c.houseoffsetconfigLoader = s.loader;
  c.huevalue = s.huevalue;
  c.huevalue2 = s.huevalue2;
  c.huevalue3 = s.huevalue3;
  c.TEXT9 = s.TEXT9;
  c.brigeipinput = s.brigeipinput;
  c.developerKeyinput = s.developerKeyinput;
  c.lightidinput = s.lightidinput;
  c.setcolor = s.setcolor;
  c.reset = s.reset;
  c.workoffchoseplay1 = s.workoffchoseplay1;
  c.workoffchoseplay2 = s.workoffchoseplay2;
  c.workoffchoseplay3 = s.workoffchoseplay3;
  c.closeedege = s.closeedege;
  c.tohandmodebtn = s.tohandmodebtn;
  c.tocontrollermodebtn = s.tocontrollermodebtn;
  c.workmodechange = s.workmodechange;
  c.lightsilider2 = s.lightsilider2;
  c.custompanel = s.custompanel;
  c.romeedge = s.romeedge;
  c.videoClip = s.movieClips[0];
  // Copied in order, so an index means the same object in the controller's list as in the
  // HomeScene array.
  c.visualmarkers2.assign(s.visualmarkers2.begin(), s.visualmarkers2.end());
  c.visualmarkers3.assign(s.visualmarkers3.begin(), s.visualmarkers3.end());
  c.marker_insects.assign(s.marker_insects.begin(), s.marker_insects.end());
  c.visualmakerwork = s.visualmakerwork;
  c.visualmakerhome = s.visualmakerhome;
  c.marker_insects_root = s.marker_insects_root;
  c.rotatemarker6 = s.rotatemarker6;
  c.workonparant = s.workonparant;
  c.workoffparant = s.workoffparant;
  c.workofffirst = s.workofffirst;
  c.workoffsecond = s.workoffsecond;
  c.workoffthird = s.workoffthird;
  c.LAUNCHER.assign(s.launcher.begin(), s.launcher.end());
  c.SNS.assign(s.sns.begin(), s.sns.end());
  c.sencebgm = s.sencebgm;
  c.movidevideoplayer = s.movidevideoplayer;
  // These six have no field in HomeScene and are reached through the controller. They are created
  // before the loop over graphics below, which changes only what exists by then.
  c.TEXT1 = Add<Text>(e, panel, "TEXT1");
  c.TEXT2 = Add<Text>(e, panel, "TEXT2");
  c.TEXT3 = Add<Text>(e, panel, "TEXT3");
  c.TEXT4 = Add<Text>(e, panel, "TEXT4");
  c.TEXT5 = Add<Text>(e, panel, "TEXT5");
  c.TEXT6 = Add<Text>(e, panel, "TEXT6");
  // The head camera is the rig's: placement, gaze and the direction hint all go by it.
  Transform* head = e.Service<xr::Runtime>().headCamera();
  // Without a head camera all three references stay empty, so the rig must be built before this
  // scene.
  c.headcamera = head ? Ref<GameObject>(head->gameObject()) : Ref<GameObject>();
  c.headeye = c.headcamera;
  c.gazeobject = c.headcamera;
  c.handimgae = s.handimgae;
  c.trackedhadimage = s.trackedhadimage;
  c.allcontent = s.allcontent;
  c.target = &s.target->transform();
  c.directionintuduce = s.directionintuduce;
  c.Lightsensingarea = s.Lightsensingarea;
  c.Lightsensingarea2 = s.Lightsensingarea2;
  c.lightsilider1 = s.lightsilider1;
  c.TEXT8 = s.TEXT8;
  // Read-outs, titles and rings are decoration: the pointer passes through them.
  for (Graphic* g : root.GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
  // The loop above included inactive objects, so hidden visuals are covered as well. A graphic
  // added under "Home" after this return keeps its own raycastTarget setting.
  return s;
}

}  // namespace arhome::sim
