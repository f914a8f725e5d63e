/*
 * Builds the transponder prompt as its own dialog-style window. It shows a centred message in a
 * font four points larger than the label's default, with a cancel button below it that only hides
 * the window. The window is sized 320 by 120 and centred on the screen.
 */
#include "TFPrompt.h"

#include "ScreenPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFPrompt::TFPrompt(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName("FPrompt");
    setWindowTitle("Velmora Kapı Kilit");
    auto* text = new QLabel("Lütfen transponder i giriniz!", this);
    text->setObjectName("Label1");
    text->setAlignment(Qt::AlignCenter);
    QFont font = text->font();
    font.setPointSize(font.pointSize() + 4);
    text->setFont(font);
    btnVazgec_ = new QPushButton("&Vazgeç", this);
    btnVazgec_->setObjectName("btnVazgec");
    connect(btnVazgec_, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addWidget(btnVazgec_, 0, Qt::AlignHCenter);
    resize(320, 120);
    CenterOnScreen(this);
}
