#pragma once

namespace hakohige {

// Loads Qt's own Japanese translations (qtbase_ja.qm) into the application,
// so that the save, print and message dialogs speak Japanese like the
// window. Returns whether they were found; without them those dialogs stay
// in English and nothing else changes.
bool install_qt_japanese();

}  // namespace hakohige
