/*
 * Shows report lines in a fixed-pitch text editor inside a dialog, and lets the user save that
 * text, open another text file into it, or change the font. Each button and its function key run
 * the same private slot, so Save, ChooseFont and OpenFile behave the same from either. The font is
 * read from the workstation settings when the dialog is built, and it is written back whenever a
 * new font is chosen. The editor's read-only state is fixed at construction from a configuration
 * value. Saving runs in two steps: Save picks the path, then SaveTo asks for confirmation and
 * writes.
 */
#include "TFCikti.h"

#include "MessageService.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// These are the setting keys under the section Printer where the editor font is kept for each
// workstation; the constructor reads them and ChooseFont writes them.
const QString kSection = QStringLiteral("Printer");
const QString kFontName = QStringLiteral("Ekran Çıktı Font Adı");
const QString kFontSize = QStringLiteral("Ekran Çıktı Font Büyüklüğü");

// Buttons take no focus, so clicking one does not move keyboard focus off the text.
QPushButton* MakeButton(QWidget* parent, QHBoxLayout* bar, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

} // namespace

TFCikti::TFCikti(const QString& caption, const QStringList& lines, SettingsStore& settings,
                 MessageService& messages, const QString& textFolder, QWidget* parent)
    : QDialog(parent), settings_(settings), messages_(messages), textFolder_(textFolder) {
    setObjectName(QStringLiteral("FCikti"));
    // The title is also the caption of the save and open dialogs.
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Rapor Çiktisi") : caption);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BtnKaydet = MakeButton(this, bar, "BtnKaydet", QStringLiteral("F1 : Kaydet"));
    BtnBuyut = MakeButton(this, bar, "BtnBuyut", QStringLiteral("F2 : Büyüt"));
    BtnAc = MakeButton(this, bar, "BtnAc", QStringLiteral("F3 : Aç"));
    bar->addStretch();
    BtnKapat = MakeButton(this, bar, "BtnKapat", QStringLiteral("F9 : Kapat"));
    layout->addLayout(bar);
    M = new QPlainTextEdit(this);
    M->setObjectName(QStringLiteral("M"));
    M->setToolTip(QStringLiteral("Sag tus menüsü ile fontu degistirebilirsiniz."));
    M->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The font is Courier at size 9 until something is stored; the size is stored as text and
    // converted with toInt.
    QFont font(settings.ReadWorkstationConfigValue(kSection, kFontName, QStringLiteral("Courier")),
               settings.ReadWorkstationConfigValue(kSection, kFontSize, QStringLiteral("9")).toInt());
    // If the stored family is missing, these hints steer font matching to another monospaced face,
    // which keeps report columns aligned.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    M->setFont(font);
    M->setPlainText(lines.join(QLatin1Char('\n')));
    // The text is editable only when this setting holds something other than "1"; with no stored
    // value, the default "1" makes it read-only.
    M->setReadOnly(settings.ReadConfigValue(QStringLiteral("Rapor Tasarim"),
                                            QStringLiteral("Ekran Ciktisina Mudahale Edilemesin"),
                                            QStringLiteral("1")) == QStringLiteral("1"));
    layout->addWidget(M, 1);
    connect(BtnKaydet, &QPushButton::clicked, this, &TFCikti::Save);
    connect(BtnBuyut, &QPushButton::clicked, this, &TFCikti::ChooseFont);
    connect(BtnAc, &QPushButton::clicked, this, &TFCikti::OpenFile);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 600);
}

void TFCikti::keyPressEvent(QKeyEvent* event) {
    // Alt combinations go straight to QDialog. The function keys below do what the matching
    // buttons do, and any other key, Escape included, gets the dialog's normal handling.
    if (event->modifiers() & Qt::AltModifier)
        return QDialog::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_F1:
        return Save();
    case Qt::Key_F2:
        return ChooseFont();
    case Qt::Key_F3:
        return OpenFile();
    case Qt::Key_F6:
        return messages_.ShowMessageDialog(
            QStringLiteral("Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz"));
    case Qt::Key_F9:
        close();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFCikti::SaveTo(const QString& path) {
    if (!messages_.AskConfirmation(QFileInfo(path).fileName() + QLatin1Char(' ') +
                                   messages_.translated(QStringLiteral("Kaydedilsin mi ?"))))
        return false;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, and commit replaces the target only when every step
    // succeeded, so a failed write leaves an earlier file as it was. One newline is added after
    // the text.
    if (!file.open(QIODevice::WriteOnly) || file.write((M->toPlainText() + QLatin1Char('\n')).toUtf8()) < 0 ||
        !file.commit()) {
        messages_.ShowError(QStringLiteral("Dosya kaydedilemedi : ") + QDir::toNativeSeparators(path) +
                            QStringLiteral(" (") + file.errorString() + QLatin1Char(')'));
        return false;
    }
    return true;
}

void TFCikti::Open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        messages_.ShowError(QStringLiteral("Dosya açılamadı : ") + QDir::toNativeSeparators(path));
        return;
    }
    // The whole editor text is replaced by the file, read as UTF-8; when the open fails, the text
    // stays as it was.
    M->setPlainText(QString::fromUtf8(file.readAll()));
}

void TFCikti::Save() {
    // The folder is created first so the save dialog can start in it; a failure here is not
    // reported.
    QDir().mkpath(textFolder_);
    QString path =
        QFileDialog::getSaveFileName(this, windowTitle(), textFolder_, QStringLiteral("Text (*.txt)"));
    if (path.isEmpty())
        return;
    // A name without a suffix gets .TXT: for example, rapor becomes rapor.TXT, while rapor.txt is
    // kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".TXT");
    SaveTo(path);
}

void TFCikti::ChooseFont() {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, M->font(), this);
    // A cancelled dialog leaves both the editor font and the stored settings unchanged.
    if (!chosen)
        return;
    M->setFont(font);
    settings_.WriteWorkstationConfigValue(kSection, kFontName, font.family());
    settings_.WriteWorkstationConfigValue(kSection, kFontSize, QString::number(font.pointSize()));
}

void TFCikti::OpenFile() {
    const QString path =
        QFileDialog::getOpenFileName(this, windowTitle(), textFolder_, QStringLiteral("Text (*.txt)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        Open(path);
}
