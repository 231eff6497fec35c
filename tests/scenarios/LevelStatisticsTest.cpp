// Level 1 played through the player's hand from a fresh save, its figures watched from outside: the
// banner's time, enemies defeated, units lost and resources gathered must be what the play did. The
// same touches are then played by the program under Xvfb, and the banner after the win is pictured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/ui/Ui.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourceBox.h"
#include "game/environments/UnitSpot.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/LevelStatistics.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "game/replay/EventCounter.h"
#include "game/replay/RunReport.h"
#include "game/ui/LevelStatisticsUi.h"
#include "game/ui/UIManager.h"
#include "game/units/Unit.h"
#include "support/Fingers.h"
#include "support/Picture.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

// Plays level 1 with scripted drags and taps while keeping its own tally of the play, then holds
// the game's statistics, the banner's rows and the run report against that tally. Each touch is
// both given to the script and recorded as a step with its absolute frame, so the same play can be
// written out as a replay for the program. The helpers advance time through Frame, which does the
// tallying; plain Frames calls would leave gaps in it. At the end the program's report has to
// equal the one built here.
struct Step {
    uint64_t frame;
    const char* kind;  // "down", "move", "up"
    glm::vec2 at;
};

// Holds the helpers that play the level and the tally they fill. Waits are given in seconds and
// counted at 60 frames each.
class LevelStatisticsScenario : public test::ScenarioRig {
  protected:
    // One frame, and what the play is seen to do: every fighter of the player's that ever stood on the
    // map, and the stock just before the win (the win clears all but coins).
    void Frame() {
        Frames(1);
        // Units are kept as Refs, which answer null once the unit is gone. The list therefore
        // still has an entry for each fighter that fell, and counting the null ones gives the
        // losses.
        for (Unit* u : FindObjectsOfType<Unit>())
            if (!u->IsNpc() && u->GetUnitType() != UnitType::Worker &&
                std::find(fighters.begin(), fighters.end(), Ref<Unit>(u)) == fighters.end())
                fighters.emplace_back(u);
        // The copy is renewed on each frame until the win, and no longer from the frame of the win
        // on, so it keeps the stock of the last frame before it.
        if (!NewGameplayManager::Instance()->CurrentLevelCompleted()) {
            for (int id = 1; id <= 4; ++id)
                stockBeforeWin[id] = PlayerData::Instance().GetResource(id);
        } else if (wonAt < 0.0) {
            wonAt = Time::GameTimePrecise();  // the frame of the win: its events all had this time
            winFrame = Time::FrameCount();
        }
    }
    void Play(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // The condition is tested before each frame and once more after the last, so a result that
    // comes in the final frame still counts. A limit of 3 seconds is 180 frames.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Frames are absolute numbers, not waits, so the recorded steps fall on the same frames when
    // the program replays them.
    void Touch(uint64_t frame, const char* kind, glm::vec2 at) {
        steps.push_back({frame, kind, at});
        if (std::string(kind) == "down") script->Down(frame, 0, at);
        if (std::string(kind) == "move") script->Move(frame, 0, at);
        if (std::string(kind) == "up") script->Up(frame, 0, at);
    }
    // Down at f + 1, twenty moves at f + 2 to f + 21, up at f + 23, and 26 frames played to cover
    // it all. Both screen points are worked out once at the start. Move 10 lies halfway, move 20
    // on the target, where the finger rests before it lifts.
    void Drag(const glm::vec3& from, const glm::vec3& to) {
        const glm::vec2 a = test::Fingers::Screen(from), b = test::Fingers::Screen(to);
        const uint64_t f = Time::FrameCount();
        Touch(f + 1, "down", a);
        for (int i = 1; i <= 20; ++i)
            Touch(f + 1 + static_cast<uint64_t>(i), "move", a + (b - a) * (static_cast<float>(i) / 20.0f));
        Touch(f + 23, "up", b);
        Play(26);
    }
    // The finger stays down for two frames, and two more pass after it lifts, so the tap's effect
    // is there when this returns.
    void Tap(const glm::vec3& world) {
        const glm::vec2 at = test::Fingers::Screen(world);
        const uint64_t f = Time::FrameCount();
        Touch(f + 1, "down", at);
        Touch(f + 3, "up", at);
        Play(5);
    }
    UnitSpot* Spot(size_t i) { return Map()->gameObject()->GetComponentsInChildren<UnitSpot>()[i]; }
    // At home means that all the squad's members can be sent. An empty spot fits too, 0 being
    // equal to 0, so callers also ask for at least one unit.
    bool Home(UnitSpot* s) { return s->CanMoveUnitsCount({}) == s->MembersCount(); }
    glm::vec3 Anchor(UnitSpot* s) { return s->SnappingPoint()->transform().Position(); }
    // Both squads at what `target` gives, whenever one stands at home, until `gone()`.
    bool Defeat(const std::function<glm::vec3()>& target, const std::function<bool()>& gone, float seconds) {
        // Counts frames, not rounds: a drag plays 26 of them and is added to i, so 90 seconds stay
        // close to 5400 frames however many drags are made.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (gone()) return true;
            bool sent = false;
            // At most one squad is sent in each round, so that gone is asked again before the next
            // drag and the target is looked up afresh.
            for (size_t s = 0; s < 2 && !sent; ++s)
                if (Spot(s)->CanMoveUnitsCount({}) > 0 && Home(Spot(s))) {
                    Drag(Anchor(Spot(s)), target());
                    i += 26;
                    sent = true;
                }
            // With nobody at home, time has to pass here, or the squads would never come back.
            if (!sent) Frame();
        }
        return gone();
    }
    void TapEveryPiece() {
        for (Resource* piece : FindObjectsOfType<Resource>())
            if (piece->gameObject()->ActiveInHierarchy()) Tap(piece->transform().Position());
    }
    // Every group of the stage, then its towers and boxes, each by drags until it is gone.
    void WinStage(int number) {
        // The targets are gathered as Refs before any fighting, because objects vanish while the
        // loops below still go through the lists.
        MapStage* stage = Stage(number);
        std::vector<Ref<GroupOfEnemies>> groups;
        std::vector<Ref<Component>> others;
        for (Component* c : stage->gameObject()->GetComponentsInChildren<Component>()) {
            if (auto* g = dynamic_cast<GroupOfEnemies*>(c)) {
                groups.emplace_back(g);
            } else if (dynamic_cast<IFightingObject*>(c)) {
                others.emplace_back(c);
            }
        }
        for (const Ref<GroupOfEnemies>& g : groups) {
            // Aims at the first fighter still alive, so the next drag moves on when one falls.
            // With none left it gives the origin, but Defeat asks gone first.
            auto firstLive = [g] {
                if (g)
                    for (const auto& u : g->GetFightingUnits())
                        if (u) return u->GetGameObject()->transform().Position();
                return glm::vec3(0.0f);
            };
            // A group has fallen when it no longer exists or when none of its fighters does.
            auto gone = [g] {
                if (!g) return true;
                for (const auto& u : g->GetFightingUnits())
                    if (u) return false;
                return true;
            };
            ASSERT_TRUE(Defeat(firstLive, gone, 90.0f)) << "stage " << number << "'s group falls";
            Play(30);
            // Collected before the next fight, since wood picked up after the win no longer
            // counts.
            TapEveryPiece();
        }
        for (const Ref<Component>& t : others) {
            // Whatever fell along with something else answers null by now and needs no attack.
            if (!t) continue;
            // Released where the finger finds its body: a tower stands taller than a box.
            const float height = dynamic_cast<ResourceBox*>(t.Get()) ? 0.4f : 1.0f;
            // The point is copied, so the target can still be given after the object itself is
            // gone.
            const glm::vec3 at = t->transform().Position() + glm::vec3(0, height, 0);
            ASSERT_TRUE(Defeat([at] { return at; }, [t] { return !t; }, 90.0f)) << "a tower or box falls";
            Play(30);
            TapEveryPiece();
        }
    }

