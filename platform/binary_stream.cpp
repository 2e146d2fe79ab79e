/*
 * Decodes and encodes a little-endian byte stream held in memory. Each read passes through Take,
 * which checks the bytes that remain and moves the position on, so that a bad length raises
 * EReadError instead of reaching past the end. The writer appends to one growing buffer, and its
 * string formats mirror the reader's: a writer method and the reader method of the same kind must
 * change together.
 */
#include "platform/binary_stream.h"

#include "platform/exceptions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Load and Store copy bytes as they lie in memory, with no swapping.
static_assert(std::endian::native == std::endian::little, "streams assume a little-endian host");

[[noreturn]] void Fail(const QString& problem, const char* what, qint64 offset) {
    throw EReadError(QStringLiteral("%1 reading %2 at offset %3").arg(problem, QString::fromLatin1(what)).arg(offset));
}

}  // namespace

TBinaryReader::TBinaryReader(QByteArray data) : fData(std::move(data)) {}

// Comparing with Remaining() instead of adding to the position keeps a huge count from
// overflowing. On failure the position stays where it was; the answer points into fData.
const char* TBinaryReader::Take(qint64 count, const char* what) {
    if (count < 0) Fail(QStringLiteral("Negative length %1").arg(count), what, fPos);
    if (count > Remaining()) Fail(QStringLiteral("Unexpected end of data"), what, fPos);
    const char* p = fData.constData() + fPos;
    fPos += count;
    return p;
}

