// The brand settings text and the news server's replies on any text, and the
// save of a news code into a brand file with a read back.
#include "BrandSettings.h"
#include "FuzzSupport.h"
#include "UNewsProtocol.h"
#include "UUtils.h"
#include "platform/TextFile.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {
// Text may be anything, as the parser has to cope with a damaged brand file. The last two calls
// have no result to compare; they only have to return.
void CheckBrand(const QString& Text) {
    const TBrandFile file = ParseBrandText(Text);
    Check(file.WelcomeList.size() <= 16 && file.BannerList.size() <= 16 &&
              file.LinkList.size() <= 16,
          "a family has at most sixteen members");
    const TBrandPicks picks = PickBrandValues(file);
    // The index is negative exactly when the list is empty: three banners allow 0 to 2, none
    // allows only a negative value.
    Check(picks.BannerIndex < int(file.BannerList.size()) &&
              (picks.BannerIndex < 0) == file.BannerList.isEmpty(),
          "a banner is picked from the list when there is one");
    NewsButtonWanted(picks.Values);
    BrandTier(picks.Values);
}

// Every parser gets the same reply, whichever request it belongs to, so each one also meets
// replies meant for another.
void CheckReplies(const QString& Reply) {
    QStringList list;
    ParseNewsList(Reply, list);
    for (const QString& line : list)
        Check(!line.isEmpty() && line != "OK", "a news line is neither empty nor the success word");
    // Both start with a value, as if left from an earlier reply. Whatever the parser leaves in
    // code goes on to NewsCodeValue.
    QString code = "stale", title = "stale";
    ParseLastNewsCode(Reply, code, title);
    NewsCodeValue(code);
    ParseNewsBody(Reply);
    NewsFailureMessage(Reply, true);
    const QString trimmed = TrimReply(Reply);
    Check(TrimReply(trimmed) == trimmed, "a trimmed reply stays as it is");
    NewsReplyOk(trimmed);
}

// Every line without the news code stays, in order; the code reads back.
void CheckNewsIdSave(const QByteArray& Plain, const QString& Id) {
    const QString folder = FuzzFolder();
    Check(WriteDataFile(folder + BrandFileName, Plain), "a brand file can be written");
    QString error;
    // The check works one way: a refusal needs a tag marker in the code, while a code with a
    // marker that is accepted goes on to the read back.
    if (!WriteLastNewsId(folder, Id, &error)) {
        Check(Id.contains("<%%") || Id.contains("%%>"), "only a code with a tag marker is refused");
        return;
    }
    const QStringList before = SplitLines(DecodeWin1252(Plain));
    const TDataFileText after = ReadDataFile(folder + BrandFileName);
    Check(after.Whole, "the saved brand file deciphers whole");
    QStringList kept = SplitLines(DecodeWin1252(after.Plain));
    // The field takes up one line, so line breaks in the code are expected to be dropped: "12", a
    // line break and "3" read back as "123".
    const QString field = TagField("LastNewsId", QString(Id).remove(u'\r').remove(u'\n'));
    Check(kept.removeOne(field), "the news code's line is there");
    // The new field is already out of kept; now the lines with the tag go from both lists. A file
    // of A, old code, B saved as A, new code, B leaves A, B on both sides.
    QStringList others = before;
    others.removeIf([](const QString& Line) { return Line.contains("<%%LastNewsId%%>"); });
    kept.removeIf([](const QString& Line) { return Line.contains("<%%LastNewsId%%>"); });
    Check(kept == others, "every other line is kept in order");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider input(Data, Size);
    // Saving costs three key derivations: one input in eight tries it.
    const bool save = input.ConsumeIntegralInRange<int>(0, 7) == 0;
    const QString id =
        DecodeWin1252(QByteArray::fromStdString(input.ConsumeRandomLengthString(16)));
    // The same bytes serve as the text to parse and, when a save is tried, as the brand file's
    // content before it.
    const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    const QString text = DecodeWin1252(bytes);
    CheckBrand(text);
    CheckReplies(text);
    if (save)
        CheckNewsIdSave(bytes, id);
    return 0;
}
