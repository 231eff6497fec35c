#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Core.h"
#include "engine/platform/SdlEventHub.h"
#include "engine/render/Camera.h"
#include "engine/render/ColourVision.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"
#include "support/Picture.h"

#if defined(__SANITIZE_ADDRESS__)
// The GL driver leaves dynamic thread-local blocks the exit-time leak scan cannot read (it crashes on
// them), so this program's scan skips thread-local roots. What is then held only from thread-local storage
// looks lost: glib's per-thread blocks, the loader's tables for the driver and SDL's record of the window
// this program keeps open (see SharedWindow). None of those are ours; everything else is still checked.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\nleak:_dl_map_object_deps\nleak:add_to_global_resize\nleak:libSDL2-2.0.so\n";
}
#endif

namespace fl {
namespace {

glm::vec3 Rgb(const char* hex) {
    return glm::vec3(Material::Hex(hex)) * 255.0f;
}

namespace fs = std::filesystem;
using test::Picture;

fs::path TempFile(const std::string& name) {
    return fs::temp_directory_path() / ("frontline_" + std::to_string(getpid()) + "_" + name);
}

// An in-process window on SDL's off-screen driver (EGL through Mesa), for pictures read back here.
class OffscreenRender : public ::testing::Test {
  protected:
    void SetUp() override {
        window = SharedWindow();
        ASSERT_TRUE(window);
        engine = std::make_unique<Engine>();
        render = &engine->AddSystem<RenderSystem>(*window);
        ASSERT_TRUE(render->Ready()) << render->StartError();
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -5});
        camera = cam->AddComponent<Camera>();
        camera->SetBackgroundColor({0, 0, 1, 1});
    }
    void TearDown() override { engine.reset(); }
    // One window for the whole run, never closed: closing the last GL window unloads Mesa, and the leak
    // checker at exit then trips over the thread-local storage of the unloaded driver.
    static Window* SharedWindow() {
        static Window* shared = [] {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            std::string error;
            Window::Settings s;
            s.size = {64, 96};
            s.hidden = true;
            std::unique_ptr<Window> w = Window::Open(s, error);
            if (!w) ADD_FAILURE() << error;
            return w.release();
        }();
        return shared;
    }
    Picture Shoot() {
        const fs::path path = TempFile("offscreen.png");
        render->RequestScreenshot(path.string());
        engine->Frame(1.0f / 60.0f);
        EXPECT_TRUE(render->ScreenshotTaken()) << render->ScreenshotError();
        Picture pic = Picture::Load(path);
        fs::remove(path);
        return pic;
    }