namespace {

template <typename T>
T Load(const char* p) {
    T v;
    // The value may lie at an odd address, where reading through a cast pointer would be
    // undefined.
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

int8_t TBinaryReader::ReadInt8() { return Load<int8_t>(Take(1, "Int8")); }
uint8_t TBinaryReader::ReadByte() { return Load<uint8_t>(Take(1, "Byte")); }
int16_t TBinaryReader::ReadInt16() { return Load<int16_t>(Take(2, "Int16")); }
uint16_t TBinaryReader::ReadUInt16() { return Load<uint16_t>(Take(2, "UInt16")); }
int32_t TBinaryReader::ReadInt32() { return Load<int32_t>(Take(4, "Int32")); }
uint32_t TBinaryReader::ReadUInt32() { return Load<uint32_t>(Take(4, "UInt32")); }
int64_t TBinaryReader::ReadInt64() { return Load<int64_t>(Take(8, "Int64")); }
uint64_t TBinaryReader::ReadUInt64() { return Load<uint64_t>(Take(8, "UInt64")); }
float TBinaryReader::ReadSingle() { return Load<float>(Take(4, "Single")); }
float TBinaryReader::ReadSingleIn(float aMin, float aMax) {
    const qint64 at = Position();
    const float value = ReadSingle();
    // Checked before the clamp, which would pass NaN through since its comparisons with the limits
    // are false.
    if (!std::isfinite(value)) throw EReadError(QStringLiteral("Single at offset %1 is not a finite number").arg(at));
    return std::clamp(value, aMin, aMax);
}
double TBinaryReader::ReadDouble() { return Load<double>(Take(8, "Double")); }

double TBinaryReader::ReadFiniteDouble() {
    const qint64 at = Position();
    const double value = ReadDouble();
    if (!std::isfinite(value)) throw EReadError(QStringLiteral("Double at offset %1 is not a finite number").arg(at));
    return value;
}
bool TBinaryReader::ReadBoolean() { return Load<uint8_t>(Take(1, "Boolean")) != 0; }

QByteArray TBinaryReader::ReadBytes(qint64 count) {
    const char* p = Take(count, "bytes");
    return QByteArray(p, count);
}

// 7 bits a byte, low group first, high bit = more; at most 5 bytes for 32 bits.
uint32_t TBinaryReader::Read7BitLength(const char* what) {
    // Bytes AC 02 give 0x2C + (2 << 7) = 300. Errors name the offset of the first length byte.
    const qint64 start = fPos;
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const uint8_t b = Load<uint8_t>(Take(1, what));
        // Only bits 28 to 31 are left for the fifth byte; a larger value would overflow or
        // announce a sixth byte.
        if (shift == 28 && b > 0x0F) Fail(QStringLiteral("Length over 32 bits"), what, start);
        value |= uint32_t{b & 0x7Fu} << shift;
        if ((b & 0x80) == 0) {
            // A last group of zero adds nothing: 85 00 would be a second way to write 5, so it is
            // refused.
            if (b == 0 && shift > 0) Fail(QStringLiteral("Overlong length"), what, start);
            return value;
        }
    }
    Fail(QStringLiteral("Length over 32 bits"), what, start);
}

QString TBinaryReader::ReadString() {
    const uint32_t length = Read7BitLength("String length");
    const char* p = Take(length, "String");
    // Malformed UTF-8 does not raise; Qt puts replacement characters in its place.
    return QString::fromUtf8(p, length);
}

QString TBinaryReader::ReadWideString() {
    const qint64 start = fPos;
    const int32_t chars = Load<int32_t>(Take(4, "WideString character count"));
    if (chars == 0) return {};
    if (chars < 0) Fail(QStringLiteral("Negative character count %1").arg(chars), "WideString", start);
    const uint32_t bytes = Read7BitLength("WideString length");
    // The two lengths must agree: 3 characters need 6 bytes.
    if (bytes != 2 * uint64_t(chars))
        Fail(QStringLiteral("Byte count %1 does not match %2 characters").arg(bytes).arg(chars), "WideString", start);
    const char* p = Take(bytes, "WideString");
    // Allocated only after Take has found the bytes, so a false count cannot claim memory.
    QString s(chars, Qt::Uninitialized);
    std::memcpy(s.data(), p, bytes);
    return s;
}

QByteArray TBinaryReader::ReadAnsiString() {
    const qint64 start = fPos;
    const int32_t length = Load<int32_t>(Take(4, "AnsiString length"));
    if (length < 0 || length > Remaining())
        Fail(QStringLiteral("Implausible length %1").arg(length), "AnsiString", start);
    return QByteArray(Take(length, "AnsiString"), length);
}

int32_t TBinaryReader::ReadCount(const char* what, qint64 minElementSize) {
    const qint64 start = fPos;
    const int32_t count = Load<int32_t>(Take(4, what));
    // Dividing avoids the overflow of count * minElementSize: with 100 bytes left and elements of
    // 8, at most 12 pass. A minimum of 0 leaves only the negative check.
    if (count < 0 || (minElementSize > 0 && count > Remaining() / minElementSize))
        Fail(QStringLiteral("Implausible count %1").arg(count), what, start);
    return count;
}

void TBinaryReader::Seek(qint64 position) {
    if (position < 0 || position > Size())
        Fail(QStringLiteral("Position %1 outside the data").arg(position), "seek", fPos);
    fPos = position;
}

namespace {

template <typename T>
void Store(QByteArray& data, T v) {
    data.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

void TBinaryWriter::WriteInt8(int8_t v) { Store(fData, v); }
void TBinaryWriter::WriteByte(uint8_t v) { Store(fData, v); }
void TBinaryWriter::WriteInt16(int16_t v) { Store(fData, v); }
void TBinaryWriter::WriteUInt16(uint16_t v) { Store(fData, v); }
void TBinaryWriter::WriteInt32(int32_t v) { Store(fData, v); }
void TBinaryWriter::WriteUInt32(uint32_t v) { Store(fData, v); }
void TBinaryWriter::WriteInt64(int64_t v) { Store(fData, v); }
void TBinaryWriter::WriteUInt64(uint64_t v) { Store(fData, v); }
void TBinaryWriter::WriteSingle(float v) { Store(fData, v); }
void TBinaryWriter::WriteDouble(double v) { Store(fData, v); }
// The type is named because the conditional is an int and would be stored as 4 bytes.
void TBinaryWriter::WriteBoolean(bool v) { Store<uint8_t>(fData, v ? 1 : 0); }
void TBinaryWriter::WriteBytes(const QByteArray& bytes) { fData.append(bytes); }

void TBinaryWriter::Write7BitLength(uint32_t length) {
    while (length >= 0x80) {
        // The cast keeps the low 7 bits with bit 7 set: 300 | 0x80 is 0x1AC, stored as AC, and 2
        // follows as the last byte.
        Store<uint8_t>(fData, uint8_t(length | 0x80));
        length >>= 7;
    }
    Store<uint8_t>(fData, uint8_t(length));
}

namespace {

uint32_t CheckedLength(qsizetype size, const char* what) {
    // The limit is that of Int32, since the legacy formats store their lengths signed.
    if (size > std::numeric_limits<int32_t>::max())
        throw ERangeError(QStringLiteral("%1 too long to write").arg(QString::fromLatin1(what)));
    return uint32_t(size);
}

}  // namespace

void TBinaryWriter::WriteString(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    Write7BitLength(CheckedLength(utf8.size(), "String"));
    fData.append(utf8);
}

void TBinaryWriter::WriteWideString(const QString& s) {
    const uint32_t chars = CheckedLength(s.size(), "WideString");
    WriteInt32(int32_t(chars));
    if (chars == 0) return;
    // The byte count must fit too, which limits the text to 1073741823 characters.
    Write7BitLength(CheckedLength(qsizetype(2) * s.size(), "WideString"));
    fData.append(reinterpret_cast<const char*>(s.utf16()), 2 * s.size());
}

void TBinaryWriter::WriteAnsiString(const QByteArray& s) {
    WriteInt32(int32_t(CheckedLength(s.size(), "AnsiString")));
    fData.append(s);
}
