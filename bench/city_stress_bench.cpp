// The real city scene under load, headless on the virtual clock: wandering navigation agents,
// inert static props, traffic driving on the road network (moved far from the player, real
// vehicles near it) and shots fired from round the player, on top of the idle city. One line
// per case:
//   city-stress agents=A cars=C props=P shots=S mean_ms=X p99_ms=Y
// then the growth from 400 to 1,600 agents and the first frame with 400 agents against the
// tenth. Goals (release): agents 1600 p99 <= 2 ms; 400 -> 1600 no worse than linear (x4);
// everything together (400 agents, 200 cars, 4000 props, 16 shots a frame) p99 <= 4 ms.
// Then the city's own fight: the spawner's enemies, traffic cars and dragons put down round the
// robot and coming for it (the robot healed as a health station heals it, so it lives through
// the run), one line each with the enemies and dragons added:
//   city-stress agents=0 cars=C props=0 shots=0 enemies=E dragons=D mean_ms=X p99_ms=Y
// Goals (release): the caps (8 enemies, 8 cars, 8 dragons) p99 <= 1 ms; dense (100 enemies,
// 100 cars) p99 <= 4 ms.
// Then the robot's own guns: its two arm launchers firing the gatling's explosive rounds, 8 a
// frame each, at the streets round it, every round that lands a blast with its fireball and
// radius damage (guns=1 marks the line):
//   city-stress agents=0 cars=0 props=0 shots=16 guns=1 mean_ms=X p99_ms=Y
// Goal (release): p99 <= 2 ms.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "content/CityGuns.h"
#include "content/templates/PlayerForms.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Clock.h"
#include "engine/scene/World.h"
#include "game/Messages.h"
#include "game/combat/AIContoller.h"
#include "game/combat/CreateAI.h"
#include "game/combat/DestroySceneObject.h"
#include "game/combat/DragonEnemy.h"
#include "game/combat/DragonNode.h"
#include "game/combat/EnemyRobot.h"
#include "game/combat/RobotArms.h"
#include "game/combat/HealthManager.h"
#include "game/combat/RobotEnemyAICustom.h"
#include "game/session/MainManager.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/traffic/Node.h"
#include "game/shell/MainMenuManager.h"
#include "kits/traffic/AIVehicle.h"
#include "kits/traffic/TrafficManager.h"
#include "kits/traffic/TrafficSpawner.h"
#include "kits/weapon_effects/EffectPool.h"
#include "kits/weapon_effects/Launcher.h"
#include "kits/weapon_effects/ProjectilePool.h"
#if __has_include("engine/navigation/NavCrowd.h")
#include "engine/navigation/NavCrowd.h"
#include "kits/systems/StandardSystems.h"
#define CITY_STRESS_HAS_CROWD 1
#endif

namespace {

using engine::Vector3;
using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 60;
constexpr int kFrames = 1200;  // 20 s of play
constexpr float kCityHalf = 140.0f;
constexpr float kWanderReach = 25.0f;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Stats {
  double mean = 0.0;
  double p99 = 0.0;
};

Stats Summarise(std::vector<double> costs) {
  Stats s;
  for (double c : costs) s.mean += c;
  s.mean /= static_cast<double>(costs.size());
  std::sort(costs.begin(), costs.end());
  s.p99 = costs[std::min(costs.size() - 1, static_cast<std::size_t>(static_cast<double>(costs.size()) * 0.99))];
  return s;
}

// Agents pick a walkable point within reach of where they stand and walk there, then pick
// another: the city's enemies and pedestrians, as far as the navigation is concerned.
class Wanderers final : public engine::Component {
 public:
  std::vector<engine::NavMeshAgent*> agents;
  std::mt19937 rng{7};

  bool Retarget(engine::NavMeshAgent& agent) {
    std::uniform_real_distribution<float> offset(-kWanderReach, kWanderReach);
    const Vector3 from = agent.GetTransform().Position();
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(Vector3(from.x + offset(rng), 0.5f, from.z + offset(rng)), hit, 3.0f)) {
      return false;
    }
    return agent.SetDestination(hit.position);
  }
  void OnFrame() override {
    for (engine::NavMeshAgent* a : agents) {
      if (!a->HasPath()) Retarget(*a);
    }
  }
};

// Guns round the player, each firing one shot a frame at a random point of the streets
// round it: enemies and the player in a fire fight, as far as shots are concerned.
class Gunners final : public engine::Component {
 public:
  std::vector<kits::Launcher*> guns;
  std::mt19937 rng{17};
  float reach = 60.0f;  ///< metres round each gun the points lie within

