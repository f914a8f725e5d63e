#pragma once

#include <QString>
#include <QVariantList>

// A statement of the key windows with the values bound to its "?" marks, in order: rooms, share
// codes, stays and the other values that come from people or tables never become statement text.
struct KeyStatement {
    QString text;
    QVariantList values;
};
