#pragma once

#include <QByteArray>

class QIODevice;
class QImage;

// JPEG files through libjpeg, linked with the program rather than loaded
// later by Qt's image plugin: its per-thread state then lives in the
// program's static TLS, not in a block allocated at first use, which the
// leak checker of GCC 12's sanitizers can misread at exit and crash on.
// Both raise EInvalidGraphic with libjpeg's message.

// The pixels of a JPEG file, as RGB32; grey and CMYK files too. A file of
// more than 2^26 pixels is refused before any pixel is read.
QImage KZVReadJpeg(const QByteArray& aData);
// Writes the image as a baseline JPEG file at a quality of 1 to 100
// (clamped), with its dots per inch.
void KZVWriteJpeg(const QImage& aImage, QIODevice& aDevice, int aQuality);
