#pragma once

#include <QWidget>

class KeyInfoActions;
class KeyInfoList;
class QListView;
class QPushButton;

// The key information window: one line per slot of the transponder on the encoder, and the
// buttons that erase slots or start a new key in the selected slot.
class TFKeyInfo : public QWidget {
    Q_OBJECT
public:
    TFKeyInfo(KeyInfoList& list, KeyInfoActions& actions, QWidget* parent = nullptr);

    QListView* listBox() const { return listBox1_; }
    QPushButton* newOriginalButton() const { return btnYeniAsil_; }
    QPushButton* newCopyButton() const { return btnYeniKopya_; }
    QPushButton* eraseButton() const { return btnSil_; }
    QPushButton* eraseAllButton() const { return btnTumunuSil_; }
    QPushButton* closeButton() const { return btnKapat_; }
    QPushButton* keyStatusButton() const { return btnAnahtarDurumu_; }

private:
    QPushButton* addButton(const QString& name, const QString& caption);

    QListView* listBox1_;
    QPushButton* btnYeniAsil_;
    QPushButton* btnYeniKopya_;
    QPushButton* btnSil_;
    QPushButton* btnTumunuSil_;
    QPushButton* btnKapat_;
    QPushButton* btnAnahtarDurumu_;
};
