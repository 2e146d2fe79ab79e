#pragma once

#include <ZXing/BarcodeFormat.h>

#include <optional>
#include <string>

class TZVElement;

// Draws the element on a design surface whose pixels are 10 hundredths wide
// (a 30-hundredth module is 3 pixels) and reads the symbol back with ZXing;
// nullopt when ZXing finds none.
std::optional<std::string> DecodeDrawn(TZVElement& aElement, ZXing::BarcodeFormat aFormat);
