#include "PasswordChecks.h"

#include "LoginContext.h"
#include "MessageService.h"
#include "PasswordHasher.h"
#include "SettingsStore.h"

namespace {
const QString kSection = QStringLiteral("Sistem");
const QString kSystemPasswordKey = QStringLiteral("Sistem Şifresi");
} // namespace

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
    if (before->isEmpty())
        return true;
    const std::optional<QString> entry = Ask(name + m_ctx.messages.translated(QStringLiteral(" Giriniz")));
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
    if (!m_ctx.messages.PasswordBox(caption, QStringLiteral("Sistem Şifrenizi Giriniz."), entry))
        return std::nullopt;
    return entry;
}

std::optional<QString> PasswordChecks::Stored(const QString& key) {
    return m_ctx.settings.ReadConfigValueUncached(kSection, key, QString());
}

bool PasswordChecks::Matches(const QString& key, const QString& stored, const QString& entry) {
    const PasswordMatch match = m_ctx.hasher.Verify(stored, entry);
    if (match == PasswordMatch::YesStoredInClear)
        m_ctx.settings.WriteConfigValue(kSection, key, m_ctx.hasher.Hash(entry));
    return match != PasswordMatch::No;
}

bool PasswordChecks::Refuse() {
    m_ctx.messages.ShowMessageDialog(RefusalText());
    return false;
}
