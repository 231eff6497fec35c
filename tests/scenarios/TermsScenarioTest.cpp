// The terms form of a first start, through the player's taps: the game waits behind it, "Accept" is
// saved and starts the level, and the next start goes straight to play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Lookup.h"
#include "engine/platform/WebLink.h"
#include "game/core/flow/Bootstrapper.h"
#include "game/core/save/PlayerData.h"
#include "game/ui/UIViewWrapper.h"
#include "support/ScenarioRig.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// Starts the game on content whose settings name a privacy page, and on the shipped content, which
// names none, to see when the terms form holds back the level. SetUp prepares the substitute
// folder and catches opened links before the rig starts. A test picks that folder with UseContent
// ahead of BuildGame, and TearDown puts the launcher and the environment variable back.
constexpr const char* kPage = "https://frontline.example/privacy";

class TermsScenario : public test::ScenarioRig {
  protected:
    void SetUp() override {
        const char* shipped = std::getenv("FRONTLINE_CONTENT_DIR");
        ASSERT_NE(shipped, nullptr);
        // Copied into a string because a later setenv may invalidate the pointer getenv returned.
        shipped_ = shipped;
        // The shipped content with a privacy page of its own.
        for (const auto& entry : std::filesystem::directory_iterator(shipped_))
            if (entry.path().filename() != "game_settings.json")
                std::filesystem::create_directory_symlink(entry.path(),
                                                          content_.Path() / entry.path().filename());
        // Written as a real file, which is why the loop skips this name: writing through a link
        // would overwrite the shipped settings.
        std::ofstream(content_.Path() / "game_settings.json")
            << R"({ "enemyTerritoryVisualYOffset": -0.07, "privacyPolicyUrl": ")" << kPage << "\" }";
        // Records the address and reports success instead of opening a browser. The lambda holds
        // this fixture, so it must be replaced before the fixture is destroyed.
        previousLauncher_ = WebLink::SetLauncher([this](const std::string& address) {
            opened_.push_back(address);
            return true;
        });
        ScenarioRig::SetUp();
    }
    void TearDown() override {
        ScenarioRig::TearDown();
        WebLink::SetLauncher(previousLauncher_);
        setenv("FRONTLINE_CONTENT_DIR", shipped_.c_str(), 1);
    }
    void UseContent(const std::filesystem::path& content) {
        setenv("FRONTLINE_CONTENT_DIR", content.c_str(), 1);
    }
    // Looked up anew on each call, since a restart builds new objects; null while there is no
    // Bootstrapper.
    UIViewWrapper* Terms() {
        Bootstrapper* start = FindObjectOfType<Bootstrapper>();
        return start ? start->TermsView() : nullptr;
    }

    std::string shipped_;
    test::TempFolder content_;
    WebLink::Launcher previousLauncher_;
    std::vector<std::string> opened_;
};

TEST_F(TermsScenario, AFirstStartWaitsForTheTermsAndTheAcceptanceIsKept) {
    UseContent(content_.Path());
    BuildGame(false, {540, 960}, true);
    Frames(120);
    ASSERT_NE(Terms(), nullptr);
    EXPECT_TRUE(Terms()->IsShown());
    EXPECT_EQ(Map(), nullptr) << "no level is loaded behind the form";

    TapButton("TermsPrivacyButton");
    EXPECT_EQ(opened_, std::vector<std::string>{kPage}) << "the page of the settings opens";
    EXPECT_FALSE(PlayerData::Instance().PrivacyAndTermsAccepted) << "reading is not accepting";

    TapButton("AcceptTermsButton");
    EXPECT_TRUE(PlayerData::Instance().PrivacyAndTermsAccepted);
    ASSERT_TRUE(Landed()) << "the level starts on acceptance";
    EXPECT_FALSE(Terms()->IsShown());
    EXPECT_EQ(LoadedLevelScenes(), 1) << "and it started once";

    // The answer is in the save: the next start plays at once.
    TearDown();
    // The rig's own SetUp is called, not the fixture's, which would throw on links that already
    // exist in content_. TearDown has reset the variable, so UseContent has to follow again.
    ScenarioRig::SetUp();
    UseContent(content_.Path());
    BuildGame(false, {540, 960}, true);
    EXPECT_TRUE(PlayerData::Instance().PrivacyAndTermsAccepted);
    EXPECT_TRUE(Landed());
    EXPECT_FALSE(Terms()->IsShown());
}

TEST_F(TermsScenario, AGameWithoutAPrivacyPageAsksNothing) {
    BuildGame(false, {540, 960}, true);  // the shipped settings name no page
    EXPECT_TRUE(Landed());
    ASSERT_NE(Terms(), nullptr);
    EXPECT_FALSE(Terms()->IsShown());
    // Still false: the level started because no page was named, not through an acceptance recorded
    // unasked.
    EXPECT_FALSE(PlayerData::Instance().PrivacyAndTermsAccepted);
}

}  // namespace
}  // namespace fl
