#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/session/CareerModeLevels.h"
#include "game/session/playerstate.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Image;
class Material;
class Renderer;
class SceneObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace kits {
class CarCamera;
class ThirdPersonCamera;
}  // namespace kits

namespace game {

class CreateAI;
struct FormDefinition;

// The one controller of a gameplay scene: takes the menu's hand-over, dresses the forms in the
// chosen skin, sets up the mode, counts kills, points, coins and diamonds, switches the
// player's forms, and stages the end of the level, the pause and the way out.
class MainManager : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;
  using Objects = std::vector<Object>;
  using Materials = std::vector<std::shared_ptr<engine::Material>>;
  using Renderers = std::vector<engine::Handle<engine::Renderer>>;
  using TextRef = engine::Handle<engine::Text>;

  static constexpr int kMainMenuScene = 1;

  static engine::Handle<MainManager> instance;
  // Developer runs (bot scripts): the scene offers a button that reports a kill. Off by default.
  static bool developerTools;

  MainManager();

  // ---- state ----
  int pointsScored = 0;
  int totalRobotsKilled = 0;
  int totalCarsDestroyed = 0;
  int pointsToScoreMissionMode = 0;
  playerstate state = playerstate::robot;  ///< form the offered mission wants
  playerstate currentState = playerstate::robot;
  float carHealth = 100.0f;
  bool isCompleted = false, isPlayed = false, isMissionCompleted = false, isFailed = false;
  // How the level ends, decided at the first victory or failure event: whatever comes after
  // (a kill during the failure wait, a crash during the victory staging) changes nothing.
  enum class LevelEnd { undecided, victory, failure };
  LevelEnd levelEnd = LevelEnd::undecided;
  int pauseBtnAdCounter = 2;
  Object tempAudio;

  // ---- configured: levels ----
  std::vector<int> pointsToScore;
  std::vector<CareerModeLevels> careerModeLevels;
  // Developer switch: play the given mode, robot and skin whatever the menu chose.
  bool isEditor = false;
  int testMode = 0, testPlayer = 0, testSkinIndex = 0;

  // ---- configured: forms ----
  Objects Robot, Car, CarTwo, playersControls;
  Object dragon, Dino, octopus, flyingCar;
  Objects robotToCar, carToRobot, robotToDino, DinoToRobot;
  Object robotToMonsterTruck, monsterTruckToRobot, robotToJet, jetToRobot, robotToOctopus, octopusToRobot;
  engine::Handle<kits::ThirdPersonCamera> robotCam;
  engine::Handle<kits::CarCamera> vehicleCam;
  Object dragonCamera, flyingCarCamera, DinoCam;
  engine::Handle<engine::Animator> flyingCarAnimator;
  Object robotCanvas, robotControls, carCanvas, dragonCanvas, flyingCarCanvas, DinoCanvas, octopusControls;
  Object fadePanel, blackPanel, pointerFlyActivate, pointerFlyUp;

  // ---- configured: skins ----
  engine::Handle<engine::Renderer> robotMeshRenderer, victoryRobot, jetMesh, octopusMesh;
  Renderers robotTransform, jetMeshTransform, carMesh, monsterTruckMeshTransform, octopusMeshTransform;
  Materials robotMatOne, robotMatTwo, robotMatThree, robotMatFour;
  Materials jetMat1, jetMat2, jetMat3, jetMat4;
  Materials carMat1, carMat2, carMat3, carMat4;
  Materials monsterTruckMat1, monsterTruckMat2, monsterTruckMat3, monsterTruckMat4;
  Materials octopusMat1, octopusMat2, octopusMat3, octopusMat4;
  Materials flyingCarMat;

  // ---- configured: HUD ----
  TextRef scoreText, SecondaryObjectiveText, modeNameText, levelNumberText, objetciveText, coinsText, diamondsText,
      vehicleSpeedText, missionText, rewardText, scoreTextEnd, highScoreText;
  Object levelNumber, enemyKilledText, carDestroyedText, highScoreImage, bannerImage, gunUpgrade;
  engine::Handle<engine::Image> _objectiveImage;
  engine::Handle<engine::Slider> PlayerHealthObj;
  Objects flyBtns, roboShootingBtns, superPowerBtns, defaultModeBtns, tranformBtns;
  Object shootingBtn, miniGunParent, diamondsParent, coinsParent;
  Object objectivePanel, ObjectivePanel, SecondaryObjective;
  engine::Handle<engine::AudioSource> explosionSound, miniGunSound, mainAudioSource;
  std::shared_ptr<const engine::AudioClip> robotClip, carClip, busClip;

