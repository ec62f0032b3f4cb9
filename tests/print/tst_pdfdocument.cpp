/*
 * Tests the PDF export end to end. initTestCase fills a declaration, prepares the report's pages
 * and writes one PDF into a temporary folder. The rendering, font, text and metadata tests all
 * read that shared file, so initTestCase must succeed before any of them runs. Those tests inspect
 * the file only through the poppler command-line tools, driven by popplerOutput. The remaining
 * tests check writePdfFile's failures and the file-name helpers, each on its own data.
 */
#include "common/exception.h"
#include "common/fonts.h"
#include "common/regionalsettings.h"
#include "print/pdfdocument.h"
#include "print/preview/printdevice.h"
#include "print/preview/printloop.h"
#include "print/report.h"
#include "tests/print/filleddeclaration.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a poppler tool prints for the file; fails the test when the tool is missing or refuses the file.
QString popplerOutput(const QString &tool, QStringList arguments)
{
    // An empty result means the tool is not on PATH; qFatal then stops the whole test run, not
    // only the current test.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        qFatal("%s (poppler-utils) is needed", qPrintable(tool));
    QProcess process;
    process.start(program, arguments);
    // A timeout after 60 seconds, a crash and a non-zero exit code all count as refusal, and the
    // tool's error output goes into the message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns the path so a call can stand where the path is needed; a short write counts as a failure
// just like an open that fails.
QString writtenFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The one page of the PDF as poppler renders it at 150 dpi.
QImage renderedAt150Dpi(const QString &pdfPath)
{
    // With -singlefile, pdftoppm adds only ".png" to this prefix and no page number, which is why
    // the image is read back from prefix + ".png"; a prefix taken from each input keeps two
    // renderings in one folder apart.
    const QString prefix = pdfPath + QStringLiteral(".150");
    popplerOutput(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                   pdfPath, prefix});
    // Both renderings and the blank image are brought to one format, so the == comparisons judge
    // pixels alone.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// What the print path writes when the print dialog prints into a file.
QString printedIntoFile(const PageDrawer &pages, const QString &path)
{
    // Only page index 0 is planned, matching the one page the PDF must have; renderedAt150Dpi then
    // reads this print file like a PDF.
    const std::unique_ptr<PrintDevice> device = makePrintFileDevice(path);
    PrintLoop loop(pages, *device, {});
    PrintPlan plan;
    plan.pageIndexes = {0};
    loop.run(plan, QStringLiteral("KRV11007"));
    return path;
}

// A value of the form "Key:   value" from pdfinfo's output.
QString infoValue(const QString &info, const QString &key)
{
    // The key goes into the pattern unescaped, and MultilineOption lets ^ and $ match at each line
    // of the output; without a match, captured(1) is empty and so is the result.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

} // namespace

class TestPdfDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pdfRendersAsThePrintedPage();
    void pdfIsOneSearchableA4PageWithEveryFontEmbedded();
    void pdfIdentifiesItselfAsPdfA();
    void fullDiskLeavesThePreviousFileAlone();
    void unwritableTargetFailsNamingTheFile_data();
    void unwritableTargetFailsNamingTheFile();
    void proposedNameHasTaxpayerAndYear_data();
    void proposedNameHasTaxpayerAndYear();
    void pdfExtensionIsAddedOnlyWhenThereIsNone_data();
    void pdfExtensionIsAddedOnlyWhenThereIsNone();

private:
    // Prepared once in initTestCase and reused by the print comparison and every PDF test.
    TfrxReport m_report;
    Declaration m_declaration;
    // The PDF and the print file live here and are removed with the folder when the test object is
    // destroyed.
    QTemporaryDir m_folder;
    QString m_pdf;
};

void TestPdfDocument::initTestCase()
{
    // Runs before any page is prepared or any PDF is built, since both draw text.
    fonts::install();
    // Decimal comma, space as group separator, date as "yyyy.MM.dd."; the expected texts such as
    // "14 700 Ft." rely on these.
    Regional::instance().setSettings({u',', u' ', QStringLiteral("yyyy.MM.dd.")});
    m_declaration = filledDeclaration();
    // Its "ffi" and "fl" would be ligatures in a face that has them; searched for, they must be found.
    m_declaration.setText(Field::TaxpayerName, QStringLiteral("Griffin Offline Kft."));
    // The print identifier is fixed so that the page's identifier text is the same on every run.
    m_report.OnGetValue = answersFrom(PageVariables(m_declaration, QStringLiteral("1983134D5"), QDate::currentDate()));
    // Pages must be prepared before pdfDocument or the print loop can draw them.
    QVERIFY(m_report.PreparePages(true));
    m_pdf = writtenFile(m_folder.filePath(QStringLiteral("bevallas.pdf")),
                        pdfDocument(m_report, declarationPdfDescription(m_declaration)));
}

