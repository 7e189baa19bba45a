// Only one check-up, fix, undo or redo runs at a time. Each may pump messages, and so be asked for again meanwhile.
#pragma once

class Activity {
 public:
  Activity() : started_(!running_) { running_ = true; }
  Activity(const Activity&) = delete;
  Activity& operator=(const Activity&) = delete;
  ~Activity() {
    if (started_) running_ = false;
  }

  // False when another was running already.
  explicit operator bool() const { return started_; }

  static bool IsRunning() { return running_; }

 private:
  static inline bool running_ = false;
  bool started_;
};
