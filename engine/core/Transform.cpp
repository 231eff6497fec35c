/*
 * Holds position, rotation and scale in local space and derives world values from the parent
 * chain. World setters convert into the parent's space and go through the local setters, which end
 * in Invalidate; that stamps a new version and marks the cached matrices of the subtree dirty, and
 * LocalToWorld rebuilds them on the next read. Two counters shared by all transforms let outside
 * caches detect change: one moves on every Invalidate, the other when a watched transform notes a
 * change.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace fl {

glm::quat Transform::LookRotation(glm::vec3 forward, glm::vec3 up) {
    // Too short to normalize, so the answer is the identity rotation.
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    forward = glm::normalize(forward);
    // The cross product below vanishes when up is parallel to forward. Looking straight up,
    // forward (0,1,0) gets up (0,0,-1), which makes right (1,0,0).
    if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = {0, 0, forward.y > 0 ? -1.0f : 1.0f};
    glm::vec3 right = glm::normalize(glm::cross(up, forward));
    glm::vec3 realUp = glm::cross(forward, right);
    glm::mat3 basis(right, realUp, forward);
    return glm::normalize(glm::quat_cast(basis));
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Invalidate();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    glm::quat unit = glm::normalize(q);
    // Compared after normalizing, so setting the same rotation again leaves the watched clock
    // alone, though Invalidate still stamps a version.
    if (unit != localRotation_) NoteWatchedChange();
    localRotation_ = unit;
    Invalidate();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    if (s != localScale_) NoteWatchedChange();
    localScale_ = s;
    Invalidate();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}
glm::quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}
glm::vec3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotation, so for a rotated child of an unevenly scaled
    // parent it differs from the scale within the world matrix.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}
glm::vec3 Transform::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::Forward() const {
    return glm::normalize(Rotation() * glm::vec3(0, 0, 1));
}
glm::vec3 Transform::Right() const {
    return glm::normalize(Rotation() * glm::vec3(1, 0, 0));
}
glm::vec3 Transform::Up() const {
    return glm::normalize(Rotation() * glm::vec3(0, 1, 0));
}
void Transform::SetForward(const glm::vec3& forward) {
    SetRotation(LookRotation(forward, {0, 1, 0}));
}
void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    SetRotation(LookRotation(target - Position(), up));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Applies scale, then rotation, then translation: with scale 2, no rotation and position
        // (5,0,0), the point (1,0,0) lands at (7,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    // Rotation only, so the length of d is kept whatever the scale.
    return Rotation() * d;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().Name() == childName) return c;
    return nullptr;
}
int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C, and moving
    // it to 5 is clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    NoteWatchedChange();
}
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}
Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Either side may be a UI rectangle whose children list changes.
    NoteWatchedChange();
    if (parent) parent->NoteWatchedChange();
    if (parent_) parent_->NoteWatchedChange();
    // The world pose has to be read before relinking, while the old parent chain still defines it.
    glm::vec3 pos = Position();
    glm::quat rot = Rotation();
    glm::vec3 scale = LossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
        localRotation_ = parent_ ? glm::inverse(parent_->Rotation()) * rot : rot;
        // Under a parent of world scale 4, a world scale of 2 becomes a local 0.5.
        localScale_ = parent_ ? scale / parent_->LossyScale() : scale;
    }
    // The fields above were written directly, so this one call dirties the subtree and stamps the
    // change, also when the local pose was kept.
    Invalidate();
    // Called last, so the owner sees the finished hierarchy.
    owner_.OnParentChanged();
}

namespace {
uint64_t g_poseClock = 0;
uint64_t g_watchedClock = 0;
}  // namespace

uint64_t Transform::Version() const {
    // Stamps come from one clock, so the newest stamp on the chain tells whether the world pose moved.
    uint64_t v = version_;
    for (const Transform* t = parent_; t; t = t->parent_)
        v = std::max(v, t->version_);
    return v;
}

uint64_t Transform::PoseClock() {
    return g_poseClock;
}

uint64_t Transform::WatchedClock() {
    return g_watchedClock;
}

void Transform::NoteWatchedChange() const {
    if (watched_) ++g_watchedClock;
}

void Transform::Invalidate() {
    // Stamped even when already dirty, because Version must move though nobody has read the matrix
    // since the last change. Children get no stamp after the early return, which is why Version
    // looks up the chain.
    version_ = ++g_poseClock;
    // A dirty transform never has a clean descendant: computing one recomputes the ancestors first.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_)
        c->Invalidate();
}

// Leaves the child's parent_ as it was; SetParent overwrites it right after.
void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace fl
