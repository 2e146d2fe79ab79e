/*
 * Saves and loads the laid-out lines of a text item, as a counted binary list or a JSON array.
 * Each reader takes the same four values its writer puts, and the binary pair also depends on
 * their order and widths.
 */
#include "items/kzv_item_lines.h"

#include "platform/binary_stream.h"
#include "platform/json_writer.h"

#include <nlohmann/json.hpp>

void KZVWriteTxtLines(TBinaryWriter& bW, const TxtLines& aLines) {
    bW.WriteInt32(static_cast<int32_t>(aLines.size()));
    for (const TKZVTxtInf& line : aLines) {
        bW.WriteInt32(line.txF);
        bW.WriteInt32(line.txT);
        bW.WriteInt64(line.bX);
        bW.WriteInt64(line.bY);
    }
}

TxtLines KZVReadTxtLines(TBinaryReader& bR, const char* aWhat) {
    // Each line is two Int32 and two Int64.
    const int32_t count = bR.ReadCount(aWhat, 24);
    // The vector is sized only after ReadCount has checked the count at 24 bytes a line, so ten
    // lines need 240 bytes.
    TxtLines lines(static_cast<size_t>(count));
    for (TKZVTxtInf& line : lines) {
        line.txF = bR.ReadInt32();
        line.txT = bR.ReadInt32();
        line.bX = bR.ReadInt64();
        line.bY = bR.ReadInt64();
    }
    return lines;
}

void KZVWriteTxtLinesJson(TJsonWriter& aWriter, const TxtLines& aLines) {
    const TJsonScope positions = aWriter.Arr("TextPos");
    for (const TKZVTxtInf& line : aLines) {
        const TJsonScope entry = aWriter.Obj();
        aWriter.Put("FromPos", line.txF);
        aWriter.Put("ToPos", line.txT);
        aWriter.Put("BaseX", line.bX);
        aWriter.Put("BaseY", line.bY);
    }
}

TxtLines KZVReadTxtLinesJson(const TJson& aJson) {
    TxtLines lines;
    for (const TJson& entry : KZVJson::Arr(aJson, "TextPos")) {
        TKZVTxtInf line;
        // Positions are 32-bit and saturate, so 3,000,000,000 is read as 2,147,483,647; the
        // coordinates keep 64 bits.
        line.txF = KZVJson::IntSaturated<int32_t>(entry, "FromPos");
        line.txT = KZVJson::IntSaturated<int32_t>(entry, "ToPos");
        line.bX = KZVJson::Int(entry, "BaseX");
        line.bY = KZVJson::Int(entry, "BaseY");
        lines.push_back(line);
    }
    return lines;
}
