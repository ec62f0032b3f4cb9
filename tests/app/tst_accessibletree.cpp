/*
 * Checks the declaration window through Qt's in-process accessibility interfaces, the way a screen
 * reader walks it. Before each test, init shows a new TForm1 under fixed Hungarian regional
 * settings, and cleanup destroys it, so no test sees another's typing. Fields are reached by
 * object name through the window's component lookup, wrapped by accessible(), and compared with
 * what the widgets themselves show. The helpers in the anonymous namespace read a widget's shown
 * text, read the checked options of a group, and type characters as a keyboard would.
 */
#include "app/tform1.h"
#include "common/regionalsettings.h"
#include "form/maskedit/tlmdmaskedit.h"
#include "form/widgets/tdatetimepicker.h"
#include "form/widgets/tlmdradiogroup.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <memory>

// The declaration window as a screen reader meets it, through Qt's accessibility interfaces in process.
class TestAccessibleTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyFieldHasANameAndShowsItsValue();
    void everyInputHasANameOfItsOwn();
    void namesComeFromTheLabelsBeside_data();
    void namesComeFromTheLabelsBeside();
    void valuesFollowTyping_data();
    void valuesFollowTyping();
    void resultsAreReadWithTheirCaptions();
    void sectionsAreNamedAfterTheirHeaders_data();
    void sectionsAreNamedAfterTheirHeaders();
    void markReasonIsShownWhileTheFieldHasTheFocus();

private:
    // Returns the interface Qt gives the window's component with that object name, as a reader
    // would query it; every data row below names components by these object names.
    QAccessibleInterface *accessible(const QString &name) const;

    std::unique_ptr<TForm1> m_form;
};

