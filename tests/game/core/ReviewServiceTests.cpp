/*
 * Drives a ReviewService component frame by frame and checks when it asks for a review, when it
 * launches the prompt and what it stores. The fixture enables the component on a new object, steps
 * the engine through the wait, then reads the stored flag, the captured log and a journal filled
 * by scripted managers. Tests that pass false to EnableReview keep the service's own manager and
 * answer the dialog through its buttons. The last test uses no fixture and calls
 * InGameReviewManager directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/services/PreferenceKeys.h"
#include "game/core/consent/InGameReviewManager.h"
#include "game/core/consent/ReviewService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIReviewWindow.h"
#include "game/core/ui/UIService.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

// What the scripted store did, kept by the test across the managers the service creates.
struct StoreJournal {
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
  int managersCreated = 0;
  // Goes up in the manager's constructor and down in its destructor, so 0 means the service has
  // let go of every manager. Resetting the journal while one is alive would leave the count at -1
  // once it dies.
  int managersAlive = 0;
  int requests = 0;
  int launches = 0;
  uint64_t launchedWith = 0;
};

// Both calls return tasks that are already finished, so any delay a test sees comes from the
// service.
class ScriptedReviewManager : public IReviewManager {
 public:
  explicit ScriptedReviewManager(StoreJournal& journal) : _journal(journal) {
    ++_journal.managersCreated;
    ++_journal.managersAlive;
  }
  ~ScriptedReviewManager() override { --_journal.managersAlive; }
  engine::Task<ReviewRequestResult> RequestReviewFlow() override {
    ++_journal.requests;
    // Only the round trip of 41 matters: finding it in launchedWith proves that the launch
    // received the information this request returned.
    return engine::Task<ReviewRequestResult>::FromResult({_journal.requestError, ReviewInfo{41}});
  }
  engine::Task<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override {
    ++_journal.launches;
    _journal.launchedWith = info.requestId;
    return engine::Task<ReviewErrorCode>::FromResult(_journal.launchError);
  }

 private:
  StoreJournal& _journal;
};

class ReviewServiceTest : public ::testing::Test {
 protected:
  ReviewServiceTest() { _container.Bind<IUIService>().FromInstance(&_service); }

  // The component on an inactive object, wired, then enabled by activating the object.
  ReviewService* EnableReview(bool scripted = true) {
    engine::GameObject* menu = _engine.CreateGameObject("MainMenu");
    menu->SetActive(false);
    auto* review = menu->AddComponent<ReviewService>();
    // Dependencies and the factory go in before activation, because enabling already reads and
    // writes the stored flag.
    review->Construct(&_preferences, &_service);
    if (scripted)
      review->SetReviewManagerFactory([this] { return std::make_unique<ScriptedReviewManager>(_journal); });
    menu->SetActive(true);
    return review;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) _engine.Step(0.02f);
  }
  // Real time passing in long frames (the game's own time is capped per frame and scaled).
  void RealSeconds(float seconds) {
    // A wait of 25 seconds becomes steps of 10, 10 and 5. The last step is cut short so that a
    // test can stop just before the deadline without overshooting it.
    for (; seconds > 0; seconds -= 10.0f) _engine.Step(seconds < 10.0f ? seconds : 10.0f);
  }

  int StoredOnDisk() const {
    // A second Preferences object reads the file itself, so a value that was set but not saved
    // does not count as stored.
    engine::Preferences reloaded(_folder.root() / "preferences.json");
    reloaded.Load();
    return reloaded.GetInt(prefs::ReviewSended, -1);
  }

  UIReviewWindow* Dialog() {
    // Null covers both no registered window and one whose task has not finished; Result is read
    // only after completion.
    if (!_service.IsRegistered(typeid(UIReviewWindow))) return nullptr;
    engine::Task<UIWindow*> window = _service.GetWindow<UIReviewWindow>();
    return window.IsCompletedSuccessfully() ? dynamic_cast<UIReviewWindow*>(window.Result()) : nullptr;
  }

  // Declaration order matters: _preferences needs the folder's path, and members die in reverse,
  // so _engine goes before _journal, which a manager's destructor still writes to.
  testing::TempContent _folder;
  engine::log::LogCapture _log;
  StoreJournal _journal;
  engine::Preferences _preferences{_folder.root() / "preferences.json"};
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  engine::DiContainer _container;
  AssetProviderService _assets{_store};
  UIFactory _factory{_container, _assets, nullptr};
  UIService _service{_factory, nullptr};
};

TEST_F(ReviewServiceTest, TheStoredFlagDecidesWhetherAnAttemptStarts) {
  struct Case {
    std::optional<int> stored;
    bool attempts;
    int storedAfterEnable;
  };
  // An absent flag counts as 0 and starts an attempt, while 1 and 2 are left as they are and start
  // none.
  for (const Case& c : {Case{std::nullopt, true, 0}, Case{0, true, 0}, Case{1, false, 1}, Case{2, false, 2}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    _preferences.DeleteAll();
    if (c.stored) _preferences.SetInt(prefs::ReviewSended, *c.stored);
    _journal = {};
    _log.Clear();
    ReviewService* review = EnableReview();
    // Read before any frame, so the default 0 has to be written during enabling. The fallback of
    // -1 keeps an absent flag apart from a stored 0.
    EXPECT_EQ(_preferences.GetInt(prefs::ReviewSended, -1), c.storedAfterEnable);
    // Two frames are 0.04 seconds: enough for the request, far too short for the launch, so a
    // started attempt is still running.
    Frames(2);
    EXPECT_EQ(review->attemptRunning(), c.attempts);
    EXPECT_EQ(_journal.requests, c.attempts ? 1 : 0);
    EXPECT_EQ(_log.Contains("[REVIEW] Review routine started!"), c.attempts);
    _engine.Destroy(&review->gameObject());
    Frames(1);
  }
  EXPECT_EQ(_journal.managersAlive, 0);
}

TEST_F(ReviewServiceTest, TheFirstAbsenceIsStoredAsZeroAndSaved) {
  EnableReview();
  EXPECT_EQ(StoredOnDisk(), 0);
}

TEST_F(ReviewServiceTest, ThePromptLaunchesAfterTenMinutesOfRealTimeEvenWhenTheGameIsPaused) {
  ReviewService* review = EnableReview();
  EXPECT_EQ(_journal.requests, 0);  // one frame first
  Frames(1);
  EXPECT_EQ(_journal.requests, 1);
  EXPECT_TRUE(_log.Contains("[REVIEW] Review data loaded!"));

  // With the scale at 0 game time stands still, so only a wait on real time can finish. The steps
  // stop one second short of the delay, then go one second past it.
  engine::Time::SetTimeScale(0.0f);
  RealSeconds(ReviewService::kDelayBeforeLaunchSeconds - 1.0f);
  EXPECT_EQ(_journal.launches, 0);
  RealSeconds(2.0f);
  // The scale is global state; left at 0 it would carry over into later tests.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(_journal.launches, 1);
  EXPECT_EQ(_journal.launchedWith, 41u);  // the request's information
  EXPECT_EQ(_preferences.GetInt(prefs::ReviewSended), 1);
  EXPECT_EQ(StoredOnDisk(), 1);
  EXPECT_TRUE(_log.Contains("[REVIEW] Review launched!"));
  EXPECT_FALSE(review->attemptRunning());
  EXPECT_EQ(_journal.managersAlive, 0);

  // Launched once: later enables ask nothing.
  review->SetEnabled(false);
  review->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(_journal.requests, 1);
}

TEST_F(ReviewServiceTest, AFailedStepIsLoggedByItsCodeAndTheNextEnableTriesAgain) {
  struct Case {
    ReviewErrorCode request;
    ReviewErrorCode launch;
    const char* logged;
    int launches;
  };
  // With a failed request the launch is never reached, hence 0 launches; with a failed launch it
  // was tried once. Both leave the flag at 0, which is what lets the next enable start over.
  for (const Case& c : {Case{ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NoError, "[REVIEW] ServiceUnavailable", 0},
                        Case{ReviewErrorCode::NoError, ReviewErrorCode::PromptUnavailable, "[REVIEW] PromptUnavailable", 1}}) {
    SCOPED_TRACE(c.logged);
    _preferences.DeleteAll();
    _journal = {};
    _journal.requestError = c.request;
    _journal.launchError = c.launch;
    _log.Clear();
    ReviewService* review = EnableReview();
    Frames(1);
    RealSeconds(ReviewService::kDelayBeforeLaunchSeconds + 1.0f);
    EXPECT_TRUE(_log.Contains(c.logged));
    EXPECT_FALSE(_log.Contains("[REVIEW] Review launched!"));
    EXPECT_EQ(_journal.launches, c.launches);
    EXPECT_EQ(_preferences.GetInt(prefs::ReviewSended, -1), 0);
    EXPECT_FALSE(review->attemptRunning());

    review->SetEnabled(false);
    review->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(_journal.requests, 2);
    _engine.Destroy(&review->gameObject());
    Frames(1);
  }
}

TEST_F(ReviewServiceTest, DisablingDuringTheWaitEndsTheAttempt) {
  ReviewService* review = EnableReview();
  Frames(1);
  // No frame passes before the next checks, so disabling itself must stop the attempt and release
  // the manager. The long wait afterwards shows that nothing left behind still launches.
  review->SetEnabled(false);
  EXPECT_FALSE(review->attemptRunning());
  EXPECT_EQ(_journal.managersAlive, 0);
  RealSeconds(ReviewService::kDelayBeforeLaunchSeconds + 1.0f);
  EXPECT_EQ(_journal.launches, 0);
  EXPECT_EQ(_preferences.GetInt(prefs::ReviewSended), 0);
}

// The in-game dialog, built from the game's own template.
TEST_F(ReviewServiceTest, TheInGameDialogCountsAsLaunchedOnceThePlayerAnswers) {
  EnableReview(false);
  Frames(1);
  RealSeconds(ReviewService::kDelayBeforeLaunchSeconds);
  Frames(5);
  UIReviewWindow* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpen());
  ASSERT_EQ(dialog->starButtons().size(), 5u);
  EXPECT_FALSE(_log.Contains("[REVIEW] Review launched!"));  // shown, not yet answered

  // Index 3 is the fourth star, which the log reports as 4 of 5.
  UIButton* fourStars = dialog->starButtons()[3].Get();
  ASSERT_NE(fourStars, nullptr);
  fourStars->button()->onClick.Invoke();
  EXPECT_FALSE(_service.IsRegistered(typeid(UIReviewWindow)));
  EXPECT_TRUE(_log.Contains("[REVIEW] The player rated the game 4 of 5"));
  EXPECT_TRUE(_log.Contains("[REVIEW] Review launched!"));
  EXPECT_EQ(_preferences.GetInt(prefs::ReviewSended), 1);
}

TEST_F(ReviewServiceTest, NotNowAlsoEndsThePromptAndDisablingWhileItShowsClosesIt) {
  ReviewService* review = EnableReview(false);
  Frames(1);
  RealSeconds(ReviewService::kDelayBeforeLaunchSeconds);
  Frames(5);
  ASSERT_NE(Dialog(), nullptr);
  // Closing by disabling is no answer: the flag stays 0, so the second enable prompts again after
  // a full wait.
  review->SetEnabled(false);
  EXPECT_FALSE(_service.IsRegistered(typeid(UIReviewWindow)));
  EXPECT_EQ(_preferences.GetInt(prefs::ReviewSended), 0);
  Frames(1);

  review->SetEnabled(true);
  Frames(1);
  RealSeconds(ReviewService::kDelayBeforeLaunchSeconds);
  Frames(5);
  ASSERT_NE(Dialog(), nullptr);
  // Declining does count as an answer and stores 1, just like a rating.
  Dialog()->transform().Find("Panel/NotNowButton")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(_preferences.GetInt(prefs::ReviewSended), 1);
}

TEST(InGameReviewManager, RefusesWithoutWindowsAndLaunchesOnlyWhatItHandedOut) {
  InGameReviewManager noWindows(nullptr);
  engine::Task<ReviewRequestResult> request = noWindows.RequestReviewFlow();
  ASSERT_TRUE(request.IsCompletedSuccessfully());
  EXPECT_EQ(request.Result().error, ReviewErrorCode::ServiceUnavailable);

  engine::Engine engine;
  testing::TempContent content;
  engine::AssetStore store{content.root()};
  engine::DiContainer container;
  AssetProviderService assets{store};
  UIFactory factory{container, assets, nullptr};
  UIService service{factory, nullptr};
  InGameReviewManager manager(&service);
  EXPECT_EQ(manager.LaunchReviewFlow(ReviewInfo{}).Result(), ReviewErrorCode::InvalidRequest);
  const ReviewInfo first = manager.RequestReviewFlow().Result().info;
  const ReviewInfo second = manager.RequestReviewFlow().Result().info;
  EXPECT_EQ(manager.LaunchReviewFlow(first).Result(), ReviewErrorCode::InvalidRequest);  // superseded

  // No dialog template here: the launch fails instead of hanging.
  engine::Task<ReviewErrorCode> launch = manager.LaunchReviewFlow(second);
  // The cap of 20 frames, 0.4 seconds in all, turns a launch that never completes into a failed
  // assertion instead of an endless loop.
  for (int i = 0; i < 20 && !launch.IsCompleted(); ++i) engine.Step(0.02f);
  ASSERT_TRUE(launch.IsCompletedSuccessfully());
  EXPECT_EQ(launch.Result(), ReviewErrorCode::PromptUnavailable);
  EXPECT_STREQ(ReviewErrorCodeName(ReviewErrorCode::PromptUnavailable), "PromptUnavailable");
}

}  // namespace
}  // namespace bonebox
