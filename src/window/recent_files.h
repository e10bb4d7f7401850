#pragma once

#include <QString>
#include <filesystem>
#include <vector>

namespace hakohige {

// The workbooks opened lately, newest first, kept between runs in a state
// file of one path a line. A file that no longer exists is passed over
// quietly; a state file that cannot be read or written only means a
// shorter list.
class RecentFiles {
 public:
  static constexpr std::size_t kKept = 8;

  explicit RecentFiles(std::filesystem::path state_file) : state_file_(std::move(state_file)) {}

  // $XDG_STATE_HOME/hakohige/recent-files, or under ~/.local/state when
  // the variable is unset or not an absolute path (XDG Base Directory).
  static std::filesystem::path default_state_file();

  // The files that still exist, newest first, at most kKept.
  std::vector<std::filesystem::path> files() const;

  // Puts `file` first and writes the list back whole.
  void add(const std::filesystem::path& file);

  const std::filesystem::path& state_file() const { return state_file_; }

 private:
  std::vector<std::filesystem::path> read() const;

  std::filesystem::path state_file_;
};

// The file dialog's filters: every format the program reads, then all files.
QString workbook_file_filters();

}  // namespace hakohige
