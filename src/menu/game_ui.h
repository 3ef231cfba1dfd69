#pragma once
// The controller of the menu scene: waits for the profile, shows the first-start loading bar,
// then starts the very first run at once or shows the lobby with its four tabs; runs the
// first-launch tutorial pointers, starts normal and challenge runs behind a progress bar,
// switches the banner kind around pop-ups and asks for a rating now and then.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {
class Scene;
}
namespace game {
class GameContext;
}

namespace menu {

class CarPanel;
class MapPanel;
class UpGrade;
struct MenuSession;

class GameUI : public engine::ComponentT<GameUI> {
 public:
  // Tab indexes of ToggleButtons.
  enum Tab { kShop = 0, kMap = 1, kCar = 2, kUpgrade = 3 };

  engine::Ref<engine::GameObject> loadingTransform, lobbyTransform;
  std::vector<engine::Ref<engine::GameObject>> UItransforms;
  engine::Ref<engine::GameObject> Upgrade_Panel, Shop_Panel, Map_Panel, Car_Panel;
  std::vector<engine::Ref<engine::GameObject>> PanelTransforms;
  engine::Ref<engine::ui::Button> Btn_Shop, Btn_Map, Btn_Car, Btn_Upgrade, Btn_Play;
  std::vector<engine::Ref<engine::ui::Button>> ToggleButtons;
  engine::Ref<CarPanel> carPanel;
  engine::Ref<MapPanel> mapPanel;
  engine::Ref<UpGrade> upgradepanel;
  engine::Ref<engine::ui::Slider> l_progress;
  engine::Ref<engine::ui::Text> l_text;
  engine::Ref<engine::ui::Image> mini_map, mini_car;
  engine::Ref<engine::ui::Image> img_tutorTune, img_tutorUpG, img_tutorUpG2, img_tutorPlay;
  engine::Ref<engine::GameObject> obj_shop_on, obj_map_on, obj_car_on, obj_upgrade_on;
  engine::Ref<engine::ui::Button> ChallengeButton;
  engine::Ref<engine::ui::Text> ChallengeTime;

  bool showChallengeButton = false;
  bool DeviceVersion = false;
  bool isGameDataLoaded = false;

  // The live controller of `scene`, or nullptr (during a run).
  static GameUI* Instance(engine::Scene& scene);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GameDataLoaded();
  void DeviceVersionLoaded();
  void AppStart();
  void InitPlayData();

  void PlayGame();
  void PlayGame(bool isChallenge);
  void StartChallenge();
  // Opens the run of the chosen map (or `scene`, a build index, when one is given).
  void StartGame(int scene = -1);
  bool CanChangeTog(bool isChallenge);
  void ShowChallenge();
  void ShowChallenge(bool show);

  void OnToggleBtn(engine::ui::Button* btn);
  void OnToggleBtn(int index);

  // Refresh the lists and the header after a change of currencies, unlocks or levels; the ids
  // (1-based, -1 for none) scroll the vehicle and map lists to a new unlock.
  void Refresh(int carUnlock, int mapUnlock);
  void SetMiniIcon();

  void SwitchBanner();
  void SwitchBanner(bool isNativeBanner);
  void CloseBanner();

  void ShowLobby();
  void ShowLoading();
  void ShowTransform(engine::GameObject* view);

  // Tutorial pointers (game_ui_tutorial.cpp).
  void SetTutorOff();
  // The pointer animation on `img`: grow to 2x in 0.4 s, fade out in 0.4 s, `count` times
  // (-1 endless), on real time; the image is shown.
  static engine::Tween ShowTutorCircle(engine::ui::Image& img, int count);
  // The tutorial step of a lobby start (AppStart).
  void LobbyTutorialStep();
  // The tutorial steps of the part upgrade: its confirmation opens / is paid / is closed.
  static void OnPartUpgradeAsked(engine::Scene& scene);
  static void OnPartUpgradePaid(engine::Scene& scene);
  static void OnPartUpgradeClosed(engine::Scene& scene);

  void CheckOpenRatePanel();

  // A run is being loaded: input is ignored until the scene changes.
  bool IsLoading() const { return loading_; }
  // The view shown now (loading or lobby).
  engine::GameObject* ShownView() const;

 private:
  game::GameContext& Game() const;
  MenuSession& Session() const;
  engine::Routine FakeLoading();
  engine::Routine LoadScene(int buildIndex);
  engine::Routine ChallengeCountdown();
  void SwitchPanel(engine::GameObject* target, engine::ui::Button* btn);
  void ShowProgress(float p);
  void LoadFailed(int buildIndex);
  void TutorPointer(engine::ui::Image* img);

  bool loading_ = false;
  bool countdown_running_ = false;
  std::vector<engine::Tween> pointer_tweens_;
  mutable std::shared_ptr<MenuSession> own_session_;
};

}  // namespace menu
