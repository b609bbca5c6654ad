// The look shared by every form: a style sheet built into the program, which
// "mainskin.dat" in the program folder may replace.
#pragma once

#include <QString>

QString BuiltInSkin();
void ApplyBuiltInSkin();
// Qt skips what it cannot parse, so a damaged sheet only loses its bad rules.
void ApplySkin(const QString& StyleSheet);
