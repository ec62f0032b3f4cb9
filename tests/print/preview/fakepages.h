/*
 * RecordingDevice logs each of its calls into a list the test owns and paints every page into one
 * image. FakePages notes each page index it draws onto an image, so a test can check both what the
 * print loop asked of the device and which pages it printed.
 */
#pragma once

#include "print/pagedrawer.h"
#include "print/preview/printdevice.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QStringList>

// A prepared report of A4 pages, each showing "Oldal N" and a rule. It remembers which pages went to a
// print device (the recording device draws into an image) apart from those the preview showed.
class FakePages : public PageDrawer
{
public:
    explicit FakePages(int count = 1) : m_count(count) {}

    int pageCount() const override { return m_count; }
    QSizeF sheetSizeMm(int) const override { return {210, 297}; }

    void drawPage(int pageIndex, QPainter &painter, double dotsPerInchX, double dotsPerInchY,
                  QPointF sheetTopLeft) const override
    {
        // Only drawing onto an image counts as printing; drawing onto any other paint device is
        // not recorded.
        if (painter.device()->devType() == QInternal::Image)
            printed.append(pageIndex);
        lastDotsPerInch = {dotsPerInchX, dotsPerInchY};
        // Positions are laid out at 96 dpi and scaled: at RecordingDevice's 600 dpi one unit is
        // 6.25 device pixels, so the text sits 250 across and 500 down from the sheet's corner, in
        // a 125-pixel font.
        const double unitX = dotsPerInchX / 96;
        const double unitY = dotsPerInchY / 96;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(int(20 * unitY));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(sheetTopLeft + QPointF(40 * unitX, 80 * unitY),
                         QStringLiteral("KRV11007 Oldal %1").arg(pageIndex + 1));
        painter.drawLine(sheetTopLeft + QPointF(40 * unitX, 100 * unitY),
                         sheetTopLeft + QPointF(600 * unitX, 100 * unitY));
    }

    // These are mutable because drawPage is const.
    mutable QList<int> printed;
    mutable QSizeF lastDotsPerInch;

private:
    int m_count;
};

// A print device that writes down what the print loop asked of it, drawing into an image.
class RecordingDevice : public PrintDevice
{
public:
    // The log is held by reference, so it must outlive the device.
    explicit RecordingDevice(QStringList &log) : m_log(log), m_image(100, 100, QImage::Format_RGB32) {}

    void startJob(const QString &title) override { m_log.append(QStringLiteral("job ") + title); }
    void startPage(const PageSetup &setup) override
    {
        const PageSetup a4Portrait;
        // Any setup other than a default PageSetup's paper size and orientation, single-sided,
        // with automatic paper source, is marked in the log line.
        m_log.append(QStringLiteral("page copies=%1%2").arg(setup.copies).arg(
            setup.paperSize == a4Portrait.paperSize && setup.orientation == a4Portrait.orientation && !setup.duplex
                    && setup.automaticPaperSource
                ? QString()
                : QStringLiteral(" unexpected setup")));
        // One painter serves every page, so each startPage needs its endPage before the next one;
        // the 100×100 image clips whatever falls outside it.
        m_painter.begin(&m_image);
    }
    void endPage() override
    {
        m_painter.end();
        m_log.append(QStringLiteral("end page"));
    }
    void endJob() override { m_log.append(QStringLiteral("end job")); }
    void abortJob() override { m_log.append(QStringLiteral("abort job")); }

    QPainter &painter() override { return m_painter; }
    double dotsPerInchX() const override { return 600; }
    double dotsPerInchY() const override { return 600; }
    QPointF sheetTopLeft() const override { return {-12, -8}; }

private:
    QStringList &m_log;
    QImage m_image;
    QPainter m_painter;
};
