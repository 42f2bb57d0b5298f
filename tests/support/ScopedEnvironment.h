#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace velbrin::testing {

// Sets (or, with nullptr, unsets) one environment variable for the life of the object. The time
// zone is re-read both ways, so that TZ may be set too.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    Set(value);
  }
  ~ScopedEnvironment() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      ::setenv(name_.c_str(), value, 1);
    } else {
      ::unsetenv(name_.c_str());
    }
    ::tzset();
  }

  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace velbrin::testing
