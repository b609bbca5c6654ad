// Secrets kept in the programs' own files (account passwords), enciphered under
// a key of the user's own: the key lives in the Secret Service, or, where none
// answers, in a key file readable by the user alone.
#pragma once

#include <QString>

// The enciphered, marked text of Plain; it holds no "^", CR or LF. An empty
// value and a value already in that form come back unchanged, and so does
// every value when there is no key (no Secret Service answers and no key file
// can be made): callers check IsProtectedSecret before they store the result.
QString ProtectSecret(const QString& Plain);
// The plain value of a stored one. A value without the mark is a plain value
// from an older file and comes back as it is; so does a marked value that does
// not decipher under this user's key, so that saving it again loses nothing.
QString UnprotectSecret(const QString& Stored);
// True when the value is in the protected form.
bool IsProtectedSecret(const QString& Stored);
// The next use fetches the key again (tests, or after the key store changed).
void ForgetProtectedStorageKey();