// The same drawing on the same kind of device: the PDF must not differ from the printed page by a pixel.
void TestPdfDocument::pdfRendersAsThePrintedPage()
{
    // The print-to-file path draws the same prepared report, so any pixel difference comes from
    // the PDF path.
    const QString printed = printedIntoFile(m_report, m_folder.filePath(QStringLiteral("printed.prn")));
    const QImage printedImage = renderedAt150Dpi(printed);
    const QImage pdfImage = renderedAt150Dpi(m_pdf);
    QCOMPARE(pdfImage.size(), QSize(1240, 1755)); // A4 at 150 dpi, rounded up
    QImage blank(pdfImage.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    // Without this check, two blank renderings would also pass the equality below.
    QVERIFY(pdfImage != blank);
    QVERIFY(pdfImage == printedImage);
}

void TestPdfDocument::pdfIsOneSearchableA4PageWithEveryFontEmbedded()
{
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {m_pdf});
    // On failure, pdfinfo's whole output is shown so the actual page size can be read.
    QCOMPARE(infoValue(info, QStringLiteral("Pages")), QStringLiteral("1"));
    QVERIFY2(infoValue(info, QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")), qPrintable(info));

    // Columns: name, type, encoding, emb, sub, uni, object ID; two heading lines.
    const QStringList fonts = popplerOutput(QStringLiteral("pdffonts"), {m_pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // An empty font list would let the loop below pass without checking anything.
    QVERIFY(!fonts.isEmpty());
    for (const QString &font : fonts) {
        const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
        // Counted from the end because font names and types may contain spaces; the object ID
        // takes two tokens, so emb is the fifth token from the end (ID, generation, uni, sub,
        // emb).
        QVERIFY2(columns.size() >= 7 && columns.at(columns.size() - 5) == QStringLiteral("yes"), qPrintable(font));
    }

    // simplified() turns every run of whitespace, line breaks included, into one space, so a
    // phrase split across lines or spaced out by the layout still matches.
    const QString text = popplerOutput(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-enc"), QStringLiteral("UTF-8"), m_pdf, QStringLiteral("-")})
                             .simplified();
    // Accented words check that text extraction returns the right Unicode characters, and the
    // amounts check the grouped, signed forms.
    for (const char *value : {"Griffin Offline Kft.", "Kiss Ilona", "Győr", "14 700 Ft.", "13 466 Ft.",
                              "-52 500 Ft.", "12345678-2-08", "Adófizetési kötelezettség"})
        QVERIFY2(text.contains(QString::fromUtf8(value)), value);
}

// Title, author and creator as the archive reads them; the dates of the document information and of
// the XMP metadata agree, as PDF/A requires.
void TestPdfDocument::pdfIdentifiesItselfAsPdfA()
{
    // -isodates prints CreationDate in ISO form, the same form the XMP CreateDate must hold for
    // the comparison below.
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), m_pdf});
    QCOMPARE(infoValue(info, QStringLiteral("Title")),
             QStringLiteral("Bevallás a vállalkozók kommunális adójáról (KRV11007)"));
    // Only the "KRV11007 " prefix of the creator is fixed here; the whole value is then compared
    // against the XMP CreatorTool.
    QVERIFY(infoValue(info, QStringLiteral("Creator")).startsWith(QStringLiteral("KRV11007 ")));

    const QString metadata = popplerOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), m_pdf});
    for (const char *element : {"<pdfaid:part>1</pdfaid:part>", "<pdfaid:conformance>B</pdfaid:conformance>",
                                "<rdf:li>Griffin Offline Kft.</rdf:li>",
                                ">Bevallás a vállalkozók kommunális adójáról (KRV11007)</rdf:li>"})
        QVERIFY2(metadata.contains(QString::fromUtf8(element)), qPrintable(metadata));
    // Each document-information value is read back from pdfinfo and must appear verbatim in the
    // matching XMP element.
    QVERIFY2(metadata.contains(QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>")
                                   .arg(infoValue(info, QStringLiteral("Creator")))),
             qPrintable(metadata));
    QVERIFY2(metadata.contains(QStringLiteral("<pdf:Producer>%1</pdf:Producer>")
                                   .arg(infoValue(info, QStringLiteral("Producer")))),
             qPrintable(metadata));
    QVERIFY2(metadata.contains(QStringLiteral("<xmp:CreateDate>%1</xmp:CreateDate>")
                                   .arg(infoValue(info, QStringLiteral("CreationDate")))),
             qPrintable(info + metadata));
}

