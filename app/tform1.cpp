#include "app/tform1.h"

#include "app/accesskeys.h"
#include "app/declarationchecks.h"
#include "app/exitquestion.h"
#include "app/formscrollarea.h"
#include "app/windowdeclaration.h"
#include "app/workareafit.h"
#include "common/colorvalue.h"
#include "common/failure.h"
#include "common/regionalsettings.h"
#include "form/maskedit/tlmdmaskedit.h"
#include "form/numedit/tpbnumedit.h"
#include "form/widgets/tdatetimepicker.h"
#include "form/widgets/tlmdfill.h"
#include "form/widgets/tlmdradiogroup.h"
#include "form/taxcomputation.h"
#include "print/pdfsave.h"
#include "print/printcommand.h"
#include "print/printedtexts.h"
#include "storage/fillinglocation.h"
#include "storage/savedfilling.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSessionManager>
#include <QStatusBar>
#include <QToolButton>
#include <QWheelEvent>

#include <exception>

namespace {

constexpr int wheelStep = 20;

const QColor activeStart = colorFromValue(9758459);
const QColor activeEnd = colorFromValue(1414638);
const QColor activeCaption = colorFromValue(0);
const QColor inactiveStart = colorFromValue(12505042);
const QColor inactiveEnd = colorFromValue(12505042);
const QColor inactiveCaption = colorFromValue(4542543);

} // namespace

template<typename Handler>
auto TForm1::handler(Handler method)
{
    return [this, method] { failure::guard([this, method] { (this->*method)(); }); };
}

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Elektronikus nyomtatvány - Kerekrév Polgármesteri Hivatal"));
    setFont(catalogueFont(FontRole::Window));
    m_fillingFolder = fillinglocation::programFolder();
    m_loadFallbackFolder = fillinglocation::loadFallbackFolder(QCoreApplication::applicationDirPath(), m_fillingFolder);

    m_scrollArea = new FormScrollArea(this);
    auto *clientArea = new QWidget;
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    QPalette palette = clientArea->palette();
    palette.setColor(QPalette::Window, colorFromValue(10008261));
    clientArea->setPalette(palette);
    clientArea->setAutoFillBackground(true);
    m_scrollArea->setPalette(palette);
    setCentralWidget(m_scrollArea);

    for (const Component &built : buildContent(clientArea))
        registerComponent(built.name, built.kind, built.object);
    const QRect panel = part(Part::Content)->geometry();
    clientArea->resize(panel.right() + 1, panel.bottom() + 1);
    m_scrollArea->setWidget(clientArea);

    buildMenu();
    for (const CatalogueRow &row : catalogue()) {
        if (row.kind == ComponentKind::TfrxReport || row.kind == ComponentKind::TfrxBarCodeObject
            || row.kind == ComponentKind::TLbRijndael)
            registerComponent(QString::fromLatin1(row.name), row.kind, nullptr);
    }
    connectHandlers();
    m_checks = std::make_unique<DeclarationChecks>(*this);
    // The reason of a mark, read in the status line by those who reach the field without the mouse.
    statusBar()->setSizeGripEnabled(false);
    connect(m_checks.get(), &DeclarationChecks::marksChanged, this, &TForm1::showMarkReason);

    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TForm1::sessionEnding);

    failure::guard([this] { FormCreate(); });
    m_workAreaFit = new WorkAreaFit(this);
    m_workAreaFit->fit();
}

TForm1::~TForm1()
{
    // Children are destroyed after this point and move the focus as they go; the window no longer
    // listens by then.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
}

void TForm1::registerComponent(const QString &name, ComponentKind kind, QObject *object)
{
    m_components.append({name, kind, object});
    m_byName.insert(name.toLower(), object);
    if (object)
        m_kinds.insert(object, kind);
}

QWidget *TForm1::focusedField(QWidget *focus) const
{
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        const auto kind = m_kinds.constFind(widget);
        if (kind != m_kinds.cend() && isField(*kind))
            return widget;
    }
    return nullptr;
}

QObject *TForm1::component(const QString &name) const
{
    return m_byName.value(name.toLower());
}

