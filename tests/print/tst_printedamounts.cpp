#include "app/application.h"
#include "app/tform1.h"
#include "common/failure.h"
#include "common/regionalsettings.h"
#include "dialogs/dialogs.h"
#include "form/numedit/tpbnumedit.h"
#include "form/widgets/tedit.h"
#include "print/pagevariables.h"

#include <QAction>
#include <QTest>

#include <memory>

// Amounts typed into the real window reach the page's variables digit for digit. Amounts that the tax
// computation refuses stop the print command, so that they never print beside results that ignore them.
class TestPrintedAmounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void typedAmountsPrintAsTyped_data();
    void typedAmountsPrintAsTyped();

private:
    void typeInto(const QString &fieldName, const QString &text);

    std::unique_ptr<TForm1> m_form;
    QStringList m_reported;
    failure::Reporter m_previousReporter;
    MessDlgs::MessageBoxFunction m_previousMessageBox;
};

void TestPrintedAmounts::init()
{
    Regional::instance().setSettings(RegionalSettings()); // a Hungarian system's: ",", " ", "yyyy.MM.dd."
    m_reported.clear();
    m_previousReporter = failure::setReporter([this](const QString &message) { m_reported << message; });
    m_previousMessageBox = MessDlgs::setMessageBoxFunction([this](const MessDlgs::MessageBoxRequest &request) {
        m_reported << request.text;
        return int(mrOk);
    });
    m_form = std::make_unique<TForm1>();
    m_form->frxReport1().setPreviewWindow([](const PageDrawer &, QWidget *) {});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestPrintedAmounts::cleanup()
{
    m_form.reset();
    MessDlgs::setMessageBoxFunction(m_previousMessageBox);
    failure::setReporter(m_previousReporter);
}

void TestPrintedAmounts::typeInto(const QString &fieldName, const QString &text)
{
    auto *edit = m_form->field<TPBNumEdit>(fieldName);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void TestPrintedAmounts::typedAmountsPrintAsTyped_data()
{
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<QString>("advance");
    QTest::addColumn<QString>("topUp");
    QTest::addColumn<QStringList>("printed"); // m6, m8, m9

    QTest::newRow("seventeen nines, beyond 2^53, eighteen digits")
        << "99999999999999999" << "9007199254740993" << "-999999999999999999"
        << QStringList{"99 999 999 999 999 999 Ft.", "9 007 199 254 740 993 Ft.", "-999 999 999 999 999 999 Ft."};
    // Beyond a double's range the amounts still print whole. The last is close to the largest that the
    // field accepts; its display form keeps 15 digits, so it is typed with 15.
    QTest::newRow("beyond a double's range")
        << "1E400" << "-12345E305" << "1,18973149535723E4932"
        << QStringList{"10" + QString(" 000").repeated(133) + " Ft.",
                       "-1 234 500" + QString(" 000").repeated(101) + " Ft.",
                       "1 189 731 495 357 230" + QString(" 000").repeated(1639) + " Ft."};
}

void TestPrintedAmounts::typedAmountsPrintAsTyped()
{
    QFETCH(QString, allowance);
    QFETCH(QString, advance);
    QFETCH(QString, topUp);
    QFETCH(QStringList, printed);

    typeInto(QStringLiteral("PBNumEdit4"), allowance);
    typeInto(QStringLiteral("PBNumEdit1"), advance);
    typeInto(QStringLiteral("PBNumEdit7"), topUp);
    // Away from the numeric fields, so that printing has no field of them left to finish.
    m_form->field<TEdit>(QStringLiteral("Edit2"))->setFocus(Qt::TabFocusReason);

    const PageVariables variables(m_form->declaration(), QString(), QDate::currentDate());
    QCOMPARE((QStringList{*variables.answer(QStringLiteral("m6")), *variables.answer(QStringLiteral("m8")),
                          *variables.answer(QStringLiteral("m9"))}),
             printed);
    // The recomputation refuses the allowance (no 32-bit integer) each time a field is left, and once more
    // when the print command computes again, which then prepares no page; nothing else is reported, and
    // no message quotes a number that was not typed.
    m_form->part<QAction>(Part::PrintCommand)->trigger();
    QVERIFY(m_form->frxReport1().PreparedPages().empty());
    const QString refused = QStringLiteral("'%1' is not a valid integer value").arg(allowance);
    QCOMPARE(m_reported, QStringList(4, refused));
}

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    TestPrintedAmounts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printedamounts.moc"
