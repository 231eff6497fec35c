#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace fl {

class GameObject;

// Position, rotation and scale of a game object relative to its parent, with the world matrix cached
// and invalidated (for the whole subtree) whenever something above or here changes.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local space.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World space.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;                  // +Z
    glm::vec3 Right() const;                    // +X
    glm::vec3 Up() const;                       // +Y
    void SetForward(const glm::vec3& forward);  // keeps world up where it can
    // The rotation whose forward (+Z) is `forward` and whose up is as near `up` as it can be.
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    Transform* Find(std::string_view childName) const;  // direct children only
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    Transform& Root();
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Bumped on every change of the world pose; lets colliders and agents sync cheaply.
    uint64_t Version() const;
    // Bumped when any transform changes: when it has not moved, no pose anywhere has.
    static uint64_t PoseClock();

    // A watched transform is one whose local scale, rotation, parent or place among its siblings a
    // cache reads (the UI's rectangles): a real change of any of them, or its object being marked for
    // destruction, bumps WatchedClock, so that the cache need not look at every object to know.
    void SetWatched(bool watched) { watched_ = watched; }
    bool Watched() const { return watched_; }
    static uint64_t WatchedClock();

  private:
    friend class GameObject;
    friend class World;
    void Invalidate();
    void DetachChild(Transform* child);
    void NoteWatchedChange() const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
    bool watched_ = false;
};

}  // namespace fl
