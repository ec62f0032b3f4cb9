/*
 * Builds a modal dialog that asks for the user name and password a printer or print server wants,
 * and shows it through askForPrinterLogin. That function places the dialog over the active window
 * and swaps the busy cursor for an arrow while it is open. It returns the typed login, or nullopt
 * when the dialog is cancelled. The message names the printer and the server only when they are
 * given.
 */
#include "print/preview/printerlogindialog.h"

#include "dialogs/okcancelbuttons.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PrinterLoginDialog::PrinterLoginDialog(const QString &printerName, const QString &server, const QString &userName,
                                       QWidget *parent)
    : QDialog(parent)
    , m_userName(new QLineEdit(userName, this))
    , m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("PrinterLoginDialog"));
    setWindowTitle(QStringLiteral("Bejelentkezés a nyomtatóhoz"));
    setModal(true);

    // With no printer name, the sentence falls back to the bare article instead of naming a
    // printer.
    const QString printer = printerName.isEmpty() ? QStringLiteral("a") : QStringLiteral("a(z) %1").arg(printerName);
    QString message = QStringLiteral("%1 nyomtató használatához be kell jelentkezni").arg(printer);
    if (!server.isEmpty())
        message += QStringLiteral(" a(z) %1 kiszolgálón").arg(server);
    // The message starts with the article, so its first letter is raised to a capital here.
    message[0] = message[0].toUpper();
    auto *text = new QLabel(message + u'.', this);
    text->setObjectName(QStringLiteral("MessageL"));
    text->setWordWrap(true);
    // On one line, unless a long printer or server name makes it wrap.
    const QFontMetrics metrics = text->fontMetrics();
    // The minimum width is the message's own width, capped at sixty average characters. For
    // example, a 400 px message with a 7 px average character gives min(400, 420), so 400 px and
    // one line.
    text->setMinimumWidth(qMin(metrics.horizontalAdvance(text->text()), metrics.averageCharWidth() * 60));

    m_userName->setObjectName(QStringLiteral("UserNameE"));
    m_password->setObjectName(QStringLiteral("PasswordE"));
    m_password->setEchoMode(QLineEdit::Password);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Felhasználónév:"), m_userName);
    fields->addRow(QStringLiteral("&Jelszó:"), m_password);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(fields);
    layout->addWidget(createOkCancelButtons(this));
    (userName.isEmpty() ? m_userName : m_password)->setFocus();
}

QString PrinterLoginDialog::userName() const
{
    return m_userName->text();
}

QString PrinterLoginDialog::password() const
{
    return m_password->text();
}

std::optional<PrinterLogin> askForPrinterLogin(const PrinterLoginRequest &request)
{
    PrinterLoginDialog dialog(request.printerName, request.server, request.userName, QApplication::activeWindow());
    // The question comes while the program waits for the print system, under the busy cursor.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const bool given = dialog.exec() == QDialog::Accepted;
    // The cursor is restored on both accept and cancel, so each override is paired with a restore
    // and the busy cursor returns.
    QGuiApplication::restoreOverrideCursor();
    if (!given)
        return std::nullopt;
    // The fields are read after exec() returns, while the dialog is still alive on the stack.
    return PrinterLogin{dialog.userName(), dialog.password()};
}
