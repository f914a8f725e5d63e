/*
 * Builds the key information window: a list view sharing the KeyInfoList's model and selection,
 * and a row of buttons under it. Each button except the close one, and a double click on a line,
 * calls a KeyInfoActions method through the link's runWhenIdle, so the action sees the line the
 * clerk selected and never runs in the middle of an exchange. The window keeps no state of its own
 * beyond its widgets.
 */
#include "TFKeyInfo.h"

#include "KeyInfoActions.h"
#include "KeyInfoList.h"
#include "ScreenPlacement.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

TFKeyInfo::TFKeyInfo(KeyInfoList& list, KeyInfoActions& actions, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName("FKeyInfo");
    setWindowTitle("Anahtar Bilgileri");

    listBox1_ = new QListView(this);
    listBox1_->setObjectName("ListBox1");
    listBox1_->setModel(list.model());
    // setModel gives the view a new selection model, so this must come after it; the view then
    // shares the selection with KeyInfoList and the actions read the clerk's choice.
    listBox1_->setSelectionModel(list.selection());
    listBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBox1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listBox1_->setUniformItemSizes(true);
    listBox1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listBox1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The font is enlarged before the size is measured, so the height and width below use the
    // bigger font's metrics.
    QFont font = listBox1_->font();
    font.setPointSize(font.pointSize() + 2);
    listBox1_->setFont(font);
    // Four lines, all visible without scrolling.
    const int lineHeight = listBox1_->fontMetrics().height() + 6;
    // Each line gets the font height plus 6, with room for the frame on both sides and 4 more
    // pixels: with a 16-pixel font, a 1-pixel frame and four slots, 22 * 4 + 2 + 4 = 94 pixels.
    listBox1_->setFixedHeight(lineHeight * KeyInfoList::SlotCount + 2 * listBox1_->frameWidth() + 4);
    // The sample text is about as long as a line can get, and 24 pixels more leaves a margin, so a
    // full line fits without the turned-off horizontal scroll bar.
    listBox1_->setMinimumWidth(listBox1_->fontMetrics().horizontalAdvance(
                                   "Misafir odası 65535/63  Ayrılış Tarihi: 31/12 23:40 Ür. No: 63") +
                               24);
    // Each action reads or writes the card: pressed while a poll waits on the encoder, it waits for it.
    const auto whenIdle = [this, &actions](void (KeyInfoActions::*action)()) {
        return [this, &actions, action] {
            actions.link().runWhenIdle(this, [&actions, action] { (actions.*action)(); });
        };
    };
    connect(listBox1_, &QListView::doubleClicked, this, whenIdle(&KeyInfoActions::showSlotDetails));

    auto* buttons = new QHBoxLayout;
    btnYeniAsil_ = addButton("btnYeniAsil", "Yeni &Asıl");
    btnYeniKopya_ = addButton("btnYeniKopya", "Yeni &Kopya");
    btnSil_ = addButton("btnSil", "&Sil");
    btnTumunuSil_ = addButton("btnTumunuSil", "&Tümünü Sil");
    btnAnahtarDurumu_ = addButton("btnAnahtarDurumu", "Anahtar &Durumu");
    btnKapat_ = addButton("btnKapat", "&Kapat");
    for (QPushButton* button :
         {btnYeniAsil_, btnYeniKopya_, btnSil_, btnTumunuSil_, btnAnahtarDurumu_, btnKapat_})
        buttons->addWidget(button);
    connect(btnYeniAsil_, &QPushButton::clicked, this, whenIdle(&KeyInfoActions::newOriginalKey));
    connect(btnYeniKopya_, &QPushButton::clicked, this, whenIdle(&KeyInfoActions::newCopyKey));
    connect(btnSil_, &QPushButton::clicked, this, whenIdle(&KeyInfoActions::eraseSelected));
    connect(btnTumunuSil_, &QPushButton::clicked, this, whenIdle(&KeyInfoActions::eraseAll));
    connect(btnAnahtarDurumu_, &QPushButton::clicked, this, whenIdle(&KeyInfoActions::showKeyStatus));
    // Only hides: the transponder still on the encoder is not listed again.
    connect(btnKapat_, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listBox1_);
    layout->addLayout(buttons);
    adjustSize();
    CenterOnScreen(this);
}

// Only creates and names the button; the constructor lays it out and connects it.
QPushButton* TFKeyInfo::addButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    return button;
}
