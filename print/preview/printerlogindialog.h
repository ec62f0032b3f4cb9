#pragma once

#include "print/preview/printsystem.h"

#include <QDialog>

class QLineEdit;

// Asks for the user name and password that a printer or its print server wants before it takes a job.
class PrinterLoginDialog : public QDialog
{
    Q_OBJECT

public:
    // server: the print server's host name, or empty for this computer's own.
    PrinterLoginDialog(const QString &printerName, const QString &server, const QString &userName,
                       QWidget *parent = nullptr);

    QString userName() const;
    QString password() const;

private:
    QLineEdit *m_userName;
    QLineEdit *m_password;
};

// The print system's question for a login, answered through PrinterLoginDialog over the active window;
// nullopt when the dialog is cancelled.
std::optional<PrinterLogin> askForPrinterLogin(const PrinterLoginRequest &request);