// A failed write must leave the earlier file byte for byte, leave no other file behind, and name
// the target in its message.
void TestPdfDocument::fullDiskLeavesThePreviousFileAlone()
{
    QTemporaryDir folder;
    const QString target = writtenFile(folder.filePath(QStringLiteral("bevallas.pdf")), "elozo");
    // Built before the limit is set, so that only the write runs into it.
    const QByteArray document = pdfDocument(m_report, declarationPdfDescription(m_declaration));
    {
        // Room for the previous file, not for the document.
        const FileSizeLimit fullDisk(4096);
        // If the limit could not be set, the write below would succeed and the test would prove
        // nothing.
        QVERIFY(fullDisk.isSet());
        try {
            // Expected to throw Exception; reaching QFAIL means the write was reported as done.
            writePdfFile(target, document);
            QFAIL("a PDF beyond a full disk reported success");
        } catch (const Exception &error) {
            QVERIFY2(error.message().contains(target), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("A PDF nem menthető")), qPrintable(error.message()));
        }
    }
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("elozo"));
    // QDir::Hidden also lists hidden files, so a leftover temporary file from the failed write
    // would make the list differ.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bevallas.pdf")});
}

void TestPdfDocument::unwritableTargetFailsNamingTheFile_data()
{
    QTest::addColumn<QString>("name");
    // The parent folder is missing, so the file cannot be created at all.
    QTest::newRow("a folder that is not there") << "hianyzo/bevallas.pdf";
    // The target path is the folder created in the test, so opening it as a file fails.
    QTest::newRow("a folder in the file's place") << "mappa";
}

void TestPdfDocument::unwritableTargetFailsNamingTheFile()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    // Made for every row; the first row's target is not inside it.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("mappa")));
    const QString target = folder.filePath(name);
    try {
        writePdfFile(target, "%PDF-1.4");
        QFAIL("writing into it reported success");
    } catch (const Exception &error) {
        // The message must show the path with native separators, as the user would see it.
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(target)), qPrintable(error.message()));
    }
    // The failed write must not have removed or replaced the folder.
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("mappa"))).isDir());
}

void TestPdfDocument::proposedNameHasTaxpayerAndYear_data()
{
    QTest::addColumn<QString>("taxpayer");
    QTest::addColumn<QDate>("periodStart");
    QTest::addColumn<QDate>("periodEnd");
    QTest::addColumn<QString>("proposed");

    QTest::newRow("name and period") << "Minta Kft" << QDate(2024, 1, 1) << QDate(2024, 12, 31) << "Minta Kft 2024.pdf";
    // A period spanning two years takes its year from the end date, 2024 here.
    QTest::newRow("the period's end decides") << "Minta Kft" << QDate(2023, 7, 1) << QDate(2024, 6, 30)
                                              << "Minta Kft 2024.pdf";
    // With no end date, the start date's year is used.
    QTest::newRow("only a start") << "Minta Kft" << QDate(2023, 7, 1) << QDate() << "Minta Kft 2023.pdf";
    QTest::newRow("no period") << "Minta Kft" << QDate() << QDate() << "Minta Kft.pdf";
    // The slash, colon and quotes are dropped and the result keeps single spaces between words.
    QTest::newRow("characters no file name holds")
        << "Kis/Nagy: \"Társ\" Bt." << QDate(2024, 1, 1) << QDate(2024, 12, 31) << "Kis Nagy Társ Bt. 2024.pdf";
    QTest::newRow("no name") << "" << QDate(2024, 1, 1) << QDate(2024, 12, 31) << "2024.pdf";
    // With neither name nor period, the form code alone names the file.
    QTest::newRow("nothing") << "" << QDate() << QDate() << "KRV11007.pdf";
}

void TestPdfDocument::proposedNameHasTaxpayerAndYear()
{
    QFETCH(QString, taxpayer);
    QFETCH(QDate, periodStart);
    QFETCH(QDate, periodEnd);
    QFETCH(QString, proposed);
    Declaration declaration;
    declaration.setText(Field::TaxpayerName, taxpayer);
    declaration.setDate(Field::PeriodStart, periodStart);
    declaration.setDate(Field::PeriodEnd, periodEnd);
    QCOMPARE(proposedPdfFileName(declaration), proposed);
}

void TestPdfDocument::pdfExtensionIsAddedOnlyWhenThereIsNone_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/tmp/bevallas" << "/tmp/bevallas.pdf";
    QTest::newRow(".pdf") << "/tmp/bevallas.pdf" << "/tmp/bevallas.pdf";
    // An upper-case .PDF counts as present and is left as it is.
    QTest::newRow("another extension") << "/tmp/bevallas.PDF" << "/tmp/bevallas.PDF";
    // Only the file name's own part is searched for an extension; the dot in "v1.0" does not
    // count.
    QTest::newRow("a dot in the folder only") << "/tmp/v1.0/bevallas" << "/tmp/v1.0/bevallas.pdf";
}

void TestPdfDocument::pdfExtensionIsAddedOnlyWhenThereIsNone()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(withPdfExtension(chosen), written);
}

QTEST_MAIN(TestPdfDocument)
#include "tst_pdfdocument.moc"
