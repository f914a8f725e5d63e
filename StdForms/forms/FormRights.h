#pragma once
// Which buttons and menu items of a standard form a user group may use: the group's
// row for the form in USERD decides; without one, the user's rights level does. When
// USERD cannot be read nothing is granted and the user is told.
#include <QList>
#include <QString>
#include <optional>

class MessageService;
class SqlStatements;

struct FormButtonRights {
    bool newRec = true, editRec = true, deleteRec = true, selectRec = true, cloneRec = true, printRec = true,
         report = true, detail = true;
};

class FormRights {
public:
    FormRights(SqlStatements& statements, MessageService& messages)
        : statements_(statements), messages_(messages) {}

    FormButtonRights Buttons(const QString& group, const QString& caption, int rightsLevel);
    // The enabled state of each of the form menu's first `count` items (form caption + " MENU").
    QList<bool> MenuItems(const QString& group, const QString& caption, int rightsLevel, int count);

private:
    // LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, RAPOR, DETAY of the group's row for the form;
    // all false when USERD cannot be read.
    std::optional<QList<bool>> Row(const QString& group, const QString& form);

    SqlStatements& statements_;
    MessageService& messages_;
    bool failed_ = false;
};
