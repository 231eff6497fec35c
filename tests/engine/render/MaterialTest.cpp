/*
 * Checks how a MeshRenderer moves from a shared Material to an instance of its own and back, and
 * how Material::Hex turns text into a colour. The renderer tests keep an Engine alive while they
 * create objects; GetMaterial makes the private copy on first use and SetSharedMaterial drops it
 * again. The colour cases need no engine and run from one table.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace fl {
namespace {

TEST(MeshRenderer, InstanceIsCopiedOnceAndLeavesTheSharedMaterialAlone) {
    Engine engine;
    auto shared = std::make_shared<Material>(glm::vec4(0.2f, 0.4f, 0.6f, 1), "team");
    auto texture = std::make_shared<Image>();
    shared->SetTexture(texture);
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(Primitives::SharedBox(), shared);
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(Primitives::SharedBox(), shared);

    EXPECT_FALSE(a->HasMaterialInstance());
    // From here on SharedMaterial() on a returns the copy as well, so only b and the local pointer
    // can show whether the original was touched.
    Material& own = a->GetMaterial();
    EXPECT_EQ(&own, &a->GetMaterial()) << "a second call must not copy again";
    EXPECT_EQ(own.Color(), shared->Color());
    EXPECT_EQ(own.Texture(), texture);
    own.SetColor({1, 0, 0, 1});

    EXPECT_EQ(a->SharedMaterial().get(), &own) << "the renderer draws its instance";
    EXPECT_EQ(b->SharedMaterial(), shared);
    EXPECT_EQ(shared->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 1));

    auto other = std::make_shared<Material>(glm::vec4(0, 1, 0, 1));
    a->SetSharedMaterial(other);
    EXPECT_FALSE(a->HasMaterialInstance());
    EXPECT_EQ(a->SharedMaterial(), other);
}

TEST(MeshRenderer, InstanceWithoutSharedMaterialIsWhite) {
    Engine engine;
    auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->GetMaterial().Color(), glm::vec4(1));
}

TEST(Material, HexColours) {
    struct Case {
        const char* text;
        glm::vec4 expected;
    };
    // Magenta is the expected result for the four bad texts: no leading #, five digits, a G among
    // the digits, and null. With eight digits the last two are alpha, so 80 gives 128 / 255, about
    // 0.502.
    const Case cases[] = {
        {"#3D7BE0", {0x3D / 255.0f, 0x7B / 255.0f, 0xE0 / 255.0f, 1}},
        {"#ffffff80", {1, 1, 1, 0x80 / 255.0f}},
        {"3D7BE0", {1, 0, 1, 1}},
        {"#3D7BE", {1, 0, 1, 1}},
        {"#3D7BEG", {1, 0, 1, 1}},
        {nullptr, {1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        glm::vec4 got = Material::Hex(c.text);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-6f);
    }
}

}  // namespace
}  // namespace fl
