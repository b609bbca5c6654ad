/*
 * Cuts a text into words, sentences and paragraphs in one pass, and puts typographic characters
 * into plain form. Sentences and paragraphs are stored as word indexes, so their bounds come from
 * the word list as it grows. A unit opens only where a word starts, so a row of separators adds no
 * empty unit.
 */
#include "UWords.h"

namespace {

bool IsSeparator(QChar C) {
    switch (C.unicode()) {
    case 10:
    case 13:
    case ' ':
    case '!':
    case ',':
    case '.':
    case ';':
    case '?':
        return true;
    default:
        return false;
    }
}

bool EndsSentence(QChar C) {
    const char16_t U = C.unicode();
    return U == 10 || U == 13 || U == '!' || U == '.' || U == '?';
}

bool EndsParagraph(QChar C) {
    return C.unicode() == 10 || C.unicode() == 13;
}

} // namespace

void SplitText(const QString& Text, TListWords& Words, TListSentences& Sentences,
               TListParagraphs& Paragraphs) {
    Words.ClearAll();
    Sentences.ClearAll();
    Paragraphs.ClearAll();
    int WordStart = -1;
    int SentenceFirst = -1;
    int ParagraphFirst = -1;
    const int Length = int(Text.size());
    for (int i = 1; i <= Length; ++i) {
        const QChar C = Text[i - 1];
        if (IsSeparator(C)) {
            // The word goes in first, because a sentence or paragraph that ends at the same
            // character takes Words.Count() - 1 as its last word. In "a b." the dot at i = 4
            // stores the word 3 to 4, then the sentence 0 to 1.
            if (WordStart != -1) {
                Words.AddWord(WordStart, i, clWhite);
                WordStart = -1;
            }
            if (SentenceFirst != -1 && EndsSentence(C)) {
                Sentences.AddSentence(SentenceFirst, Words.Count() - 1);
                SentenceFirst = -1;
            }
            if (ParagraphFirst != -1 && EndsParagraph(C)) {
                Paragraphs.AddParagraph(ParagraphFirst, Words.Count() - 1);
                ParagraphFirst = -1;
            }
        } else if (WordStart == -1) {
            WordStart = i;
            if (SentenceFirst == -1)
                SentenceFirst = Words.Count();
            if (ParagraphFirst == -1)
                ParagraphFirst = Words.Count();
        }
    }
    if (WordStart != -1)
        Words.AddWord(WordStart, Length + 1, clWhite);
    if (SentenceFirst != -1)
        Sentences.AddSentence(SentenceFirst, Words.Count() - 1);
    if (ParagraphFirst != -1)
        Paragraphs.AddParagraph(ParagraphFirst, Words.Count() - 1);
}

QString CleanArticleText(const QString& Text) {
    QString Clean = Text;
    // Each swap is one character for one, so the length stays the same; IsSeparator knows the
    // space only in its plain form.
    Clean.replace(QChar(0x00A0), QChar(' '));
    Clean.replace(QChar(0x2019), QChar('\''));
    Clean.replace(QChar(0x2013), QChar('-'));
    return Clean;
}
