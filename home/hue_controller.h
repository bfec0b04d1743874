#pragma once
// The light controller at the centre of home control: owns the light values that
// other senders write before they send, talks to the light bridge, sends every
// configured light its start state, wires the control panel, and restarts picture
// tracking when the app resumes. Each frame it runs, in this order, the open-hand
// placement, the reference-picture director and the gaze-and-pinch light slider;
// the direction hint follows the wearer after every per-frame step (LateUpdate).

#include <memory>
#include <string>
#include <vector>

#include "home/houseoffsetconfig.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/xr/xr.h"

namespace arhome {
class Text;
class InputField;
class Button;
class Toggle;
class Slider;
class Image;
class AudioSource;
class VideoPlayer;
class VideoClip;
}  // namespace arhome

namespace arhome::home {

class HueController : public Component {
 public:
  enum class CHANGELIGHTCOLOR { ischangelightcolor = 0, notchangelightcolor = 1 };

  // ---- shared light values (written by posters, table icons and room switches)
  int hue = 35000;
  int saturation = 100;
  int brightness = 178;
  int startlightstrenth = 0;
  int startbrightless = 0;
  Ref<HouseoffsetconfigLoader> houseoffsetconfigLoader;
  int secondeimageid = 3;  // 3 launcher, 4 social, 5 movie
  std::vector<Ref<GameObject>> LAUNCHER;
  std::vector<Ref<GameObject>> SNS;
  Ref<GameObject> lastlauchershowobj;
  Ref<GameObject> lastsnsshowobj;
  CHANGELIGHTCOLOR cHANGELIGHTCOLOR = CHANGELIGHTCOLOR::notchangelightcolor;

  // ---- copies of the configuration, made at start
  Vec3 houseoffset{0};
  std::vector<int> lightids;
  bool isstartthirdeye = false;
  std::string hueip;
  std::string huekey;
  std::string hueApiBaseUrl;
  // Time limit of one bridge request, in seconds.
  double requestTimeout = 10.0;

  // ---- bridge status texts
  Ref<Text> huevalue;   // hue of the latest SetLightColor
  Ref<Text> huevalue2;  // `hue` after a failed request
  Ref<Text> huevalue3;  // `hue` after a successful request

  // ---- control panel
  Ref<InputField> brigeipinput, developerKeyinput, lightidinput;
  std::string bridgeIP, developerKey, lightID = "2";
  Ref<Button> setcolor, reset, workoffchoseplay1, workoffchoseplay2, workoffchoseplay3, closeedege;
  int workoffplaystate = 0;
  Ref<Toggle> workmodechange;
  int closecount = 0;
  Ref<GameObject> romeedge;
  Ref<Button> tohandmodebtn, tocontrollermodebtn;
  Ref<GameObject> custompanel;
  Ref<Text> TEXT9;
  std::shared_ptr<VideoClip> videoClip;
  Ref<Slider> lightsilider2;

  // ---- reference-picture director: scene settings
  std::vector<Ref<GameObject>> visualmarkers2;  // work, home
  std::vector<Ref<GameObject>> visualmarkers3;  // launcher, sns, movie
  std::vector<Ref<GameObject>> marker_insects;  // pictures 5 to 10
  Ref<GameObject> visualmakerwork, visualmakerhome;
  Ref<GameObject> marker_insects_root;
  Ref<GameObject> rotatemarker6;
  Ref<GameObject> workonparant, workoffparant;
  Ref<GameObject> workofffirst, workoffsecond, workoffthird;
  Ref<AudioSource> sencebgm;
  Ref<VideoPlayer> movidevideoplayer;
  std::string videoclipname1 = "LIFE_OF_PI-clip2";
  std::string videoclipname2 = "AVATAR-0608";
  std::string videoclipname3 = "DESPICABLE_ME_2";
  Ref<GameObject> lastmovieshowobj;
  Ref<Text> TEXT1, TEXT2, TEXT3, TEXT4, TEXT5, TEXT6;

  // ---- reference-picture director: state
  std::vector<xr::TrackableImage> trackableImages;
  int currentiamgeid2maker = -1;
  int currentiamgeid3maker = -1;
  int currentiamgeid = -1;
  bool is2maker_change = false;  // first level changed, waiting for the first-level reaction
  bool is3maker_change = false;  // waiting for a second-level reaction
  bool is6_maker_change = false;
  int fistimageid = -1;
  int currentfistimageid = -1;
  int currentsecondeimageid = 3;
  Ref<GameObject> currentvisualmarker2, currentvisualmarker3, currentinsects;
  Ref<GameObject> currentworkoffdeskshowbig;
  int count1 = 0, count2 = 0, count3 = 0, count4 = 0, count5 = 0, count6 = 0, count7 = 0, count8 = 0, count9 = 0;

