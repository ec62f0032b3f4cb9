#pragma once

// What the tests of ending the program share: the keys that reach the window manager, and the user who
// answers the boxes that open on the way out.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace exitanswers {

// What the event loop ends with when the program did not end it.
constexpr int stillRunning = 98;
constexpr int hung = 99;

inline const QString question =
    QStringLiteral("A bevallás nem mentett változásokat tartalmaz. Menti kilépés előtt?");

// Keys pressed through the X server's XTEST extension, as a keyboard sends them: the window manager sees
// them before any window and takes those it binds.
class XKeyboard
{
public:
    XKeyboard()
        : m_connection(qApp->nativeInterface<QNativeInterface::QX11Application>()->connection())
    {
    }

    // Presses the keys in order and releases them in reverse, as a chord.
    void chord(std::initializer_list<xcb_keysym_t> keysyms)
    {
        QList<xcb_keycode_t> codes;
        for (xcb_keysym_t keysym : keysyms)
            codes << keycode(keysym);
        for (xcb_keycode_t code : std::as_const(codes))
            fakeInput(XCB_KEY_PRESS, code);
        for (auto code = codes.crbegin(); code != codes.crend(); ++code)
            fakeInput(XCB_KEY_RELEASE, *code);
        xcb_flush(m_connection);
    }

private:
    xcb_keycode_t keycode(xcb_keysym_t keysym) const
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
            xcb_get_keyboard_mapping_reply(
                m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr),
            &std::free);
        if (!mapping)
            return 0;
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        for (int index = 0; index < xcb_get_keyboard_mapping_keysyms_length(mapping.get()); ++index) {
            if (keysyms[index] == keysym)
                return xcb_keycode_t(setup->min_keycode + index / mapping->keysyms_per_keycode);
        }
        return 0;
    }

    // The extension's FakeInput request: a key event as the keyboard would send it, now.
    void fakeInput(uint8_t type, xcb_keycode_t code)
    {
        struct FakeInput
        {
            uint8_t majorOpcode = 0;
            uint8_t minorOpcode = 0;
            uint16_t length = 0;
            uint8_t type;
            uint8_t detail;
            uint8_t pad0[2] = {};
            uint32_t time = XCB_CURRENT_TIME;
            xcb_window_t root;
            uint8_t pad1[8] = {};
            int16_t rootX = 0;
            int16_t rootY = 0;
            uint8_t pad2[7] = {};
            uint8_t deviceId = 0;
        };
        static_assert(sizeof(FakeInput) == 36);
        static xcb_extension_t xtest = {"XTEST", 0};
        constexpr uint8_t fakeInputOpcode = 2;
        FakeInput request{.type = type,
                          .detail = code,
                          .root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root};
        iovec parts[3];
        parts[2] = {&request, sizeof request};
        const xcb_protocol_request_t protocol = {1, &xtest, fakeInputOpcode, 1};
        xcb_send_request(m_connection, 0, parts + 2, &protocol);
    }

    xcb_connection_t *m_connection;
};

constexpr xcb_keysym_t altKey = 0xffe9; // Alt_L
constexpr xcb_keysym_t f4Key = 0xffc1;

// One answer to a box, what a user does in it: a key, a click on the button of that object name, the
// window manager's close (Alt+F4 again), or a password typed and confirmed.
using Answer = std::function<void(QWidget *box)>;

inline Answer answer(const QString &what)
{
    if (what == QLatin1String("Escape") || what == QLatin1String("Enter")) {
        const Qt::Key key = what == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_Return;
        return [key](QWidget *box) { QTest::keyClick(box, key); };
    }
    if (what == QLatin1String("Alt+F4"))
        return [](QWidget *) { XKeyboard().chord({altKey, f4Key}); };
    if (what == QLatin1String("password")) {
        return [](QWidget *box) {
            auto *line = box->findChild<QLineEdit *>();
            QVERIFY(line);
            QTest::keyClicks(line, QStringLiteral("titok"));
            QTest::keyClick(line, Qt::Key_Return);
        };
    }
    return [what](QWidget *box) {
        auto *button = box->findChild<QPushButton *>(what);
        QVERIFY2(button, qPrintable(what));
        button->click();
    };
}

// Answers the modal boxes in the order they open, each once the window manager has activated it, as a
// user meets it. Once every answer is given and no box has been open for a second, the program has gone
// on running, and the event loop ends with stillRunning. Boxes beyond the answers are listed and closed.
class BoxAnswers : public QObject
{
public:
    explicit BoxAnswers(const QStringList &answers)
    {
        for (const QString &what : answers)
            m_answers << answer(what);
        connect(&m_poll, &QTimer::timeout, this, &BoxAnswers::poll);
        m_poll.start(5);
    }

    QStringList texts;      // the message of every box answered, or its title when it has none
    QStringList unexpected; // boxes that opened beyond the answers

private:
    void poll()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) {
            constexpr int quietPolls = 200;
            if (!texts.isEmpty() && m_answers.isEmpty() && ++m_quiet >= quietPolls)
                QCoreApplication::exit(stillRunning);
            return;
        }
        m_quiet = 0;
        if (box == m_answered || !box->isActiveWindow())
            return;
        m_answered = box;
        const auto *message = box->findChild<QLabel *>(QStringLiteral("Message"));
        const QString text = message ? message->text() : box->windowTitle();
        if (m_answers.isEmpty()) {
            unexpected << text;
            box->close();
            return;
        }
        texts << text;
        m_answers.takeFirst()(box);
    }

    QList<Answer> m_answers;
    QTimer m_poll;
    QPointer<QWidget> m_answered;
    int m_quiet = 0;
};

} // namespace exitanswers
