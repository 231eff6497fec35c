/*
 * Follows a floating text from a request to a label on screen and back to its pool. A request is
 * matched to spawners by channel, a spawner hands out a FloatingText under its own object, frames
 * age it, and when its lifetime is over its object goes inactive and waits for the next request.
 * The fixture's tests step a plain Engine by hand, because the texts move and fade as frames run.
 * The label test uses the UI rig and a camera instead, so that a canvas layout can be compared
 * with a projected world point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/fx/FloatingText.h"
#include "engine/fx/FloatingTextSpawner.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "support/UiTestRig.h"

namespace fl {
namespace {

constexpr float kFrame = 1.0f / 60;

class FloatingTexts : public ::testing::Test {
  protected:
    FloatingTextSpawner* MakeSpawner(int channel) {
        auto* s = GameObject::Create("spawner")->AddComponent<FloatingTextSpawner>();
        s->Channel = channel;
        return s;
    }
    // Gives null unless exactly one text is found, so a caller also learns when a spawner has made
    // a second one.
    static FloatingText* OnlyText(FloatingTextSpawner* s) {
        std::vector<FloatingText*> texts = s->gameObject()->GetComponentsInChildren<FloatingText>();
        return texts.size() == 1 ? texts[0] : nullptr;
    }
    // gtest builds a new fixture for each test, so each test gets an Engine of its own.
    Engine engine;
};

TEST_F(FloatingTexts, ARequestReachesOnlyTheActiveSpawnersOfItsChannel) {
    FloatingTextSpawner* gains = MakeSpawner(1);
    FloatingTextSpawner* gainsToo = MakeSpawner(1);
    FloatingTextSpawner* other = MakeSpawner(2);
    // Spawn returns how many spawners took the request. Two listen on channel 1, and a channel
    // without listeners gives 0 and no error.
    EXPECT_EQ(FloatingTextSpawner::Spawn({.channel = 1, .text = "+5"}), 2);
    EXPECT_EQ(gains->Live(), 1);
    EXPECT_EQ(gainsToo->Live(), 1);
    EXPECT_EQ(other->Live(), 0);
    EXPECT_EQ(FloatingTextSpawner::Spawn({.channel = 7, .text = "nobody"}), 0);

    // An inactive spawner is passed over, so the count drops from 2 to 1.
    gainsToo->gameObject()->SetActive(false);
    EXPECT_EQ(FloatingTextSpawner::Spawn({.channel = 1, .text = "+1"}), 1);
    GameObject::Destroy(gains->gameObject());
    // A frame runs between the Destroy and the next request. With one spawner gone and the other
    // inactive, channel 1 has no taker left.
    engine.Frame(kFrame);
    EXPECT_EQ(FloatingTextSpawner::Spawn({.channel = 1, .text = "+1"}), 0);
}

TEST_F(FloatingTexts, ATextRisesFadesAndGoesBackToThePool) {
    FloatingTextSpawner* spawner = MakeSpawner(1);
    spawner->Distance = 2.0f;
    ASSERT_EQ(
        FloatingTextSpawner::Spawn({.channel = 1, .text = "+3", .position = {1, 2, 3}, .lifetime = 1.0f}), 1);
    FloatingText* text = OnlyText(spawner);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "+3");
    EXPECT_EQ(text->transform().Position(), glm::vec3(1, 2, 3));

    // The start height and full alpha, so that the first frame is already compared with the state
    // at spawn.
    float lastY = 2.0f, lastAlpha = 1.0f;
    while (text->gameObject()->ActiveSelf()) {
        engine.Frame(kFrame);
        // The frame that ends the life also deactivates the object. Leaving here keeps lastY and
        // lastAlpha at the last frame in which the text was visible.
        if (!text->gameObject()->ActiveSelf()) break;
        const glm::vec3 p = text->transform().Position();
        const float alpha = text->Color().w;
        EXPECT_FLOAT_EQ(p.x, 1);
        EXPECT_FLOAT_EQ(p.z, 3);
        EXPECT_GT(p.y, lastY);
        // Equal values are allowed here because alpha holds at 1 during the first half of the
        // life, while the height must grow on every frame.
        EXPECT_LE(alpha, lastAlpha);
        if (text->Age() < 0.5f) {
            EXPECT_FLOAT_EQ(alpha, 1);
        }
        lastY = p.y;
        lastAlpha = alpha;
        // Ends the loop if the text is never put back: with a lifetime of 1, an age of 1.1 is well
        // past the end.
        ASSERT_LT(text->Age(), 1.1f) << "never went back to its pool";
    }
    // Start height 2 plus Distance 2 gives 4. The last sample comes before the object goes
    // inactive, so it is compared with a margin.
    EXPECT_NEAR(lastY, 4.0f, 0.01f);
    EXPECT_LT(lastAlpha, 0.05f);
    EXPECT_EQ(spawner->Live(), 0);

    // The next text reuses the pooled object.
    FloatingTextSpawner::Spawn({.channel = 1, .text = "+4"});
    // The same pointer shows the object was reused, and OnlyText would give null if another had
    // been made beside it.
    EXPECT_EQ(OnlyText(spawner), text);
    EXPECT_TRUE(text->gameObject()->ActiveSelf());
}

TEST_F(FloatingTexts, RequestOverridesAndDefaults) {
    FloatingTextSpawner* spawner = MakeSpawner(0);
    spawner->DefaultLifetime = 0.8f;
    spawner->DefaultColor = {1, 1, 0, 1};
    spawner->Size = 2.0f;
    struct Case {
        FloatingTextRequest request;
        float lifetime, size;
        glm::vec4 color;
        glm::vec3 direction;  // where the text ends up relative to its start, per unit of distance
    };
    // The first row takes every default. In the second, intensity 0.5 times Size 2 gives 1. In the
    // third, a zero direction falls back to straight up, and 2 times -2 would be -4 but the size
    // stops at 0.
    const Case cases[] = {
        {{.text = "a"}, 0.8f, 2.0f, {1, 1, 0, 1}, {0, 1, 0}},
        {{.text = "b",
          .direction = {3, 0, 0},
          .intensity = 0.5f,
          .lifetime = 0.3f,
          .color = glm::vec4(1, 0, 0, 1)},
         0.3f,
         1.0f,
         {1, 0, 0, 1},
         {1, 0, 0}},
        {{.text = "c", .direction = {0, 0, 0}, .intensity = -2.0f}, 0.8f, 0.0f, {1, 1, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // Asks this spawner directly and gets the text itself, where Spawn gives a count.
        FloatingText* text = spawner->SpawnHere(c.request);
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->Lifetime(), c.lifetime) << c.request.text;
        EXPECT_FLOAT_EQ(text->Size(), c.size) << c.request.text;
        EXPECT_EQ(text->Color(), c.color) << c.request.text;
        // 120 frames are two seconds, longer than the longest lifetime of 0.8, so a text still
        // active afterwards is a failure and not a slow run.
        for (int i = 0; i < 120 && text->gameObject()->ActiveSelf(); ++i) {
            const glm::vec3 before = text->transform().Position();
            engine.Frame(kFrame);
            if (!text->gameObject()->ActiveSelf()) break;
            const glm::vec3 step = text->transform().Position() - before;
            // The cross product of parallel vectors is zero, so this checks the line of travel and
            // leaves the speed open.
            EXPECT_NEAR(glm::length(glm::cross(step, c.direction)), 0.0f, 1e-5f) << c.request.text;
        }
        EXPECT_FALSE(text->gameObject()->ActiveSelf()) << c.request.text;
    }
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

TEST(FloatingTextLabel, IsAWorldLabelOverItsPositionThatShowsTheTextAndFades) {
    test::UiTestRig rig;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetPixelSize({540, 960});
    auto* spawner = GameObject::Create("gains")->AddComponent<FloatingTextSpawner>();
    spawner->Channel = 1;
    spawner->Distance = 0.0f;  // keep it still so the label's place is easy to check
    const std::string gain = "+5 <sprite name=\"RI_Coin\">";
    ASSERT_EQ(
        FloatingTextSpawner::Spawn({.channel = 1, .text = gain, .position = {1, 0, 10}, .intensity = 2}), 1);

    std::vector<FloatingText*> texts = spawner->gameObject()->GetComponentsInChildren<FloatingText>();
    ASSERT_EQ(texts.size(), 1u);
    FloatingText* text = texts[0];
    auto* label = text->gameObject()->GetComponentInChildren<UiText>();
    auto* canvas = text->GetComponent<Canvas>();
    auto* rect = text->GetComponent<RectTransform>();
    // All three are dereferenced below. The canvas and rect sit on the text's own object, while
    // the label may be on a child.
    ASSERT_TRUE(label && canvas && rect);
    EXPECT_EQ(label->Text(), gain);
    EXPECT_EQ(canvas->RenderMode(), Canvas::Mode::WorldSpace);
    EXPECT_FLOAT_EQ(canvas->WorldScale(), 2.0f);

    // The rect has no screen place until a layout has run.
    rig.ui->Layout();
    ASSERT_TRUE(rect->LaidOut());
    const glm::vec3 at = camera->WorldToScreenPoint({1, 0, 10});
    const RectTransform::Rect box = rect->ScreenRect();
    EXPECT_NEAR(box.Center().x, at.x, 0.5f);
    // The label is centred sideways on the projected point but touches it with its lower bound in
    // y, so it stands on the point.
    EXPECT_NEAR(box.min.y, at.y, 0.5f);

    // Three quarters of the life is past the half where alpha still holds at 1, so the fade must
    // have started.
    while (text->Age() < 0.75f * text->Lifetime())
        rig.Frames(1);
    EXPECT_LT(label->Color().w, 1.0f);
    EXPECT_FLOAT_EQ(label->Color().w, text->Color().w);
    rig.Frames(60);
    // Layout runs again because LaidOut tells of the latest layout, which must now leave the
    // pooled text out.
    rig.ui->Layout();
    EXPECT_FALSE(rect->LaidOut());  // back in the pool, not drawn
}

}  // namespace
}  // namespace fl
