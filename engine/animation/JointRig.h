#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class Animator;
class SceneObject;

// Poses the named joints of a model built in code, every frame, from how the model moves: a
// gait whose phase follows the distance covered (so planted feet keep their place on the
// ground), breathing on a clock that fades as the gait takes over, wheels that roll with the
// distance and steer with the turn, and poses (jump, hit, power) blended on top, held while an
// animator on the object says so or played once. Each joint is rebuilt from its rest pose every
// frame, so nothing drifts; hidden, the model goes back to its rest pose.
class JointRig : public Component {
 public:
  enum class Drive {
    Stride,  ///< phase follows the distance over the stride; the swing grows from walk to run
    Breath,  ///< phase follows the clock at `rate` cycles a second, fading out with the gait
    Clock,   ///< phase follows the clock at `rate` cycles a second, always
    Roll,    ///< turns about its local X by the distance over `rate` (a wheel's radius)
    Steer,   ///< turns about its local Y by the steering angle of a wheelbase of `rate`
    Travel,  ///< full amplitude when moving at run speed, none at rest (leaning in)
    Spin,    ///< turns round for good, `rate` turns a second, by `degrees` a turn (a rotor)
  };
  enum class Wave {
    Sine,
    Swing,   ///< a steady sweep up for half the cycle (a leg in stance), a rounded return after
    Lift,    ///< the positive half of a sine only (a knee bending as the leg swings forward)
    Bounce,  ///< the magnitude of a sine: two beats a cycle (the body's bob as each foot lands)
  };
  // One joint's share of a drive. Stride amplitudes are at run speed, scaled down to walking.
  struct Motion {
    std::string joint;
    Drive drive = Drive::Stride;
    Wave wave = Wave::Sine;
    Vector3 degrees{0.0f};  ///< rotation amplitude, local Euler angles
    Vector3 offset{0.0f};   ///< position amplitude, in the parent's space
    float phase = 0.0f;     ///< in cycles
    float rate = 1.0f;      ///< cycles per stride or per second; Roll: radius; Steer: wheelbase
  };
  // A set of joint offsets blended in by a weight from 0 to 1. The animator is the one the
  // object has when it is shown.
  struct Pose {
    struct Key {
      std::string joint;
      Vector3 degrees{0.0f};
      Vector3 offset{0.0f};
    };
    std::string name;
    std::vector<Key> keys;
    float blendSeconds = 0.15f;
    // Held while the object's animator has this bool at `whenBool`, or is in this state.
    std::string animatorBool;
    bool whenBool = true;
    std::string animatorState;
  };
  // How far a stride carries the model: one cycle (a step of each leg) covers four times the
  // leg's length times the sine of the swing, which is what planted feet sweep.
  struct Gait {
    float legLength = 1.0f;
    float walkSwingDegrees = 20.0f;
    float runSwingDegrees = 34.0f;
    float runSpeed = 8.0f;  ///< metres a second at which the swing is full
  };

  JointRig();

  // A joint, its rest pose taken as it is now. A second joint of the same name replaces the first.
  void AddJoint(const std::string& name, SceneObject& joint);
  void AddMotion(Motion motion) { motions_.push_back(std::move(motion)); }
  void AddPose(Pose pose);
  void SetGait(const Gait& gait) { gait_ = gait; }
  const Gait& GetGait() const { return gait_; }

  // Held poses: the weight eases towards the target. One-shot poses rise and fall over `seconds`.
  void SetPoseTarget(std::string_view pose, float weight);
  void PlayPose(std::string_view pose, float seconds = 0.5f);
  float PoseWeight(std::string_view pose) const;

  bool HasJoint(std::string_view name) const;
  SceneObject* Joint(std::string_view name) const;
  std::vector<std::string> JointNames() const;

  // What the rig read from the motion in its last step.
  float Speed() const { return speed_; }               ///< metres a second over the ground
  float StridePhase() const { return stridePhase_; }   ///< cycles, growing with the distance
  float SwingDegrees() const;                          ///< the legs' swing at this speed
  float CycleLength() const;                           ///< metres one cycle covers at this speed
  float SteerDegrees() const { return steer_; }

  // One step of dt seconds (the late-frame callback takes the frame's time).
  void Step(float dt);

  void OnActivate() override;
  void OnLateFrame() override;
  void OnDeactivate() override;

 private:
  struct JointState {
    std::string name;
    Handle<SceneObject> object;
    Vector3 restPosition{0.0f};
    Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 degrees{0.0f};
    Vector3 offset{0.0f};
  };
  struct PoseState {
    Pose pose;
    float weight = 0.0f;
    float target = 0.0f;
    float shotSeconds = 0.0f;  // length of the one-shot playing, 0 for none
    float shotTime = 0.0f;
  };

  JointState* Find(std::string_view name);
  const PoseState* FindPose(std::string_view name) const;
  void ReadMotion(float dt);
  void UpdatePoses(float dt);
  float WaveAt(const Motion& m, float cycles) const;
  void ApplyToJoints();
  void Rest();

  std::vector<JointState> joints_;
  Handle<Animator> animator_;  // the object's, looked up once it is shown
  std::vector<Motion> motions_;
  std::vector<PoseState> poses_;
  Gait gait_;
  bool hasLast_ = false;
  Vector3 lastPosition_{0.0f};
  Vector3 lastForward_{0.0f, 0.0f, 1.0f};
  float speed_ = 0.0f;
  float signedDistance_ = 0.0f;  // this step's, along the model's forward
  float stridePhase_ = 0.0f;
  float clock_ = 0.0f;
  float steer_ = 0.0f;
  float roll_ = 0.0f;  // radians a metre-radius wheel has turned
};

}  // namespace engine
