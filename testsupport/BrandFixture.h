// Brand settings files made by tests: tagged fields enciphered into "dbsettings.dat".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TempProgramFolder;

// Every brand field in the order the reader asks for it, the name "Super Seller" first.
QStringList FullBrandLines();
// Writes the lines (CR LF after each) enciphered as the folder's "dbsettings.dat".
void WriteBrandFile(const TempProgramFolder& Folder, const QStringList& Lines);
// The deciphered text of the folder's "dbsettings.dat"; empty when it does not decipher.
QString DecipheredBrandText(const TempProgramFolder& Folder);
// A GIF of two frames made with ImageMagick.
QByteArray MakeAnimatedGif(int Width, int Height);
QByteArray MakePng(int Width, int Height);
