#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Reads a little-endian byte stream held in memory. Every read checks what
// remains and raises EReadError (naming the kind of value and the offset) on a
// short read or an implausible length; it never reads past the end.
class TBinaryReader {
public:
    explicit TBinaryReader(QByteArray data);

    int8_t ReadInt8();
    uint8_t ReadByte();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    float ReadSingle();
    // A Single clamped to [aMin, aMax]; NaN or infinity raises EReadError.
    float ReadSingleIn(float aMin, float aMax);
    double ReadDouble();
    // A Double that is a finite number; NaN or infinity raises EReadError.
    double ReadFiniteDouble();
    bool ReadBoolean();  // one byte, non-zero is true
    QByteArray ReadBytes(qint64 count);

    // 7-bit variable-length byte count, then UTF-8.
    QString ReadString();
    // Legacy wide string: Int32 character count; when not 0, a 7-bit
    // variable-length byte count and the UTF-16 text.
    QString ReadWideString();
    // Legacy 8-bit string: Int32 byte count, then the bytes.
    QByteArray ReadAnsiString();

    // An Int32 element count, checked so that count * minElementSize bytes
    // can still follow; `what` names the list in the error.
    int32_t ReadCount(const char* what, qint64 minElementSize = 1);

    qint64 Position() const { return fPos; }
    qint64 Size() const { return fData.size(); }
    qint64 Remaining() const { return fData.size() - fPos; }
    bool AtEnd() const { return fPos >= fData.size(); }
    void Seek(qint64 position);  // raises EReadError outside 0..Size()

private:
    const char* Take(qint64 count, const char* what);
    uint32_t Read7BitLength(const char* what);

    QByteArray fData;
    qint64 fPos = 0;
};

// Writes a little-endian byte stream into memory; the caller saves Data().
class TBinaryWriter {
public:
    void WriteInt8(int8_t v);
    void WriteByte(uint8_t v);
    void WriteInt16(int16_t v);
    void WriteUInt16(uint16_t v);
    void WriteInt32(int32_t v);
    void WriteUInt32(uint32_t v);
    void WriteInt64(int64_t v);
    void WriteUInt64(uint64_t v);
    void WriteSingle(float v);
    void WriteDouble(double v);
    void WriteBoolean(bool v);
    void WriteBytes(const QByteArray& bytes);

    void WriteString(const QString& s);         // 7-bit byte count + UTF-8
    void WriteWideString(const QString& s);     // legacy wide string
    void WriteAnsiString(const QByteArray& s);  // legacy 8-bit string

    // 7 bits a byte, lowest group first, bit 7 set on every byte but the last.
    void Write7BitLength(uint32_t length);

    const QByteArray& Data() const { return fData; }
    qint64 Size() const { return fData.size(); }

private:
    QByteArray fData;
};
