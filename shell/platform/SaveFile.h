// Opening an atomic replacement (QSaveFile) so that what a killed save leaves
// behind is cleared by the next save of the same file, and only that.
#pragma once

#include <QString>

class QSaveFile;

// Opens File for writing. Its temporary file stays locked while this copy
// writes it; first the unlocked temporary files of earlier, killed saves of
// the same target are removed.
bool OpenSaveFile(QSaveFile& File, QString* Error = nullptr);
