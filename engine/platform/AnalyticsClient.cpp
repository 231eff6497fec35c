/*
 * Collects events in memory, stamped when they are reported, and passes the whole buffer to the
 * sink once a batch is full or SendNow is called.
 */
#include "engine/platform/AnalyticsClient.h"

#include <chrono>

#include "engine/platform/AnalyticsFileSink.h"

namespace fl {

AnalyticsClient::AnalyticsClient(Sink sink) : sink_(std::move(sink)) {
    if (!sink_) sink_ = AnalyticsFileSink();
}

AnalyticsClient& AnalyticsClient::Instance() {
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::Report(std::string name, std::vector<AnalyticsParameter> parameters) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    buffer_.push_back({std::move(name), std::move(parameters),
                       std::chrono::duration_cast<std::chrono::milliseconds>(now).count()});
    // After a refused send the buffer stays full, so the next report tries again, with 17 events
    // instead of 16.
    if (buffer_.size() >= kBatchSize) SendNow();
}

bool AnalyticsClient::SendNow() {
    if (buffer_.empty()) return true;
    if (!sink_(buffer_)) return false;  // kept, in order, for the next send
    buffer_.clear();
    return true;
}

}  // namespace fl