namespace {

// What a screen reader offers to fill in or choose.
const QList<QAccessible::Role> inputRoles{QAccessible::EditableText, QAccessible::SpinBox, QAccessible::CheckBox,
                                          QAccessible::RadioButton, QAccessible::ComboBox};

// The text a field shows, as a sighted user reads it.
QString shownText(QObject *field)
{
    // Only the three editing widget types are recognised; any other object yields an empty string,
    // which the caller accepts only for TEdit fields.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    if (auto *masked = qobject_cast<TLMDMaskEdit *>(field))
        return masked->text();
    if (auto *date = qobject_cast<TDateTimePicker *>(field))
        return date->text();
    return QString();
}

// The checked state of each option as the reader gets it, and as the window holds it.
QList<bool> readOptions(QAccessibleInterface *group)
{
    // Children other than radio buttons are skipped, so the list has one entry per option in child
    // order; for example, three options with the second chosen give false, true, false.
    QList<bool> checked;
    for (int index = 0; index < group->childCount(); ++index) {
        QAccessibleInterface *child = group->child(index);
        if (child->role() == QAccessible::RadioButton)
            checked.append(child->state().checked);
    }
    return checked;
}

// Types as a keyboard does; characters beyond ASCII have no key code of their own and arrive as text.
void type(QWidget *widget, const QString &text)
{
    // Each character becomes one press and one release. ASCII goes through QTest::keyClick by its
    // character; anything from 0x80 up, such as 'é', is sent as a key event with Qt::Key_unknown
    // that carries the character as its text.
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(widget, char(character.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

void TestAccessibleTree::init()
{
    // Fixed settings make the separators and the date format the same on every machine, so
    // expected texts such as the typed date hold.
    Regional::instance().setSettings(RegionalSettings()); // a Hungarian system's: ",", " ", "yyyy.MM.dd."
    m_form = std::make_unique<TForm1>();
    m_form->show();
    // Tests send keys to the focused widget, so the window must be active before any test starts.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestAccessibleTree::cleanup()
{
    // Destroying the window here lets the next test's init start from a new one.
    m_form.reset();
}

QAccessibleInterface *TestAccessibleTree::accessible(const QString &name) const
{
    return QAccessible::queryAccessibleInterface(m_form->component(name));
}

void TestAccessibleTree::everyFieldHasANameAndShowsItsValue()
{
    // Counts every component whose kind is a field, so a field dropped from the window or one
    // added fails the final count of 39 even when every remaining field passes.
    int fields = 0;
    for (const Component &component : m_form->components()) {
        if (!isField(component.kind))
            continue;
        ++fields;
        const QByteArray what = component.name.toLatin1();
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(component.object);
        QVERIFY2(field && field->isValid(), what);
        QVERIFY2(!field->text(QAccessible::Name).trimmed().isEmpty(), what);

        // The check depends on the widget type: a check box must expose the checkable and checked
        // states, an option group its options, and anything else a text interface.
        if (auto *box = qobject_cast<QCheckBox *>(component.object)) {
            QCOMPARE(field->role(), QAccessible::CheckBox);
            QVERIFY2(field->state().checkable, what);
            QCOMPARE(field->state().checked, box->isChecked());
        } else if (auto *group = qobject_cast<TLMDRadioGroup *>(component.object)) {
            // The expected list is all false except at the chosen index, so this needs a group
            // with an option chosen, as in a new window.
            QList<bool> expected(group->items().size(), false);
            expected[group->itemIndex()] = true;
            QCOMPARE(readOptions(field), expected);
        } else {
            QAccessibleTextInterface *text = field->textInterface();
            QVERIFY2(text, what);
            const QString shown = shownText(component.object);
            // An empty shown text is accepted only for TEdit fields; every other field must show
            // something in a new window.
            QVERIFY2(!shown.isEmpty() || component.kind == ComponentKind::TEdit, what);
            // The full text through the text interface and the Value text must both equal what the
            // widget shows.
            QCOMPARE(text->text(0, text->characterCount()), shown);
            QCOMPARE(field->text(QAccessible::Value), shown);
            // A reader that finds a numeric value announces it instead of the text; a date is no number.
            if (component.kind == ComponentKind::TDateTimePicker)
                QVERIFY2(!field->valueInterface(), what);
        }
    }
    QCOMPARE(fields, 39);
}

// A reader lists the inputs of a window by their names; two alike leave the user guessing which is which.
void TestAccessibleTree::everyInputHasANameOfItsOwn()
{
    QMultiHash<QString, QString> inputsByName; // name: object name
    // Breadth-first walk of the whole accessible tree, with the queue seeded by the window's own
    // interface. Children are queued before the node is judged, so inputs nested in panels and the
    // buttons inside the option group are all reached.
    QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(m_form.get())};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeFirst();
        for (int index = 0; index < node->childCount(); ++index)
            pending.append(node->child(index));
        // Only focusable nodes with an input role count, which is why the option group drops out
        // and its three radio buttons take its place: 39 fields − 1 + 3 = 41.
        if (inputRoles.contains(node->role()) && node->state().focusable)
            inputsByName.insert(node->text(QAccessible::Name), node->object()->objectName());
    }
    // 38 fields, and the reason's three options in place of their group.
    QCOMPARE(inputsByName.size(), 41);
    // Any name held by more than one entry fails, and the message lists the name with the object
    // names that share it.
    for (const QString &name : inputsByName.uniqueKeys()) {
        const QStringList inputs = inputsByName.values(name);
        QVERIFY2(inputs.size() == 1, qPrintable(name + u' ' + inputs.join(u',')));
    }
}

void TestAccessibleTree::namesComeFromTheLabelsBeside_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("label");

    // Each row gives the field's object name, its expected accessible name and description, and
    // the label expected as its buddy (empty: none is checked). The unit shown beside a number,
    // such as Ft. or fő, becomes the description.
    QTest::newRow("text field") << "Edit2" << "Adóalany neve (cégneve):" << "" << "Label1";
    QTest::newRow("masked field") << "LMDMaskEdit2" << "Adószáma:" << "" << "Label11";
    QTest::newRow("disabled field") << "Edit9" << "Egyéb:" << "" << "Label13";
    QTest::newRow("headcount with its unit")
        << "PBNumEdit5" << "Az adózó által foglalkoztatottak korrigált átlagos statisztikai állományi létszáma:"
        << "fő" << "Label20";
    QTest::newRow("wrapped label") << "PBNumEdit4"
                                   << "Kommunális beruházás miatt magánszemély által levonható kedvezmény összege "
                                      "(1995.évi XCVIII. tv. 10.§. (2) bek. alapján):"
                                   << "Ft." << "LMDLabel1";
    QTest::newRow("fixed rate") << "PBNumEdit6" << "Adóalapra jutó adó összege:" << "Ft./fő" << "Label5";
    QTest::newRow("first day of the period")
        << "DateTimePicker3" << "Bevallott időszak kezdete (naptól)" << "naptól" << "Label17";
    QTest::newRow("last day of the period") << "DateTimePicker4" << "Bevallott időszak vége (napig)" << "napig" << "";
    QTest::newRow("seat postcode") << "LMDMaskEdit32" << "Székhelye, lakóhelye: irányítószám" << "" << "Label140";
    QTest::newRow("seat town") << "Edit75" << "Székhelye, lakóhelye: város/község" << "" << "Label132";
    QTest::newRow("postal door") << "Edit90" << "Levelezési címe: ajtó" << "" << "Label40";
    QTest::newRow("check box by its caption") << "CheckBox1" << "Az adóalany magánszemély?" << "" << "";
    QTest::newRow("option group by its caption") << "LMDRadioGroup7" << "Benyújtásának oka:" << "" << "";
}

void TestAccessibleTree::namesComeFromTheLabelsBeside()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, label);
    QAccessibleInterface *accessibleField = accessible(field);
    QCOMPARE(accessibleField->text(QAccessible::Name), name);
    QCOMPARE(accessibleField->text(QAccessible::Description), description);
    // Rows without a label stop after the name and description; the check box and the option group
    // are named by their own captions, and the period's last day has no label checked.
    if (label.isEmpty())
        return;
    // The label is the field's buddy: readers find the "labelled by" relation, and no access key
    // appears on screen.
    auto *labelWidget = m_form->field<QLabel>(label);
    QCOMPARE(labelWidget->buddy(), m_form->field<QWidget>(field));
    QVERIFY(!labelWidget->text().contains(u'&'));
    bool labelled = false;
    // Any Label relation that points at the label widget passes; other relations may be present as
    // well.
    for (const auto &relation : accessibleField->relations(QAccessible::Label))
        labelled = labelled || relation.first->object() == labelWidget;
    QVERIFY(labelled);
}

