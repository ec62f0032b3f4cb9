/*
 * Turns drawn pages into an in-memory PDF/A-1b document, writes it to disk and proposes its file
 * name. pdfDocument renders through renderedDocument, which gives Qt the title, the creator and an
 * XMP packet built by xmpMetadata for one creation second. Qt stamps its own creation date when
 * painting starts, so pdfDocument looks for that stamp in the bytes and renders again if it
 * differs. writePdfFile goes through QSaveFile, so the old file is replaced only on a successful
 * commit, and failToWrite reports failures with the reason from openFailure or QSaveFile.
 */
#include "print/pdfdocument.h"

#include "common/exception.h"
#include "common/writeall.h"
#include "form/declaration.h"
#include "print/pagedrawer.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Qt dates the document information itself when the painter begins, in whole seconds of UTC; the XMP
// metadata must give the same date for the document to be PDF/A.
QString xmpDate(const QDateTime &created)
{
    return created.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

QByteArray informationDate(const QDateTime &created)
{
    // These are the exact bytes pdfDocument searches for in the rendered PDF; any difference from
    // how Qt writes its information dictionary makes every attempt look failed, and the last
    // rendering is returned anyway.
    return "/CreationDate (D:" + created.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

QByteArray xmpMetadata(const PdfDescription &description, const QDateTime &created)
{
    static const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    static const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    static const QString xmp = QStringLiteral("http://ns.adobe.com/xap/1.0/");
    static const QString pdf = QStringLiteral("http://ns.adobe.com/pdf/1.3/");
    static const QString pdfaid = QStringLiteral("http://www.aiim.org/pdfa/ns/id/");

    QByteArray metadata;
    QXmlStreamWriter writer(&metadata);
    writer.setAutoFormatting(true);
    writer.writeProcessingInstruction(QStringLiteral("xpacket"),
                                      QStringLiteral("begin='%1' id='W5M0MpCehiHzreSzNTczkc9d'").arg(QChar(0xFEFF)));
    writer.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
    writer.writeNamespace(rdf, QStringLiteral("rdf"));
    writer.writeNamespace(dc, QStringLiteral("dc"));
    writer.writeNamespace(xmp, QStringLiteral("xmp"));
    writer.writeNamespace(pdf, QStringLiteral("pdf"));
    writer.writeNamespace(pdfaid, QStringLiteral("pdfaid"));
    writer.writeStartElement(QStringLiteral("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
    writer.writeStartElement(rdf, QStringLiteral("RDF"));
    writer.writeStartElement(rdf, QStringLiteral("Description"));
    // An empty rdf:about makes the description apply to the containing document itself.
    writer.writeAttribute(rdf, QStringLiteral("about"), QString());

    // The title is written even when empty, while a creator entry appears only for a non-empty
    // author, so an unnamed taxpayer leaves no empty list.
    writer.writeStartElement(dc, QStringLiteral("title"));
    writer.writeStartElement(rdf, QStringLiteral("Alt"));
    writer.writeStartElement(rdf, QStringLiteral("li"));
    writer.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    writer.writeCharacters(description.title);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    if (!description.author.isEmpty()) {
        writer.writeStartElement(dc, QStringLiteral("creator"));
        writer.writeStartElement(rdf, QStringLiteral("Seq"));
        writer.writeTextElement(rdf, QStringLiteral("li"), description.author);
        writer.writeEndElement();
        writer.writeEndElement();
    }
    writer.writeTextElement(dc, QStringLiteral("format"), QStringLiteral("application/pdf"));
    writer.writeTextElement(xmp, QStringLiteral("CreatorTool"), description.creator);
    // Both dates are the same created second that Qt also stamps into the information dictionary.
    writer.writeTextElement(xmp, QStringLiteral("CreateDate"), xmpDate(created));
    writer.writeTextElement(xmp, QStringLiteral("ModifyDate"), xmpDate(created));
    writer.writeTextElement(pdf, QStringLiteral("Producer"), QStringLiteral("Qt ") + QString::fromLatin1(qVersion()));
    // Part 1, conformance B, matching the PdfVersion_A1b that renderedDocument sets on the writer.
    writer.writeTextElement(pdfaid, QStringLiteral("part"), QStringLiteral("1"));
    writer.writeTextElement(pdfaid, QStringLiteral("conformance"), QStringLiteral("B"));

    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end='w'"));
    return metadata;
}

QByteArray renderedDocument(const PageDrawer &pages, const PdfDescription &description, const QDateTime &created)
{
    // The PDF is collected in memory; nothing touches the disk until writePdfFile.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    QPdfWriter writer(&document);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setTitle(description.title);
    writer.setCreator(description.creator);
    writer.setDocumentXmpMetadata(xmpMetadata(description, created));
    QPainter painter;
    for (int index = 0; index < pages.pageCount(); ++index) {
        // Each page gets its own sheet size, set before newPage so the page it opens is laid out
        // with it; margins are zero and drawPage is given the origin.
        writer.setPageLayout(QPageLayout(QPageSize(pages.sheetSizeMm(index), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF()));
        if (index > 0)
            writer.newPage();
        else if (!painter.begin(&writer))
            throw Exception(QStringLiteral("A PDF nem készíthető el."));
        // Drawn at the writer's own resolution, so page coordinates come out in the writer's
        // logical units.
        pages.drawPage(index, painter, writer.logicalDpiX(), writer.logicalDpiY(), QPointF());
    }
    // QPdfWriter finishes the PDF when the painter ends, so document.data() is complete only after
    // this.
    painter.end();
    return document.data();
}

[[noreturn]] void failToWrite(const QString &path, const QString &reason)
{
    throw Exception(QStringLiteral("A PDF nem menthető ide: „%1”. %2")
                        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason));
}

// QSaveFile names what its temporary file met, which on a read-only file system is not the cause the
// user can act on; the folder's own refusal is.
QString openFailure(const QString &path, const QSaveFile &file)
{
    // The folder's path in the file system's encoding, as access expects.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // When access fails with EACCES, the reason still comes from QSaveFile; any other errno, such
    // as a read-only file system or a missing folder, becomes the reason itself.
    if (::access(folder.constData(), W_OK) != 0 && errno != EACCES)
        return QString::fromLocal8Bit(std::strerror(errno));
    return file.errorString();
}

} // namespace

PdfDescription declarationPdfDescription(const Declaration &declaration)
{
    // The author is the taxpayer name with whitespace runs collapsed and trimmed; the creator
    // joins the program code with the build's version string at compile time.
    return {
        .title = QStringLiteral("Bevallás a vállalkozók kommunális adójáról (KRV11007)"),
        .author = declaration.text(Field::TaxpayerName).simplified(),
        .creator = QStringLiteral("KRV11007 " KRV_PROGRAM_VERSION),
    };
}

QByteArray pdfDocument(const PageDrawer &pages, const PdfDescription &description)
{
    // Made again when Qt's own date fell into the next second.
    constexpr int attempts = 3;
    QByteArray document;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Drops the milliseconds: 42.987 seconds past the minute becomes 42, the whole second Qt
        // also writes if painting starts before the clock ticks on.
        const QDateTime created = now.addMSecs(-now.time().msec());
        document = renderedDocument(pages, description, created);
        // If Qt's date already reads the next second, the check fails and a fresh second is taken;
        // after three misses the last rendering is returned as it is.
        if (document.contains(informationDate(created)))
            break;
    }
    return document;
}

void writePdfFile(const QString &path, const QByteArray &document)
{
    // No fallback to writing in place: a failure there would leave a half-written file.
    QSaveFile file(path);
    // The temporary file is made beside the target, so an unwritable folder fails here, before
    // anything is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failToWrite(path, openFailure(path, file));
    // Short-circuit: commit is not tried after a failed write, and the uncommitted temporary file
    // is discarded when file goes out of scope, leaving any previous file untouched.
    if (!writeAll(file, document) || !file.commit())
        failToWrite(path, file.errorString());
}

QString proposedPdfFileName(const Declaration &declaration)
{
    // Matches slashes, backslash, colon, wildcards, quotes, angle brackets, the pipe and control
    // characters.
    static const QRegularExpression notInFileNames(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QStringList parts;
    // Each forbidden character becomes a space, and simplified then collapses the runs, so "A/B
    // Bt." gives "A B Bt.".
    const QString name = QString(declaration.text(Field::TaxpayerName)).replace(notInFileNames, QStringLiteral(" "));
    if (!name.simplified().isEmpty())
        parts.append(name.simplified());
    const QDate periodEnd = declaration.date(Field::PeriodEnd);
    // The year comes from the period end, and from the start only when the end date is not valid.
    const QDate period = periodEnd.isValid() ? periodEnd : declaration.date(Field::PeriodStart);
    if (period.isValid())
        parts.append(QString::number(period.year()));
    // With neither a name nor a valid date, the proposal is KRV11007.pdf.
    if (parts.isEmpty())
        parts.append(QStringLiteral("KRV11007"));
    return parts.join(u' ') + QStringLiteral(".pdf");
}

QString withPdfExtension(const QString &fileName)
{
    // An extension is added only when there is none: "report" becomes "report.pdf", while
    // "report.txt" stays as typed.
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".pdf") : fileName;
}
