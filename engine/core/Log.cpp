/*
 * Sends each log line to one replaceable sink shared by the process; an empty sink drops it.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace fl {

namespace {
Log::Sink& CurrentSink() {
    // Built on first use, so logging works even during static initialisation.
    static Log::Sink sink = &Log::DefaultSink;
    return sink;
}
void Write(Log::Level level, std::string_view text) {
    auto& sink = CurrentSink();
    if (sink) sink(level, text);
}
}  // namespace

void Log::Message(std::string_view text) {
    Write(Level::Message, text);
}
void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::DefaultSink(Level level, std::string_view text) {
    const char* prefix = level == Level::Warning ? "warning: " : level == Level::Error ? "error: " : "";
    // A string_view need not end in a null, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace fl
