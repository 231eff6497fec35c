#pragma once
#include <map>
#include <string>

#include "support/TempFolder.h"

namespace fl {
class BalanceManager;
}

namespace fl::test {

// Balance tables written by a test: the eight tables with their header lines, empty except for the
// ones given (table name → whole text), read by a fresh BalanceManager that Instance() then answers.
class BalanceTables {
  public:
    BalanceManager& Load(const std::map<std::string, std::string>& tables);

  private:
    TempFolder folder_;
};

}  // namespace fl::test
