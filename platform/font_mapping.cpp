#include "platform/font_mapping.h"

#include <QStringList>
#include <algorithm>

namespace {

struct TFaceRow {
    const char* Face;
    const char* Family;
};

constexpr TFaceRow kFaces[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Segoe UI", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Lucida Console", "DejaVu Sans Mono"},
    {"Calibri", "Carlito"},
    {"Cambria", "Caladea"},
};

}  // namespace

QString MapFontFace(const QString& face) {
    for (const TFaceRow& row : kFaces)
        if (face.compare(QLatin1String(row.Face), Qt::CaseInsensitive) == 0) return QString::fromLatin1(row.Family);
    return face;
}

QFont MappedFont(const QString& face, int pixelSize, int weight, bool italic, bool underline) {
    QFont font;
    font.setFamilies({MapFontFace(face), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(std::clamp(weight <= 0 ? 400 : weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