  void OnFrame() override {
    std::uniform_real_distribution<float> across(-reach, reach), height(0.0f, 3.0f);
    for (kits::Launcher* gun : guns) {
      const Vector3 at = gun->GetTransform().Position();
      gun->FireAt(Vector3(at.x + across(rng), height(rng), at.z + across(rng)));
    }
  }
};

// The robot back to full health every frame, as a health station's heal ends: full kit health,
// handed on to the hit points and the other forms.
class Healer final : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> robot;
  void OnFrame() override {
    engine::SceneObject* r = robot.Get();
    auto* health = r != nullptr ? r->GetComponent<kits::CharacterHealth>() : nullptr;
    if (health == nullptr || health->CurrentHealth() >= health->MaxHealth()) return;
    health->ChangeHealth(health->MaxHealth());
    if (auto* shared = r->GetComponent<game::HealthManager>()) shared->damageReceived();
  }
};

// A fresh runtime with the city loaded the way the menu loads it, past its intro.
struct City {
  engine::Runtime runtime{std::make_unique<engine::VirtualClock>()};

  City() {
    kits::RegisterStandardSystems(runtime);
    runtime.GetServices().Set<engine::PersistentStore>(
        std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory()));
    game::MainMenuManager::modeIndex = 0;
    game::MainMenuManager::LevelNum = 3;
    content::RegisterBuildList(runtime.Scenes());
    runtime.Start(2);
    runtime.RunSeconds(5.0);  // intro over, objective closed
  }
  ~City() { runtime.Scenes().UnloadAll(); }

  engine::Scene& Scene() { return runtime.Scenes().Active(); }

  Wanderers& SpawnAgents(int count) {
#ifdef CITY_STRESS_HAS_CROWD
    // Avoidance is finest round the player.
    if (game::MainManager::instance != nullptr) {
      engine::NavMesh::Current().Crowd().SetFocus(game::MainManager::instance->CurrentRobot());
    }
#endif
    engine::SceneObject& driver = Scene().CreateObject("Wanderers");
    auto& wanderers = driver.AddComponent<Wanderers>();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> where(-kCityHalf, kCityHalf);
    int made = 0;
    for (int tries = 0; made < count && tries < count * 50; ++tries) {
      engine::NavMeshHit hit;
      if (!engine::NavMesh::SamplePosition(Vector3(where(rng), 0.5f, where(rng)), hit, 2.0f)) continue;
      engine::SceneObject& o = Scene().CreateObject("Walker" + std::to_string(made));
      o.GetTransform().SetPosition(hit.position);
      auto& agent = o.AddComponent<engine::NavMeshAgent>();
      wanderers.agents.push_back(&agent);
      wanderers.Retarget(agent);
      ++made;
    }
    return wanderers;
  }

  void SpawnProps(int count) {
    engine::SceneObject& root = Scene().CreateObject("Props");
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> where(-kCityHalf, kCityHalf);
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& o = content::PlayerForms::Part(root, "Prop" + std::to_string(i), engine::PrimitiveMesh::Box,
                                                          Vector3(where(rng), 0.5f, where(rng)), Vector3(0.8f),
                                                          engine::Vector4(0.6f, 0.5f, 0.4f, 1.0f));
      o.AddComponent<engine::BoxCollider>();
    }
  }

  // Cars kept on the city's road network by the traffic kit's spawner, put down at once.
  void SpawnCars(int count) {
    auto* manager = engine::FirstRegistered<kits::TrafficManager>();
    if (manager == nullptr) return;
    auto& spawner = Scene().CreateObject("TrafficSpawner").AddComponent<kits::TrafficSpawner>();
    spawner.manager = manager;
    spawner.count = count;
    for (int tries = 0; spawner.Alive() < count && tries < count * 4; ++tries) spawner.SpawnOne();
  }

  // Guns in a ring round the player with one pool of shots, each hit sent as the game's damage.
  void SpawnGuns(int count) {
    engine::SceneObject& pool = Scene().CreateObject("Shots");
    auto& shots = pool.AddComponent<kits::ProjectilePool>();
    shots.capacity = 1024;
    shots.delivery = kits::SendUpwards(game::messages::ApplyDamage, [](const kits::ShotHit& hit) {
      return game::DamagePack{hit.damage, hit.owner};
    });
    engine::SceneObject& ring = Scene().CreateObject("Gunners");
    auto& gunners = ring.AddComponent<Gunners>();
    engine::SceneObject* robot =
        game::MainManager::instance != nullptr ? game::MainManager::instance->CurrentRobot() : nullptr;
    const Vector3 centre = robot != nullptr ? robot->GetTransform().Position() : Vector3(0.0f);
    for (int i = 0; i < count; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(count, 1));
      engine::SceneObject& o = Scene().CreateObject("Gun" + std::to_string(i), &ring.GetTransform());
      o.GetTransform().SetPosition(centre + Vector3(3.0f * std::cos(angle), 1.5f, 3.0f * std::sin(angle)));
      auto& gun = o.AddComponent<kits::Launcher>();
      gun.pool = &shots;
      gun.owner = robot;  // the player's side: its shots pass the robot by
      gun.fireRate = 60.0f;
      gun.maxShotsPerCall = 1;
      gun.shot.speed = 150.0f;
      gun.shot.range = 120.0f;
      gun.shot.damage = 10;
      gunners.guns.push_back(&gun);
    }
  }

  // The robot's two arm guns on a pool big enough for `perFrame` rounds a frame in the air,
  // each gun firing half of them a frame at random points of the streets round the robot.
  kits::ProjectilePool& ArmGuns(int perFrame) {
    engine::SceneObject* robot = game::MainManager::instance->CurrentRobot();
    auto* arms = robot != nullptr ? robot->GetComponent<game::RobotArms>() : nullptr;
    engine::SceneObject& holder = Scene().CreateObject("BenchGunShots");
    kits::ProjectilePool& shots = content::CityGuns::ShotPool(holder, 1024);
    engine::SceneObject& ring = Scene().CreateObject("Gunners");
    auto& gunners = ring.AddComponent<Gunners>();
    gunners.reach = 30.0f;
    for (kits::Launcher* gun : {arms != nullptr ? arms->Left_Gun.Get() : nullptr, arms != nullptr ? arms->Right_Gun.Get() : nullptr}) {
      if (gun == nullptr) continue;
      gun->pool = &shots;
      gun->fireRate = 60.0f * static_cast<float>(perFrame / 2);
      gun->maxShotsPerCall = perFrame / 2;
      gunners.guns.push_back(gun);
    }
    return shots;
  }

  // The spawner's own actors, with its caps set to these: enemies on foot on the streets 15 to
  // 45 m round the robot (the three kinds in turn), dragons at dragon nodes in a ring 40 m out,
  // traffic cars on the free road nodes nearest the robot. The robot is healed every frame.
  void SpawnFight(int enemies, int cars, int dragons) {
    game::MainManager& main = *game::MainManager::instance;
    engine::SceneObject* robot = main.CurrentRobot();
    game::AIContoller& controller = *game::AIContoller::manager;
    game::CreateAI& spawner = *main.AiCreateScript;
    // What the spawner put down in the first seconds goes, as the session clears the city.
    for (game::DestroySceneObject* d : engine::Registered<game::DestroySceneObject>()) engine::Destroy(&d->Root());
    runtime.RunFrame();
    controller.maxHumans = enemies;
    controller.maxVehicles = cars;
    controller.maxDragons = dragons;
    Scene().CreateObject("Healer").AddComponent<Healer>().robot = robot;
    const Vector3 centre = robot->GetTransform().Position();
    // The dragons first: a node is free only with no enemy near it.
    engine::SceneObject& lairs = Scene().CreateObject("BenchDragonNodes");
    for (int i = 0; i < dragons; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(dragons);
      engine::SceneObject& o = Scene().CreateObject("BenchDragonNode", &lairs.GetTransform());
      o.GetTransform().SetPosition(centre + Vector3(40.0f * std::cos(a), -0.5f, 40.0f * std::sin(a)));
      spawner.InstantiateDragon(o.AddComponent<game::DragonNode>());
    }
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), reach(15.0f, 45.0f);
    const char* kinds[] = {game::EnemyRobot::kBrawler, game::EnemyRobot::kGunner, game::EnemyRobot::kRanged};
    for (int i = 0, tries = 0; controller.currentHumans < enemies && tries < enemies * 50; ++tries) {
      const float a = angle(rng), r = reach(rng);
      engine::NavMeshHit hit;
      if (!engine::NavMesh::SamplePosition(centre + Vector3(r * std::cos(a), 0.5f, r * std::sin(a)), hit, 3.0f)) continue;
      if (spawner.PutHuman({kinds[i % 3]}, hit.position) != nullptr) ++i;
    }
    std::vector<kits::Node*> nodes = engine::Registered<kits::Node>();
    std::sort(nodes.begin(), nodes.end(), [&](const kits::Node* a, const kits::Node* b) {
      return glm::length(a->Position() - centre) < glm::length(b->Position() - centre);
    });
    for (kits::Node* node : nodes) {
      if (controller.currentVehicles >= cars) break;
      if (node->nextNode.Get() != nullptr && glm::length(node->Position() - centre) > 12.0f) spawner.InstantiateVehicle(*node);
    }
    // One car a free node is all the spawner does; the traffic kit's spawner adds the rest along
    // the lanes.
    const int byNodes = controller.currentVehicles;
    if (byNodes < cars) SpawnCars(cars - byNodes);
    controller.maxVehicles = byNodes;  // the two spawners keep their own shares
    std::fprintf(stderr, "  fight: %d enemies, %d cars (%d on free nodes of %zu), %d dragons put down\n",
                 controller.currentHumans, static_cast<int>(engine::Registered<kits::AIVehicle>().size()), byNodes,
                 nodes.size(), controller.currentDragons);
  }

  // Each frame's wall-clock cost; `cpu`, when given, gets the thread's CPU time of each, which a
  // loaded machine disturbs less (a frame the scheduler put aside costs no CPU meanwhile).
  std::vector<double> Frames(int count, std::vector<double>* cpu = nullptr) {
    std::vector<double> costs;
    costs.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const double cpuStart = ThreadCpuMs();
      const auto start = Clock::now();
      runtime.RunFrame();
      costs.push_back(Ms(start, Clock::now()));
      if (cpu != nullptr) cpu->push_back(ThreadCpuMs() - cpuStart);
    }
    return costs;
  }
};

