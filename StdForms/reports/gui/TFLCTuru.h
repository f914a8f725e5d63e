#pragma once
// The output type chooser ("Çıktı Türünü Seçiniz"): the radio group "Çıktı Şekli" preset with
// the output type in force; "&Raporla" takes the choice, "&Kapat" cancels. Types the program
// cannot serve for the list at hand are shown disabled.
#include <QDialog>
#include <QList>
#include <optional>

class QButtonGroup;
class QPushButton;

class TFLCTuru : public QDialog {
    Q_OBJECT
public:
    // enabled: the output types that can be chosen.
    TFLCTuru(int current, const QList<int>& enabled, QWidget* parent = nullptr);

    int Choice() const;
    // Shows the chooser; the type chosen, nothing when it was closed.
    static std::optional<int> Choose(QWidget* parent, int current, const QList<int>& enabled);

    QButtonGroup* Kind;
    QPushButton* BtnRaporla;
    QPushButton* BtnKapat;
};
