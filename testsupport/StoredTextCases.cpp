/*
 * Pairs stored bytes with the text they must read as, and puts such a value into a file's tagged
 * fields.
 */
#include "StoredTextCases.h"

const std::vector<TStoredTextCase>& StoredTextCases() {
    // Decimal references to characters outside the code page are decoded, so 9733 gives a star,
    // while 60, zero-padded and hexadecimal ones stay as written. An escaped ampersand before such
    // a reference loses one level of escaping.
    static const std::vector<TStoredTextCase> cases = {
        {"CodePageReferences", "a &#60;b&#62; &#38; c, Price&#160;, pw&#38;1",
         "a &#60;b&#62; &#38; c, Price&#160;, pw&#38;1"},
        {"ReferencesToWhatTheCodePageLacks", "star &#9733; &#128512;",
         QString::fromUtf8("star \u2605 \U0001F600")},
        {"ReferencesSpeltOtherwise", "&#09733; &#x2605; &#9733 &#; &",
         "&#09733; &#x2605; &#9733 &#; &"},
        {"MarksTypedAsText", "%#% &#& {caret} &#94;", "%#% &#& {caret} &#94;"},
        {"RawCodePageCharacters",
         "a\xa0"
         "b \xe9\x80",
         QString::fromUtf8("a\u00a0b \u00e9\u20ac")},
        {"LookAlikeOfAReference", "&#38;#9733; &#38;#38;#9733;", "&#9733; &#38;#9733;"},
    };
    return cases;
}

QByteArray WithTagValues(QByteArray File, const QList<QByteArray>& Tags, const QByteArray& Value) {
    for (const QByteArray& tag : Tags) {
        const QByteArray open = "<%%" + tag + "%%>", close = "<%%/" + tag + "%%>";
        const qsizetype start = File.indexOf(open);
        const qsizetype end = File.indexOf(close, start);
        // A tag without both marks leaves the file unchanged; otherwise the text between its first
        // pair is replaced.
        if (start >= 0 && end >= 0)
            File = File.left(start + open.size()) + Value + File.mid(end);
    }
    return File;
}
