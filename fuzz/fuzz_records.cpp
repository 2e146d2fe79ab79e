/*
 * Turns a kind, an owner state and a record into a label part and back into a record, in binary or
 * JSON. WithPart picks the part for the kind and passes it to a generic lambda, which reads, fills
 * or writes it through the overloads above it. The fake owner lives in the calling function and so
 * outlasts the use of the part. The reading functions mark that owner as reading before the part
 * is built; the seed functions leave the flag as constructed.
 */
#include "fuzz/fuzz_records.h"

#include "core/kzv_base_library.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"
#include "platform/binary_stream.h"
#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"
#include "tests/core/test_symbol.h"

namespace {

constexpr int32_t kFileVersion = 3000;

// The parts' record operations under one set of names.
template <typename Part>
void ReadRecord(Part& aPart, TBinaryReader& aReader) {
    aPart.ReadData(kFileVersion, aReader);
}
// On an exact match a plain overload wins over the template, so the symbol is read without a
// version argument.
void ReadRecord(TTestSymbol& aPart, TBinaryReader& aReader) { aPart.ReadData(aReader); }
// The version comes from the stream and not from kFileVersion, so a library record has to begin
// with a 32-bit version.
void ReadRecord(TKZVBaseLibrary& aPart, TBinaryReader& aReader) { aPart.ReadHeader(aReader.ReadInt32(), aReader); }

template <typename Part>
QByteArray Record(const Part& aPart) {
    TBinaryWriter writer;
    // Decided at compile time, so a part needs just the one write method that its branch calls.
    if constexpr (std::is_same_v<Part, TKZVBaseLibrary>)
        aPart.WriteHeader(writer);
    else
        aPart.WriteData(writer);
    return writer.Data();
}

// The object that the part's JSON reader takes: the keyed object, or the array element.
template <typename Part>
TJson JsonRecord(const Part& aPart) {
    constexpr bool element =
        std::is_same_v<Part, TKZVLayer> || std::is_same_v<Part, TKZVDimStyle> || std::is_same_v<Part, TKZVCounter>;
    const auto write = [&](TJsonWriter& w) { aPart.WriteJson(w); };
    // Both forms refer into a temporary document; returning by value copies the object out before
    // that temporary is destroyed.
    return element ? WrittenObject(write, true).at(0) : WrittenObject(write).begin().value();
}

template <typename Part>
constexpr bool kHasJson = requires(Part& p, const TJson& j) {
    // True when this call compiles, so a part joins the JSON functions below by having a matching
    // ReadJson.
    p.ReadJson(kFileVersion, j);
};

// Builds a fresh part of the kind in the owner and hands it to aUse.
template <typename Use>
auto WithPart(TFuzzRecord aKind, TFakeLabelOwner& aOwner, Use aUse) {
    // The return type is deduced, so aUse must return the same type for each kind. Some parts are
    // locals of this function: aUse must hand back a value, not a pointer into the part.
    switch (aKind) {
        case TFuzzRecord::Measure: return aUse(aOwner.Measure());
        case TFuzzRecord::BackSurf: return aUse(aOwner.BackSurf());
        case TFuzzRecord::PrintInfo: {
            TKZVBasePrintInfo info(aOwner);
            return aUse(info);
        }
        case TFuzzRecord::Settings: {
            TKZVSettings settings(aOwner);
            return aUse(settings);
        }
        case TFuzzRecord::Layer: return aUse(TKZVLayer::Create(aOwner));
        case TFuzzRecord::DimStyle: return aUse(TKZVDimStyle::Create(aOwner, true));
        case TFuzzRecord::Counter: return aUse(TKZVCounter::Create(aOwner));
        case TFuzzRecord::LibSymbol: {
            TTestSymbol symbol(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
            return aUse(symbol);
        }
        // Leaves the switch for the library below, which also serves a number outside the enum.
        case TFuzzRecord::LibraryHeader: break;
    }
    TKZVBaseLibrary library;
    return aUse(library);
}

// Moves every field of a part away from its default, through the setters.
void Fill(TKZVMeasure& m) {
    m.SetLabelName(QStringLiteral("Küche"));
    m.SetAuthor(QStringLiteral("Ana"));
    m.SetTitle(QStringLiteral("Plan"));
    m.SetWidth(70.5f);
    m.SetRows(5);
    m.SetLabelType(TKZorvekType::ltCircle);
    m.SetInnerCircle(4.0f);
    m.SetDrawScale(50);
    m.SetFormat(QStringLiteral("0.00"));
}
void Fill(TKZVBackSurf& b) {
    b.SetColor(0x80102030);
    b.SetStyle(TKZVBackStyle::biGradVer);
    b.SetPrint(true);
}
void Fill(TKZVBasePrintInfo& p) { p.SetRepetition(3); }
void Fill(TKZVSettings& s) { s.SetTermSize(2.5f); }
void Fill(TKZVLayer& l) { l.SetFontName(QStringLiteral("DejaVu Sans")); }
void Fill(TKZVDimStyle& d) { d.SetPrefix(QStringLiteral("Ø")); }
void Fill(TKZVCounter& c) {
    c.Name = QStringLiteral("No");
    c.SetStep(3);
}
void Fill(TTestSymbol& s) {
    s.SetName(QStringLiteral("Arrow"));
    s.AddLink(int32_t{1000}, int32_t{-2000});
}
void Fill(TKZVBaseLibrary& l) { l.SetCategory(QStringLiteral("Flow")); }

}  // namespace

TFuzzOwnerState TFuzzOwnerState::From(uint8_t aByte) {
    // The remainders fold all 256 bytes onto modes 0 to 3 and units 0 to 6. Byte 27 gives mode 3
    // and unit 6, and byte 28 wraps to 0 and 0.
    return {static_cast<TKZVEditorMode>(aByte % 4), static_cast<TKZVUnits>((aByte / 4) % 7)};
}

uint8_t TFuzzOwnerState::Byte() const {
    // Undoes From within those ranges: mode 2 and unit 5 give 22, and 22 % 4 is 2, 22 / 4 is 5. A
    // byte above 27 does not come back as itself.
    return static_cast<uint8_t>(static_cast<int>(Mode) + 4 * static_cast<int>(Units));
}

namespace {

// Reads the binary record into a fresh part of the kind and hands the part to aUse.
template <typename Use>
auto ReadBinaryPart(TFuzzRecord aKind, TFuzzOwnerState aState, const QByteArray& aRecord, Use aUse) {
    TFakeLabelOwner owner(aState.Mode, aState.Units);
    owner.Reading = true;
    return WithPart(aKind, owner, [&](auto& part) {
        TBinaryReader reader(aRecord);
        ReadRecord(part, reader);
        return aUse(part);
    });
}

}  // namespace

QByteArray RewriteBinary(TFuzzRecord aKind, TFuzzOwnerState aState, const QByteArray& aRecord) {
    return ReadBinaryPart(aKind, aState, aRecord, [](auto& part) { return Record(part); });
}

TJson RewriteJson(TFuzzRecord aKind, TFuzzOwnerState aState, const TJson& aObject) {
    TFakeLabelOwner owner(aState.Mode, aState.Units);
    owner.Reading = true;
    return WithPart(aKind, owner, [&](auto& part) {
        // The body is not compiled for a part without ReadJson, and both returns are TJson, so
        // WithPart still sees one type.
        if constexpr (kHasJson<std::remove_reference_t<decltype(part)>>) {
            part.ReadJson(kFileVersion, aObject);
            return JsonRecord(part);
        }
        return TJson();
    });
}

TJson JsonOfBinary(TFuzzRecord aKind, TFuzzOwnerState aState, const QByteArray& aRecord) {
    return ReadBinaryPart(aKind, aState, aRecord, [](auto& part) {
        if constexpr (kHasJson<std::remove_reference_t<decltype(part)>>) return JsonRecord(part);
        return TJson();
    });
}

QByteArray SeedBinary(TFuzzRecord aKind, TFuzzOwnerState aState, bool aFilled) {
    TFakeLabelOwner owner(aState.Mode, aState.Units);
    return WithPart(aKind, owner, [&](auto& part) {
        // The overload is chosen by the part's type, so a new kind needs its own Fill before this
        // compiles.
        if (aFilled) Fill(part);
        return Record(part);
    });
}

TJson SeedJson(TFuzzRecord aKind, TFuzzOwnerState aState, bool aFilled) {
    TFakeLabelOwner owner(aState.Mode, aState.Units);
    return WithPart(aKind, owner, [&](auto& part) {
        if constexpr (kHasJson<std::remove_reference_t<decltype(part)>>) {
            if (aFilled) Fill(part);
            return JsonRecord(part);
        }
        return TJson();
    });
}

QByteArray FuzzInput(TFuzzRecord aKind, TFuzzOwnerState aState, const QByteArray& aRecord) {
    QByteArray input;
    // The kind is stored as its enum value, so reordering TFuzzRecord changes the meaning of
    // inputs already saved.
    input.append(static_cast<char>(aKind));
    input.append(static_cast<char>(aState.Byte()));
    return input + aRecord;
}
