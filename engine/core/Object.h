#pragma once
#include <memory>
#include <string>

namespace fl {

// Shared by an object and every Ref to it; flips to dead when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of everything that lives in a scene (game objects and components). Polymorphic so that a Ref
// to an interface can find the object behind it.
class Object {
  public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    bool Alive() const { return token_->alive; }

  protected:
    void MarkDead() { token_->alive = false; }

  private:
    std::shared_ptr<LifeToken> token_;
};

}  // namespace fl