Stats RunCase(int agents, int props, int cars = 0, int shots = 0) {
  City city;
  if (agents > 0) city.SpawnAgents(agents);
  if (props > 0) city.SpawnProps(props);
  if (cars > 0) city.SpawnCars(cars);
  if (shots > 0) city.SpawnGuns(shots);
  city.Frames(kWarmFrames);
  const Stats s = Summarise(city.Frames(kFrames));
  std::printf("city-stress agents=%d cars=%d props=%d shots=%d mean_ms=%.3f p99_ms=%.3f\n", agents, cars, props, shots,
              s.mean, s.p99);
  if (cars > 0) {
    const auto* manager = engine::FirstRegistered<kits::TrafficManager>();
    double speed = 0.0;
    const auto drivers = engine::Registered<kits::AIVehicle>();
    for (const kits::AIVehicle* v : drivers) speed += v->Speed() / static_cast<double>(drivers.size());
    std::fprintf(stderr, "  traffic: %zu cars at %.1f m/s on average, %zu real vehicles near the player, %zu moved\n",
                 drivers.size(), speed, manager != nullptr ? manager->DrivenCount() : 0u,
                 manager != nullptr ? manager->MovedCount() : 0u);
  }
  std::fflush(stdout);
  return s;
}

// The fight round the robot; afterwards, how it went: how close the enemies and dragons came,
// how many were attacking, and that the robot lived.
Stats RunFight(int enemies, int cars, int dragons) {
  City city;
  city.SpawnFight(enemies, cars, dragons);
  city.Frames(kWarmFrames);
  std::vector<double> cpu;
  const Stats s = Summarise(city.Frames(kFrames, &cpu));
  const Stats c = Summarise(cpu);
  game::AIContoller& controller = *game::AIContoller::manager;
  std::printf("city-stress agents=0 cars=%d props=0 shots=0 enemies=%d dragons=%d mean_ms=%.3f p99_ms=%.3f\n",
              static_cast<int>(engine::Registered<kits::AIVehicle>().size()), controller.currentHumans,
              controller.currentDragons, s.mean, s.p99);
  std::fprintf(stderr, "  fight: thread CPU time a frame mean_ms=%.3f p99_ms=%.3f\n", c.mean, c.p99);
  const engine::SceneObject* robot = game::MainManager::instance->CurrentRobot();
  const Vector3 at = robot->GetTransform().Position();
  int near = 0, attacking = 0;
  for (const game::RobotEnemyAICustom* e : engine::Registered<game::RobotEnemyAICustom>()) {
    near += glm::length(e->GetTransform().Position() - at) < 20.0f ? 1 : 0;
  }
  for (const game::DragonEnemy* d : engine::Registered<game::DragonEnemy>()) {
    attacking += d->State() == game::DragonEnemy::Mode::Attack ? 1 : 0;
  }
  const auto* health = robot->GetComponent<kits::CharacterHealth>();
  std::fprintf(stderr, "  fight: %d enemies within 20 m of the robot, %d dragons attacking, robot health %.0f, %s\n", near,
               attacking, health != nullptr ? health->CurrentHealth() : -1.0f,
               game::MainManager::instance->isFailed ? "level failed" : "still fighting");
  std::fflush(stdout);
  return s;
}

