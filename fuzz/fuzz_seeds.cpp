/*
 * Generates starting inputs by building real records, files and labels with the program's own
 * writers, plus hand-written texts for the parsers and barcodes. main runs one generator after
 * another, and each puts its selector bytes in front of the payload and hands the result to Save.
 * The selectors let one target cover several readers or options. The generators share no state but
 * the root directory, and names are numbered or built from the parameters, so a second run
 * overwrites the same files.
 */
#include "core/kzv_base_item.h"
#include "fuzz/fuzz_label.h"
#include "fuzz/fuzz_records.h"
#include "legacy/zvlab.h"
#include "platform/binary_stream.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <nlohmann/json.hpp>

// Writes the seed corpora of the fuzz targets under the directory given, one folder per target.
namespace {

void Save(const QString& aDir, const QString& aName, const QByteArray& aBytes) {
    QDir().mkpath(aDir);
    QFile file(QDir(aDir).filePath(aName));
    // A short write counts as a failure like a failed open. Either one ends the whole program with
    // status 1, so an incomplete corpus does not pass for a finished one.
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// The braces reject a constant outside 0 to 255 at compile time, since that would be a narrowing
// conversion.
QByteArray Bytes(std::initializer_list<uint8_t> aBytes) {
    QByteArray bytes;
    for (uint8_t b : aBytes) bytes.append(static_cast<char>(b));
    return bytes;
}

void Records(const QString& aRoot) {
    const TFuzzOwnerState states[] = {{TKZVEditorMode::emLabelling, TKZVUnits::unMM},
                                      {TKZVEditorMode::emDrawing, TKZVUnits::unINCH}};
    // Two states and two fill modes for each kind give 36 binary files and, for kinds 0 to 6, 28
    // JSON files.
    for (int kind = 0; kind < kBinaryRecords; ++kind)
        for (const TFuzzOwnerState& state : states)
            for (bool filled : {false, true}) {
                const auto k = static_cast<TFuzzRecord>(kind);
                // The name holds the kind, the state byte and the fill flag, so a seed can be
                // traced back to its parameters.
                const QString name = QStringLiteral("%1-%2-%3").arg(kind).arg(state.Byte()).arg(filled);
                Save(aRoot + "/record_binary", name, FuzzInput(k, state, SeedBinary(k, state, filled)));
                // The JSON kinds have to come first in the enum for this comparison to pick them;
                // for the others SeedJson returns a null value.
                if (kind < kJsonRecords)
                    Save(aRoot + "/record_json", name, FuzzInput(k, state, KZVJson::Dump(SeedJson(k, state, filled))));
            }
}

void Ini(const QString& aRoot) {
    QTemporaryDir dir;
    int n = 0;
    for (TIniEncoding encoding : {TIniEncoding::Ansi, TIniEncoding::Utf8}) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("seed%1.ini").arg(n));
        {
            // The inner block destroys the ini object before the file is read back, and UpdateFile
            // has put the text on disk by then.
            TMemIniFile ini(path, encoding);
            // The É lies outside ASCII, so it can be stored differently under the two encodings;
            // the other entries are plain ASCII.
            ini.WriteString(QStringLiteral("Messages"), QStringLiteral("infLabelName"), QStringLiteral("Étiquette"));
            ini.WriteInteger(QStringLiteral("Messages"), QStringLiteral("Count"), -12);
            ini.WriteBool(QStringLiteral("Options"), QStringLiteral("Grid"), true);
            ini.UpdateFile();
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // The leading byte tells the encoding: 0 for Ansi and 1 for Utf8, following the order of
        // the loop.
        Save(aRoot + "/ini", QString::number(n), QByteArray(1, static_cast<char>(n)) + file.readAll());
        ++n;
    }
}

void Parsers(const QString& aRoot) {
    const char* texts[] = {"123",
                           " -2147483648",
                           "$7FFFFFFF",
                           "0x1F",
                           "-1.5E3",
                           "0.25",
                           "1e-5",
                           "#,##0.00;(#,##0.00);zero",
                           "0.0E+00",
                           "'lit'0\"x\"",
                           "dddd d mmmm yyyy hh:nn:ss.zzz ampm",
                           "c",
                           "yy/m/d h:n:s a/p"};
    // The fraction is 7/8, so the double holds the value exactly.
    const double number = 45678.875;  // 2025-01-21 21:00
    int n = 0;
    for (const char* text : texts)
        for (uint8_t parser = 0; parser < 6; ++parser) {
            // Each text goes to each of the six parser numbers, suited to it or not: 13 texts give
            // 78 files. File 16 is text 2, "$7FFFFFFF", with parser 4.
            QByteArray input(1, static_cast<char>(parser));
            // The eight bytes are in the byte order of the machine that runs the generator.
            input.append(reinterpret_cast<const char*>(&number), sizeof number);
            Save(aRoot + "/parsers", QString::number(n++), input + text);
        }
}

void Barcodes(const QString& aRoot) {
    // Four selector bytes, then the text to encode. The hex escapes stand at the end of their
    // literals because an escape would swallow hex digits after it. The lone \xe9 is not valid
    // UTF-8, unlike the umlauts in the last entry.
    const QByteArray inputs[] = {
        Bytes({0, 0, 1, 0}) + "451234567890",
        Bytes({0, 4, 0, 0}) + "CODE 39",
        Bytes({0, 16, 0, 0}) + "(01)12345",
        Bytes({0, 12, 0, 0}) + "Hello\x01",
        Bytes({1, 9, 0, 0}) + "PDF417 text 12345678901234 \xe9",
        Bytes({1, 2, 3, 10}) + "ABC",
        Bytes({2, 0, 0, 0}) + "DataMatrix 2026",
        Bytes({2, 25, 1, 0}) + "ABC123",
        Bytes({3, 0, 1, 0}) + "HELLO WORLD",
        Bytes({3, 4, 2, 0}) + "grüße 0123456789",
    };
    int n = 0;
    for (const QByteArray& input : inputs) Save(aRoot + "/barcodes", QString::number(n++), input);
}

// A label with an item of each type in both forms, its clipboard and the deletion snapshot of each item.
void Labels(const QString& aRoot) {
    const std::unique_ptr<TFuzzLabel> label = SeedLabel();
    // A leading 0 marks the binary form and a leading 1 the JSON form.
    Save(aRoot + "/label_file", QStringLiteral("binary"), QByteArray(1, '\0') + label->SaveBinary());
    Save(aRoot + "/label_file", QStringLiteral("binary-empty"), QByteArray(1, '\0') + TFuzzLabel().SaveBinary());
    Save(aRoot + "/label_file", QStringLiteral("json"), QByteArray(1, '\1') + label->GetJsonString(false).toUtf8());
    Save(aRoot + "/label_file", QStringLiteral("json-empty"),
         QByteArray(1, '\1') + TFuzzLabel().GetJsonString(true).toUtf8());
    // Item indexes start at 1. The selection has to be complete before CopySelection, as MemCopy
    // is read right after it.
    for (int32_t i = 1; i <= label->ItemsCount(); ++i) label->AddToSelection(label->GetItem(i));
    label->CopySelection();
    Save(aRoot + "/clipboard", QStringLiteral("paste"), QByteArray(1, '\0') + label->MemCopy());
    for (int32_t i = 1; i <= label->ItemsCount(); ++i) {
        TBinaryWriter snapshot;
        // The item's own data is written without a version, so the snapshot carries one in front.
        snapshot.WriteInt32(3000);
        label->GetItem(i)->WriteData(snapshot);
        Save(aRoot + "/clipboard", QStringLiteral("snapshot%1").arg(i), QByteArray(1, '\1') + snapshot.Data());
    }
}

// A legacy file as the library writes it, also under the older version numbers whose layout differs.
void LegacyFiles(const QString& aRoot) {
    TZVLab lab;
    TBinaryWriter writer;
    lab.SaveToStream(writer);
    const QByteArray file = writer.Data();
    for (int32_t version : {1, 17, 18, 19, 20, 2700, 2810}) {
        TBinaryWriter head;
        head.WriteInt32(version);
        QByteArray seed = file;
        // Four bytes replace four, so the rest of the file keeps its place. The body stays as
        // SaveToStream wrote it under each version number.
        seed.replace(0, 4, head.Data());
        for (char flags : {'\0', '\1'})
            Save(aRoot + "/legacy_file", QStringLiteral("v%1-%2").arg(version).arg(int(flags)), flags + seed);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong call returns 2, which keeps it apart from the 1 of a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus root>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    Records(root);
    Ini(root);
    Parsers(root);
    Barcodes(root);
    Labels(root);
    LegacyFiles(root);
    return 0;
}
