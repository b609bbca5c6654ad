// Secrets kept in the programs' own files (account passwords), enciphered under
// one key of the user's own. The key lives in the Secret Service, or, while none
// answers, in a key file readable by the user alone; it is found in either
// place, and a key file is moved into the Secret Service once that answers.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The enciphered, marked text of Plain; it holds no "^", CR or LF. An empty
// value comes back empty. Every other value is enciphered, whatever it holds:
// no value for the record (std::nullopt) when no key can be had, see
// ProtectionKeyProblem.
[[nodiscard]] std::optional<QString> ProtectSecret(const QString& Plain);
// The plain value of a stored one. A value without the mark is a plain value
// from an older file and comes back as it is. A marked value that does not
// decipher under any key of this user gives no value (std::nullopt): it is a
// secret that must be entered again, never the secret itself.
[[nodiscard]] std::optional<QString> UnprotectSecret(const QString& Stored);
// True when the value is in the protected form.
bool IsProtectedSecret(const QString& Stored);
// Why no key can be had and what the user can do about it, as a sentence for
// a message; empty when there is a key.
QString ProtectionKeyProblem();
// The message for stored secrets that must be entered again: each of What
// names one ("the password of the forum account x").
QString UnreadableSecretsMessage(const QStringList& What);
// The message for new secrets that could not be kept, each named as above.
QString UnkeptSecretsMessage(const QStringList& What);
// The next use fetches the key again (tests, or after the key store changed).
void ForgetProtectedStorageKey();

// Where the user's keys live: the Secret Service entry (service and key) and the key
// file used where no Secret Service answers.
extern const QString ProtectionKeychainService;
extern const QString ProtectionKeychainKey;
QString ProtectionKeyFilePath();
