#pragma once
// The program's texts in the user's language: messages, captions, column titles, menu
// entries. Every window and service asks here. The translation tables are not filled
// yet, so every text answers as written, in Turkish.
#include <QString>

class TextTranslator {
public:
    // language: the user's language as the login set it (TFSDM::UserLanguage).
    explicit TextTranslator(const QString& language) : language_(language) {}
    virtual ~TextTranslator() = default;
    TextTranslator(const TextTranslator&) = delete;
    TextTranslator& operator=(const TextTranslator&) = delete;

    // An empty language or "TR" in any letter case.
    static bool IsTurkish(const QString& language);
    bool UserIsTurkish() const { return IsTurkish(language_); }

    // The text in the user's language; a Turkish user sees it as written.
    QString Translate(const QString& text) const { return UserIsTurkish() ? text : Lookup(text); }

protected:
    // The text in another language than Turkish.
    virtual QString Lookup(const QString& text) const { return text; }

private:
    const QString& language_;
};
