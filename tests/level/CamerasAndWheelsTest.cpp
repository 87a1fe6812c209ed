// Wheel spin and the smooth-follow camera.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/BasicCameraScript.h"
#include "level/WheelRotator.h"

using namespace hw;
using namespace hw::test;

TEST(WheelRotator, SetWheelsTurnTwentyRadiansPerSecondAndUnsetOnesAreSkipped) {
  LevelFixture f;
  GameObject* car = f.Holder("Car");
  GameObject* fl = f.Child(car, "FL");
  GameObject* rr = f.Child(car, "RR");
  auto* rot = car->AddComponent<WheelRotator>();
  rot->fl_wheel = Ref<Transform>(&fl->transform());
  rot->rr_wheel = Ref<Transform>(&rr->transform());
  car->SetActive(true);
  f.engine.RunFrames(1);
  // 30 x (1/60) / 1.5 x 57.29578 = 19.0986 degrees per frame, about the local X axis.
  EXPECT_NEAR(fl->transform().localEulerAngles().x, 19.0986f, 1e-2f);
  EXPECT_NEAR(rr->transform().localEulerAngles().x, 19.0986f, 1e-2f);
  f.engine.time().SetTimeScale(0.f);
  f.engine.RunFrames(5);
  EXPECT_NEAR(fl->transform().localEulerAngles().x, 19.0986f, 1e-2f);
}

TEST(BasicCameraScript, TrailsBehindAndAboveAndTurnsTheShorterWay) {
  LevelFixture f;
  GameObject* target = f.engine.CreateObject("Truck");
  target->transform().SetPosition({10, 1, 0});
  GameObject* camObj = f.Holder("Camera");
  auto* cam = camObj->AddComponent<BasicCameraScript>();
  cam->SetTarget(&target->transform());
  camObj->SetActive(true);
  // A slow frame (0.25 s or more) snaps straight to the wanted pose.
  f.engine.simulatedClock()->AdvanceSeconds(0.25);
  f.engine.Frame();
  Vec3 p = camObj->transform().position();
  EXPECT_NEAR(p.x, 10.f, 1e-4f);
  EXPECT_NEAR(p.y, 3.4f, 1e-4f);
  EXPECT_NEAR(p.z, -5.f, 1e-4f);
  EXPECT_NEAR(math::Angle(camObj->transform().forward(), glm::normalize(Vec3(0, -2.4f, 5))), 0.f, 0.05f);

  // The target turns by 170 degrees: the camera goes through +170, not -190.
  target->transform().SetEulerAngles({0, 170, 0});
  f.engine.time().SetTimeScale(1.f);
  f.engine.simulatedClock()->AdvanceSeconds(0.05);  // parameter 4 x 0.05 = 0.2
  f.engine.Frame();
  Vec3 back = camObj->transform().position() - target->transform().position();
  float heading = math::EulerAngles(math::LookRotation(-Vec3(back.x, 0, back.z))).y;
  EXPECT_NEAR(heading, 34.f, 0.5f);  // 0 + 170 x 0.2
}
