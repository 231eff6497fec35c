#include "engine/platform/AnalyticsFileSink.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace fl {

namespace {
std::string IsoTime(int64_t unixMillis) {
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // n is the length strftime wrote, so the milliseconds start on its terminator: 1500 ms becomes
    // 1970-01-01T00:00:01.500Z.
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(unixMillis % 1000));
    return text;
}
}  // namespace

std::string AnalyticsFileSink::Line(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Each value is stored as its own JSON type. A name that occurs twice keeps its first position
    // but takes the later value.
    for (const auto& p : event.parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["time"] = IsoTime(event.unixMillis);
    line["params"] = std::move(params);
    // Names come from level content; a stray byte that is not UTF-8 must not stop the write.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AnalyticsFileSink::operator()(const std::vector<AnalyticsEvent>& events) const {
    const std::filesystem::path file = file_.empty() ? DataFolder::Path() / kFileName : file_;
    std::string text;
    for (const auto& e : events)
        text += Line(e) + "\n";

    std::error_code ec;
    bool existed = std::filesystem::exists(file, ec);
    auto sizeBefore = existed ? std::filesystem::file_size(file, ec) : 0;
    if (ec) {
        Log::Warning("Analytics: cannot read " + file.string() + ": " + ec.message());
        return false;
    }
    // The log is bounded: a full file becomes the one previous file (replacing the one before it)
    // and a new one is begun.
    if (existed && sizeBefore + text.size() > kMaxFileBytes) {
        std::filesystem::path previous = file;
        previous += ".1";
        std::filesystem::rename(file, previous, ec);
        if (ec) {
            Log::Warning("Analytics: cannot move the full " + file.string() + " to " + previous.string() +
                         ": " + ec.message() + "; it grows on");
        } else {
            existed = false;
            sizeBefore = 0;
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
    }
    if (out) return true;

    Log::Warning("Analytics: cannot write " + file.string() + ": " + std::strerror(errno) +
                 "; the events stay buffered for the next send");
    out.close();
    // Whatever part of the batch did land is taken back, so the retry writes each line once.
    if (std::filesystem::exists(file, ec)) {
        if (existed) {
            std::filesystem::resize_file(file, sizeBefore, ec);
        } else {
            std::filesystem::remove(file, ec);
        }
    }
    return false;
}

}  // namespace fl
