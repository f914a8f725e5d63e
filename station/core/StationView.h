#pragma once

#include <QString>

// What the station's logic asks of its windows: the main window's connection panel and
// trace, the key information window's visibility and the transponder prompt.
class StationView {
public:
    virtual ~StationView() = default;

    // Panel 0 of the main window's status bar.
    virtual void setConnectionText(const QString& text) = 0;
    virtual void showKeyWindow() = 0;
    virtual void hideKeyWindow() = 0;
    virtual void showPrompt() = 0;
    virtual void hidePrompt() = 0;
    // The prompt is hidden by its "&Vazgeç" button: that is the user's cancel.
    virtual bool promptVisible() const = 0;
    virtual void appendTrace(const QString& line) = 0;
};