void TForm1::buildMenu()
{
    auto *menu = new QMenuBar(this);
    menu->setObjectName(componentName(Part::Menu));
    menu->setNativeMenuBar(false);
    setMenuBar(menu);
    registerComponent(menu->objectName(), ComponentKind::TAdvMainMenu, menu);

    QList<const CatalogueRow *> items;
    QStringList captions;
    for (const CatalogueRow &row : catalogue()) {
        if (row.kind == ComponentKind::TMenuItem) {
            items.append(&row);
            captions.append(QString::fromUtf8(row.text));
        }
    }
    const QStringList marked = withAccessKeys(captions);
    for (qsizetype index = 0; index < items.size(); ++index) {
        QAction *action = menu->addAction(marked.at(index));
        action->setObjectName(QString::fromLatin1(items.at(index)->name));
        registerComponent(action->objectName(), ComponentKind::TMenuItem, action);
    }

    // Beside the menu's four commands, which keep their places and access keys; its shortcut works from
    // every field, and like the menu it takes no part in the tab order.
    auto *savePdf = new QAction(QStringLiteral("Mentés PDF-be..."), this);
    savePdf->setObjectName(QStringLiteral("MentsPDFbe1"));
    savePdf->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    addAction(savePdf);
    connect(savePdf, &QAction::triggered, this, handler(&TForm1::MentsPDFbe1Click));
    auto *savePdfButton = new QToolButton(menu);
    savePdfButton->setDefaultAction(savePdf);
    savePdfButton->setAutoRaise(true);
    savePdfButton->setFocusPolicy(Qt::NoFocus);
    menu->setCornerWidget(savePdfButton, Qt::TopRightCorner);
}

void TForm1::connectHandlers()
{
    connect(part<QAction>(Part::PrintCommand), &QAction::triggered, this, handler(&TForm1::Nyomtats1Click));
    connect(part<QAction>(Part::SaveCommand), &QAction::triggered, this, handler(&TForm1::Kitltsmentse1Click));
    connect(part<QAction>(Part::LoadCommand), &QAction::triggered, this, handler(&TForm1::Kitltttrlapbetltse1Click));
    connect(part<QAction>(Part::ExitCommand), &QAction::triggered, this, handler(&TForm1::Kilps1Click));

    for (const Component &component : std::as_const(m_components)) {
        if (component.kind == ComponentKind::TPBNumEdit)
            qobject_cast<TPBNumEdit *>(component.object)->setExitHandler([this] { PBNumEdit5Exit(); });
    }
    connect(field<TLMDRadioGroup>(Field::Reason), &TLMDRadioGroup::clicked, this,
            handler(&TForm1::LMDRadioGroup7Click));
    connect(field<QCheckBox>(Field::PrivateIndividual), &QCheckBox::clicked, this, handler(&TForm1::CheckBox1Click));
}

// ---- Start-up, size and exit ----

void TForm1::FormCreate()
{
    for (const Component &component : std::as_const(m_components)) {
        if (component.kind == ComponentKind::TLMDMaskEdit)
            qobject_cast<TLMDMaskEdit *>(component.object)->resetToBlankTemplate();
    }
}

void TForm1::Kilps1Click()
{
    if (mayEnd())
        QCoreApplication::exit(0);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    bool ends = false;
    failure::guard([this, &ends] { ends = mayEnd(); });
    if (!ends) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::exit(0);
}

// Whether ending the program now loses input: the declaration was neither saved nor given up as it is.
bool TForm1::wouldLoseInput() const
{
    return hasUnsavedChanges() && declaration() != m_lossAgreedFor;
}

// True when the program may end: nothing would be lost, or the user saved or chose to lose the input.
// Cancelling the save's password box, or declining one of its questions, keeps the program; so does a
// failed save, whose failure goes on to the error box.
bool TForm1::mayEnd()
{
    if (!wouldLoseInput())
        return true;
    switch (askToSaveBeforeExit()) {
    case ExitChoice::Save:
        return saveFilling();
    case ExitChoice::EndWithoutSaving:
        m_lossAgreedFor = declaration();
        return true;
    case ExitChoice::Stay:
        break;
    }
    return false;
}

