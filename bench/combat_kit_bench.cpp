// Two teams of 16 combat vehicles firing at each other for 60 s of game time, headless: each
// vehicle carries a gun turret (automatic fire, pooled shells) and a missile launcher (pooled
// guided missiles; every other vehicle fires weaving swarm missiles), and strafes side to side.
// Prints the frame cost and how many heap allocations the fight made once the pools were warm.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/pooling/ObjectPool.h"
#include "game/vehicle_combat/pooling/PoolManager.h"
#include "game/vehicle_combat/projectiles/CollisionScanner.h"
#include "game/vehicle_combat/projectiles/Detonator.h"
#include "game/vehicle_combat/projectiles/Missile.h"
#include "game/vehicle_combat/projectiles/Projectile.h"
#include "game/vehicle_combat/projectiles/SwarmMissile.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/GunTurret.h"
#include "game/vehicle_combat/weapons/GunWeapon.h"
#include "game/vehicle_combat/weapons/MissileWeapon.h"
#include "game/vehicle_combat/weapons/ProjectileWeaponUnit.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "kits/systems/StandardSystems.h"

// ---- allocation counting: every operator new of the process goes through here ----
namespace {
// Builds one scene of two facing rows of vehicles, runs it unmeasured until its pools and lists
// have grown, then times each frame of the fight and counts the heap allocations made inside it.
// The replaced global operator new feeds a shared counter, but only while a flag is set, so setup
// and bookkeeping stay out of the figure. Templates must be registered and the scene started
// before the loops, because both loops steer launchers through component pointers collected while
// the scene is built. Shots are tallied by launch callbacks in one counter that main turns into a
// rate.
std::atomic<bool> gCounting{false};
std::atomic<std::uint64_t> gAllocations{0};

// Shared by the two throwing forms. Relaxed order is enough because the counter is only a tally
// and orders no other memory. A request is counted before malloc runs, so a failed one counts too.
void* Allocate(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so a zero size asks
  // for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Repeats the counting instead of calling Allocate, which throws; an exception leaving a noexcept
// function would end the process. Null is the failure result here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Memory from the operators above comes from malloc, so each delete form has to hand it to free.
// The sized forms ignore the size, which free does not need.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::SceneObject;
using engine::Vector3;
namespace kestrel = tarsk::kestrel;
using Clock = std::chrono::steady_clock;

constexpr int kPerTeam = 16;
// Long enough for the most shots the fight ever has in the air at once, swarm missiles (which
// weave, so they fly longer) included: the engine's lists of live objects grow to that once.
constexpr double kWarmSeconds = 10.0;
constexpr double kFightSeconds = 60.0;
// The clock step, and also the divisor that turns the two durations into frame counts: 10 s gives
// 600 warm-up frames and 60 s gives 3600 measured ones.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Moves its vehicle side to side, so leads and missile steering have work to do.
class Strafe final : public engine::Component {
 public:
  float originX = 0.0f;
  float phase = 0.0f;
  void OnFrame() override {
    engine::Transform& t = GetTransform();
    const Vector3 p = t.Position();
    // The position is computed from originX and the time, not added to the last one, so it cannot
    // drift. The swing is 8 units either way, one cycle takes about 12.6 s and the top speed is 4
    // units per second. Only x changes; y and z are kept.
    t.SetPosition({originX + 8.0f * std::sin(static_cast<float>(engine::Time::SinceStart()) * 0.5f + phase), p.y, p.z});
  }
};

// One set of numbers for both missile kinds, so they differ only in the component type.
// MissileType must offer the fields set below.
template <typename MissileType>
void RegisterMissile(engine::Runtime& runtime, const char* name) {
  runtime.Templates().Register(name, [](SceneObject& root) {
    root.AddComponent<kestrel::CollisionScanner>();
    root.AddComponent<kestrel::Detonator>().usePoolManager = true;
    auto& locker = root.AddComponent<kestrel::radar::TargetLocker>();
    locker.lockingAngle = 60.0f;
    auto& missile = root.AddComponent<MissileType>();
    missile.speed = 80.0f;
    // Flight is bounded by time and not by distance, so a weaving path is not cut short for being
    // longer. At 80 units per second, 6 s allows about 480 units of path, against 120 between the
    // rows.
    missile.disableAfterDistanceCovered = false;
    missile.disableAfterLifetime = true;
    missile.lifetime = 6.0f;
    missile.areaEffect = true;
    missile.areaEffectRadius = 8.0f;
    // Smaller than the area radius of 8, so a missile set off at this distance still has its
    // target inside the blast.
    missile.triggerDistance = 6.0f;
    missile.healthModifier.defaultDamageValue = 50.0f;
    missile.defaultHitEffectTemplates = {engine::TemplateRef{"KitSpark"}};
  });
}

void RegisterTemplates(engine::Runtime& runtime) {
  runtime.Templates().Register("KitSpark", [](SceneObject& root) {
    auto& d = root.AddComponent<kestrel::Detonator>();
    d.detonateAfterLifetime = true;
    d.lifeTime = 0.2f;
  });
  runtime.Templates().Register("KitShell", [](SceneObject& root) {
    root.AddComponent<kestrel::CollisionScanner>();
    root.AddComponent<kestrel::Detonator>().usePoolManager = true;
    auto& shell = root.AddComponent<kestrel::Projectile>();
    shell.speed = 250.0f;
    // At 250 units per second a shell covers this in 1.6 s, so a miss does not stay in the air for
    // long.
    shell.maxDistance = 400.0f;
    shell.healthModifier.defaultDamageValue = 5.0f;
    shell.defaultHitEffectTemplates = {engine::TemplateRef{"KitSpark"}};
  });
  RegisterMissile<kestrel::Missile>(runtime, "KitMissile");
  RegisterMissile<kestrel::SwarmMissile>(runtime, "KitSwarm");
}

// Non-owning pointers to components of one vehicle; the scene owns the objects. They are usable
// only while that scene is loaded.
struct Vehicle {
  kestrel::radar::Trackable* trackable = nullptr;
  kestrel::GunTurret* turret = nullptr;
  kestrel::MissileWeapon* launcher = nullptr;
};

// Builds one vehicle as a root with a turret and a launcher beneath it. The team is kept by
// address and shots by reference in the launch callbacks, so the caller must keep both alive for
// as long as the vehicle exists.
Vehicle BuildVehicle(engine::Scene& scene, const kestrel::radar::Team& team, const Vector3& at, float phase,
                     bool swarm, std::uint64_t& shots) {
  Vehicle v;
  SceneObject& root = scene.CreateObject("vehicle");
  root.GetTransform().SetPosition(at);
  // Negating z aims the vehicle straight across at the other row: one at z = -60 looks towards z =
  // 60.
  root.GetTransform().LookAt({at.x, at.y, -at.z});
  root.SetActive(false);  // configured first, created together
  // Strafe writes the position each frame, so the body is kinematic and gravity and contacts do
  // not move it.
  root.AddComponent<engine::Rigidbody>().SetKinematic(true);
  root.AddComponent<engine::BoxCollider>().SetSize({3, 3, 3});
  auto& damageable = root.AddComponent<kestrel::Damageable>();
  // Never destroyed in a minute, yet small enough for a float to count each 5-point hit.
  damageable.healthCapacity = damageable.startingHealth = damageable.currentHealth = 1e6f;
  root.AddComponent<kestrel::DamageReceiver>().damageable = &damageable;
  v.trackable = &root.AddComponent<kestrel::radar::Trackable>();
  v.trackable->team = &team;
  auto& strafe = root.AddComponent<Strafe>();
  strafe.originX = at.x;
  strafe.phase = phase;

  SceneObject& mount = scene.CreateObject("turret", &root.GetTransform());
  mount.GetTransform().SetLocalPosition({0, 2, 0});
  auto& trigger = mount.AddComponent<kestrel::Triggerable>();
  trigger.actionInterval = 0.1f;
  SceneObject& muzzle = scene.CreateObject("muzzle", &mount.GetTransform());
  muzzle.GetTransform().SetLocalPosition({0, 0, 2});
  auto& gun = muzzle.AddComponent<kestrel::ProjectileWeaponUnit>();
  gun.projectileTemplate = engine::TemplateRef{"KitShell"};
  // Shells and missiles add to the same counter, so the printed rate covers both.
  gun.onProjectileLaunched.Subscribe([&shots](kestrel::Projectile*) { ++shots; });
  mount.AddComponent<kestrel::GunWeapon>();
  v.turret = &mount.AddComponent<kestrel::GunTurret>();
  v.turret->team = &team;
  // Covers the whole enemy row. With the strafing included, x can differ by 106 and z by 120,
  // which is about 160 units at the farthest, so range never leaves a turret without a target.
  v.turret->acquisitionRange = 300.0f;
  v.turret->turnRate = 240.0f;

  SceneObject& rack = scene.CreateObject("launcher", &root.GetTransform());
  rack.GetTransform().SetLocalPosition({0, 3, 0});
  auto& rackTrigger = rack.AddComponent<kestrel::Triggerable>();
  rackTrigger.actionInterval = 2.0f;
  auto& tube = rack.AddComponent<kestrel::ProjectileWeaponUnit>();
  tube.projectileTemplate = engine::TemplateRef{swarm ? "KitSwarm" : "KitMissile"};
  tube.onProjectileLaunched.Subscribe([&shots](kestrel::Projectile*) { ++shots; });
  v.launcher = &rack.AddComponent<kestrel::MissileWeapon>();
  auto& locker = rack.AddComponent<kestrel::radar::TargetLocker>();
  locker.lockingTime = 0.5f;
  locker.lockingAngle = 90.0f;
  locker.lockingRange = 400.0f;
  // Linked while the root is still inactive, so the launcher has its locker by the time the
  // vehicle wakes.
  v.launcher->targetLocker = &locker;

  // Comes last, after the children are attached and the cross-links are set, so no component wakes
  // up half configured.
  root.SetActive(true);
  return v;
}

}  // namespace

int main() {
  // Drops log messages, so that writing them does not add to the frame times.
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  // A fixed seed makes the random draws start from the same state in each run, which keeps results
  // comparable.
  engine::Random::Seed(18);
  // Game time advances by a fixed 1/60 s per frame however long the frame takes to compute, so a
  // slow machine simulates the same fight.
  engine::Runtime runtime{std::make_unique<engine::VirtualClock>(kFrameSeconds)};
  kits::RegisterStandardSystems(runtime);
  RegisterTemplates(runtime);

  kestrel::radar::Team red, blue;
  // Each team points at the other, so both must exist before either list is filled and must stay
  // where they are.
  red.hostileTeams = {&blue};
  blue.hostileTeams = {&red};
  std::vector<Vehicle> vehicles;
  std::uint64_t shots = 0;
  runtime.Scenes().Register(0, "combat-kit", [&](engine::Scene& scene) {
    SceneObject& pools = scene.CreateObject("pools");
    auto& manager = pools.AddComponent<tarsk::pooling::PoolManager>();
    manager.GetObjectPool(engine::TemplateRef{"KitShell"}).defaultStartingUnits = 256;
    // Each kind has 16 launchers, eight per team. With a 2 s interval and a 6 s lifetime about
    // three missiles per launcher fly at once, some 48 in all, so 96 leaves room.
    manager.GetObjectPool(engine::TemplateRef{"KitMissile"}).defaultStartingUnits = 96;
    manager.GetObjectPool(engine::TemplateRef{"KitSwarm"}).defaultStartingUnits = 96;
    manager.GetObjectPool(engine::TemplateRef{"KitSpark"}).defaultStartingUnits = 128;
    for (int i = 0; i < kPerTeam; ++i) {
      // Runs from -45 for the first vehicle to 45 for the sixteenth, so the row is centred on x =
      // 0.
      const float x = -45.0f + 6.0f * static_cast<float>(i);
      const bool swarm = i % 2 == 1;
      vehicles.push_back(BuildVehicle(scene, red, {x, 0, -60}, static_cast<float>(i), swarm, shots));
      // The extra half radian of phase keeps facing vehicles from strafing in step, so their
      // relative position keeps changing.
      vehicles.push_back(BuildVehicle(scene, blue, {x, 0, 60}, static_cast<float>(i) + 0.5f, swarm, shots));
    }
  });
  runtime.Start(0);

  // Launchers lock what their turret picked and fire while the lock holds.
  auto steerLaunchers = [&] {
    for (Vehicle& v : vehicles) {
      kestrel::radar::TargetLocker* locker = v.launcher->GetTargetLocker();
      kestrel::radar::Trackable* target = v.turret->target.Get();
      // Passes on a changed target only, including a change to null when the turret has none. The
      // lock state is read afterwards, so the trigger follows the locker's state for the current
      // target.
      if (locker->Target() != target) locker->SetTarget(target);
      kestrel::Triggerable* trigger = v.launcher->GetTriggerable();
      const bool locked = locker->GetLockState() == kestrel::radar::LockState::Locked;
      // Acts only when lock and trigger disagree, so a held trigger is not started again every
      // frame.
      if (locked && !trigger->triggering) trigger->StartTriggering();
      if (!locked && trigger->triggering) trigger->StopTriggering();
    }
  };

  const int warmFrames = static_cast<int>(kWarmSeconds / kFrameSeconds);
  // Does the same work as the measured loop, uncounted, so first-time growth happens here.
  for (int f = 0; f < warmFrames; ++f) {
    steerLaunchers();
    runtime.RunFrames(1);
  }

  const int fightFrames = static_cast<int>(kFightSeconds / kFrameSeconds);
  std::vector<double> frameMs;
  // Reserved up front so that storing a time never reallocates between measured frames.
  frameMs.reserve(static_cast<std::size_t>(fightFrames));
  const std::uint64_t shotsBefore = shots;
  gAllocations = 0;
  for (int f = 0; f < fightFrames; ++f) {
    const Clock::time_point start = Clock::now();
    // The flag covers only the steering and the frame. It is cleared before the end time is read
    // and stored, so the bookkeeping is not counted.
    gCounting = true;
    steerLaunchers();
    runtime.RunFrames(1);
    gCounting = false;
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  const std::uint64_t allocations = gAllocations.load();

  std::vector<double> sorted = frameMs;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0.0;
  for (double ms : frameMs) sum += ms;
  const double mean = sum / static_cast<double>(frameMs.size());
  // Index into the ascending copy: for 3600 frames 0.99 * 3599 is 3563.01, cut to 3563, which
  // leaves 36 slower frames above it.
  const double p99 = sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
  // Launches made during warm-up are subtracted. For example, 18,000 launches in the fight would
  // print as 300.0.
  const double shotsPerSecond = static_cast<double>(shots - shotsBefore) / kFightSeconds;
  std::printf("combat-kit vehicles=%zu shots_per_s=%.1f mean_ms=%.3f p99_ms=%.3f allocations_in_fight=%llu\n",
              vehicles.size(), shotsPerSecond, mean, p99, static_cast<unsigned long long>(allocations));
  // Locals are destroyed in reverse order, so the runtime would outlive the teams and the shot
  // counter. Unloading here lets the scene go while what its components refer to still exists.
  runtime.Scenes().UnloadAll();
  return 0;
}
