// The look shared by every form: a style sheet built into the program, which
// "mainskin.dat" in the program folder may replace.
#pragma once

#include <QByteArray>
#include <QString>

// A style sheet is a few kilobytes; a larger file is no skin of ours.
const qint64 MaxSkinFileSize = 4 * 1024 * 1024;

QString BuiltInSkin();
void ApplyBuiltInSkin();
// The skin file's sheet, UTF-8 text; a file that is no such text (a skin of
// another format, a damaged file) or holds no rule at all leaves the look as it is.
void ApplySkinFile(const QByteArray& Bytes);
