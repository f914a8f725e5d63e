#pragma once

#include <QString>

struct LoginContext;

// The login line of the main window's status bar (panel 1): the working date,
// who is logged in with which rights level, the database, the main currency,
// the language and the server process of the connection.
class StatusLine {
public:
    explicit StatusLine(LoginContext& context) : ctx_(context) {}

    void RefreshStatusLine();
    QString Text();

private:
    QString DatabasePart(const QString& currency) const;
    QString BranchPart() const;

    LoginContext& ctx_;
};
