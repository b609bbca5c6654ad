// The coupon script's record lists on any reply, and records written as the
// script writes them read back field by field.
#include "FuzzSupport.h"
#include "UCouponActions.h"
#include "platform/TextFile.h"

namespace {
// Each field in double quotes with its quotes doubled, "," between fields, "^"
// after each record, "OK" at the end.
QString QuotedRecordList(const QList<QStringList>& Records) {
    QString reply;
    for (const QStringList& record : Records) {
        QStringList fields;
        for (const QString& field : record)
            fields << '"' + QString(field).replace("\"", "\"\"") + '"';
        reply += fields.join(',') + '^';
    }
    return reply + "OK";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider input(Data, Size);
    QList<QStringList> records(input.ConsumeIntegralInRange<int>(1, 4));
    for (QStringList& record : records)
        for (int i = input.ConsumeIntegralInRange<int>(1, 5); i > 0; --i)
            record << DecodeWin1252(QByteArray::fromStdString(input.ConsumeRandomLengthString(24)));
    const QString reply =
        DecodeWin1252(QByteArray::fromStdString(input.ConsumeRemainingBytesAsString()));

    ReadQuotedRecordList(reply);
    QList<TCouponRow> rows;
    ReadCouponRows(reply, rows);
    Check(ReadQuotedRecordList(QuotedRecordList(records)) == records,
          "every field of a record list reads back whole");
    return 0;
}
