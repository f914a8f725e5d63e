/*
 * Builds the message form: the icon and the wrapped label in a top row, and the buttons centred in
 * a fixed-height band below, with the Kind choosing which buttons show and what "&Hayır" returns.
 * The label gets its text only on the first show, through the translator, and the form grows for
 * long texts at that point. A double-click on the label replaces the text with what the
 * retranslate hook returns.
 */
#include "TFConfirmMsgForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int TopBand = 17;
constexpr int ButtonBand = 41;
constexpr int PictureSize = 40;
} // namespace

TFConfirmMsgForm::TFConfirmMsgForm(Kind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("FConfirmMsgForm");
    setWindowTitle("Korva Hotel Management Software");
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    // Both confirmation kinds show the question icon; only a plain message shows the information
    // icon.
    const bool question = kind != Kind::Message;
    const QStyle::StandardPixmap icon =
        question ? QStyle::SP_MessageBoxQuestion : QStyle::SP_MessageBoxInformation;
    picture->setPixmap(style()->standardIcon(icon).pixmap(PictureSize, PictureSize));
    picture->setFixedSize(PictureSize, PictureSize);

    // The placeholder stays until showEvent, because the message and the translator are set after
    // construction.
    lblMsg_ = new QLabel("LblMsg", this);
    lblMsg_->setObjectName("LblMsg");
    lblMsg_->setAlignment(Qt::AlignCenter);
    lblMsg_->setWordWrap(true);
    lblMsg_->setTextFormat(Qt::PlainText);
    QFont font("Arial");
    font.setPixelSize(16);
    lblMsg_->setFont(font);
    lblMsg_->installEventFilter(this);

    btnPost_ = new QPushButton("&Evet", this);
    btnPost_->setObjectName("BtnPost");
    btnPost_->setDefault(true);
    btnNo_ = new QPushButton("&Hayır", this);
    btnNo_->setObjectName("btnNo");
    btnNo_->setVisible(question);
    btnCancel_ = new QPushButton("&Vazgeç", this);
    btnCancel_->setObjectName("btnCancel");
    btnCancel_->setVisible(kind == Kind::ConfirmationOrCancel);
    connect(btnPost_, &QPushButton::clicked, this, &QDialog::accept);
    // Where the question can be called off, Esc and "&Vazgeç" do so and "&Hayır" is an answer.
    if (kind == Kind::ConfirmationOrCancel)
        connect(btnNo_, &QPushButton::clicked, this, [this] { done(NoResult); });
    else
        connect(btnNo_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* message = new QHBoxLayout;
    message->addWidget(picture, 0, Qt::AlignTop);
    message->addWidget(lblMsg_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPost_);
    buttons->addWidget(btnNo_);
    buttons->addWidget(btnCancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    // There is no bottom margin, so the button band's fixed 41 pixels form the bottom of the form.
    layout->setContentsMargins(8, TopBand, 8, 0);
    layout->addLayout(message, 1);
    auto* buttonBand = new QWidget(this);
    buttonBand->setFixedHeight(ButtonBand);
    buttonBand->setLayout(buttons);
    layout->addWidget(buttonBand);

    resize(DesignWidth, DesignHeight);
}

void TFConfirmMsgForm::showEvent(QShowEvent* event) {
    // sized_ makes the text and the growth happen once, so showing the form again adds no more
    // height. Example: a translated text of 120 characters shows at 129 + int(120/50)*30 = 189
    // pixels high.
    if (!sized_) {
        sized_ = true;
        const QString shown = translator_ ? translator_(message_) : message_;
        lblMsg_->setText(shown);
        // Long texts get more room: the form grows with the label's text.
        resize(width(), height() + extraHeightFor(shown));
    }
    QDialog::showEvent(event);
}

bool TFConfirmMsgForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblMsg_ && event->type() == QEvent::MouseButtonDblClick && retranslate_) {
        lblMsg_->setText(retranslate_(message_));
        // Returning true keeps the double-click from reaching the label.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