// The desktop session is ending (a log-out or a shutdown). The session manager waits while the user is
// asked, the save's password box included; "Mégsem" or a save that did not happen cancels the log-out.
// When the session then ends, it closes the window, and what the user agreed to lose is not asked about
// again. Where the session manager allows no question, nothing can be saved either.
void TForm1::sessionEnding(QSessionManager &manager)
{
    if (!wouldLoseInput() || !manager.allowsInteraction())
        return;
    bool ends = false;
    failure::guard([this, &ends] { ends = mayEnd(); });
    if (ends)
        manager.release();
    else
        manager.cancel();
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_firstActivation) {
        m_firstActivation = false;
        if (!focusWidget()) {
            const auto stops = field(Field::Reason)->findChildren<QWidget *>();
            for (QWidget *stop : stops) {
                if (stop->focusPolicy() & Qt::TabFocus) {
                    stop->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
        }
    }
    return QMainWindow::event(event);
}

void TForm1::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        Regional::instance().reloadFromSystem();
    QMainWindow::changeEvent(event);
}

// ---- Scrolling ----

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this)
        return QMainWindow::eventFilter(watched, event);

    // No field of this window uses the wheel: every notch scrolls the window.
    const auto *wheel = static_cast<QWheelEvent *>(event);
    const int notches = m_wheel.add(WheelAccumulator::verticalRotation(wheel->angleDelta(), wheel->modifiers()));
    for (int step = 0; step < std::abs(notches); ++step) {
        if (notches < 0)
            FormMouseWheelDown();
        else
            FormMouseWheelUp();
    }
    event->accept();
    return true;
}

void TForm1::FormMouseWheelDown()
{
    scrollBy(wheelStep);
}

void TForm1::FormMouseWheelUp()
{
    scrollBy(-wheelStep);
}

void TForm1::scrollBy(int pixels)
{
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    bar->setValue(std::clamp(bar->value() + pixels, 0, bar->maximum()));
}

// ---- Focus: section highlighting and scrolling into view ----

void TForm1::focusChanged(QWidget *now)
{
    if (!now || now->window() != this)
        return;
    QWidget *focused = focusedField(now);
    m_scrollArea->showWidget(focused ? focused : now);
    if (focused)
        m_fieldInUse = focused;
    showMarkReason();

    struct Section
    {
        Part panel;
        void (TForm1::*enter)();
    };
    static constexpr Section sections[] = {{Part::SectionI, &TForm1::Panel2Enter},
                                           {Part::SectionII, &TForm1::Panel4Enter},
                                           {Part::SectionIII, &TForm1::Panel3Enter}};
    for (const Section &section : sections) {
        QWidget *panel = part(section.panel);
        if (!panel->isAncestorOf(now))
            continue;
        // Moving within the section the focus is already in enters nothing.
        if (panel != m_focusSection) {
            m_focusSection = panel;
            failure::guard([this, &section] { (this->*section.enter)(); });
        }
        return;
    }
}

