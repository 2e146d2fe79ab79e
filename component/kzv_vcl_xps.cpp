/*
 * Builds a one-page XPS package in memory and writes it to a device in a single call. KZVWriteXps
 * checks the page size and the picture, fills the XML templates and lists the parts; XpsZip packs
 * them with libzip and returns the bytes. The part names in the list, in the templates and in the
 * relationships must agree, or a reader cannot get from the root to the picture. Failures are
 * thrown as Exception, and those before the final write leave the device untouched.
 */
#include "component/kzv_vcl_xps.h"

#include "platform/exceptions.h"

#include <zip.h>

#include <QByteArray>
#include <QIODevice>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cmath>
#include <memory>
#include <span>

namespace {

// Zip entry names have no leading slash, while references inside the package do; the templates add
// it in front of the placeholder.
constexpr const char* kXpsImagePart = "Documents/1/Resources/Images/1.png";

// Every extension used by a part needs an entry here, so a part of a new kind needs a new line.
constexpr const char* kXpsContentTypes = R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="fdseq" ContentType="application/vnd.ms-package.xps-fixeddocumentsequence+xml"/>
<Default Extension="fdoc" ContentType="application/vnd.ms-package.xps-fixeddocument+xml"/>
<Default Extension="fpage" ContentType="application/vnd.ms-package.xps-fixedpage+xml"/>
<Default Extension="png" ContentType="image/png"/>
</Types>
)";

// A reader starts from this relationship and goes on to the sequence, the document and the page.
constexpr const char* kXpsRootRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="R0" Type="http://schemas.microsoft.com/xps/2005/06/fixedrepresentation" Target="/FixedDocumentSequence.fdseq"/>
</Relationships>
)";

constexpr const char* kXpsSequence = R"(<?xml version="1.0" encoding="UTF-8"?>
<FixedDocumentSequence xmlns="http://schemas.microsoft.com/xps/2005/06">
<DocumentReference Source="/Documents/1/FixedDocument.fdoc"/>
</FixedDocumentSequence>
)";

constexpr const char* kXpsDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<FixedDocument xmlns="http://schemas.microsoft.com/xps/2005/06">
<PageContent Source="/Documents/1/Pages/1.fpage" Width="%1" Height="%2"/>
</FixedDocument>
)";

// Size placeholders occur several times; one arg call with all the values replaces each
// occurrence.
constexpr const char* kXpsPage = R"(<?xml version="1.0" encoding="UTF-8"?>
<FixedPage xmlns="http://schemas.microsoft.com/xps/2005/06" xml:lang="und" Width="%1" Height="%2">
<Path Data="M 0,0 L %1,0 %1,%2 0,%2 Z">
<Path.Fill>
<ImageBrush ImageSource="/%3" Viewbox="0,0,%4,%5" ViewboxUnits="Absolute" Viewport="0,0,%1,%2" ViewportUnits="Absolute" TileMode="None"/>
</Path.Fill>
</Path>
</FixedPage>
)";

// A page has to declare the resources it uses, so the picture is named here as well as in the
// brush.
constexpr const char* kXpsPageRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="R1" Type="http://schemas.microsoft.com/xps/2005/06/required-resource" Target="/%1"/>
</Relationships>
)";

// The archive reads Data only when it is closed, so the parts must stay alive and unchanged until
// XpsZip returns.
struct TXpsPart {
    const char* Name;
    QByteArray Data;
    bool Stored;  // already compressed
};

[[noreturn]] void XpsFail(zip_error_t& aError) {
    // The message is copied out before the throw, because unwinding releases the archive or the
    // TXpsError that holds the record.
    const QString reason = QString::fromUtf8(zip_error_strerror(&aError));
    throw Exception(QStringLiteral("Cannot build the XPS package: %1").arg(reason));
}

// A libzip error record of our own, released however we leave.
struct TXpsError {
    TXpsError() { zip_error_init(&Error); }
    ~TXpsError() { zip_error_fini(&Error); }
    TXpsError(const TXpsError&) = delete;
    TXpsError& operator=(const TXpsError&) = delete;
    zip_error_t Error;
};

struct TXpsSourceFree {
    void operator()(zip_source_t* aSource) const { zip_source_free(aSource); }
};
// Drops an archive without writing it. This runs when an exception leaves XpsZip; on success the
// pointer has been released by then.
struct TXpsDiscard {
    void operator()(zip_t* aArchive) const { zip_discard(aArchive); }
};

