#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/TextEncoding.h"

namespace velbrin::platform {
namespace {

// The bank's workers convert names side by side: each must get its own texts back whole.
TEST(TextEncodingThreads, ConvertSideBySide) {
  const std::vector<std::string> names{"提示音_1", "开机音", "报警", "门铃_长"};
  std::vector<int> wrong(names.size(), 0);
  {
    std::vector<std::thread> workers;  // not std::jthread, which macOS's libc++ may lack
    for (std::size_t worker = 0; worker < names.size(); ++worker) {
      workers.emplace_back([&names, &wrong, worker] {
        for (int round = 0; round < 200; ++round) {
          const std::string& name = names[(worker + round) % names.size()];
          std::optional<std::string> gbk = Utf8ToGbk(name);
          if (!gbk || GbkToUtf8(*gbk) != name) {
            ++wrong[worker];
          }
        }
      });
    }
    for (std::thread& worker : workers) {
      worker.join();
    }
  }
  EXPECT_EQ(wrong, std::vector<int>(names.size(), 0));
}

}  // namespace
}  // namespace velbrin::platform
