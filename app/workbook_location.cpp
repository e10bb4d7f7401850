#include "app/workbook_location.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace hakohige {

fs::path program_folder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return exe.parent_path();
}

fs::path user_data_folder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && *data_home == '/') return fs::path(data_home) / "hakohige";
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "") / ".local" / "share" / "hakohige";
}

WorkbookLocation locate_workbook(const fs::path& option) {
  if (!option.empty()) return {option, WorkbookLocation::Source::Option};
  const fs::path folder = program_folder();
  return locate_workbook_in(option, folder, ::access(folder.c_str(), W_OK) == 0);
}

WorkbookLocation locate_workbook_in(const fs::path& option, const fs::path& folder, bool folder_writable) {
  if (!option.empty()) return {option, WorkbookLocation::Source::Option};
  const fs::path bundled = folder / kWorkbookFileName;
  if (folder_writable) return {bundled, WorkbookLocation::Source::ProgramFolder};

  const fs::path copy = user_data_folder() / kWorkbookFileName;
  std::error_code ec;
  if (!fs::exists(copy, ec) && fs::exists(bundled, ec)) {
    fs::create_directories(copy.parent_path(), ec);
    // Copy beside the target and rename, so a half-written copy never
    // stands in for the user's workbook.
    const fs::path partial = copy.parent_path() / (std::string(".") + kWorkbookFileName + ".partial");
    if (!ec && fs::copy_file(bundled, partial, fs::copy_options::overwrite_existing, ec)) {
      fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
      if (!fs::exists(copy)) fs::rename(partial, copy, ec);
    }
    fs::remove(partial, ec);
  }
  if (fs::exists(copy, ec)) return {copy, WorkbookLocation::Source::UserCopy};
  return {bundled, WorkbookLocation::Source::ProgramFolder};
}

}  // namespace hakohige
