/*
 * Runs the save-to-PDF command. After the print command prepares the report, it proposes a file in
 * the user's documents folder and asks for a path through replaceable questions. It then makes
 * sure the path ends in .pdf, asks before replacing an existing file and writes the rendered PDF.
 * Each cancellation returns quietly, while write failures propagate as exceptions from
 * writePdfFile.
 */
#include "print/pdfsave.h"

#include "dialogs/dialogs.h"
#include "print/pdfdocument.h"
#include "print/printcommand.h"
#include "print/report.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString proposedFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation can name a folder that does not exist yet, so the home folder is proposed
    // instead.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

PdfSaveQuestions PdfSaveQuestions::platform()
{
    PdfSaveQuestions questions;
    // Qt's own dialog speaks the program's language whatever the desktop's portal would; the question
    // before replacing comes after ".pdf" is added, so it names the file that is replaced.
    questions.askFileName = [](QWidget *parent, const QString &proposedPath) {
        QFileDialog dialog(parent, QStringLiteral("Mentés PDF-be"), QString(),
                           QStringLiteral("PDF-dokumentumok (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(proposedPath);
        // A cancelled dialog and one that returned no file both yield an empty string, which
        // savePdf treats as cancelling.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    questions.confirmReplacing = [](QWidget *, const QString &fileName) {
        return AskBeforeReplacing(QStringLiteral("A(z) „%1” fájl már létezik. Lecseréli?").arg(fileName));
    };
    return questions;
}

void savePdf(const PrintCommand &print, TfrxReport &report, const Declaration &declaration, QWidget *parent,
             const PdfSaveQuestions &questions)
{
    if (!print.prepare(report))
        return;
    const QString proposedPath = QDir(proposedFolder()).filePath(proposedPdfFileName(declaration));
    const QString chosen = questions.askFileName(parent, proposedPath);
    if (chosen.isEmpty())
        return;
    const QString path = withPdfExtension(chosen);
    // The check uses the path with the extension added, so a name typed without a suffix still
    // asks about the .pdf file it would replace.
    if (QFileInfo::exists(path) && !questions.confirmReplacing(parent, QFileInfo(path).fileName()))
        return;
    writePdfFile(path, pdfDocument(report, declarationPdfDescription(declaration)));
}
