#pragma once
#include <string>

namespace fl {

// A set of root objects loaded and unloaded together. The main scene is never unloaded.
class Scene {
  public:
    Scene(std::string name, int handle, bool isMain)
        : name_(std::move(name)), handle_(handle), isMain_(isMain) {}

    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsMain() const { return isMain_; }
    bool IsLoaded() const { return loaded_; }

  private:
    friend class SceneManager;
    std::string name_;
    int handle_;
    bool isMain_;
    bool loaded_ = false;
};

}  // namespace fl