// The robot's guns with their explosive rounds, 16 a frame between the two.
Stats RunGuns(int perFrame) {
  City city;
  kits::ProjectilePool& shots = city.ArmGuns(perFrame);
  city.Frames(kWarmFrames);
  std::vector<double> cpu;
  const Stats s = Summarise(city.Frames(kFrames, &cpu));
  const Stats c = Summarise(cpu);
  std::printf("city-stress agents=0 cars=0 props=0 shots=%d guns=1 mean_ms=%.3f p99_ms=%.3f\n", perFrame, s.mean, s.p99);
  const auto* flashes = shots.Owner().GetComponent<kits::EffectPool>();
  std::fprintf(stderr,
               "  guns: thread CPU time a frame mean_ms=%.3f p99_ms=%.3f; %llu rounds fired, %zu in the air at the end, "
               "%llu put away early, %zu blasts shown from a pool of %zu\n",
               c.mean, c.p99, static_cast<unsigned long long>(shots.Fired()), shots.InFlight(),
               static_cast<unsigned long long>(shots.Recycled()),
               flashes != nullptr ? flashes->Played(kits::EffectPool::Kind::Blast) : 0u,
               flashes != nullptr ? flashes->Size(kits::EffectPool::Kind::Blast) : 0u);
  std::fflush(stdout);
  return s;
}

}  // namespace

