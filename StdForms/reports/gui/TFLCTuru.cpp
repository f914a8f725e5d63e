/*
 * Builds a modal chooser that shows the output types as radio buttons. Each button's id is its
 * type number, so the checked id is the chosen type. Choose runs the dialog and turns a cancel
 * into no value.
 */
#include "TFLCTuru.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct Item {
    int type;
    const char* text;
};

// Each type becomes the id of its radio button in the group; the ampersand marks the mnemonic
// digit.
constexpr Item kItems[] = {{0, "&1-Ekran I"},      {1, "&2-Ekran II"},        {2, "&3-Excel Çıktısı"},
                           {3, "&4-Dosyaya Ekle"}, {4, "&5-Tasarımı Göster"}, {5, "&6-Fast Report 3"}};

} // namespace

TFLCTuru::TFLCTuru(int current, const QList<int>& enabled, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FLCTuru"));
    setWindowTitle(QStringLiteral("Çıktı Türünü Seçiniz"));
    setMinimumWidth(320); // the whole caption in the title bar
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Çıktı Şekli"), this);
    box->setObjectName(QStringLiteral("RG"));
    auto* items = new QVBoxLayout(box);
    Kind = new QButtonGroup(this);
    for (const Item& item : kItems) {
        auto* button = new QRadioButton(QString::fromUtf8(item.text), box);
        button->setObjectName(QStringLiteral("Tur%1").arg(item.type));
        button->setEnabled(enabled.contains(item.type));
        // A disabled button is never preset, even when its type is the current one.
        button->setChecked(item.type == current && button->isEnabled());
        Kind->addButton(button, item.type);
        items->addWidget(button);
    }
    // When the current type is unavailable, the first enabled type is checked instead; with none
    // enabled, nothing is checked and Choice gives -1.
    if (!Kind->checkedButton())
        for (QAbstractButton* button : Kind->buttons())
            if (button->isEnabled()) {
                button->setChecked(true);
                break;
            }
    layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    BtnRaporla = new QPushButton(QStringLiteral("&Raporla"), this);
    BtnRaporla->setObjectName(QStringLiteral("BtnRaporla"));
    BtnRaporla->setDefault(true);
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    buttons->addWidget(BtnRaporla);
    buttons->addWidget(BtnKapat);
    layout->addLayout(buttons);
    connect(BtnRaporla, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

int TFLCTuru::Choice() const {
    return Kind->checkedId();
}

std::optional<int> TFLCTuru::Choose(QWidget* parent, int current, const QList<int>& enabled) {
    TFLCTuru chooser(current, enabled, parent);
    // Kapat, Escape or closing the window rejects the dialog, and a negative id means no button
    // was checked; both give no value.
    if (chooser.exec() != QDialog::Accepted || chooser.Choice() < 0)
        return std::nullopt;
    return chooser.Choice();
}
