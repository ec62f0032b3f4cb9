#pragma once

#include "print/preview/printsystem.h"

#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>

#include <memory>

class QPainter;

// A print job on one printer or into one file. The print loop is the only user; tests replace it
// with a recorder.
class PrintDevice
{
public:
    virtual ~PrintDevice() = default;

    virtual void startJob(const QString &title) = 0;
    // Fails with an Exception when the printer or the file cannot be opened.
    virtual void startPage(const PageSetup &setup) = 0;
    virtual void endPage() = 0;
    virtual void endJob() = 0;
    virtual void abortJob() = 0;

    // Valid between startPage() and endPage().
    virtual QPainter &painter() = 0;
    virtual double dotsPerInchX() const = 0;
    virtual double dotsPerInchY() const = 0;
    // Where the sheet's top-left corner lies in the painter's coordinates.
    virtual QPointF sheetTopLeft() const = 0;
};

// A job handed to the print system for the named printer, carrying the printer's own options (keyword
// and choice, as the printer's properties dialog keeps them). Here and into a file the document is PDF,
// the format Qt's printing path produces on this platform.
std::unique_ptr<PrintDevice> makePrinterDevice(PrintSystem &system, const QString &printerName,
                                               const QList<QPair<QString, QString>> &printerOptions);

// A job written into the named file.
std::unique_ptr<PrintDevice> makePrintFileDevice(const QString &fileName);
