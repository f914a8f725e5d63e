#pragma once
// The report text window ("Rapor Çiktisi"): a filled layout shown in a fixed-pitch font,
// read-only unless the settings allow changes. F1 saves the text to the Text folder, F2
// picks the font (kept for the station), F3 opens a text file, F6 tells how to reach the
// spreadsheet, F9 closes.
#include <QDialog>
#include <QStringList>

class MessageService;
class QPlainTextEdit;
class QPushButton;
class SettingsStore;

class TFCikti : public QDialog {
    Q_OBJECT
public:
    TFCikti(const QString& caption, const QStringList& lines, SettingsStore& settings,
            MessageService& messages, const QString& textFolder, QWidget* parent = nullptr);

    // Writes the text to the file after asking; false when not written (the reason was shown).
    bool SaveTo(const QString& path);
    void Open(const QString& path);

    QPlainTextEdit* M;
    QPushButton* BtnKaydet;
    QPushButton* BtnBuyut;
    QPushButton* BtnAc;
    QPushButton* BtnKapat;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Save();
    void ChooseFont();
    void OpenFile();

    SettingsStore& settings_;
    MessageService& messages_;
    QString textFolder_;
};