void TForm1::showMarkReason()
{
    const QString reason = m_checks->markReason(focusedField(QApplication::focusWidget()));
    if (reason.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(reason);
}

void TForm1::activateSection(TLMDFill *active, TLMDFill *first, TLMDFill *second)
{
    active->setGradientStartColor(activeStart);
    active->setGradientEndColor(activeEnd);
    active->setCaptionColor(activeCaption);
    for (TLMDFill *inactive : {first, second}) {
        inactive->setGradientStartColor(inactiveStart);
        inactive->setGradientEndColor(inactiveEnd);
        inactive->setCaptionColor(inactiveCaption);
    }
}

void TForm1::Panel2Enter()
{
    activateSection(part<TLMDFill>(Part::HeaderI), part<TLMDFill>(Part::HeaderII), part<TLMDFill>(Part::HeaderIII));
}

void TForm1::Panel4Enter()
{
    activateSection(part<TLMDFill>(Part::HeaderII), part<TLMDFill>(Part::HeaderI), part<TLMDFill>(Part::HeaderIII));
}

void TForm1::Panel3Enter()
{
    activateSection(part<TLMDFill>(Part::HeaderIII), part<TLMDFill>(Part::HeaderI), part<TLMDFill>(Part::HeaderII));
}

// ---- The declaration, its computation and field rules ----

Declaration TForm1::declaration() const
{
    return takeDeclaration(*this);
}

void TForm1::setDeclaration(const Declaration &declaration)
{
    applyDeclaration(*this, declaration);
}

void TForm1::PBNumEdit5Exit()
{
    // What the recomputation wrote before a failure is shown all the same.
    Declaration recomputed = declaration();
    const auto showResults = qScopeGuard([this, &recomputed] { setDeclaration(recomputed); });
    recomputeTax(recomputed);
}

void TForm1::LMDRadioGroup7Click()
{
    field(Field::OtherReason)->setEnabled(otherReasonApplies(declaration()));
}

void TForm1::CheckBox1Click()
{
    const bool personalData = personalDataApplies(declaration());
    for (Field personal : personalDataFields)
        field(personal)->setEnabled(personalData);
}

// The enabled states must match the loaded option and check box even when a loaded number does not
// convert, so both rules run before the recomputation's failure goes on.
void TForm1::applyComputationAndRules()
{
    std::exception_ptr recomputationFailure;
    try {
        PBNumEdit5Exit();
    } catch (...) {
        recomputationFailure = std::current_exception();
    }
    LMDRadioGroup7Click();
    CheckBox1Click();
    if (recomputationFailure)
        std::rethrow_exception(recomputationFailure);
}

// ---- Menu commands ----

// Finishes the field the user is in as leaving it would, without taking the focus from it. The menu bar
// holds the focus while it is worked from the keyboard, so that field is the one that last had it.
// False when a numeric field's value lay outside its range: it took the bound, and its exit handler did
// not run.
bool TForm1::finishFieldInUse()
{
    if (auto *number = qobject_cast<TPBNumEdit *>(m_fieldInUse.data()))
        return number->finishEditing();
    if (auto *date = qobject_cast<TDateTimePicker *>(m_fieldInUse.data()))
        date->interpretText();
    // Leaving any other field only checks it again, which the print command does for every field.
    return true;
}

void TForm1::Nyomtats1Click()
{
    // The page must not contradict itself: a number being typed counts before the page is prepared, and
    // the results are computed again from every number, wherever the focus is, since a number that did
    // not compute may have been left or loaded. A failure ends the command here, shown in the error box;
    // so does a number out of its field's range. A text that the page would cut off is listed with the
    // fields' mistakes.
    if (const std::optional<PrintCommand> print = confirmedPrintCommand())
        print->run(m_frxReport1, this);
}

// The PDF holds the page the printer would get, after the same steps.
void TForm1::MentsPDFbe1Click()
{
    if (const std::optional<PrintCommand> print = confirmedPrintCommand())
        savePdf(*print, m_frxReport1, declaration(), this);
}

std::optional<PrintCommand> TForm1::confirmedPrintCommand()
{
    if (!finishFieldInUse())
        return std::nullopt;
    PBNumEdit5Exit();
    PrintCommand print(declaration(), m_printIdentifier, m_identifyProcessor);
    if (!m_checks->confirmPrinting(textsCutOffOnThePage(print.variables(), m_frxReport1)))
        return std::nullopt;
    m_printIdentifier = print.printIdentifier();
    return print;
}

void TForm1::Kitltsmentse1Click()
{
    saveFilling();
}

// True when the declaration was saved; false when the user cancelled.
bool TForm1::saveFilling()
{
    fillinglocation::prepareFolder(m_fillingFolder);
    SavedFilling filling(m_LbRijndael1, m_fillingFolder);
    filling.setKnownContent(m_knownFileContent);
    const Declaration saved = declaration();
    if (!filling.SaveFilling(saved))
        return false;
    m_knownFileContent = filling.knownContent();
    m_keptDeclaration = saved;
    return true;
}

void TForm1::Kitltttrlapbetltse1Click()
{
    // A load that fails in the recomputation has written every field all the same.
    const auto markLoadedValues = qScopeGuard([this] { m_checks->refresh(); });
    // The window shows the loaded filling and nothing else: what the file leaves out is as at start. Only
    // the check box stays as it is, for a filling saved without it.
    Declaration start;
    start.setChecked(Field::PrivateIndividual, declaration().isChecked(Field::PrivateIndividual));
    SavedFilling filling(m_LbRijndael1, m_fillingFolder, m_loadFallbackFolder);
    filling.setKnownContent(m_knownFileContent);
    const std::optional<Declaration> loaded = filling.LoadFilling(start);
    if (!loaded)
        return;
    m_knownFileContent = filling.knownContent();
    setDeclaration(*loaded);
    // What the load brought is kept, whether or not its numbers compute.
    const auto keepLoaded = qScopeGuard([this] { m_keptDeclaration = declaration(); });
    applyComputationAndRules();
}
