/*
 * Wraps libsodium's Argon2id password hashing. Hash produces the self-describing crypto_pwhash
 * string at the configured cost. Verify sorts the stored value into empty, plain text or an argon2
 * string and returns the matching PasswordMatch. EnsureSodium runs before every libsodium call.
 */
#include "PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void EnsureSodium() {
    // The function-local static runs sodium_init on the first call only; a failure is kept, so
    // every later call throws as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium başlatılamadı");
}

} // namespace

PasswordHashCost PasswordHashCost::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost PasswordHashCost::Minimal() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(PasswordHashCost cost) : cost_(cost) {}

QString PasswordHasher::Hash(const QString& password) const {
    // Returned before libsodium is touched, so an empty password stays empty and keeps meaning "no
    // password".
    if (password.isEmpty())
        return {};
    EnsureSodium();
    const QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // A non-zero result throws; the buffer of crypto_pwhash_STRBYTES holds the NUL-terminated
    // string.
    if (crypto_pwhash_str_alg(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                              cost_.opsLimit, cost_.memLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Şifre özeti hesaplanamadı (bellek yetersiz)");
    // The crypto_pwhash string is ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(out);
}

bool PasswordHasher::IsHash(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

PasswordMatch PasswordHasher::Verify(const QString& stored, const QString& entry) const {
    if (stored.isEmpty())
        return entry.isEmpty() ? PasswordMatch::Yes : PasswordMatch::No;
    if (!IsHash(stored))
        return stored == entry ? PasswordMatch::YesStoredInClear : PasswordMatch::No;
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray plain = entry.toUtf8();
    // The cost and salt are read from the stored string, so cost_ plays no part in verifying.
    const bool ok = crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                             static_cast<unsigned long long>(plain.size())) == 0;
    return ok ? PasswordMatch::Yes : PasswordMatch::No;
}
