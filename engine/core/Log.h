#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace fl {

// The engine's log: plain messages, warnings and errors on stderr. Tests swap the sink to read lines.
class Log {
  public:
    enum class Level { Message, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Returns the previous sink so that a scope can restore it.
    static Sink SetSink(Sink sink);
    static void DefaultSink(Level level, std::string_view text);
};

}  // namespace fl
