// The article text model: an article's words, sentences and paragraphs as
// index ranges into its cleaned text.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Colour values in the form $00BBGGRR, as the comparison marks words.
constexpr std::int32_t clWhite = 0xFFFFFF;

struct TWord {
    std::int32_t StartPos; // first character, counted from 1
    std::int32_t EndPos;   // just after the last character
    std::int32_t Color;    // clWhite while the word is not matched
};

struct TSentence {
    std::int32_t FirstWord;
    std::int32_t LastWord;
};

struct TParagraph {
    std::int32_t FirstWord;
    std::int32_t LastWord;
};

// A list of one kind of unit in text order, addressed by index.
template <class TRecord> class TUnitList {
  public:
    int Count() const { return int(FItems.size()); }
    TRecord& operator[](int Index) { return FItems[std::size_t(Index)]; }
    const TRecord& operator[](int Index) const { return FItems[std::size_t(Index)]; }
    // The entry string of a unit: its first field in decimal.
    QString Strings(int Index) const { return QString::number(FItems[std::size_t(Index)].*Key()); }
    void ClearAll() { FItems.clear(); }

  protected:
    void Append(const TRecord& Item) { FItems.push_back(Item); }

  private:
    static constexpr auto Key() {
        if constexpr (requires { &TRecord::StartPos; })
            return &TRecord::StartPos;
        else
            return &TRecord::FirstWord;
    }
    std::vector<TRecord> FItems;
};

class TListWords : public TUnitList<TWord> {
  public:
    void AddWord(std::int32_t StartPos, std::int32_t EndPos, std::int32_t Color) {
        Append({StartPos, EndPos, Color});
    }
};

class TListSentences : public TUnitList<TSentence> {
  public:
    void AddSentence(std::int32_t FirstWord, std::int32_t LastWord) {
        Append({FirstWord, LastWord});
    }
};

class TListParagraphs : public TUnitList<TParagraph> {
  public:
    void AddParagraph(std::int32_t FirstWord, std::int32_t LastWord) {
        Append({FirstWord, LastWord});
    }
};

// One article's three lists, made by the same split.
struct TArticleUnits {
    TListWords Words;
    TListSentences Sentences;
    TListParagraphs Paragraphs;
};

// Rebuilds the three lists from Text; positions count characters of Text from 1.
void SplitText(const QString& Text, TListWords& Words, TListSentences& Sentences,
               TListParagraphs& Paragraphs);
// Turns no-break spaces, right single quotation marks and en dashes into their plain forms.
QString CleanArticleText(const QString& Text);
// The characters of Text that a word starts at, inclusive of the start, exclusive of the end.
inline QStringView WordText(const QString& Text, const TWord& Word) {
    return QStringView(Text).mid(Word.StartPos - 1, Word.EndPos - Word.StartPos);
}
