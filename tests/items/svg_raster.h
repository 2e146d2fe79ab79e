#pragma once

#include <QString>
#include <ZXing/BarcodeFormat.h>

#include <optional>
#include <string>

// The "<rect" elements of an item's SVG painted on a grey image, each in the
// luminance of its fill, at aPixelsPerMM with a light margin round them, and
// read back by ZXing: the bytes of the code found, nullopt when none is.
std::optional<std::string> DecodeSvgRects(const QString& aSvg, ZXing::BarcodeFormat aFormat, double aPixelsPerMM = 10);
