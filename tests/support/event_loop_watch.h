#pragma once
// Whether a window answered while it waited: a short timer ticks while the
// watch lives, and the longest stretch between two ticks is how long the
// event loop (clicks, keys, painting) was held up at most.
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace qb::test {

class EventLoopWatch {
 public:
  using Clock = std::chrono::steady_clock;
  EventLoopWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const Clock::time_point now = Clock::now();
      if (now - last_ > longest_) longest_ = now - last_;
      last_ = now;
    });
    timer_.start(20);
  }
  // Up to now, also the stretch since the last tick.
  std::chrono::milliseconds LongestGap() const {
    const Clock::duration sinceLast = Clock::now() - last_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::max(longest_, sinceLast));
  }

 private:
  QTimer timer_;
  Clock::time_point last_ = Clock::now();
  Clock::duration longest_{};
};

}  // namespace qb::test
