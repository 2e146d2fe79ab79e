#pragma once

#include <ZXing/BarcodeFormat.h>

#include <QImage>
#include <optional>
#include <string>

// What ZXing reads of one symbol of the format on an image; nullopt when nothing.
std::optional<std::string> DecodeImage(const QImage& aImage, ZXing::BarcodeFormat aFormat);
