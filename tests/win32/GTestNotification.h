#pragma once
// GoogleTest's Notification for the compiler's Windows thread model, which
// has no std::mutex to build GoogleTest's own from. Only GoogleTest's tests
// of itself wait on one; ours start no threads.
#include <atomic>

namespace testing::internal {

class Notification {
 public:
  void Notify() { notified_ = true; }
  void WaitForNotification() {
    while (!notified_) {
    }
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
