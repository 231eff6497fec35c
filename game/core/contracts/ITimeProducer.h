#pragma once

namespace fl {

// A producer with a cycle timer; the timer display shows ProducerTimer / ProducerMaxTime while it runs.
class ITimeProducer {
  public:
    virtual ~ITimeProducer() = default;
    virtual float ProducerMaxTime() const = 0;  // seconds per cycle
    virtual float ProducerTimer() const = 0;    // seconds left in the cycle, counting down to 0
    virtual bool IsFull() const = 0;            // no free place for new units
};

}  // namespace fl
