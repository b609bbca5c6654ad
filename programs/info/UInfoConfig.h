// The wizard's settings in a ".set" file: tagged text, one field a line.
#pragma once

#include "UInfoBox.h"

#include <QString>

bool SaveConfiguration(const QString& FileName, const TInfoBoxSettings& S);

// False when the file is missing or unreadable, and S is then untouched. A value
// that does not convert throws EConvertError; the fields read before it stay in S.
bool LoadConfiguration(const QString& FileName, TInfoBoxSettings& S);
