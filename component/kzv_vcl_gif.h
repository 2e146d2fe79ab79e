#pragma once

class QIODevice;
class QImage;

// Writes a GIF picture: a palette of at most 256 colours chosen by Qt, fully
// transparent pixels on a transparent index, LZW-compressed. Raises on a write error.
void KZVWriteGif(const QImage& aImage, QIODevice& aDevice);