void XpsAdd(zip_t& aArchive, const TXpsPart& aPart) {
    // The final 0 tells libzip not to free the bytes; it does not copy them either.
    zip_source_t* data = zip_source_buffer(&aArchive, aPart.Data.constData(), zip_uint64_t(aPart.Data.size()), 0);
    if (!data) XpsFail(*zip_get_error(&aArchive));
    const zip_int64_t index = zip_file_add(&aArchive, aPart.Name, data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add takes over the source only when it succeeds, so after a failure it is still
        // ours to free.
        zip_source_free(data);
        XpsFail(*zip_get_error(&aArchive));
    }
    // PNG data is already deflated, and compressing it again would cost time for next to no gain.
    if (aPart.Stored && zip_set_file_compression(&aArchive, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0)
        XpsFail(*zip_get_error(&aArchive));
}

// The parts zipped in memory, in their order.
QByteArray XpsZip(std::span<const TXpsPart> aParts) {
    TXpsError error;
    // An empty memory source that grows as the archive is written into it.
    std::unique_ptr<zip_source_t, TXpsSourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error.Error));
    if (!buffer) XpsFail(error.Error);
    std::unique_ptr<zip_t, TXpsDiscard> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error.Error));
    // After a failed open the source still belongs to buffer alone, which frees it.
    if (!archive) XpsFail(error.Error);
    // The archive owns the reference it was opened with; this one keeps the bytes after closing it.
    zip_source_keep(buffer.get());
    for (const TXpsPart& part : aParts) XpsAdd(*archive, part);
    // The parts are read, compressed and written here. A failed close leaves the archive
    // allocated, so the unique_ptr still has to discard it.
    if (zip_close(archive.get()) < 0) XpsFail(*zip_get_error(archive.get()));
    // A successful close has already freed the archive; discarding it as well would free it twice.
    archive.release();

    zip_stat_t stat;
    if (zip_source_stat(buffer.get(), &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(buffer.get()) < 0)
        XpsFail(*zip_source_error(buffer.get()));
    // The bytes are left uninitialised because the read fills them all; a shorter read throws
    // below, so a partly filled array is not returned.
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), stat.size);
    zip_source_close(buffer.get());
    if (read != zip_int64_t(stat.size)) XpsFail(*zip_source_error(buffer.get()));
    return bytes;
}

// Page sizes are written in whole units: some readers take only their integer part.
int XpsUnits(double aSize) {
    // The test is written as a negation so that NaN fails it too. 0.5 is the smallest size that
    // still rounds to 1, and 816.4 becomes 816.
    if (!(aSize >= 0.5 && aSize <= 1e6)) throw Exception(QStringLiteral("The XPS page size is out of range"));
    return static_cast<int>(std::lround(aSize));
}

}  // namespace

void KZVWriteXps(QIODevice& aDevice, const QSizeF& aPageSize, const QSize& aPixels, const QByteArray& aPng) {
    const QString width = QString::number(XpsUnits(aPageSize.width()));
    const QString height = QString::number(XpsUnits(aPageSize.height()));
    // A QSize counts as empty when either side is zero or negative.
    if (aPixels.isEmpty() || aPng.isEmpty()) throw Exception(QStringLiteral("The XPS page has no picture"));
    const TXpsPart parts[] = {
        {"[Content_Types].xml", kXpsContentTypes, false},
        {"_rels/.rels", kXpsRootRels, false},
        {"FixedDocumentSequence.fdseq", kXpsSequence, false},
        {"Documents/1/FixedDocument.fdoc", QString::fromLatin1(kXpsDocument).arg(width, height).toUtf8(), false},
        {"Documents/1/Pages/1.fpage",
         QString::fromLatin1(kXpsPage)
             .arg(width, height, QString::fromLatin1(kXpsImagePart), QString::number(aPixels.width()),
                  QString::number(aPixels.height()))
             .toUtf8(),
         false},
        {"Documents/1/Pages/_rels/1.fpage.rels",
         QString::fromLatin1(kXpsPageRels).arg(QString::fromLatin1(kXpsImagePart)).toUtf8(), false},
        {kXpsImagePart, aPng, true},
    };
    const QByteArray package = XpsZip(parts);
    // A device that takes only some of the bytes counts as failed, just like one that answers -1.
    if (aDevice.write(package) != package.size())
        throw Exception(QStringLiteral("Cannot write the XPS package: %1").arg(aDevice.errorString()));
}