  // ---- open-hand placement and hint blink: scene settings
  Ref<Image> handimgae;        // the hand hint: blinks, fills green during a hold
  Ref<Image> trackedhadimage;  // its object is hidden when the content is placed
  Ref<GameObject> allcontent;  // everything placed in front of the wearer
  Ref<GameObject> headcamera;
  Ref<GameObject> headeye;  // the head point the direction hint follows
  TransformRef target;      // the floor point under `headeye`
  Ref<GameObject> directionintuduce;
  float m_Speed = 4;  // follow rate of the direction hint, per second

  // ---- open-hand placement and hint blink: state
  bool isfirsttrack = true;  // not placed yet: holds are watched
  bool ishandloading = false;
  float handloadtime = 0;
  int currenttackedhand = -1;  // -1 none, 0 right, 1 left
  bool isinshanshuo = false;   // the blink routine has been started
  TweenHandle tween1;          // the latest blink fade
  TweenHandle tween2;          // the fill of the current hold

  // ---- gaze-and-pinch light slider: scene settings
  Ref<GameObject> gazeobject;  // origin and direction of the gaze ray
  Ref<GameObject> Lightsensingarea, Lightsensingarea2;
  Ref<Slider> lightsilider1;  // only shown, hidden and highlighted; lightsilider2 sets the hue
  Ref<Text> TEXT8;

  // ---- gaze-and-pinch light slider: state
  RaycastHit outhit;
  Ref<GameObject> currentgazeobject;  // hit by the previous gaze ray that hit something
  float gazetime = 0;
  bool isgaze = false;  // the dwell on a light-sensing area is complete
  int count = 0;        // frames of the current pinch
  Vec3 currentpinchpos{0};
  float pinchdistance = 0;
  bool ishandopen = false, ishandgrap = false;  // the right hand's gesture in the previous frame

  // Sends one light state to the bridge.
  void SetLightColor(int lightID1, int newHue, int newSaturation, int newBrightness);
  // Sends one state to every light of the configuration: one SetLightColor per id,
  // reading the configuration's list afresh before each call.
  void SendToEveryLight(int newHue, int newSaturation, int newBrightness);

  void tohandmode();
  void tocontrollermode();
  void closeedge();

  // Switch picture tracking off or on: the mode is set on the session's shared
  // configuration, which is then applied. The result is the pending apply: a routine
  // that co_awaits it waits until the runtime applied it, and a refused apply raises
  // xr::ConfigurationError there.
  xr::ConfigurationApply DisableImageTracking();
  xr::ConfigurationApply EnableImageTracking();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  // On resume, restarts picture tracking (a task nobody waits for); a pause does nothing.
  void OnApplicationPause(bool paused) override;

 private:
  // Control panel.
  bool ongethue(int huehere);
  void resetroom();
  void workoffplay1();
  void workoffplay2();
  void workoffplay3();
  void WireControls();
  void UpdatePanel();
  // SendToEveryLight with the controller's own saturation and start brightness.
  void SendToAllLights(int hueValue) { SendToEveryLight(hueValue, saturation, startbrightless); }

  // Light bridge client.
  Routine SendHueRequest(std::string apiEndpoint, std::string method, std::string jsonData);
  void ReportFailure(const std::string& error);
  // The request's address as it may be logged: the key segment masked.
  std::string MaskedAddress(const std::string& address) const;

  // Reference-picture director.
  void UpdateDirector();
  void DetectChange(int i);
  void React(const xr::TrackableImage& picture);
  void ReactFirstLevelWork(const xr::TrackableImage& picture);
  void ReactFirstLevelHome(const xr::TrackableImage& picture);
  void ReactSecondLevel(const xr::TrackableImage& picture);
  void ReactThirdGroup(int i);
  void ApplyMode();
  void PlaceInsects(const xr::TrackableImage& picture);
  void UpdateBigDesk();
  void ResendLastShown();
  int MovieHue(bool pictureFour);

  // Open-hand placement and hint blink.
  void UpdatePlacement();
  Routine playtweens();
  void StartHold(xr::ControllerHand hand);
  void CancelHold();
  void PlaceContent();
  void UpdateDirectionHint();

  // Gaze-and-pinch light slider and the right hand's gesture hues.
  void UpdateSlider();
  void UpdateGaze();
  void UpdatePinch(xr::ControllerHand hand, const xr::HandState& state);
  void UpdateGestureHues();
  bool IsLightSensingArea(const Ref<GameObject>& o) const;

  // Picture-tracking restart on resume.
  Routine EnableImageTrackingAsync();

  EventToken m_hueHook = 0;  // 0 while not subscribed
};

}  // namespace arhome::home