    std::vector<Step> steps;
    std::vector<Ref<Unit>> fighters;
    std::map<int, int> stockBeforeWin;
    // Negative until the win, so that only the first frame after it sets the time and the frame
    // number.
    double wonAt = -1.0;
    uint64_t winFrame = 0;
};

TEST_F(LevelStatisticsScenario, TheBannerGivesWhatTheFirstLevelsPlayDid) {
    BuildGame();
    EventCounter events;
    ASSERT_TRUE(RunUntil([&] { return Map() != nullptr; }, 1.0f));
    // The first moment at which the map is there, taken as the level's start when the time is
    // compared below.
    const double start = Time::GameTimePrecise();
    LevelStatistics* statistics = LevelStatistics::Instance();
    EXPECT_TRUE(statistics->Counting());
    std::map<int, int> stockAtStart;
    for (int id = 1; id <= 4; ++id)
        stockAtStart[id] = PlayerData::Instance().GetResource(id);
    // Counted before the first fight and over the whole map, so stage 2's enemies are included and
    // none has fallen yet.
    int enemies = 0;
    for (GroupOfEnemies* g : Map()->gameObject()->GetComponentsInChildren<GroupOfEnemies>())
        for (const auto& u : g->GetFightingUnits())
            enemies += u ? 1 : 0;
    ASSERT_GT(enemies, 0);

    Play(200);  // the opening flight
    // The first part holds for empty spots as well, so the member count makes sure that the squad
    // has really arrived.
    ASSERT_TRUE(
        RunUntil([&] { return Home(Spot(0)) && Home(Spot(1)) && Spot(0)->MembersCount() > 0; }, 5.0f));
    WinStage(1);
    // An assertion inside WinStage only leaves WinStage, so the test has to stop by itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return Map()->CurrentStageNumber() == 2; }, 3.0f)) << "stage 1 falls";
    Play(150);
    WinStage(2);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] { return NewGameplayManager::Instance()->CurrentLevelCompleted(); }, 3.0f));
    const double won = wonAt;

    // The fighters that fell are the ones whose refs now answer null.
    const int lost = static_cast<int>(
        std::count_if(fighters.begin(), fighters.end(), [](const Ref<Unit>& f) { return !f; }));

    // The coins left lying fly in after the win; the figures wait for them, the clock does not run on.
    Play(150);
    EXPECT_TRUE(statistics->LevelWon());
    // The 150 frames played since the win, 2.5 seconds, must not be in this time.
    EXPECT_NEAR(statistics->TimeTaken(), won - start, 1e-6) << "from the level's start to its win";
    EXPECT_GT(statistics->TimeTaken(), 20.0);
    EXPECT_EQ(statistics->EnemiesDefeated(), enemies) << "every enemy fighter of the level";
    EXPECT_EQ(statistics->UnitsLost(), lost) << "the player's fighters that fell";
    std::map<int, int> gathered;
    gathered[1] = stockBeforeWin[1] - stockAtStart[1];  // wood no longer counts once the level is won
    // Coins are read now, not from the copy before the win, as those that flew in afterwards still
    // count.
    gathered[2] = PlayerData::Instance().GetResource(2) - stockAtStart[2];
    // Kinds with no gain are dropped because whole maps are compared, keys included. Nothing is
    // expected for ids 3 and 4, so an entry for either would fail.
    std::erase_if(gathered, [](const auto& g) { return g.second == 0; });
    EXPECT_EQ(statistics->ResourcesGathered(), gathered) << "level 1 buys nothing: all that came in";
    ASSERT_GT(gathered[2], 0);

    // The banner's rows, each within its row's width.
    UIViewWrapper* complete = UIManager::Instance()->CompleteLevelUi();
    ASSERT_TRUE(complete->IsShown());
    // The rows' rectangles have to be up to date before the texts' widths are held against them.
    UiSystem::Instance()->Layout();
    LevelStatisticsUi* figures = complete->gameObject()->GetComponentInChildren<LevelStatisticsUi>();
    ASSERT_NE(figures, nullptr);
    std::vector<std::string> texts;
    for (UiText* t : figures->gameObject()->GetComponentsInChildren<UiText>()) {
        texts.push_back(t->Text());
        EXPECT_LE(t->PreferredSize().x, t->GetComponent<RectTransform>()->GetRect().size.x) << t->Text();
    }
    auto shows = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(shows("<sprite name=\"UI_Time\"> " + LevelStatistics::ClockText(won - start)));
    EXPECT_TRUE(shows("<sprite name=\"RI_Attack\"> " + std::to_string(enemies)));
    EXPECT_TRUE(shows("<sprite name=\"UI_Lost\"> " + std::to_string(lost)));
    std::string resources;
    // The map goes through its ids in order, so wood comes before coins, with three blanks
    // between. Gains of 30 and 12 would read wood icon, 30, three blanks, coin icon, 12.
    for (const auto& [id, amount] : gathered)
        resources += (resources.empty() ? "" : "   ") + std::string("<sprite name=\"") +
                     (id == 1 ? "RI_Wood" : "RI_Coin") + "\"> " + std::to_string(amount);
    EXPECT_TRUE(shows(resources)) << "with the coins that flew in after the win";

    // The 3 is the same number that the program is given as its seed below, so the two reports can
    // be compared whole.
    const nlohmann::json report = RunReport::Build(3, events)["levelStatistics"];
    EXPECT_EQ(report["won"], true);
    EXPECT_EQ(report["enemiesDefeated"], enemies);
    EXPECT_EQ(report["unitsLost"], lost);
    EXPECT_EQ(report["gathered"]["coin"], gathered[2]);

    // The same touches through the program in a window: the banner after the win.
    const auto replay = folder.Path() / "level1.txt";
    {
        // The inner block closes the file, so that all of it is written before the program opens
        // it.
        std::ofstream out(replay);
        // Nine significant digits bring a float back exactly, so the replayed touches hit the same
        // points. A line holds the frame, the kind, finger 0 and the position, such as "412 down 0
        // 270 480".
        out << "1 screen 540 960\n" << std::setprecision(9);
        for (const Step& s : steps)
            out << s.frame << " " << s.kind << " 0 " << s.at.x << " " << s.at.y << "\n";
    }
    const auto shot = folder.Path() / "level1-statistics.png";
    const auto runReport = folder.Path() / "level1-report.json";
    // Runs 150 frames past the win, so that the late coins are in and the banner is up when the
    // picture is taken. The data folder of its own keeps the program away from this test's save.
    const std::string command =
        test::UnderXvfb(FRONTLINE_APP_PATH, "--seed 3 --frames " + std::to_string(winFrame + 150) +
                                                " --replay '" + replay.string() + "' --screenshot '" +
                                                shot.string() + "' --report '" + runReport.string() +
                                                "' --data-dir '" + (folder.Path() / "twin").string() + "'");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    if (const char* keep = std::getenv("FRONTLINE_KEEP_PICTURES"))
        for (const auto& f : {shot, replay, runReport})
            std::filesystem::copy_file(f, std::filesystem::path(keep) / f.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    std::ifstream reportFile(runReport);
    // With exceptions switched off, a missing or broken report gives a discarded value, which the
    // next line turns into a plain failure.
    const nlohmann::json twin = nlohmann::json::parse(reportFile, nullptr, false);
    ASSERT_FALSE(twin.is_discarded());
    EXPECT_EQ(twin["levelStatistics"], report) << "the window played the same level";
    const test::Picture pic = test::Picture::Load(shot);
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);
    // A fortieth of the picture, 518400 / 40 = 12960 pixels, has to come close to this colour.
    EXPECT_GE(pic.CountLike({0x3D, 0x7B, 0xE0}, 24.0f), 540 * 960 / 40) << "the banner";
    EXPECT_GE(pic.CountLike({0xF2, 0xC2, 0x30}, 30.0f), 500) << "the next-level button and the coin icons";
}

}  // namespace
}  // namespace fl
