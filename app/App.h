#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fl {

// Command-line front end of the frontline executable.
class App {
  public:
    struct Options {
        bool headless = false;
        bool help = false;
        bool demo = false;
        std::string screenshot;  // PNG written after the last frame (windowed runs)
        std::optional<int> frames;
        uint64_t seed = 1;
        std::string dataDir;
        std::vector<std::string> errors;
    };

    static Options Parse(const std::vector<std::string>& args);
    static std::string Usage();
    static int Main(int argc, char** argv);

  private:
    static int RunHeadless(const Options& options);
};

}  // namespace fl
