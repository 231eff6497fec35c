/*
 * Runs a two-state loop: walk to the current end point, then act there until a timer runs out,
 * turn round and walk back. A positive action timer is what marks the acting state. The animator
 * and the spark burst are optional, and movement goes on without them.
 */
#include "game/demo/DemoUnit.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleBurst.h"

namespace fl {

void DemoUnit::Setup(glm::vec3 from, glm::vec3 to, float speed, Action action, float phase) {
    from_ = from;
    to_ = to;
    speed_ = speed;
    action_ = action;
    // Start part-way along so that a crowd does not move in step.
    transform().SetPosition(glm::mix(from, to, glm::clamp(phase, 0.0f, 1.0f)));
}

void DemoUnit::Start() {
    if (auto* animator = GetComponent<Animator>())
        animator->SetFloat("RandomOffset", Random::Shared().Value());
}

void DemoUnit::Update() {
    auto* animator = GetComponent<Animator>();
    const float dt = Time::DeltaTime();
    if (actTimer_ > 0) {
        actTimer_ -= dt;
        if (action_ == Action::Attack) {
            nextAttack_ -= dt;
            // With steady short frames an attack stop triggers twice: on its first frame, because
            // arrival zeroes the timer, and about 1.6 s later. The 3.2 s stop ends before a third.
            if (nextAttack_ <= 0 && animator) {
                animator->SetTrigger("Attack");
                nextAttack_ = 1.6f;  // the game's rhythm: 0.8 s attack, 0.8 s pause
            }
        }
        if (actTimer_ <= 0) {
            towardsTo_ = !towardsTo_;
            if (animator) animator->SetBool("Working", false);
        }
        if (animator) animator->SetFloat("Speed", 0);
        return;
    }
    glm::vec3 target = towardsTo_ ? to_ : from_;
    glm::vec3 pos = transform().Position();
    glm::vec3 delta = target - pos;
    float distance = glm::length(delta);
    // Arrival within 0.05 also keeps the division below away from a zero distance.
    if (distance < 0.05f) {
        actTimer_ = 3.2f;
        nextAttack_ = 0;
        if (animator && action_ == Action::Work) animator->SetBool("Working", true);
        return;
    }
    glm::vec3 dir = delta / distance;
    // The step is capped at the remaining distance, so a long frame cannot overshoot the target.
    transform().SetPosition(pos + dir * std::min(distance, speed_ * dt));
    transform().SetForward(dir);
    if (animator) animator->SetFloat("Speed", 1);
}

void DemoUnit::OnAnimationEvent(const std::string& name) {
    // Other animation events neither count as hits nor throw sparks.
    if (name != "OnApplyDamage" && name != "OnResourceStrike") return;
    ++hits_;
    if (auto* burst = GetComponent<ParticleBurst>()) burst->Emit(8);
}

}  // namespace fl
