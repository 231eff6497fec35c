#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsEvent.h"

namespace fl {

// Buffers reported events and hands them to a sink in batches. A batch the sink refuses stays in the
// buffer, in order, and goes out with the next send, so a failing write never loses events.
class AnalyticsClient {
  public:
    // Writes a batch; false when it could not (nothing of the batch may be taken as written then).
    using Sink = std::function<bool(const std::vector<AnalyticsEvent>&)>;

    // Without a sink, events go to AnalyticsFileSink (analytics.jsonl in the data folder).
    explicit AnalyticsClient(Sink sink = {});
    static AnalyticsClient& Instance();

    void Report(std::string name, std::vector<AnalyticsParameter> parameters = {});
    // Hands everything buffered to the sink; true when the buffer is empty afterwards.
    bool SendNow();
    size_t Buffered() const { return buffer_.size(); }

    // The client's own batching: once this many events wait, a report sends them.
    static constexpr size_t kBatchSize = 16;

  private:
    Sink sink_;
    std::vector<AnalyticsEvent> buffer_;
};

}  // namespace fl
