/*
 * Shows a printer's offered options as one combo box per option, grouped under captions inside a
 * scroll area. Edits go only into the dialog's own copy, m_options. showPrinterOptions reads the
 * options under a wait cursor and builds the dialog. It hands the edited copy back to the store
 * only when the dialog is accepted and the options could be read.
 */
#include "print/preview/printeroptionsdialog.h"

#include "dialogs/okcancelbuttons.h"
#include "print/preview/waitcursor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

PrinterOptionsDialog::PrinterOptionsDialog(const QString &printerName, const std::optional<PrinterOptions> &options,
                                           QWidget *parent)
    : QDialog(parent)
    , m_options(options.value_or(PrinterOptions()))
{
    setObjectName(QStringLiteral("PrinterOptionsDialog"));
    setWindowTitle(QStringLiteral("Nyomtató tulajdonságai: %1").arg(printerName));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    // Options that could not be read and a printer with nothing to offer get different messages.
    if (!options) {
        layout->addWidget(new QLabel(QStringLiteral("A nyomtató beállításai nem olvashatók be."), this));
    } else if (m_options.isEmpty()) {
        layout->addWidget(new QLabel(QStringLiteral("A nyomtatónak nincs más beállítható tulajdonsága."), this));
    } else {
        layout->addWidget(createScrollArea(createOptionGroups()));
    }
    // This note about paper, orientation and sides is shown in all three cases.
    layout->addWidget(new QLabel(QStringLiteral("Mindig A4-es papír, álló tájolás, egyoldalas nyomtatás."), this));

    auto *buttons = createOkCancelButtons(this);
    layout->addWidget(buttons);
}

// As large as the options need, but a driver with dozens of them scrolls within the screen's height.
QWidget *PrinterOptionsDialog::createScrollArea(QWidget *content)
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    const QSize wanted = content->sizeHint();
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    // Horizontal scrolling is off, so the vertical bar's width is added to keep it from covering
    // the combo boxes.
    scroll->setMinimumWidth(wanted.width() + scrollBarWidth);
    // Height is capped at two thirds of the screen's available height. With 1080 px available, the
    // cap is 720 px, and a taller content scrolls.
    scroll->setMinimumHeight(qMin(wanted.height(), screen()->availableGeometry().height() * 2 / 3));
    return scroll;
}

QWidget *PrinterOptionsDialog::createOptionGroups()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    QString groupKeyword;
    QFormLayout *form = nullptr;
    for (int i = 0; i < m_options.options().size(); ++i) {
        const PrinterOption &option = m_options.options().at(i);
        // A new group box starts whenever the group keyword changes between consecutive options.
        // Options of one group that are not adjacent therefore end up in separate boxes.
        if (!form || option.groupKeyword != groupKeyword) {
            auto *group = new QGroupBox(option.groupCaption, content);
            form = new QFormLayout(group);
            layout->addWidget(group);
            groupKeyword = option.groupKeyword;
        }
        auto *choices = new QComboBox(content);
        choices->setObjectName(option.keyword);
        for (const PrinterChoice &choice : option.choices)
            choices->addItem(choice.caption, choice.keyword);
        // The starting index is set before the connection, so showing the current choice does not
        // call choose.
        choices->setCurrentIndex(m_options.chosenIndex(i));
        // The index i is captured by value for each box. choose ignores the -1 that the signal
        // sends when a box is cleared.
        connect(choices, &QComboBox::currentIndexChanged, this, [this, i](int choice) { m_options.choose(i, choice); });
        form->addRow(option.caption, choices);
    }
    // The stretch keeps the groups packed at the top when the scroll area is taller than its
    // content.
    layout->addStretch();
    return content;
}

void showPrinterOptions(QWidget *parent, const QString &printerName, PrinterOptionStore &store)
{
    const std::optional<PrinterOptions> options = [&] {
        // The wait cursor lives only inside this lambda, so it is gone before the dialog is shown.
        const WaitCursor busy;
        return store.options(printerName);
    }();
    // A nullopt here makes the dialog show the unreadable message, with an empty copy of the
    // options.
    PrinterOptionsDialog dialog(printerName, options, parent);
    // Options that could not be read are asked for again next time, not kept empty.
    if (dialog.exec() == QDialog::Accepted && options)
        store.keep(printerName, dialog.options());
}
