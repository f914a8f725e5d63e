/*
 * Guards single operations with passwords kept under the "Sistem" section of the settings. Each
 * check reads the stored value, prompts through the message service and lets the shared hasher
 * compare the two. Every refusal, whether a cancelled prompt, an unreadable value or a wrong
 * entry, shows RefusalText in a dialog and returns false, so callers only test the boolean. A
 * stored plain-text value that matches is written back as its hash under the same key, so the next
 * check compares against a hash.
 */
#include "PasswordChecks.h"

#include "LoginContext.h"
#include "MessageService.h"
#include "PasswordHasher.h"
#include "SettingsStore.h"

namespace {
const QString kSection = QStringLiteral("Sistem");
const QString kSystemPasswordKey = QStringLiteral("Sistem Şifresi");
} // namespace

// The prompt comes before the read, so even an empty stored password needs a confirmed prompt;
// only an empty entry then matches it.
bool PasswordChecks::CheckSystemPassword() {
    const std::optional<QString> entry = Ask(QStringLiteral("Please Enter System Password"));
    if (!entry)
        return Refuse();
    const std::optional<QString> stored = Stored(kSystemPasswordKey);
    if (!stored || !Matches(kSystemPasswordKey, *stored, *entry))
        return Refuse();
    return true;
}

bool PasswordChecks::CheckOperationPassword(const QString& name) {
    const std::optional<QString> before = Stored(name);
    if (!before)
        return Refuse();
    // An empty stored value means no password, so the operation passes without any prompt.
    if (before->isEmpty())
        return true;
    // The caption is the operation name followed by the translated prompt suffix.
    const std::optional<QString> entry = Ask(name + ctx_.messages.translated(QStringLiteral(" Giriniz")));
    if (!entry)
        return Refuse();
    // Read again: the value may have changed while the prompt was open.
    const std::optional<QString> stored = Stored(name);
    if (!stored || !Matches(name, *stored, *entry))
        return Refuse();
    return true;
}

std::optional<QString> PasswordChecks::Ask(const QString& caption) {
    QString entry;
    if (!ctx_.messages.PasswordBox(caption, QStringLiteral("Sistem Şifrenizi Giriniz."), entry))
        return std::nullopt;
    return entry;
}

std::optional<QString> PasswordChecks::Stored(const QString& key) {
    return ctx_.settings.ReadConfigValueUncached(kSection, key, QString());
}

bool PasswordChecks::Matches(const QString& key, const QString& stored, const QString& entry) {
    const PasswordMatch match = ctx_.hasher.Verify(stored, entry);
    // Only a plain-text match writes; the hash replaces the value under the same section and key
    // it was read from.
    if (match == PasswordMatch::YesStoredInClear)
        ctx_.settings.WriteConfigValue(kSection, key, ctx_.hasher.Hash(entry));
    return match != PasswordMatch::No;
}

// Always false, so each failing branch can simply return Refuse().
bool PasswordChecks::Refuse() {
    ctx_.messages.ShowMessageDialog(RefusalText());
    return false;
}