  // ---- configured: level end ----
  Object CompletedPanel, failedPanel, pausePanel, loading, hud, victoryTemplate, aimCanvas;
  Object missionsObj, missionAssignPanel, completePanelMissionMode;
  Objects nextBtns;  ///< the Next buttons of the end panels, hidden on a mode's last level
  engine::Handle<CreateAI> AiCreateScript;

  // ---- session (scores and set-up) ----
  void EnemyKilled(int _coinsEarned);
  void SquidDestroyed();
  void CarDestroyed();
  void CoinsEarned(int val);
  void DiamondsEarned(int val);
  void GunUpgraded();
  void ReducePlayerHealth(float val);
  void InitializeGame();
  void UpdateScore();
  void DisableObjectivePanel();
  engine::Sequence hideObjectiveWindow();
  void OK();
  void HideSecondObj();
  void highJump();
  void FireBallUp();
  void PlayAudio(int val);
  void RopeRobot() {}
  // Developer runs only: an enemy kill as a damage receiver reports it.
  void DevReportKill();
  void PoliceRobot() {}

  // ---- forms ----
  void TransformToCar();
  void TransformToDragon();
  void TransformToCarTwo();
  void TransformToOctopus();
  void TransformToDino();
  void TransformToRobot();
  void TransformToFlyingCar();
  void TransformToNormalCar();
  void TransformFunction();
  void ShowCarFromRobot();
  void ShowDragonFromRobot();
  void ShowCarTwoFromRobot();
  void ShowOctopusFromRobot();
  void ShowDinoFromRobot();
  void showRobotFromCar();
  void showRobotFromDragon();
  void showRobotFromCarTwo();
  void ShowRobotFromOctopus();
  void ShowRobotFromDino();
  void OnTransformToNormalCarComplete();
  void EnableRobotCanvas();
  void EnableCarCanvas();
  void EnableDinoCanvas();
  void EnableDragonCanvas();
  void DisableCanvases();
  void DragonTutorialEnable();
  void UpdateAIPlayer(engine::Transform* t);
  engine::Sequence Hide();

  // ---- level end ----
  engine::Sequence LevelCompleted();
  engine::Sequence LevelCompletedMissionMode();
  engine::Sequence failedActive();
  void LevelFailed();
  void LevelCompletedCustom();
  void LevelFailedCustom();
  void UPdateScoreTextSurvival();
  void DestroyAllCars();
  void Pause();
  void Resume();
  void Restart();
  void Home();
  void ModeSelectionBtn();
  void RobotSelectionBtn();
  void PlaneSelectionBtn();
  void Next();
  void NextMission();
  void acceptMission();
  void denyMission();
  void hideMissionObj();

  // The robot model and skin this level plays with.
  static int RobotModel();
  static int Skin();
  // The robot object of the current model, or nullptr.
  engine::SceneObject* CurrentRobot() const;

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void OpenMenu();
  // Set by InitializeGame(): until the intro ends no form is in play.
  bool gameInitialized_ = false;
  void ApplySkin();
  void EndOfLevelByPoints();
  void ScoreFeedback(const Object& text);
  void ScoreDestruction(const Object& feedback);
  void WatchFromRobotCamera(kits::ThirdPersonCamera& cam);
  void RobotCameraOn(kits::ThirdPersonCamera& cam, engine::SceneObject& robot);
  void VehicleCameraOn(engine::SceneObject& form, kits::ThirdPersonCamera& cam, kits::CarCamera& vc);
  void ArriveAsRobot(engine::SceneObject& robot, kits::ThirdPersonCamera& cam);
  // The one transformation routine, driven by the form's definition: from the robot to the
  // form, the form's arrival, the way back and the robot's arrival.
  void BecomeForm(const FormDefinition& form);
  void ArriveAsForm(const FormDefinition& form);
  void ReturnToRobot();
  void ArriveBackAsRobot(const FormDefinition& form);
  // The form is the one in play and has arrived: the intro is over and no transformation to it
  // is under way.
  bool FormInPlay(playerstate form) const;
  bool RobotInPlay() const;
  void ReadFormKeys();
  void Follow(engine::SceneObject* form);
  void PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip);
  void ShowInterstitial(const char* placement);
  void CustomEvent(const char* name);
  // True when the level ends this way: it was undecided (and now is) or already decided so.
  bool DecideLevelEnd(LevelEnd end);
  bool IsLastLevel() const;
  // The end panels' Next goes to the mode's next level, so it shows only where there is one.
  void OfferNextLevel();
  void ExposeOperations();
};

}  // namespace game
