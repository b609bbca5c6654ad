// The wizard's settings in a ".set" file: tagged text, one field a line, read forward.
#pragma once

#include "UOptinForm.h"

#include <QString>

bool SaveConfiguration(const QString& FileName, const TOptinSettings& S);

// False when the file does not exist or cannot be read, and S is then untouched.
// A missing field gives an empty text; a choice that is not one of its group's
// digits gives None. The page-1 choice and the form name are not stored.
bool LoadConfiguration(const QString& FileName, TOptinSettings& S);
