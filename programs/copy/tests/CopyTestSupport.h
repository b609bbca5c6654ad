// Fixtures shared by the sales-copy tests.
#pragma once

#include "USalesPage.h"

#include <QString>

// A wizard with every field filled, as a user would leave it.
TSalesPage FilledSalesPage();
// An editor document as the HTML editor serialises it.
QString EditorDocument(const QString& Body);
QString FixtureFile(const QString& Name);

#include <ostream>

// Readable failures for Qt strings.
inline void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}
