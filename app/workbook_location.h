#pragma once

#include <filesystem>
#include <string>

namespace hakohige {

inline constexpr const char* kWorkbookFileName = "データC2.xlsx";

// The folder that holds the program, from the executable's real path (so a
// link in bin/ still finds the workbook beside the program).
std::filesystem::path program_folder();

// Which workbook a load reads, and why.
struct WorkbookLocation {
  std::filesystem::path path;
  enum class Source { Option, ProgramFolder, UserCopy } source = Source::ProgramFolder;
};

// The workbook in use: the one named on the command line; else the one in a
// writable program folder; else the per-user copy under $XDG_DATA_HOME
// (default ~/.local/share)/hakohige/, made from the bundled workbook the
// first time it is needed and never overwritten afterwards. A failure to make
// the copy leaves the path of the bundled workbook, so the load reports what
// is wrong with it.
WorkbookLocation locate_workbook(const std::filesystem::path& option);

// The same choice for a given program folder and whether it is writable.
WorkbookLocation locate_workbook_in(const std::filesystem::path& option, const std::filesystem::path& folder,
                                    bool folder_writable);

// The per-user folder, whether or not it exists yet.
std::filesystem::path user_data_folder();

}  // namespace hakohige