// With arguments, one case only: `bench_city_stress 1600` (agents), `bench_city_stress 0 4000`
// (props), `bench_city_stress 0 0 200` (cars), `bench_city_stress 0 0 0 16` (shots a frame),
// `bench_city_stress fight 8 8 8` (enemies, cars, dragons), `bench_city_stress guns 16` (the
// robot's guns, rounds a frame).
int main(int argc, char** argv) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view line) {
    if (line.find("navigation") != std::string_view::npos) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
  });
  if (argc > 1 && std::string(argv[1]) == "fight") {
    RunFight(argc > 2 ? std::atoi(argv[2]) : 8, argc > 3 ? std::atoi(argv[3]) : 8, argc > 4 ? std::atoi(argv[4]) : 8);
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "guns") {
    RunGuns(argc > 2 ? std::atoi(argv[2]) : 16);
    return 0;
  }
  if (argc > 1) {
    RunCase(std::atoi(argv[1]), argc > 2 ? std::atoi(argv[2]) : 0, argc > 3 ? std::atoi(argv[3]) : 0,
            argc > 4 ? std::atoi(argv[4]) : 0);
    return 0;
  }
  RunCase(0, 0);
  RunCase(100, 0);
  const Stats at400 = RunCase(400, 0);
  const Stats at1600 = RunCase(1600, 0);
  RunCase(0, 4000);
  std::printf("city-stress growth agents 400->1600: mean x%.2f p99 x%.2f (linear is x4.00)\n", at1600.mean / at400.mean,
              at1600.p99 / at400.p99);
  RunCase(0, 0, 200, 0);
  RunCase(0, 0, 0, 16);
  RunCase(400, 4000, 200, 16);
  RunFight(8, 8, 8);
  RunFight(100, 100, 0);
  RunGuns(16);

  // Agents appear in a loaded city (an enemy wave): the first frame with them against the
  // tenth, medians over a few fresh cities since one frame is one noisy sample.
  constexpr int kWaves = 5;
  std::vector<double> firsts, tenths, spawns;
  std::size_t placed = 0;
  for (int wave = 0; wave < kWaves; ++wave) {
    City city;
    const auto spawnStart = Clock::now();
    placed = city.SpawnAgents(400).agents.size();
    spawns.push_back(Ms(spawnStart, Clock::now()));
    const std::vector<double> frames = city.Frames(10);
    firsts.push_back(frames.front());
    tenths.push_back(frames.back());
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("city-stress first-frame agents=%zu first_ms=%.3f tenth_ms=%.3f spawn_ms=%.3f (medians of %d loads; the spawn is between frames)\n",
              placed, median(firsts), median(tenths), median(spawns), kWaves);
  return 0;
}
