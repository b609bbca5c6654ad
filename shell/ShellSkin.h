// The look shared by every form: a style sheet built into the program, which
// "mainskin.dat" in the program folder may replace.
#pragma once

#include <QByteArray>
#include <QString>

QString BuiltInSkin();
void ApplyBuiltInSkin();
// The skin file's sheet, UTF-8 text; a file that is no such text (a skin of
// another format, a damaged file) leaves the look as it is.
void ApplySkinFile(const QByteArray& Bytes);
