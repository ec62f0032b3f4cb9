#pragma once

#include "app/wheelaccumulator.h"
#include "form/contentbuilder.h"
#include "form/declaration.h"
#include "print/printcommand.h"
#include "print/processor.h"
#include "print/report.h"
#include "storage/cipher/lbrijndael.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class DeclarationChecks;
class FormScrollArea;
class QAction;
class QMenuBar;
class QSessionManager;
class TLMDFill;
class WorkAreaFit;

// The declaration window. It owns every component of the form, reaches them by name and carries the
// handlers of the form's events.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Every component in component order, with its name and kind.
    const QList<Component> &components() const { return m_components; }

    // The component of that name, letter case not counting; nullptr when there is none.
    QObject *component(const QString &name) const;

    template<typename T>
    T *field(const QString &name) const
    {
        return qobject_cast<T *>(component(name));
    }

    // The component that holds the declaration's field, or that is the part.
    template<typename T = QWidget>
    T *field(Field which) const
    {
        return field<T>(componentName(which));
    }
    template<typename T = QWidget>
    T *part(Part which) const
    {
        return field<T>(componentName(which));
    }

    // The declaration as the fields hold it, and the fields given the values of one.
    Declaration declaration() const;
    void setDeclaration(const Declaration &declaration);

    FormScrollArea *scrollArea() const { return m_scrollArea; }

    // The folder of the saved filling: the executable's folder when it can be written, otherwise the
    // user's data folder (see storage/fillinglocation.h), unless set otherwise.
    QString fillingFolder() const { return m_fillingFolder; }
    // Saves and loads in this folder alone.
    void setFillingFolder(const QString &folder)
    {
        m_fillingFolder = folder;
        m_loadFallbackFolder.clear();
        m_knownFileContent.reset();
    }

    // Whether the declaration differs from the one last saved or loaded, or before either, from the one
    // at start.
    bool hasUnsavedChanges() const { return declaration() != m_keptDeclaration; }

    TfrxReport &frxReport1() { return m_frxReport1; }
    QString printIdentifier() const { return m_printIdentifier; }
    // Where the print identifier's processor values come from: the processor itself unless replaced.
    void setProcessorIdentification(ProcessorIdentification identify) { m_identifyProcessor = std::move(identify); }
    DeclarationChecks &checks() { return *m_checks; }

    // Handlers.
    void FormCreate();
    void Panel2Enter();
    void Panel4Enter();
    void Panel3Enter();
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void PBNumEdit5Exit();
    void LMDRadioGroup7Click();
    void CheckBox1Click();
    void Nyomtats1Click();
    void Kitltsmentse1Click();
    void Kitltttrlapbetltse1Click();
    void Kilps1Click();
    void MentsPDFbe1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void connectHandlers();
    void registerComponent(const QString &name, ComponentKind kind, QObject *object);
    template<typename Handler>
    auto handler(Handler method);

    void focusChanged(QWidget *now);
    QWidget *focusedField(QWidget *focus) const;
    bool finishFieldInUse();
    void activateSection(TLMDFill *active, TLMDFill *first, TLMDFill *second);
    void scrollBy(int pixels);
    void applyComputationAndRules();
    bool saveFilling();
    std::optional<PrintCommand> confirmedPrintCommand();
    void showMarkReason();
    bool wouldLoseInput() const;
    bool mayEnd();
    void sessionEnding(QSessionManager &manager);

    FormScrollArea *m_scrollArea = nullptr;
    QList<Component> m_components;
    QHash<QString, QObject *> m_byName; // keyed by lower-case name
    QHash<const QObject *, ComponentKind> m_kinds;
    QWidget *m_focusSection = nullptr;
    QPointer<QWidget> m_fieldInUse; // the field that last had the focus
    WheelAccumulator m_wheel;
    bool m_firstActivation = true;
    WorkAreaFit *m_workAreaFit = nullptr;
    TLbRijndael m_LbRijndael1;
    TfrxReport m_frxReport1;
    QString m_printIdentifier;
    ProcessorIdentification m_identifyProcessor = cpuidLeaf1;
    QString m_fillingFolder;
    QString m_loadFallbackFolder;
    std::optional<QByteArray> m_knownFileContent;
    Declaration m_keptDeclaration;
    // The unsaved declaration that the user chose to lose. The end of the desktop session asks first and
    // closes the window afterwards, which is not to ask again.
    std::optional<Declaration> m_lossAgreedFor;
    // Last, so that it stops watching the fields before they go.
    std::unique_ptr<DeclarationChecks> m_checks;
};
