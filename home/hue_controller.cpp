// Light controller: start-up and the control panel.

#include "home/hue_controller.h"

#include "home/color_getter.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"

namespace arhome::home {

// Copies the configuration into the controller's fields, sends a first light state, and connects
// the panel controls and the shared hue event. From then on each frame runs placement, panel,
// director and slider in that order, with the direction hint in LateUpdate. Click handlers change
// fields and scene objects or send a hue. Sends go through SendToEveryLight, which takes its ids
// from the loader's configuration rather than from the copy in lightids.
void HueController::Start() {
  log().Info(Required(videoClip).name() + "1111111");
  // Pairs with the starting value 3 of currentsecondeimageid, so the first desk change in
  // UpdateBigDesk hides the right object.
  currentworkoffdeskshowbig = workofffirst;
  const Houseoffsetconfig& config = houseoffsetconfigLoader->CurrentConfig();
  hueApiBaseUrl = "http://" + config.hueip + "/api/" + config.huekey;
  // The event is static and the handler captures this, so the token is kept for OnDestroy to
  // remove the handler.
  m_hueHook = ColorGetter::ongetnuwhue.Subscribe([this](int h) { return ongethue(h); });
  houseoffset = config.offset;
  startlightstrenth = config.startlightstrenth;
  startbrightless = config.brightless;
  isstartthirdeye = config.isstartthirdeye;
  hueip = config.hueip;
  huekey = config.huekey;
  lightids.insert(lightids.end(), config.lightids.begin(), config.lightids.end());
  // Scales the hue to a slider fraction: the default 35000 gives about 0.53.
  lightsilider2->SetValue(static_cast<float>(config.startlightstrenth) / 65535.0f);
  // Must follow the copies above: the send uses startbrightless, and the request reads hueip,
  // huekey and hueApiBaseUrl.
  SendToAllLights(33000);
  WireControls();
}

void HueController::OnDestroy() {
  // Zeroing the token while unsubscribing makes a second call do nothing.
  if (m_hueHook) ColorGetter::ongetnuwhue.Unsubscribe(std::exchange(m_hueHook, 0));
}

void HueController::Update() {
  // The placement opens the frame and the slider, with the gesture hues, ends it.
  UpdatePlacement();
  UpdatePanel();
  UpdateDirector();
  UpdateSlider();
}

void HueController::LateUpdate() { UpdateDirectionHint(); }

void HueController::SendToEveryLight(int newHue, int newSaturation, int newBrightness) {
  // The list is read afresh for every send: a sender never works from a copy, and a
  // send that changes the configuration is seen by the next one.
  for (std::size_t i = 0; i < houseoffsetconfigLoader->CurrentConfig().lightids.size(); ++i)
    SetLightColor(houseoffsetconfigLoader->CurrentConfig().lightids[i], newHue, newSaturation, newBrightness);
}

void HueController::WireControls() {
  brigeipinput->onValueChanged.Subscribe(WhileAlive([this](const std::string& s) { bridgeIP = s; }));
  developerKeyinput->onValueChanged.Subscribe(WhileAlive([this](const std::string& s) { developerKey = s; }));
  lightidinput->onValueChanged.Subscribe(WhileAlive([this](const std::string& s) { lightID = s; }));
  // The field is read at the click, so a value changed after start is the one sent.
  setcolor->onClick.Subscribe(WhileAlive([this] { SendToAllLights(startlightstrenth); }));
  reset->onClick.Subscribe(WhileAlive([this] { resetroom(); }));
  workoffchoseplay1->onClick.Subscribe(WhileAlive([this] { workoffplay1(); }));
  workoffchoseplay2->onClick.Subscribe(WhileAlive([this] { workoffplay2(); }));
  workoffchoseplay3->onClick.Subscribe(WhileAlive([this] { workoffplay3(); }));
  closeedege->onClick.Subscribe(WhileAlive([this] { closeedge(); }));
  tohandmodebtn->onClick.Subscribe(WhileAlive([this] { tohandmode(); }));
  tocontrollermodebtn->onClick.Subscribe(WhileAlive([this] { tocontrollermode(); }));
}

void HueController::UpdatePanel() {
  if (!workmodechange->isOn()) log().Info("workoffplaystate" + fmt::Int(workoffplaystate));
}

// Only stores the value. The bridge's success and failure texts show this field, not the hue that
// was sent.
bool HueController::ongethue(int huehere) {
  hue = huehere;
  return true;
}

void HueController::resetroom() { log().Info("resetroom"); }

void HueController::workoffplay1() {
  log().Info("workstate1");
  workoffplaystate = 3;
}

void HueController::workoffplay2() {
  log().Info("workstate2");
  workoffplaystate = 4;
}

void HueController::workoffplay3() {
  log().Info("workstate3");
  workoffplaystate = 5;
}

void HueController::tohandmode() {
  TEXT9->SetText("Hands");
  engine().Service<xr::Runtime>().SetInputSource(xr::InputSourceEnum::Hands);
  custompanel->SetActive(false);
}

void HueController::tocontrollermode() {
  engine().Service<xr::Runtime>().SetInputSource(xr::InputSourceEnum::Controller);
  custompanel->SetActive(true);
}

void HueController::closeedge() {
  closecount += 1;
  // Odd counts hide the edge and even counts show it: the first click hides it, the second brings
  // it back.
  romeedge->SetActive(closecount % 2 == 0);
}

}  // namespace arhome::home
