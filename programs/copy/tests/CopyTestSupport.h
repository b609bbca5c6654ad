// Fixtures shared by the sales-copy tests.
#pragma once

#include "QtPrinters.h"
#include "USalesPage.h"

#include <QString>

// A wizard with every field filled, as a user would leave it.
TSalesPage FilledSalesPage();
// An editor document as the HTML editor serialises it.
QString EditorDocument(const QString& Body);
QString FixtureFile(const QString& Name);