    Window* window = nullptr;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

TEST_F(OffscreenRender, OverlayQuadBlendsOverTheSceneFromTheBottomLeft) {
    render->AddOverlay([](DrawList2D& list, glm::ivec2 size) {
        // The lower half, half-transparent red.
        list.AddQuad({0, 0}, {static_cast<float>(size.x), size.y * 0.5f}, {1, 0, 0, 0.5f});
    });
    Picture pic = Shoot();
    ASSERT_EQ(pic.width, 64);
    ASSERT_EQ(pic.height, 96);
    glm::ivec3 top = pic.At(32, 10), bottom = pic.At(32, 85);
    EXPECT_EQ(top, glm::ivec3(0, 0, 255)) << "the upper half shows the clear colour";
    EXPECT_NEAR(bottom.x, 128, 2);
    EXPECT_EQ(bottom.y, 0);
    EXPECT_NEAR(bottom.z, 128, 2) << "red at half alpha over blue";
}

TEST_F(OffscreenRender, OverlayTextureIsUploadedAgainWhenItsVersionMoves) {
    auto image = std::make_shared<Image>();
    image->width = image->height = 2;
    image->rgba.assign(16, 255);
    for (int i = 0; i < 4; ++i)
        image->rgba[i * 4 + 1] = image->rgba[i * 4 + 2] = 0;  // red
    render->AddOverlay([image](DrawList2D& list, glm::ivec2 size) {
        list.AddQuad({0, 0}, glm::vec2(size), {1, 1, 1, 1}, image);
    });
    EXPECT_EQ(Shoot().At(20, 20), glm::ivec3(255, 0, 0));
    for (int i = 0; i < 4; ++i)
        image->rgba[i * 4] = 0, image->rgba[i * 4 + 1] = 255;  // green
    EXPECT_EQ(Shoot().At(20, 20), glm::ivec3(255, 0, 0)) << "same version: the upload stands";
    ++image->version;
    EXPECT_EQ(Shoot().At(20, 20), glm::ivec3(0, 255, 0));
}

TEST_F(OffscreenRender, BrokenOverlayListIsSkippedNotRead) {
    render->AddOverlay([](DrawList2D& list, glm::ivec2) {
        list.vertices.push_back({{0, 0}, {0, 0}, {1, 1, 1, 1}});
        list.AddIndices(nullptr, {0, 1, 2});  // names vertices that are not there
    });
    EXPECT_EQ(Shoot().At(32, 48), glm::ivec3(0, 0, 255));
}

TEST_F(OffscreenRender, SceneAtHalfRenderScaleStillFillsTheWindow) {
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<MeshRenderer>(Primitives::SharedBox(),
                                    std::make_shared<Material>(glm::vec4(1, 1, 1, 1)))
        ->GetMaterial()
        .SetUnlit(true);
    box->transform().SetLocalScale({2, 2, 2});
    render->SetRenderScale(0.5f);
    EXPECT_FLOAT_EQ(render->RenderScale(), 0.5f);
    Picture pic = Shoot();
    ASSERT_EQ(pic.width, 64) << "the picture keeps the window's size";
    EXPECT_EQ(pic.At(32, 48), glm::ivec3(255, 255, 255)) << "the box faces the camera in the middle";
    EXPECT_EQ(pic.At(2, 2), glm::ivec3(0, 0, 255));
    render->SetRenderScale(50.0f);
    EXPECT_FLOAT_EQ(render->RenderScale(), 2.0f);
    render->SetRenderScale(std::nanf(""));
    EXPECT_FLOAT_EQ(render->RenderScale(), 1.0f);
}

TEST_F(OffscreenRender, SunLightsFacesTurnedToIt) {
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<MeshRenderer>(Primitives::SharedBox(), std::make_shared<Material>(glm::vec4(1)));
    box->transform().SetLocalScale({2, 2, 2});
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<DirectionalLight>();
    sun->transform().SetForward({0, 0, 1});  // shining along the view: the face seen is lit
    int lit = Shoot().At(32, 48).x;
    sun->transform().SetForward({0, 0, -1});  // from behind the box: the face seen is in shade
    int shaded = Shoot().At(32, 48).x;
    EXPECT_GT(lit, shaded + 40);
}

TEST_F(OffscreenRender, UploadsOfDestroyedMeshesAreFreed) {
    GameObject* go = GameObject::Create("Temporary");
    // Too many corners for the world stream: it is drawn from an upload of its own.
    go->AddComponent<MeshRenderer>(std::make_shared<const Mesh>(Primitives::Sphere(0.5f, 24, 16)),
                                   std::make_shared<Material>());
    go->transform().SetPosition({0, 0, 2});
    engine->Frame(1.0f / 60.0f);
    const size_t held = render->LastFrameStats().uploadedMeshes;
    EXPECT_EQ(render->LastFrameStats().draws, 1u);
    ASSERT_GE(held, 1u);
    GameObject::Destroy(go);  // the renderer held the only reference to its mesh
    engine->RunFrames(130);
    EXPECT_EQ(render->LastFrameStats().uploadedMeshes, held - 1);
    EXPECT_EQ(render->LastFrameStats().draws, 0u);
}

TEST_F(OffscreenRender, WindowSystemHandsEventsOnAndQuitsOnRequest) {
    engine->AddSystem<WindowSystem>(*window);
    std::vector<Uint32> seen;
    const int id = SdlEventHub::AddHandler([&](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    engine->Frame(1.0f / 60.0f);
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_USEREVENT)), seen.end());
    EXPECT_FALSE(engine->QuitRequested());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window->Handle());
    SDL_PushEvent(&close);
    engine->Frame(1.0f / 60.0f);
    EXPECT_TRUE(engine->QuitRequested()) << "closing the window ends the game";
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_WINDOWEVENT)), seen.end())
        << "the close is handed on too";
    SdlEventHub::RemoveHandler(id);
}

