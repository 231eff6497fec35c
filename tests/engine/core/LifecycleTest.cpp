/*
 * Pins down the order in which the engine calls component hooks, and how references, lookups,
 * transforms, layers and late-added systems behave around it. Components write each hook into a
 * journal, and a table of short scripts compares that journal with the expected lines.
 * GameObject::Create is given no engine, so each test has an Engine alive before it makes objects.
 * Destruction is only marked when asked for and carried out in a later Frame call, which is why
 * many tests run a frame before looking at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace fl {
namespace {

// Records every hook into a shared journal as "<name>.<Hook>".
struct Journal {
    std::vector<std::string> lines;
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A component that reports each of its hooks to the journal under its own name, so that lines from
// several objects can be told apart in one list.
class Probe : public Component {
  public:
    Probe(Journal& j, std::string name) : journal_(j), name_(std::move(name)) {}
    // Extra work a case wants done in the middle of a frame; empty for none. It runs after the
    // Update line is noted, so whatever it causes appears below that line.
    std::function<void()> onUpdate;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { journal_.lines.push_back(name_ + "." + hook); }
    // Held by reference: the journal has to live longer than the component, including the hooks
    // sent while the engine is taken down.
    Journal& journal_;
    std::string name_;
};

using Lines = std::vector<std::string>;

// One row of the table: the steps to run and the whole journal they must leave, nothing more and
// nothing less.
struct LifecycleCase {
    // Also becomes the test's name, so it must be unique in the table and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(Engine&, Journal&)> run;
    Lines expected;
};

class LifecycleTable : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTable, HooksRunInOrder) {
    Journal journal;  // outlives the engine, whose teardown still reports OnDisable/OnDestroy
    Engine engine;
    GetParam().run(engine, journal);
    // Compared while the engine is still alive, so the OnDisable and OnDestroy of its teardown are
    // not part of any expected list.
    EXPECT_EQ(journal.lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Core, LifecycleTable,
    ::testing::Values(LifecycleCase{"CreateActive",
                                    [](Engine& e, Journal& j) {
                                        // Two frames show that Start runs once, before the first
                                        // Update, and that only Update repeats.
                                        GameObject::Create("a")->AddComponent<Probe>(j, "a");
                                        e.Frame(0.016f);
                                        e.Frame(0.016f);
                                    },
                                    {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}},
                      LifecycleCase{"CreateInactiveWaitsForActivation",
                                    [](Engine& e, Journal& j) {
                                        GameObject* go = GameObject::Create("a");
                                        // The object is switched off before the component is
                                        // added; otherwise Awake and OnEnable would be noted above
                                        // the --activate line. The frame in between must add
                                        // nothing.
                                        go->SetActive(false);
                                        go->AddComponent<Probe>(j, "a");
                                        e.Frame(0.016f);
                                        j.lines.push_back("--activate");
                                        go->SetActive(true);
                                        e.Frame(0.016f);
                                    },
                                    {"--activate", "a.Awake", "a.OnEnable", "a.Start", "a.Update"}},
                      LifecycleCase{"DeactivateParentDisablesChildrenAndStopsUpdates",
                                    [](Engine& e, Journal& j) {
                                        GameObject* parent = GameObject::Create("p");
                                        GameObject* child = GameObject::Create("c", parent);
                                        child->AddComponent<Probe>(j, "c");
                                        e.Frame(0.016f);
                                        // The child's own switch stays on and only its state in
                                        // the hierarchy changes. The frame run while the parent is
                                        // off leaves no line, so c.OnEnable follows c.OnDisable
                                        // directly.
                                        parent->SetActive(false);
                                        e.Frame(0.016f);
                                        EXPECT_TRUE(child->ActiveSelf());
                                        EXPECT_FALSE(child->ActiveInHierarchy());
                                        parent->SetActive(true);  // Awake and Start do not repeat
                                        e.Frame(0.016f);
                                    },
                                    {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable",
                                     "c.OnEnable", "c.Update"}},
                      LifecycleCase{"DisabledComponentAwakesButDoesNotEnable",
                                    [](Engine& e, Journal& j) {
                                        GameObject* go = GameObject::Create("a");
                                        go->SetActive(false);
                                        Probe* p = go->AddComponent<Probe>(j, "a");
                                        // Object and component have separate switches. With the
                                        // object on and the component off, a frame brings no
                                        // Update; OnEnable, Start and Update wait for
                                        // SetEnabled(true).
                                        p->SetEnabled(false);
                                        go->SetActive(true);
                                        e.Frame(0.016f);
                                        p->SetEnabled(true);
                                        e.Frame(0.016f);
                                    },
                                    {"a.Awake", "a.OnEnable", "a.Start", "a.Update"}},
                      LifecycleCase{"DestroyParentWithChildrenAtEndOfFrameChildrenFirst",
                                    [](Engine& e, Journal& j) {
                                        GameObject* parent = GameObject::Create("p");
                                        parent->AddComponent<Probe>(j, "p");
                                        GameObject::Create("c", parent)->AddComponent<Probe>(j, "c");
                                        e.Frame(0.016f);
                                        // The start-up lines are covered by other cases, so the
                                        // journal is emptied to leave only the destruction.
                                        j.lines.clear();
                                        // Destroy only marks the parent, so --marked comes before
                                        // any hook. In the next frame both objects still update,
                                        // then the child is disabled and destroyed before its
                                        // parent. The second frame adds nothing, as both are gone.
                                        GameObject::Destroy(parent);
                                        j.lines.push_back("--marked");
                                        e.Frame(0.016f);  // still updates this frame, then goes
                                        e.Frame(0.016f);
                                    },
                                    {"--marked", "p.Update", "c.Update", "c.OnDisable", "c.OnDestroy",
                                     "p.OnDisable", "p.OnDestroy"}},
                      LifecycleCase{"DestroyNeverActivatedObjectSkipsOnDestroy",
                                    [](Engine& e, Journal& j) {
                                        GameObject* go = GameObject::Create("a");
                                        go->SetActive(false);
                                        go->AddComponent<Probe>(j, "a");
                                        // The component never woke, so it gets no OnDestroy either
                                        // and the journal stays empty.
                                        GameObject::Destroy(go);
                                        e.Frame(0.016f);
                                    },
                                    {}},
                      LifecycleCase{"DestroyDuringAnotherComponentsUpdate",
                                    [](Engine& e, Journal& j) {
                                        Probe* a = GameObject::Create("a")->AddComponent<Probe>(j, "a");
                                        GameObject* bObject = GameObject::Create("b");
                                        bObject->AddComponent<Probe>(j, "b");
                                        e.Frame(0.016f);
                                        j.lines.clear();
                                        // The action holds a Ref and not a plain pointer because
                                        // it runs again in the second frame, when b no longer
                                        // exists. The Ref then tests false and Destroy is not
                                        // called on a dead object.
                                        Ref<GameObject> b = bObject;
                                        a->onUpdate = [b] {
                                            if (b) GameObject::Destroy(b.Get());
                                        };
                                        // Although a destroys b before b's turn, b still updates
                                        // in this frame and goes at its end.
                                        e.Frame(0.016f);
                                        EXPECT_FALSE(b);
                                        e.Frame(0.016f);
                                    },
                                    {"a.Update", "b.Update", "b.OnDisable", "b.OnDestroy", "a.Update"}},
                      LifecycleCase{
                          "ComponentAddedDuringUpdateStartsNextFrame",
                          [](Engine& e, Journal& j) {
                              Probe* a = GameObject::Create("a")->AddComponent<Probe>(j, "a");
                              e.Frame(0.016f);
                              j.lines.clear();
                              a->onUpdate = [&j, a] {
                                  a->onUpdate = nullptr;
                                  a->gameObject()->AddComponent<Probe>(j, "n");
                              };
                              // In this frame the new component only wakes and is enabled. Its
                              // Start comes ahead of the next a.Update, which shows that waiting
                              // starts run before the frame's updates, and its first Update
                              // follows in its turn after a.
                              e.Frame(0.016f);
                              e.Frame(0.016f);
                          },
                          {"a.Update", "n.Awake", "n.OnEnable", "n.Start", "a.Update", "n.Update"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Four refs to one object or its component are made in different ways: from a pointer, from a ref
// to a derived type, and as a copy. All must turn null together, and not before the frame ends.
TEST(Ref, TurnsNullOnlyOnceTheTargetIsGone) {
    Journal journal;  // outlives the engine, whose teardown still reports OnDisable/OnDestroy
    Engine engine;
    GameObject* go = GameObject::Create("a");
    Probe* probe = go->AddComponent<Probe>(journal, "a");
    Ref<GameObject> objectRef = go;
    Ref<Probe> componentRef = probe;
    // A ref to a derived component converts to one of its base type and keeps following the same
    // component.
    Ref<Component> baseRef = componentRef;
    Ref<GameObject> copy = objectRef;

    GameObject::Destroy(go);
    EXPECT_TRUE(objectRef) << "destruction waits for the end of the frame";
    engine.Frame(0.016f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(copy);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_EQ(baseRef.Get(), nullptr);
    EXPECT_TRUE(objectRef == copy) << "a dead ref still names its target";
    // The world really let go of the object; the refs did not keep it alive.
    EXPECT_EQ(engine.GetWorld().ObjectCount(), 0u);
}

// Deliberately unrelated to Component, so a pointer to it does not show by its type that a
// component stands behind it.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
class Greeter : public Component, public IGreeter {
  public:
    int Greet() override { return 7; }
};

// The Ref is made from a bare interface pointer, yet it must still notice when the component that
// implements the interface is destroyed.
TEST(Ref, ToAnInterfaceFollowsTheComponentBehindIt) {
    Engine engine;
    GameObject* go = GameObject::Create("g");
    go->AddComponent<Greeter>();
    IGreeter* greeter = go->GetComponent<IGreeter>();
    ASSERT_NE(greeter, nullptr);
    // The object must be alive at this point, as the ref is tied to the component behind the
    // pointer.
    Ref<IGreeter> ref = greeter;
    EXPECT_EQ(ref->Greet(), 7);
    GameObject::Destroy(go);
    engine.Frame(0.016f);
    EXPECT_FALSE(ref);
}

// The tree is root with children mid and hidden, and leaf under mid. Root and hidden carry a
// Greeter, and hidden is inactive, so each search has one answer among active objects and another
// when inactive ones are included.
TEST(Lookup, FindsSelfParentsChildrenAndAcrossScenes) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Greeter>();
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    GameObject* hidden = GameObject::Create("hidden", root);
    hidden->AddComponent<Greeter>();
    hidden->SetActive(false);

    EXPECT_EQ(leaf->GetComponent<IGreeter>(), nullptr);
    // The search climbs past mid, which has no Greeter, and reaches root two levels up.
    EXPECT_EQ(leaf->GetComponentInParent<IGreeter>(), root->GetComponent<IGreeter>());
    // The search in children includes the object it starts from: root's own Greeter is the 1, and
    // hidden's makes it 2 once inactive objects are asked for.
    EXPECT_EQ(root->GetComponentsInChildren<Greeter>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Greeter>(true).size(), 2u);
    EXPECT_EQ(hidden->GetComponentInParent<Greeter>(), root->GetComponent<Greeter>())
        << "an inactive object is skipped unless asked for";
    // The search in parents also begins with the object itself, so hidden now finds its own
    // Greeter before root's.
    EXPECT_EQ(hidden->GetComponentInParent<Greeter>(true), hidden->GetComponent<Greeter>());
    // The search across scenes follows the same rule, and it takes an interface as well as a
    // component type.
    EXPECT_EQ(FindObjectsOfType<IGreeter>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<IGreeter>(true).size(), 2u);
}

TEST(Transform, WorldPoseFollowsParentAndStaysOnReparent) {
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    // A turn of 90 degrees about y carries the local z axis onto the world x axis. The child's
    // offset (0, 0, 1) therefore becomes (1, 0, 0), and with the parent at x 10 the child stands
    // at x 11, z 0.
    child->transform().SetLocalPosition({0, 0, 1});
    glm::vec3 p = child->transform().Position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);

    // Read after Position() has worked out the world pose, so the parent's move has to make an
    // already computed result out of date.
    uint64_t before = child->transform().Version();
    parent->transform().SetPosition({0, 0, 0});
    EXPECT_GT(child->transform().Version(), before) << "a parent move must show in the child's version";
    EXPECT_NEAR(child->transform().Position().x, 1, 1e-4) << "cached world matrix was not invalidated";

    // With true the child keeps its world pose while it loses its parent. Its position stays at x
    // 1 and its forward still points along x, so the parent's turn has moved into the child's own
    // rotation.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().Position().x, 1, 1e-4);
    EXPECT_NEAR(child->transform().Forward().x, 1, 1e-4);
    EXPECT_EQ(parent->transform().ChildCount(), 0);
}

TEST(Layers, NamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("no such layer"), -1);
    int enemy = Layers::NameToLayer("Enemy");
    ASSERT_GE(enemy, 0);
    EXPECT_EQ(Layers::LayerToName(enemy), "Enemy");
    // A mask has one bit for each layer, at the position of the layer's number, joined with or.
    EXPECT_EQ(Layers::GetMask({"Enemy", "Player"}), (1u << enemy) | (1u << Layers::NameToLayer("Player")));
    // An unknown name has number -1, which is no valid bit position, so it must add nothing to the
    // mask.
    EXPECT_EQ(Layers::GetMask({"no such layer"}), 0u);
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

// A module created lazily from inside another module's hook (as the physics and nav modules are).
class Spawner : public System {
  public:
    // AfterUpdate runs while the engine is walking its systems. Adding eight at once makes the
    // list grow during that walk, which must neither break it nor lose a system.
    void AfterUpdate() override {
        for (int i = 0; i < 8; ++i)
            Engine::Current().AddSystem<Counter>();
    }
    class Counter : public System {
      public:
        void EndFrame() override { ++ends; }
        // Shared by all counters, because the test has no pointer to those made inside the hook.
        // It outlives the engine, so the test sets it to zero before the frame.
        static inline int ends = 0;
    };
};

TEST(EngineSystems, AModuleAddedDuringAHookJoinsTheRestOfTheFrame) {
    Engine engine;
    engine.AddSystem<Spawner>();
    engine.AddSystem<Spawner::Counter>();  // a module after the spawner, visited once the list has grown
    Spawner::Counter::ends = 0;
    engine.Frame(1.0f / 60.0f);
    // The eight counters made in AfterUpdate and the one added beforehand each get EndFrame once
    // in the same frame, 8 + 1 = 9. A new system that waited for the next frame would leave the
    // count at 1.
    EXPECT_EQ(Spawner::Counter::ends, 9);
}

}  // namespace
}  // namespace fl
