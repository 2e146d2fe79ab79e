#pragma once

class QByteArray;
class QIODevice;
class QSize;
class QSizeF;

// Writes an XPS package of one fixed page of aPageSize (1/96 inch, rounded to whole units) that a PNG
// picture of aPixels covers whole. The picture should carry 96 dpi (or none): XPS measures an image brush's view box in
// 1/96 inch of the picture, which then are its pixels. Raises on a zip or write error.
void KZVWriteXps(QIODevice& aDevice, const QSizeF& aPageSize, const QSize& aPixels, const QByteArray& aPng);
