#pragma once
// A yes-or-no message box that the wearer answers with the head alone: looking at it
// focuses it (the box grows to 1.1 and its text to 1.4), and a nod made while it is
// focused answers yes and hides the box. It keeps its own history of the head's pitch
// and tests that window for the shape of a nod; looking away forgets the history.
//
// The box needs a collider on the layer "GazableLayer" (on it or a descendant) and a
// child "UI" with a child "Text". The head is the main camera.
//
// The nod test, on the window of `checkLength` pitches (oldest first; looking down is
// positive), after each frame's sample is added at the back:
//
//   1. the highest pitch of positions 0 .. checkLength - 2 (the earliest of equal ones)
//      lies strictly between check1T and check3T                       logs "+++"
//   2. it exceeds the lowest (the earliest of equal ones) by more than range   "+++ +++"
//   3. the mean of the first check1T pitches and the sum of those from check3T on,
//      divided by check1T, differ by less than 0.3                     "+++ +++ +++"
//
// With the defaults (40, 14, 26) both parts hold 14 samples: the head went down and came
// back to where it started. Settings that would read outside the history or divide by
// zero are refused at start with one error line, and such a box never answers.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace arhome::interaction {

class UX_YesOrNo_MsgBoxController : public Component {
 public:
  bool onFocus = false;
  bool gazable = false;
  std::vector<Vec3> headRotation;  // (pitch, yaw, roll) in degrees, oldest first
  bool gotYes = false;
  float range = 2;
  int checkLength = 40;
  int check1T = 14;
  int check3T = 26;

  // The physics layer of the box's collider.
  static constexpr const char* kGazableLayer = "GazableLayer";
  // How far the gaze reaches, in world units.
  static constexpr float kGazeDistance = 10;

  void Start() override;
  void Update() override;

  // Logs "setVisible" and makes the box gazable 0.3 s later.
  void setVisible();
  void makeGazable();
  void gazeCheck();
  void ungaze();
  void resetYes();
  void checkHeadGesture();
  // Places the box in front of the head, `diffZ` along its forward and `diffY` up.
  void setPosition(float diffX, float diffY, float diffZ);

  bool refused() const { return m_Refused; }

 private:
  // Whether the settings fit the history; logs the one error line when they do not.
  bool SettingsFit();
  void Refuse(const std::string& why);

  bool m_Refused = false;
};

}  // namespace arhome::interaction
