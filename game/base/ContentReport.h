#pragma once
#include <string>
#include <vector>

namespace fl {

// Problems found while reading content files, each naming the file, the place (JSON pointer or line)
// and what was expected. Loaders keep going after a problem with a sensible default.
class ContentReport {
  public:
    void Add(const std::string& file, const std::string& place, const std::string& problem);
    bool Ok() const { return problems_.empty(); }
    const std::vector<std::string>& Problems() const { return problems_; }
    // Logs every problem as an error line.
    void Log() const;
    void Merge(const ContentReport& other);

  private:
    std::vector<std::string> problems_;
};

}  // namespace fl
