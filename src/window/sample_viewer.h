#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

namespace hakohige {

// The sheet that shows how a data sheet is laid out.
inline constexpr const char* kSampleSheetName = "サンプル";

// What a press of 「データ作成のヒント」 did.
struct SampleViewResult {
  enum class Outcome {
    Opened,           // the spreadsheet application opens the sample sheet
    OpenedByDefault,  // the desktop's handler opens the workbook; the sheet cannot be chosen
    Failed,           // nothing was started
  };
  Outcome outcome = Outcome::Failed;
  QString message;  // Japanese; empty when there is nothing to tell
};

// The file URL of the workbook with a jump mark to A1 of a sheet, which
// the spreadsheet application follows: file:///…#$'サンプル'.$A$1.
QString sheet_jump_url(const std::filesystem::path& workbook, const QString& sheet);

// Opens the workbook in the user's spreadsheet application on the sample
// sheet and returns at once, leaving the application running for the user.
// Reads no data and changes nothing in the window.
SampleViewResult ShowSampleSheet(const std::filesystem::path& workbook);

}  // namespace hakohige
