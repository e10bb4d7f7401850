#pragma once

#include <filesystem>
#include <optional>

#include "app/options.h"
#include "workbook/import.h"

namespace hakohige {

// The command-line modes that need no display. Each returns the exit code.
int run_summary(const Options& options);
int run_sheets(const Options& options);
int run_frequency(const Options& options);
int run_coin(const Options& options);
int run_share_link(const Options& options);

// The data the options ask for: the sheet of the workbook, or the data of
// the shared link (read as the link says, or past missing values where
// --skip-missing asks), and whether it was read past missing values.
// Throws WorkbookError.
Imported import_asked(const Options& options, const std::filesystem::path& workbook, bool* skipped_missing = nullptr);

// import_asked(), or nothing once the reader's message is on standard error.
std::optional<Imported> import_or_report(const Options& options, const std::filesystem::path& workbook);

// What the import read otherwise than asked, on standard error in the words
// the window uses: another sheet than --sheet, and the notes.
void write_import_notes(const Options& options, const Imported& loaded);

}  // namespace hakohige
