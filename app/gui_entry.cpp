#include "app/gui_entry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/pair_output.h"
#include "app/view_export.h"
#include "app/workbook_location.h"
#include "form/form.h"
#include "form/share_code.h"
#include "render/fonts.h"
#include "render/picture_export.h"
#include "render/surface_frame.h"
#include "window/data_sources.h"
#include "window/failure_message.h"
#include "window/main_window.h"
#include "window/qt_translations.h"
#include "window/sample_viewer.h"

namespace hakohige {

namespace {

// The page's address that links are made for, in ~/.config/hakohige/hakohige.conf.
constexpr const char* kPageUrlKey = "share/page-url";

// --share-qr: the QR code of the link, as 「このデータを共有」 shows it.
int export_share_code(const Form1& form, const Options& options) {
  ShareCode code;
  DrawShareCode(form.share_link(options.page_url), code);
  if (!code.note.empty()) {
    std::cerr << "hakohige: " << code.note << '\n';
    return kExitWorkbookError;
  }
  QString message;
  if (!export_pictures({code.picture.view()}, QString::fromStdString(options.export_file.string()), options.scale,
                       &message, figure_caption(form))) {
    std::cerr << "hakohige: " << message.toStdString() << '\n';
    return kExitWorkbookError;
  }
  return kExitOk;
}

}  // namespace

int run_window(int argc, char** argv, const Options& options) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("hakohige");
  QApplication::setOrganizationName("hakohige");
  // No display name: the window manager would show it after the form's
  // caption, which is the whole title.
  QGuiApplication::setDesktopFileName("hakohige");
  QApplication::setWindowIcon(QIcon::fromTheme("hakohige"));
  install_qt_japanese();
  try {
    install_figure_font();
    const WorkbookLocation workbook = locate_workbook(options.workbook);
    MainWindow window(workbook.path, [](const std::filesystem::path& path) { return ShowSampleSheet(path).message; });
    window.form().extras = {options.outliers, options.mean, options.round_axis};
    window.form().import_options.skip_missing = options.skip_missing;
    window.form().transforms = options.transforms;
    window.form().digits = {options.digits};
    // The page's address given is kept for the runs after this one.
    QSettings settings;
    if (!options.page_url.empty()) settings.setValue(kPageUrlKey, QString::fromStdString(options.page_url));
    window.page_url = settings.value(kPageUrlKey).toString();
    window.remember_page_url = [](const QString& url) { QSettings().setValue(kPageUrlKey, url); };
    window.showMaximized();
    if (!options.link.empty()) window.sources().open_link(options.link);
    return app.exec();
  } catch (...) {
    // The handlers catch what they meet; this is what start-up met.
    QMessageBox::critical(nullptr, QStringLiteral("四分位数と箱ひげ図"), failure_message(std::current_exception()));
    return kExitWorkbookError;
  }
}

int run_export(int argc, char** argv, const Options& options) {
  // The export draws off screen; it needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  install_figure_font();

  const WorkbookLocation workbook = locate_workbook(options.workbook);
  Form1 form;
  form.Form_Load();
  form.extras = {options.outliers, options.mean, options.round_axis};
  form.import_options.skip_missing = options.skip_missing;
  form.transforms = options.transforms;
  form.digits = {options.digits};
  // The surfaces measure what their frame leaves at an ordinary screen's DPI.
  fit_inside_frame(form.Picture2.surface, QSizeF(kPicture2Place.Width, kPicture2Place.Height));
  fit_inside_frame(form.Picture3.surface, QSizeF(kPicture3Place.Width, kPicture3Place.Height));
  form.SheetName = options.sheet;
  // A failure ends at the entry.
  if (options.link.empty()) {
    form.Command2_Click(workbook.path);
  } else {
    form.open_link(options.link);
  }
  if (options.mode == Options::Mode::ShareQr) return export_share_code(form, options);
  if (const std::string problem = transform_problem(options, *form.data); !problem.empty()) {
    std::cerr << "hakohige: " << problem << '\n';
    return kExitWorkbookError;
  }
  form.Command3_Click();
  DrawnView drawn;
  std::vector<PictureView> views;
  if (options.view.empty()) {
    form.Command4_Click();
    views = {form.Picture2.view(), form.Picture3.view()};
  } else {
    drawn = draw_view(options, *form.view_data());
    if (!drawn.problem.empty()) {
      std::cerr << "hakohige: " << drawn.problem << '\n';
      return drawn.exit_code;
    }
    views = {drawn.picture};
  }

  QString message;
  if (!export_pictures(views, QString::fromStdString(options.export_file.string()), options.scale, &message,
                       drawn.view ? figure_caption(form, drawn.view->definition()) : figure_caption(form))) {
    std::cerr << "hakohige: " << message.toStdString() << '\n';
    return kExitWorkbookError;
  }
  return kExitOk;
}

}  // namespace hakohige

// Nothing is thrown across the entry: a failure is one line and exit code 1.
extern "C" __attribute__((visibility("default"))) int hakohige_qt_main(int argc, char** argv) {
  try {
    const hakohige::Options options = hakohige::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    using Mode = hakohige::Options::Mode;
    if (options.mode == Mode::Export || options.mode == Mode::ShareQr) return hakohige::run_export(argc, argv, options);
    return hakohige::run_window(argc, argv, options);
  } catch (const hakohige::UsageError& error) {
    std::cerr << hakohige::usage_message(error);
    return hakohige::kExitUsage;
  } catch (...) {
    std::cerr << "hakohige: " << hakohige::failure_message(std::current_exception()).toStdString() << '\n';
    return hakohige::kExitWorkbookError;
  }
}
