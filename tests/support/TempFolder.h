#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fl::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Whole-file helpers for fixtures; a failed write throws so that a test never runs on half a file.
    static void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
    static void WriteText(const std::filesystem::path& file, const std::string& text);
    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
    static std::string ReadText(const std::filesystem::path& file);  // empty when there is no file

  private:
    std::filesystem::path path_;
};

}  // namespace fl::test
