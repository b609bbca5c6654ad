// The installed fonts as the font lists offer them.
#pragma once

#include <QString>
#include <QStringList>

// The installed outline fonts, sorted without regard to case.
QStringList InstalledFontFamilies();

// Wanted when Families holds it; else the installed font that the font system shows in its
// place (a metric-compatible one where there is one); else the first of Families. A list
// never starts on no font or on one that is not there.
QString InstalledFontFor(const QString& Wanted, const QStringList& Families);
