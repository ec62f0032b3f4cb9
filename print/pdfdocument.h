#pragma once

#include <QByteArray>
#include <QString>

class Declaration;
class PageDrawer;

// What a PDF's document information and XMP metadata say about it.
struct PdfDescription
{
    QString title;
    QString author;
    QString creator;
};

// The declaration's PDF: the form's title, the taxpayer as its author, this program and its version as
// its creator.
PdfDescription declarationPdfDescription(const Declaration &declaration);

// Every page drawn as the printer draws it, at the printer path's resolution, into a PDF/A-1b document:
// its fonts embedded, its description in the document information (as far as Qt writes it: title and
// creator) and in the XMP metadata (author too).
QByteArray pdfDocument(const PageDrawer &pages, const PdfDescription &description);

// Replaces the file with the document, whole or not at all: a full disk, a read-only folder or a folder
// that is not there leave neither a part of the document nor a changed previous file behind. Fails with
// an Exception naming the file and the system's reason.
void writePdfFile(const QString &path, const QByteArray &document);

// The name proposed for the declaration's PDF: the taxpayer's name and the year of the declared period,
// such as "Minta Kft 2024.pdf"; characters a file name cannot hold become spaces.
QString proposedPdfFileName(const Declaration &declaration);

// The chosen name, with ".pdf" added when it has no extension.
QString withPdfExtension(const QString &fileName);
