#include "ZipContainer.h"

namespace {
constexpr quint16 VersionNeeded = 51;
constexpr quint16 DosDate1980 = (1 << 5) | 1; // 1 January 1980

void Put16(QByteArray& Out, quint16 V) {
    Out.append(char(V & 0xFF)).append(char(V >> 8));
}

void Put32(QByteArray& Out, quint32 V) {
    Put16(Out, quint16(V & 0xFFFF));
    Put16(Out, quint16(V >> 16));
}

// Vendor version 2 (AE-2: no CRC), vendor "AE", key strength, stored data.
QByteArray AesExtraField(int Mode) {
    QByteArray Extra;
    Put16(Extra, ZipAesExtraId);
    Put16(Extra, 7);
    Put16(Extra, 2);
    Extra.append("AE");
    Extra.append(char(Mode));
    Put16(Extra, 0);
    return Extra;
}

// The fields that the local and the central header share, from "version needed" on.
QByteArray CommonHeaderFields(const QByteArray& Name, const QByteArray& Extra, quint32 Stored,
                              quint32 Plain) {
    QByteArray Out;
    Put16(Out, VersionNeeded);
    Put16(Out, 0x0001); // encrypted
    Put16(Out, ZipAesMethod);
    Put16(Out, 0);
    Put16(Out, DosDate1980);
    Put32(Out, 0); // AE-2 leaves the CRC out
    Put32(Out, Stored);
    Put32(Out, Plain);
    Put16(Out, quint16(Name.size()));
    Put16(Out, quint16(Extra.size()));
    return Out;
}

} // namespace

QByteArray ZipOfOneEntry(const QByteArray& Name, const QByteArray& EncryptedFile, qint64 PlainSize,
                         int Mode) {
    const QByteArray Extra = AesExtraField(Mode);
    const QByteArray Common =
        CommonHeaderFields(Name, Extra, quint32(EncryptedFile.size()), quint32(PlainSize));
    QByteArray Zip;
    Put32(Zip, 0x04034B50);
    Zip += Common + Name + Extra + EncryptedFile;
    const qsizetype CentralStart = Zip.size();
    Put32(Zip, 0x02014B50);
    Put16(Zip, VersionNeeded); // version made by
    Zip += Common;
    Put16(Zip, 0); // comment length
    Put16(Zip, 0); // disk
    Put16(Zip, 0); // internal attributes
    Put32(Zip, 0); // external attributes
    Put32(Zip, 0); // offset of the local header
    Zip += Name + Extra;
    const qsizetype CentralSize = Zip.size() - CentralStart;
    Put32(Zip, 0x06054B50);
    Put32(Zip, 0); // this disk, disk of the central directory
    Put16(Zip, 1);
    Put16(Zip, 1);
    Put32(Zip, quint32(CentralSize));
    Put32(Zip, quint32(CentralStart));
    Put16(Zip, 0);
    return Zip;
}
