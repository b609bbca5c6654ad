// Reading a file into an article pane: text files, rich-text files and word-processor
// documents, the last two through Debian's converters.
#pragma once

#include <QString>

enum class TImportKind { PlainText, RichText, WordDocument, WordXmlDocument };

// Chosen by the file's extension alone, whatever the folders are called.
TImportKind ImportKindOf(const QString& Path);

struct TImportedText {
    bool Ok = false;
    bool IsHtml = false; // rich text comes as HTML, so the pane keeps its formatting
    QString Text;
    QString Error; // why the file could not be read
};

// Larger files are refused: an article pane is not made for more, and a link to a device
// could otherwise be read without end.
constexpr qint64 MaxArticleBytes = 32 * 1024 * 1024;

// Reads regular files only (no folder, device or pipe), up to MaxArticleBytes.
TImportedText ReadArticleFile(const QString& Path, int TimeoutMs = 60000);

// A plain text file: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString DecodeArticleBytes(const QByteArray& Bytes);
