#pragma once
// The statements that read a long list a page at a time by the values of its order:
// the rows after the last row read (or before the first one, the order reversed),
// never by counting rows from the top, so a page continues where the last one ended
// even while other stations write rows. The order is made unique by the table's key
// as its last term. Both engines sort nulls their own way (SQLite first, PostgreSQL
// last in ascending order); the conditions follow the engine's way.
#include "SelectStatement.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

struct OrderTerm {
    QString column;
    bool descending = false;
};

class KeysetPages {
public:
    // The terms of an ORDER BY text made of plain column names, each optionally ASC or
    // DESC; nothing when a term is anything else (an expression, a qualified name).
    static std::optional<QList<OrderTerm>> ParseOrder(const QString& orderBy);

    // select: the list's statement (its TOP is not used); order: the terms of its ORDER BY
    // with the key columns last, or none when its ORDER BY is to be used as written (the
    // rows then come only from the top); nullsHigh: the engine sorts nulls after every value.
    KeysetPages(const SelectStatement& select, QList<OrderTerm> order, bool nullsHigh);

    struct Page {
        QString text;
        QVariantList values;   // bound to the "?" of the text, in order
        bool reversed = false; // the rows come last one first
        int limit = 0;         // the most rows it reads; 0: every row
    };
    QString CountText() const;
    // The first row of the order that meets a condition ("?" bound to values).
    Page FirstWhere(const QString& condition, const QVariantList& values) const;
    // How many rows come before a key in the order: its place in the list.
    Page CountBefore(const QVariantList& key) const;
    // limit 0: no limit.
    Page First(int limit) const;
    Page Last(int limit) const;
    Page After(const QVariantList& key, int limit) const;
    Page Before(const QVariantList& key, int limit) const;
    // The key's row and the rows after it.
    Page From(const QVariantList& key, int limit) const;
    // The rows after one key and before another, at most limit of them.
    Page Between(const QVariantList& after, const QVariantList& before, int limit) const;
    // limit rows after skipping offset rows from the top, or from the end (reversed):
    // only to land on a place the user jumped to, far from every row read.
    Page FromTop(int offset, int limit) const;
    Page FromEnd(int offset, int limit) const;

    const QList<OrderTerm>& Order() const { return order_; }
    // Whether rows can be read from the end (the order is known in its terms).
    bool Reversible() const { return !order_.isEmpty(); }

private:
    // Rows that come after the key in the order of the terms.
    // Rows that come after the key in the order of the terms (withKey: the key's row too).
    QString AfterCondition(const QList<OrderTerm>& terms, const QVariantList& key, QVariantList& values,
                           bool withKey = false) const;
    Page Read(bool reversed, const QStringList& conditions, const QVariantList& values, int limit,
              int offset = 0) const;
    static QList<OrderTerm> Reversed(const QList<OrderTerm>& terms);
    static QString OrderText(const QList<OrderTerm>& terms);
    static QString CountOf(const SelectStatement& select);

    SelectStatement select_;
    QString writtenOrder_; // the ORDER BY as written
    QList<OrderTerm> order_;
    bool nullsHigh_;
};
