#include "FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

QStringList InstalledFontFamilies() {
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family))
            families.append(family);
    families.sort(Qt::CaseInsensitive);
    return families;
}

QString InstalledFontFor(const QString& Wanted, const QStringList& Families) {
    for (const QString& name : {Wanted, QFontInfo(QFont(Wanted)).family()}) {
        const qsizetype index = Families.indexOf(name);
        if (index >= 0)
            return Families.at(index);
    }
    return Families.value(0);
}