void TestAccessibleTree::valuesFollowTyping_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("value");

    // Each row gives the text typed and the value expected afterwards. The tax number row shows
    // the mask keeping * in its unfilled places, and the date row shows typed digits read back in
    // the regional date format.
    QTest::newRow("name") << "Edit2"
                          << "Kovács és Társa Kft."
                          << "Kovács és Társa Kft.";
    QTest::newRow("tax number fills its blanks") << "LMDMaskEdit2" << "123456789" << "12345678-*-**";
    QTest::newRow("postcode") << "LMDMaskEdit33" << "1051" << "1051";
    QTest::newRow("headcount") << "PBNumEdit5" << "12" << "12";
    QTest::newRow("date as shown") << "DateTimePicker6" << "19800315" << "1980.03.15.";
}

void TestAccessibleTree::valuesFollowTyping()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    auto *widget = m_form->field<QWidget>(field);
    // Tab focus as a user gives it. For a QLineEdit, selectAll also makes the typing replace any
    // starting text instead of adding to it.
    widget->setFocus(Qt::TabFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->selectAll();
    type(widget, typed);

    QAccessibleInterface *accessibleField = accessible(field);
    // The Value text, the full text and the focused state must all agree after typing, so a reader
    // announces the new value while the user is still in the field.
    QCOMPARE(accessibleField->text(QAccessible::Value), value);
    QAccessibleTextInterface *text = accessibleField->textInterface();
    QCOMPARE(text->text(0, text->characterCount()), value);
    QVERIFY(accessibleField->state().focused);
}

void TestAccessibleTree::resultsAreReadWithTheirCaptions()
{
    // Reads the accessible name of a result label by its object name.
    const auto resultName = [this](const char *result) {
        return accessible(QString::fromLatin1(result))->text(QAccessible::Name);
    };
    QCOMPARE(resultName("Label29"), QStringLiteral("Adóalapra jutó adó összege: 0 Ft."));
    QCOMPARE(resultName("Label9"), QStringLiteral("Adófizetési kötelezettség: 0 Ft."));
    QCOMPARE(resultName("Label23"), QStringLiteral("Különbözet: 0 Ft."));

    // Types into a numeric field and then tabs out, because leaving the field is what recomputes
    // the results.
    const auto enter = [this](const char *name, const char *text) {
        auto *edit = m_form->field<QLineEdit>(QString::fromLatin1(name));
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    // Worked example: 10 heads give a tax of 10 × 2100 = 21000, and 1000 in PBNumEdit1 leaves a
    // difference of 21000 − 1000 = 20000.
    enter("PBNumEdit2", "10");
    enter("PBNumEdit1", "1000");
    QCOMPARE(resultName("Label29"), QStringLiteral("Adóalapra jutó adó összege: 21000 Ft."));
    QCOMPARE(resultName("Label9"), QStringLiteral("Adófizetési kötelezettség: 21000 Ft."));
    QCOMPARE(resultName("Label23"), QStringLiteral("Különbözet: 20000 Ft."));
    // The reader's name is the one a sighted user reads along the line.
    QCOMPARE(m_form->field<QLabel>(QStringLiteral("Label23"))->text(), QStringLiteral("20000"));
}

void TestAccessibleTree::sectionsAreNamedAfterTheirHeaders_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("name");

    // Each row gives a panel, the header fill expected to name it, and that name; Panel1 has no
    // header and must stay unnamed.
    QTest::newRow("section I") << "Panel2" << "LMDFill1" << "I. BEVALLÁS";
    QTest::newRow("section II") << "Panel4" << "LMDFill2" << "II. ADÓALAP, ADÓ";
    QTest::newRow("section III") << "Panel3" << "LMDFill3" << "III. ADÓALANY";
    QTest::newRow("the whole form, unnamed") << "Panel1" << "" << "";
}

