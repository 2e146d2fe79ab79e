#include "legacy/zvimage.h"
#include "tests/legacy/draw_preview.h"
#include "tests/legacy/test_lab.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <link.h>

namespace {

// The libjpeg loaded in this process and its thread-local data for the calling thread.
struct TLoadedLibjpeg {
    bool Found = false;
    const void* TlsData = nullptr;
};

int FindLoadedLibjpeg(dl_phdr_info* aInfo, size_t, void* aResult) {
    if (!aInfo->dlpi_name || !std::strstr(aInfo->dlpi_name, "libjpeg")) return 0;
    *static_cast<TLoadedLibjpeg*>(aResult) = {true, aInfo->dlpi_tls_data};
    return 1;
}

thread_local char tZVImageJpegStaticTls = 0;

}  // namespace

// libjpeg comes with the program, so the data it keeps per thread sits in the
// thread's static TLS beside the program's own. Loaded later by Qt's image
// plugin, it would sit in a block allocated on first use, which the leak
// checker of GCC 12's sanitizers can misread at exit and crash on.
TEST(ZVImageJpeg, TheJpegCodecKeepsItsThreadDataInStaticTls) {
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("logo.jpg"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(file, "jpeg"));
    TTestLab lab;
    TZVImage& image = lab.Add(std::make_unique<TZVImage>(lab));
    image.P2 = {1000, 1000};
    image.SetFileImage(file);
    ASSERT_EQ(image.Picture().PixelSize(), QSize(40, 20));
    EXPECT_FALSE(DrawLabPreview(lab).Entries.empty());

    TLoadedLibjpeg libjpeg;
    dl_iterate_phdr(FindLoadedLibjpeg, &libjpeg);
    ASSERT_TRUE(libjpeg.Found);
    ASSERT_NE(libjpeg.TlsData, nullptr);
    const intptr_t apart =
        reinterpret_cast<intptr_t>(libjpeg.TlsData) - reinterpret_cast<intptr_t>(&tZVImageJpegStaticTls);
    EXPECT_LT(std::abs(apart), intptr_t{1} << 20)
        << libjpeg.TlsData << " " << static_cast<void*>(&tZVImageJpegStaticTls);
}
