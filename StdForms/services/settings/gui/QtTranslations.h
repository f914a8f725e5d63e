#pragma once

class QCoreApplication;

// Loads Qt's own Turkish texts (qtbase_tr.qm) so that standard buttons and dialogs speak
// Turkish beside the program's texts. Returns false when the translation file is missing.
bool InstallQtTurkishTranslations(QCoreApplication& application);