void TestAccessibleTree::sectionsAreNamedAfterTheirHeaders()
{
    QFETCH(QString, panel);
    QFETCH(QString, header);
    QFETCH(QString, name);
    QAccessibleInterface *section = accessible(panel);
    // Every panel must be a Grouping so that a reader announces entering a section; its header
    // must be a Heading with the same name.
    QCOMPARE(section->role(), QAccessible::Grouping);
    QCOMPARE(section->text(QAccessible::Name), name);
    if (header.isEmpty())
        return;
    QAccessibleInterface *heading = accessible(header);
    QCOMPARE(heading->role(), QAccessible::Heading);
    QCOMPARE(heading->text(QAccessible::Name), name);
}

// A marked field's reason reaches the mouse as a tool tip; the keyboard user reads it in the status line
// at the bottom of the window while the field has the focus, and a screen reader as its description.
void TestAccessibleTree::markReasonIsShownWhileTheFieldHasTheFocus()
{
    const QString missingAt = QStringLiteral("Az e-mail címben pontosan egy @ jel kell.");
    const QString noDot = QStringLiteral("Az e-mail cím @ utáni részében nincs pont.");
    auto *email = m_form->field<QLineEdit>(Field::Email);
    auto *phone = m_form->field<QLineEdit>(Field::Phone);
    QStatusBar *statusLine = m_form->statusBar();
    // Before any typing: the status line is shown, and its bottom edge is the window's bottom
    // edge.
    QVERIFY(statusLine->isVisible());
    QCOMPARE(statusLine->geometry().bottom(), m_form->rect().bottom());

    email->setFocus(Qt::TabFocusReason);
    // The address is typed while the field has the focus and no reason appears yet; leaving with
    // Shift+Tab for the phone field shows none either, because the phone field is not marked.
    type(email, QStringLiteral("minta"));
    QCOMPARE(statusLine->currentMessage(), QString());
    QTest::keyClick(email, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), phone);
    QCOMPARE(statusLine->currentMessage(), QString());

    // Coming back with Tab shows the reason for the marked address, and the same text is the
    // field's accessible description.
    QTest::keyClick(phone, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), email);
    QCOMPARE(statusLine->currentMessage(), missingAt);
    QCOMPARE(accessible(QStringLiteral("Edit92"))->text(QAccessible::Description), missingAt);

    // Typed on, the reason follows the mark; a valid address takes the mark and the reason away.
    email->end(false);
    // The cursor was moved to the end without selecting, because the Tab focus had selected the
    // whole text and typing would have replaced it.
    type(email, QStringLiteral("@pelda"));
    // While the field keeps the focus, the old reason stays; only leaving and returning shows the
    // new one, noDot.
    QCOMPARE(statusLine->currentMessage(), missingAt);
    QTest::keyClick(email, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(statusLine->currentMessage(), QString());
    QTest::keyClick(phone, Qt::Key_Tab);
    QCOMPARE(statusLine->currentMessage(), noDot);
    email->end(false);
    type(email, QStringLiteral(".hu"));
    // A valid address clears the status line at once, while the field still has the focus.
    QCOMPARE(statusLine->currentMessage(), QString());
    QCOMPARE(accessible(QStringLiteral("Edit92"))->text(QAccessible::Description), QString());
}

// QTEST_MAIN creates the QApplication and runs each private slot, with init before it and cleanup
// after it.
QTEST_MAIN(TestAccessibleTree)
#include "tst_accessibletree.moc"
