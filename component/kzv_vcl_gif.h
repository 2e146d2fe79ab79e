#pragma once

class QIODevice;
class QImage;

// Writes a GIF picture, LZW-compressed: the picture's own colours when it has at
// most 256, else a palette Qt chooses; fully transparent pixels on a transparent
// index. Raises on a write error.
void KZVWriteGif(const QImage& aImage, QIODevice& aDevice);
