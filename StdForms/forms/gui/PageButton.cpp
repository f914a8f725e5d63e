#include "PageButton.h"

#include <QLayout>
#include <QPushButton>

QPushButton* AddPageButton(QWidget* bar, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    bar->layout()->addWidget(button);
    return button;
}
