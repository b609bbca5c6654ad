// The tagged-text reader and the small text routines of the shell on any text:
// what is written reads back, and the forward reader only ever moves forward.
#include "FuzzSupport.h"
#include "UUtils.h"
#include "platform/TextFile.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {
// Tags are ASCII names.
QString TagName(FuzzedDataProvider& Input) {
    return NameFrom(Input, "AbcdefghijklmnopqrstuvwxyZ0123456789", 12);
}

QString Text(FuzzedDataProvider& Input, size_t MaxBytes) {
    return DecodeWin1252(QByteArray::fromStdString(Input.ConsumeRandomLengthString(MaxBytes)));
}

// The reader shortens rest in place, so Text is kept to compare with. A value "v" before
// "<%%/X%%>b" must leave rest at "<%%/X%%>b": the close tag is not consumed. For an empty value
// nothing is claimed about where rest begins.
void CheckForwardReader(const QString& OpenTag, const QString& CloseTag, const QString& Text) {
    QString rest = Text;
    const QString value = ExtractTagValue(OpenTag, CloseTag, rest);
    Check(Text.endsWith(rest), "the reader leaves a tail of the text");
    Check(rest.size() + value.size() <= Text.size(), "the value comes out of the text");
    if (!value.isEmpty())
        Check(rest.startsWith(CloseTag, Qt::CaseInsensitive), "a value ends at its close tag");
}

void CheckFieldsReadBack(const QString& Tag1, const QString& Value1, const QString& Tag2,
                         const QString& Value2) {
    QString text = TextTagField(Tag1, Value1) + "\r\n" + TextTagField(Tag2, Value2) + "\r\n";
    Check(ExtractTextTagField(Tag1, text) == Value1, "the first field reads back whole");
    // Tags match without regard to case, so with "Abc" and "aBC" a search for the second would
    // find the first field; the check is then left out.
    if (Tag2.compare(Tag1, Qt::CaseInsensitive) != 0)
        Check(ExtractTextTagField(Tag2, text) == Value2, "the second field reads back whole");
}

// The list starts with an old entry, which must be gone afterwards or the joined text would
// differ. A closing separator yields no empty last piece: "a^b^" splits into "a" and "b", so it is
// added back before comparing.
void CheckSplitString(const QString& Text) {
    QStringList pieces{"left over"};
    SplitString(u'^', Text, pieces);
    QString joined = pieces.join(u'^');
    if (Text.endsWith(u'^'))
        joined += u'^';
    Check(joined == Text, "the pieces make up the text");
}

// Text that is no colour may be refused with EConvertError. Otherwise only the low 24 bits have to
// survive, as a web colour holds no more: 0xFF123456 comes back as 0x123456.
void CheckColours(const QString& Text) {
    try {
        const TColor colour = HtmlToColor(Text);
        Check(HtmlToColor(ColorToHtml(colour)) == (colour & 0xFFFFFF),
              "a web colour reads back as the colour it was written from");
    } catch (const EConvertError&) {
    }
}

void CheckLinesAndCodePage(const QString& Text, const QByteArray& Bytes) {
    const QStringList lines = SplitLines(Text);
    // The lists are compared and not the texts, because joining writes every line break as CRLF
    // whatever it was before.
    Check(SplitLines(JoinLinesCRLF(lines)) == lines, "lines joined and split stay the same");
    Check(EncodeWin1252(DecodeWin1252(Bytes)) == Bytes, "every byte survives the code page");
    // Just one break may go: if Text itself ends in CRLF, that one has to stay.
    Check(StripTrailingCRLF(Text + "\r\n") == Text, "one trailing line break comes off");
}
} // namespace

// The order of the draws decides how an input is read, so changing it gives saved inputs a
// different meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider input(Data, Size);
    const QString tag1 = TagName(input), tag2 = TagName(input);
    const QString value1 = Text(input, 256), value2 = Text(input, 256);
    const QByteArray rest = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    const QString text = DecodeWin1252(rest);

    CheckForwardReader("<%%" + tag1 + "%%>", "<%%/" + tag1 + "%%>", text);
    // The markers here are arbitrary texts, possibly empty or equal, and not well-formed tags.
    CheckForwardReader(value1, value2, text);
    CheckFieldsReadBack(tag1, value1, tag2, value2);
    // The first value is now the whole remaining text, which may hold line breaks and pieces of
    // tags and must still read back whole.
    CheckFieldsReadBack(tag1, text, tag2, value1);
    CheckSplitString(text);
    CheckColours(value1);
    CheckLinesAndCodePage(text, rest);
    // The results of these two are not compared; they only have to cope with any text.
    DecodeHexEscapes(text);
    EncodeLineBreaks(text);
    return 0;
}