TEST(Screenshot, RefusesMissingPixelsAndUnwritablePaths) {
    std::string error;
    EXPECT_FALSE(Screenshot::WritePng(TempFile("x.png").string(), 2, 2, std::vector<uint8_t>(3), error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-folder/x.png", 1, 1, std::vector<uint8_t>(4), error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

TEST(Screenshot, WritesTheTopRowFirst) {
    const fs::path path = TempFile("rows.png");
    std::vector<uint8_t> bottomUp = {255, 0, 0, 255, 0, 255, 0, 255};  // a 1 × 2 picture: red below green
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(path.string(), 1, 2, bottomUp, error)) << error;
    Picture pic = Picture::Load(path);
    EXPECT_EQ(pic.At(0, 0), glm::ivec3(0, 255, 0));
    EXPECT_EQ(pic.At(0, 1), glm::ivec3(255, 0, 0));
    fs::remove(path);
}

TEST_F(OffscreenRender, BothSidesStayApartUnderEveryColourVisionDeficiency) {
    using Side = ModelKit::Side;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward(glm::normalize(glm::vec3(-0.5f, -1.0f, 0.6f)));
    sun->AddComponent<DirectionalLight>();
    camera->SetBackgroundColor({0.5f, 0.5f, 0.5f, 1});
    camera->transform().SetPosition({0, 1.0f, -3.2f});
    camera->transform().SetEulerAngles({8, 0, 0});
    // The player's warrior on the left of the picture, the enemy's on the right, both facing the camera.
    const std::pair<Side, float> placed[] = {{Side::Player, -0.45f}, {Side::Enemy, 0.45f}};
    for (auto [side, x] : placed) {
        GameObject* unit = ModelKit::Unit(ModelKit::UnitLook::Warrior, side);
        unit->transform().SetPosition({x, 0, 0});
        unit->transform().SetEulerAngles({0, 180, 0});
    }
    Picture pic = Shoot();
    ASSERT_EQ(pic.width, 64);

    // The pixels of each side's colour, lit or shaded, in its half of the picture.
    const glm::vec3 sides[2] = {glm::vec3(ModelKit::SideColor(Side::Player)) * 255.0f,
                                glm::vec3(ModelKit::SideColor(Side::Enemy)) * 255.0f};
    std::vector<int> pixels[2];
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const int side = x < pic.width / 2 ? 0 : 1;
            const glm::vec3 p(pic.At(x, y));
            const float k = glm::dot(p, sides[side]) / glm::dot(sides[side], sides[side]);
            if (k > 0.5f && k < 1.4f && glm::length(p - sides[side] * k) < 20.0f)
                pixels[side].push_back(y * pic.width + x);
        }
    ASSERT_GE(pixels[0].size(), 20u) << "the player's colour shows";
    ASSERT_GE(pixels[1].size(), 20u) << "the enemy's colour shows";
    auto mean = [](const std::vector<uint8_t>& rgba, const std::vector<int>& where) {
        glm::vec3 sum(0.0f);
        for (int i : where)
            sum += glm::vec3(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]) / 255.0f;
        return sum / static_cast<float>(where.size());
    };
    const float normal = ColourVision::DeltaE(mean(pic.rgba, pixels[0]), mean(pic.rgba, pixels[1]));
    EXPECT_GT(normal, 40.0f);
    std::printf("side colours on screen, CIE76 distance: normal vision %.1f", normal);
    for (ColourVision::Deficiency d : ColourVision::kAll) {
        std::vector<uint8_t> seen = pic.rgba;
        ColourVision::SimulatePicture(seen, d);
        // Over 40 is two plainly different colours; 2 would be the least step an eye notices.
        const float distance = ColourVision::DeltaE(mean(seen, pixels[0]), mean(seen, pixels[1]));
        EXPECT_GT(distance, 40.0f) << ColourVision::Name(d);
        std::printf(", %s %.1f", ColourVision::Name(d), distance);
    }
    std::printf("\n");
}

TEST(ColourVision, SimulationKeepsGreysAndFoldsTheConfusedPairs) {
    for (ColourVision::Deficiency d : ColourVision::kAll) {
        for (float g : {0.0f, 0.5f, 1.0f}) {
            const glm::vec3 grey = ColourVision::Simulate(glm::vec3(g), d);
            EXPECT_NEAR(grey.x, g, 0.01f) << ColourVision::Name(d);
            EXPECT_NEAR(grey.y, g, 0.01f) << ColourVision::Name(d);
            EXPECT_NEAR(grey.z, g, 0.01f) << ColourVision::Name(d);
        }
    }
    // A red and a green of one brightness, far apart to normal eyes, nearly meet for the red-green
    // deficiencies and stay apart for the blue-yellow one.
    const glm::vec3 red = Rgb("#C8643C") / 255.0f, green = Rgb("#6E9632") / 255.0f;
    const float normal = ColourVision::DeltaE(red, green);
    EXPECT_GT(normal, 40.0f);
    auto seen = [&](ColourVision::Deficiency d) {
        return ColourVision::DeltaE(ColourVision::Simulate(red, d), ColourVision::Simulate(green, d));
    };
    EXPECT_LT(seen(ColourVision::Deficiency::Protanopia), normal * 0.5f);
    EXPECT_LT(seen(ColourVision::Deficiency::Deuteranopia), normal * 0.5f);
    EXPECT_GT(seen(ColourVision::Deficiency::Tritanopia), normal * 0.5f);
    EXPECT_EQ(ColourVision::Parse("tritan"), ColourVision::Deficiency::Tritanopia);
    EXPECT_EQ(ColourVision::Parse("deuteranopia"), ColourVision::Deficiency::Deuteranopia);
    EXPECT_FALSE(ColourVision::Parse("pro").has_value());
    EXPECT_FALSE(ColourVision::Parse("colour").has_value());
}

}  // namespace
}  // namespace fl
