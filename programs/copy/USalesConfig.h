// The sales-copy configuration file: the wizard's fields as tagged text,
// one field per line, read forward in the order they were written.
#pragma once

#include "USalesPage.h"

#include <QString>
#include <QStringList>

QStringList SalesConfigLines(const TSalesPage& Page);
// Throws EConvertError, naming the field, for a bad number, boolean or colour.
// Fields the text does not hold (or holds too early) come back empty.
TSalesPage ParseSalesConfig(const QString& Text);

bool SaveSalesConfig(const QString& FileName, const TSalesPage& Page);
// False when the file cannot be read; throws as ParseSalesConfig does.
bool LoadSalesConfig(const QString& FileName, TSalesPage& Page);
