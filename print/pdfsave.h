#pragma once

#include <QString>

#include <functional>

class Declaration;
class PrintCommand;
class QWidget;
class TfrxReport;

// What saving the PDF asks the user, each replaceable in tests.
struct PdfSaveQuestions
{
    // The file chosen in the save dialog, which opens on the proposed path; empty when it was cancelled.
    std::function<QString(QWidget *parent, const QString &proposedPath)> askFileName;
    // Whether the existing file of that name may be replaced.
    std::function<bool(QWidget *parent, const QString &fileName)> confirmReplacing;

    // Qt's own file dialog, in the program's language, and a question with "Nem" as the default.
    static PdfSaveQuestions platform();
};

// "Mentés PDF-be..." after the print command's checks: prepares the page as the print command does,
// asks for the file (proposing the taxpayer's name and the period's year in the documents folder) and
// writes the declaration's PDF there. A preparation that fails has shown its errors, and nothing is
// asked. A failed write throws, and leaves an existing file as it was.
void savePdf(const PrintCommand &print, TfrxReport &report, const Declaration &declaration, QWidget *parent,
             const PdfSaveQuestions &questions = PdfSaveQuestions::platform());
