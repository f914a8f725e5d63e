#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A button of a page's button bar: named for the form's code, with its hint, never the default
// button (Enter belongs to the page's editors), added to the end of the bar.
QPushButton* AddPageButton(QWidget* bar, const char* name, const QString& caption, const QString& hint);
