/*
 * Drives the consent component through the real window service and the game's own window template,
 * and checks what is stored, logged and started after each choice. A click on accept writes the
 * decision to the preferences and starts analytics, while postponing leaves both untouched. Later
 * tests cover the text helper, the rules for opening addresses and spawning programs, and the ads
 * SDK's own consent flow. Components start and windows load over several frames, so the tests step
 * the engine between an action and its check.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/services/PreferenceKeys.h"
#include "game/core/consent/ExternalBrowser.h"
#include "game/core/consent/GDRP.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/ui/UIConsentWindow.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIService.h"
#include "game/telemetry/ads/StandInAdsSdk.h"
#include "game/telemetry/analytics/AnalyticsService.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

// Shows whether consent started analytics, and how often; the count is the only thing it adds.
class CountingAnalytics : public DummyAnalyticsService {
 public:
  void Init() override { ++inits; }
  int inits = 0;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied into a string at once, since the pointer from getenv may stop being valid when the
    // variable is changed below.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // A variable that did not exist before is removed again, not left behind as empty. Nested scopes
  // for the same name unwind in reverse order, so each restores what it found.
  ~ScopedEnv() {
    if (_old) setenv(_name, _old->c_str(), 1);
    else unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name has to outlive this object; the tests pass literals.
  const char* _name;
  std::optional<std::string> _old;
};

// Invokes the click event directly, without pointer input. A failed assertion here returns from
// this helper only; the test that called it carries on.
void Click(UIButton* button) {
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->button(), nullptr);
  button->button()->onClick.Invoke();
}

// The consent component in a menu scene, with the game's own consent window template.
class ConsentTest : public ::testing::Test {
 protected:
  ConsentTest() {
    // Never a real browser from a test, whatever the machine's environment.
    SetBrowserLaunchDisabled(true);
    _container.Bind<IUIService>().FromInstance(&_service);
  }
  ~ConsentTest() override { SetBrowserLaunchDisabled(false); }

  GDRP* StartConsent(IAnalyticsService* analytics) {
    auto* gdrp = _engine.CreateGameObject("MainMenu")->AddComponent<GDRP>();
    // Handed over before the first frame, because Start already needs them. The SDK is null unless
    // a test has set it.
    gdrp->Construct(&_preferences, &_service, analytics, _adsSdk);
    Steps();  // Start, then the window's template load
    return gdrp;
  }
  GDRP* StartConsent() { return StartConsent(&_analytics); }

  void Steps(int frames = 10) {
    for (int i = 0; i < frames; ++i) _engine.Step(0.02f);
  }

  // Gives null both when no window is registered and while its template is still loading, so
  // callers need to step some frames first.
  UIConsentWindow* Window() {
    if (!_service.IsRegistered(typeid(UIConsentWindow))) return nullptr;
    engine::Task<UIWindow*> window = _service.GetWindow<UIConsentWindow>();
    return window.IsCompletedSuccessfully() ? dynamic_cast<UIConsentWindow*>(window.Result()) : nullptr;
  }

  // The path is relative to the window's own transform. A missing window, object or button gives
  // null, which Click reports as a failure.
  UIButton* ButtonNamed(std::string_view path) {
    UIConsentWindow* window = Window();
    if (!window) return nullptr;
    engine::Transform* found = window->transform().Find(path);
    return found ? found->gameObject().GetComponent<UIButton>() : nullptr;
  }

  // Reads the file through a second Preferences object, so a value that is set in memory but not
  // saved does not count. -1 means the key is absent.
  int StoredConsentOnDisk() const {
    engine::Preferences reloaded(_folder.root() / "preferences.json");
    reloaded.Load();
    return reloaded.GetInt(prefs::Gdpr, -1);
  }

  // The preferences, analytics and folder come before the engine, so they outlive the components
  // that hold pointers to them.
  testing::TempContent _folder;
  engine::log::LogCapture _log;
  CountingAnalytics _analytics;
  engine::Preferences _preferences{_folder.root() / "preferences.json"};
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  engine::DiContainer _container;
  AssetProviderService _assets{_store};
  UIFactory _factory{_container, _assets, nullptr};
  UIService _service{_factory, nullptr};
  AdsMediationSdk* _adsSdk = nullptr;
};

TEST_F(ConsentTest, WithoutADecisionTheWindowOpensAndNothingStarts) {
  GDRP* gdrp = StartConsent();
  EXPECT_TRUE(_log.Contains("GDPR not accept!"));
  UIConsentWindow* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_NE(window->acceptButton(), nullptr);
  EXPECT_FALSE(gdrp->accepted());
  // Not even a 0 is written: an open question leaves no key behind.
  EXPECT_FALSE(_preferences.HasKey(prefs::Gdpr));
  EXPECT_EQ(_analytics.inits, 0);
}

TEST_F(ConsentTest, AcceptingStoresAndSavesTheConsentClosesTheWindowAndStartsAnalytics) {
  GDRP* gdrp = StartConsent();
  Click(Window()->acceptButton());
  EXPECT_TRUE(gdrp->accepted());
  EXPECT_EQ(_preferences.GetInt(prefs::Gdpr), 1);
  EXPECT_EQ(StoredConsentOnDisk(), 1);  // flushed at once
  EXPECT_FALSE(_service.IsRegistered(typeid(UIConsentWindow)));
  EXPECT_EQ(_analytics.inits, 1);

  _log.Clear();
  // Asking again after acceptance must open no window and must not start analytics a second time.
  gdrp->ShowGDPR();
  Steps();
  EXPECT_TRUE(_log.Contains("GDPR accepted!"));
  EXPECT_FALSE(_log.Contains("GDPR not accept!"));
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(_analytics.inits, 1);
}

TEST_F(ConsentTest, NotNowLeavesTheDecisionOpenAndTheNextRequestAsksAgain) {
  GDRP* gdrp = StartConsent();
  Click(ButtonNamed("Panel/NotNowButton"));
  EXPECT_FALSE(_service.IsRegistered(typeid(UIConsentWindow)));
  EXPECT_FALSE(gdrp->accepted());
  EXPECT_FALSE(_preferences.HasKey(prefs::Gdpr));
  EXPECT_EQ(_analytics.inits, 0);
  // Without these frames the old window could still be around when the next request is made.
  Steps();  // the closed window is destroyed

  gdrp->ShowGDPR();
  Steps();
  ASSERT_NE(Window(), nullptr);  // a new window, listened to afresh
  Click(Window()->acceptButton());
  EXPECT_TRUE(gdrp->accepted());
  EXPECT_EQ(_analytics.inits, 1);
}

TEST_F(ConsentTest, NotNowIsNotAskedAgainAtTheNextMenuVisitOfTheRun) {
  // This service lives on its own object and outlasts the menu, so it can carry the postponement
  // from one consent component to the next.
  auto* application = _engine.CreateGameObject("Project")->AddComponent<ApplicationService>();
  auto* first = _engine.CreateGameObject("MainMenu")->AddComponent<GDRP>();
  first->Construct(&_preferences, &_service, &_analytics, _adsSdk, application);
  Steps();
  Click(ButtonNamed("Panel/NotNowButton"));
  Steps();
  EXPECT_TRUE(application->ConsentPostponed());
  _engine.Destroy(&first->gameObject());  // back to the menu: a new scene, a new component
  auto* again = _engine.CreateGameObject("MainMenu")->AddComponent<GDRP>();
  again->Construct(&_preferences, &_service, &_analytics, _adsSdk, application);
  Steps();
  // Only the automatic question at start is held back; an explicit ShowGDPR after "not now" does
  // ask again, as the test before this one shows.
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(again->accepted());
}

TEST_F(ConsentTest, AskingTwiceWhileTheWindowIsUpListensToItOnce) {
  GDRP* gdrp = StartConsent();
  // With the request made at start this makes three. They must share one window, and a listener
  // added for each would push the count of inits above 1 on the click.
  gdrp->ShowGDPR();
  gdrp->ShowGDPR();
  Steps();
  EXPECT_EQ(_engine.FindObjectsOfType<UIConsentWindow>().size(), 1u);
  Click(Window()->acceptButton());
  EXPECT_EQ(_analytics.inits, 1);
}

TEST_F(ConsentTest, TheStoredValueDecidesWhetherToAsk) {
  struct Case {
    std::optional<int> stored;
    bool asks;
  };
  // An absent key and 0 both ask. 7 does not, so a stored value need not be exactly 1 to count as
  // consent.
  for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{7, false}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    _preferences.DeleteAll();
    if (c.stored) _preferences.SetInt(prefs::Gdpr, *c.stored);
    _log.Clear();
    GDRP* gdrp = StartConsent();
    EXPECT_EQ(Window() != nullptr, c.asks);
    EXPECT_EQ(gdrp->accepted(), !c.asks);
    EXPECT_TRUE(_log.Contains(c.asks ? "GDPR not accept!" : "GDPR accepted!"));
    EXPECT_EQ(_analytics.inits, 0);  // a stored consent starts nothing here: start-up does
    // The window and the component have to be gone before the next case, or Window() would find
    // the old one and the result would be wrong.
    _service.CloseAllWindows();
    _engine.Destroy(&gdrp->gameObject());
    Steps();
  }
}

TEST_F(ConsentTest, AConsentWindowThatCannotBeBuiltIsLoggedAndAskedAgainLater) {
  // An empty content folder with its own store, provider, factory and window service, so the
  // template cannot be found while the rest of the fixture stays as it is.
  testing::TempContent empty;
  engine::AssetStore store{empty.root()};
  AssetProviderService assets{store};
  UIFactory factory{_container, assets, nullptr};
  UIService service{factory, nullptr};
  auto* gdrp = _engine.CreateGameObject("MainMenu")->AddComponent<GDRP>();
  gdrp->Construct(&_preferences, &service, &_analytics, _adsSdk);
  Steps();
  EXPECT_TRUE(_log.Contains("[GDPR] The consent window could not be opened"));
  EXPECT_FALSE(gdrp->accepted());

  // A bare window without children: it can now be built, but there is no accept button to listen
  // to.
  empty.Write("UIConsentWindow", R"({"name": "W", "components": [{"$type": "bonebox.UIConsentWindow"}]})");
  // The same component is asked again, which shows that the failed attempt does not block a later
  // one.
  gdrp->ShowGDPR();
  Steps();
  EXPECT_TRUE(service.IsRegistered(typeid(UIConsentWindow)));
  EXPECT_TRUE(_log.Contains("[GDPR] The consent window has no accept button"));
}

// The real analytics service: its back ends stay off until the player accepts.
TEST_F(ConsentTest, AnalyticsBackEndsStartOnlyAfterConsent) {
  // Moves the state directory into the temporary folder, away from the one the machine really
  // uses.
  engine::Paths::SetStateDir(_folder.root() / "state");
  auto* analytics = _engine.CreateGameObject("Context")->AddComponent<AnalyticsService>();
  analytics->Construct(&_preferences);
  analytics->SetSettings(AnalyticsSettings{});  // no forwarding endpoint
  analytics->Init();  // what start-up does once the ads SDK is ready
  // Init was called but no consent is stored, so it must hold back. The click below is what gets
  // the service started.
  EXPECT_FALSE(analytics->started());

  StartConsent(analytics);
  Click(Window()->acceptButton());
  EXPECT_TRUE(analytics->started());
}

TEST_F(ConsentTest, PolicyLinksAreNotOpenedInAHeadlessSession) {
  StartConsent();
  Click(ButtonNamed("Panel/PrivacyButton"));
  Click(ButtonNamed("Panel/TermsButton"));
  EXPECT_TRUE(_log.Contains("[GDPR] Could not open the privacy policy"));
  EXPECT_TRUE(_log.Contains("[GDPR] Could not open the terms"));
  // The reason for the refusal reaches the log as well; it comes from the launch switch set in the
  // fixture's constructor.
  EXPECT_TRUE(_log.Contains("headless"));
  EXPECT_NE(Window(), nullptr);  // the choice is still to be made
}

// The search for the end marker begins behind the start marker: in "a[1]b[2]" the first "[" leads
// to the first "]" and gives "1". A missing marker and an empty span both give an empty string, so
// a caller cannot tell them apart.
TEST(ConsentText, GetBetweenFindsTheTextBetweenTheFirstStartAndTheNextEnd) {
  struct Case {
    const char* source;
    const char* start;
    const char* end;
    const char* expected;
  };
  for (const Case& c : {
           Case{R"({"country":"DE","city":"x"})", R"("country":")", R"(")", "DE"},
           Case{"a[1]b[2]", "[", "]", "1"},
           Case{"<>", "<", ">", ""},
           Case{"end] before [start", "[", "]", ""},  // no end after the start
           Case{"no markers", "[", "]", ""},
           Case{"[open only", "[", "]", ""},
       }) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(GDRP::getBetween(c.source, c.start, c.end), c.expected);
  }
}

// Acceptance needs a lower-case https scheme and a host. Spaces, line breaks and bytes outside
// ASCII are refused anywhere in the address, as is anything in front of the scheme.
TEST(ExternalBrowser, OnlyPlainHttpsAddressesAreSafe) {
  struct Case {
    const char* url;
    bool safe;
  };
  for (const Case& c : {
           Case{"https://bonebox.example.com/privacy", true},
           Case{"https://a.b/terms?lang=en#top", true},
           Case{"http://bonebox.example.com/privacy", false},
           Case{"HTTPS://bonebox.example.com", false},
           Case{"https://", false},
           Case{"https:///path", false},
           Case{"https://host/a b", false},
           Case{"https://host/\n--new-window", false},
           Case{"file:///etc/passwd", false},
           Case{"-https://host", false},
           Case{"https://host/\xc3\xa9", false},
       }) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsSafeHttpsUrl(c.url), c.safe);
  }
}

TEST(ExternalBrowser, ASessionWithoutADesktopOpensNothing) {
  // Starts from an environment in which a launch would be allowed, whatever the machine has set,
  // so that each step below adds exactly one reason against it.
  ScopedEnv ci("CI", nullptr);
  ScopedEnv display("DISPLAY", ":0");
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  SetBrowserLaunchDisabled(false);
  EXPECT_EQ(BrowserUnavailableReason(), "");
  {
    // Undone at the closing brace, so the check for a missing display does not see CI.
    ScopedEnv inCi("CI", "true");
    EXPECT_NE(BrowserUnavailableReason().find("CI"), std::string::npos);
  }
  {
    ScopedEnv noDisplay("DISPLAY", nullptr);
    EXPECT_NE(BrowserUnavailableReason().find("no display"), std::string::npos);
  }
  // The environment allows a launch at this point, so the switch alone must account for the
  // answer.
  SetBrowserLaunchDisabled(true);
  EXPECT_NE(BrowserUnavailableReason().find("headless"), std::string::npos);
  SetBrowserLaunchDisabled(false);

  // Has to be in place before OpenInBrowser is called, or the call could start a real browser.
  ScopedEnv inCi("CI", "1");
  engine::Status refused = OpenInBrowser("https://bonebox.example.com/privacy");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error().find("CI"), std::string::npos);
  // CI is still set here, yet the error is about the address, so a bad address is reported even
  // where no browser could be opened.
  EXPECT_NE(OpenInBrowser("http://bonebox.example.com").error().find("not a plain https address"), std::string::npos);
}

// Each argument reaches the program as it is: nothing in it is read by a shell.
TEST(ExternalBrowser, SpawnedProgramsGetTheirArgumentsUntouched) {
  testing::TempContent folder;
  // One file name with a space, a semicolon, a command substitution and quotes. A shell would
  // split it and run touch on the injected names; passed on untouched, it creates a single file
  // with this odd name.
  const std::filesystem::path odd = folder.root() / "a b; touch injected $(touch injected2) 'q'";
  auto child = SpawnProgram({"touch", odd.string()});
  ASSERT_TRUE(child) << child.error();
  int status = 0;
  // The call hands back a process id that the caller must wait for. The file is looked for only
  // after the child has ended, since before that it might not exist yet.
  ASSERT_EQ(waitpid(child.value(), &status, 0), child.value());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::exists(odd));
  EXPECT_FALSE(std::filesystem::exists(folder.root() / "injected"));
  // A relative path, because a substituted command would have run in the working directory and not
  // in the temporary folder.
  EXPECT_FALSE(std::filesystem::exists("injected2"));

  EXPECT_FALSE(SpawnProgram({}));
  // A program that cannot be found is reported by the call itself, with its name in the error, and
  // not through a child's exit status.
  auto missing = SpawnProgram({"bonebox-no-such-program"});
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("bonebox-no-such-program"), std::string::npos);
}

// A player who consented before the ads SDK asked sees its consent flow once: shown and answered
// it is stored, an error is logged and leaves it to the next start; a new player, still to
// answer the game's own window, is not shown it.
TEST_F(ConsentTest, AnExistingUserIsShownTheSdkConsentFlowUntilItSucceeds) {
  struct Case {
    const char* name;
    bool consented;
    bool cmpStored;
    std::optional<CmpError> failure;
    bool flowShown;
    const char* logged;
    // The value expected on disk afterwards; -1 stands for a key that was not stored.
    int storedCmp;
  };
  // Only a player with consent and no stored answer reaches the SDK's flow. With a failure set the
  // flow is requested but never shows, so the error is logged and nothing is stored, which leaves
  // the question open.
  const Case cases[] = {
      {"existing user", true, false, std::nullopt, true, "[CMP] The CMP alert was shown successfully!", 1},
      {"sdk error", true, false, CmpError{CmpErrorCode::FormUnavailable, "form", "No form to show"}, false,
       "[CMP] The CMP alert ERROR! FormUnavailable form No form to show", -1},
      {"already shown", true, true, std::nullopt, false, nullptr, 1},
      {"new user", false, false, std::nullopt, false, nullptr, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _preferences.DeleteAll();
    if (c.consented) _preferences.SetInt(prefs::Gdpr, 1);
    if (c.cmpStored) _preferences.SetInt(prefs::Cmp, 1);
    // Puts this case's starting state on disk; otherwise the check at the end could read a value
    // saved by the case before it.
    _preferences.Save();
    auto* sdk = _engine.CreateGameObject("Sdk")->AddComponent<StandInAdsSdk>();
    sdk->SetShowsWindow(false);
    sdk->SetInitializeDelaySeconds(0.0f);
    sdk->SetCmpFailure(c.failure);
    sdk->InitializeSdk();
    // The SDK has to finish initialising before the consent component starts, so its delay is zero
    // and two frames are run first.
    Steps(2);
    // StartConsent takes the SDK from this member, so it must be set before that call.
    _adsSdk = sdk;
    _log.Clear();
    GDRP* gdrp = StartConsent();
    EXPECT_EQ(sdk->IsConsentFlowShowing(), c.flowShown);
    if (c.flowShown) {
      EXPECT_FALSE(gdrp->accepted());  // until the flow is answered
      // Stands in for the player's answer; the success line and the stored value checked below
      // depend on it.
      sdk->FinishConsentFlow();
    }
    if (c.logged) EXPECT_TRUE(_log.Contains(c.logged));
    else EXPECT_FALSE(_log.Contains("[CMP] The CMP alert"));
    engine::Preferences onDisk(_folder.root() / "preferences.json");
    onDisk.Load();
    EXPECT_EQ(onDisk.GetInt(prefs::Cmp, -1), c.storedCmp);
    _service.CloseAllWindows();
    _engine.Destroy(&gdrp->gameObject());
    _engine.Destroy(&sdk->gameObject());
    // The SDK object has just been destroyed, so the pointer must not be left for a later
    // StartConsent to pass on.
    _adsSdk = nullptr;
    Steps();
  }
}

}  // namespace
}  // namespace bonebox
