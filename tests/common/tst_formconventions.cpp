// The shared behaviour of the forms on a small form: Enter, Esc with and without an edit, F12,
// Ctrl+Delete, Ctrl+J, the focus and search colours, Up/Down in a search box, the mapping of typed
// text on every way it arrives, the wait box and the opening of registered forms.
#include "common/forms/calculator.h"
#include "common/forms/formconventions.h"
#include "common/forms/pastetexts.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "msganswers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Sends key, mouse, clipboard, drag and input-method events to real widgets and checks where the
// focus goes, what text is stored and which messages come up. A fresh SmallForm is shown before
// each case and destroyed after it, so text, focus and the editing flag do not carry over. Cases
// that expect or rule out a message create a MsgAnswers first; it records the boxes shown and
// supplies the answer. The clipboard, the form registry and Vars() are shared by the whole
// process, so a case sets what it needs itself. The later cases leave the small form and check
// wait boxes and forms opened by name.
const QString keheh = QStringLiteral("\u06A9"), kaf = QStringLiteral("\u0643");
// Three look-alike letters with separate code points. Input turns alef maksura into the Arabic
// yeh, while the Persian yeh stays what it is.
const QString farsiYeh = QStringLiteral("\u06CC"), arabicYeh = QStringLiteral("\u064A"),
              alefMaksura = QStringLiteral("\u0649");
// Persian and Arabic-Indic digits are two separate Unicode ranges, so a number box has to convert
// both.
const QString persianDigits = QStringLiteral("\u06F1\u06F2\u06F3"); // 123
const QString arabicIndicDigits = QStringLiteral("\u0664\u0665"); // 45

// Types text character by character as a keyboard with that layout would.
void typeText(QWidget *w, const QString &text)
{
    // Key_unknown has no meaning of its own, so the box can act on nothing but the event's text.
    // One QChar per key is enough because the letters and digits used here each fit in one.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A form with one control of each kind the conventions treat differently. The controls are created
// in the order they are laid out, and that order is also the tab order the Enter and Tab cases
// count on. They are children of the form and go with it.
class SmallForm : public QDialog
{
public:
    // Cases set this directly to switch between browsing and editing.
    bool editing = false;
    QLineEdit *txt_Name, *txt_Amount, *txt_Date, *txt_Code, *txt_Search;
    QComboBox *cmb_Kind;
    QPlainTextEdit *txt_Note;
    QPushButton *cmd_Accept, *cmd_Cancel;
    QListWidget *grd_Show;
    FormBehaviour *conv;

    SmallForm()
    {
        setObjectName(QStringLiteral("Tfrm_Small"));
        auto *v = new QVBoxLayout(this);
        txt_Name = new QLineEdit(this);
        txt_Amount = new QLineEdit(this);
        // Marks the box as numeric, so typed digits become ASCII. txt_Name has no such mark and
        // keeps Persian digits.
        setInputKind(txt_Amount, InputKind::Number);
        cmb_Kind = new QComboBox(this);
        cmb_Kind->setEditable(true);
        cmb_Kind->addItems({QStringLiteral("a"), QStringLiteral("b")});
        txt_Date = new QLineEdit(this);
        // The mask supplies the slashes: eight typed digits fill the ten characters.
        txt_Date->setInputMask(QStringLiteral("9999/99/99"));
        txt_Code = new QLineEdit(this);
        // No input kind is set on this box; the validator alone marks it as numeric, and Persian
        // digits must still arrive as ASCII. The box is the validator's parent and frees it.
        txt_Code->setValidator(new QIntValidator(0, 999999, txt_Code));
        txt_Note = new QPlainTextEdit(this);
        txt_Search = new QLineEdit(this);
        grd_Show = new QListWidget(this);
        // Three rows, so that two steps down from the first reach the last.
        grd_Show->addItems({QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r2")});
        cmd_Accept = new QPushButton(QStringLiteral("ok"), this);
        cmd_Cancel = new QPushButton(QStringLiteral("cancel"), this);
        // The list type is spelled out because the pointers have different classes and a bare
        // braced list would not deduce a common one.
        for (QWidget *w : std::initializer_list<QWidget *>{txt_Name, txt_Amount, cmb_Kind, txt_Date, txt_Code,
                                                           txt_Note, txt_Search, grd_Show, cmd_Accept, cmd_Cancel})
            v->addWidget(w);
        conv = FormBehaviour::attach(this);
        // The lambda reads the member at each call, so a change to editing counts from the next
        // key on.
        conv->setEditingCheck([this] { return editing; });
        conv->setAcceptButton(cmd_Accept);
        conv->setCancelButton(cmd_Cancel);
        conv->setSearchBox(txt_Search, grd_Show);
    }
};

} // namespace

// QtTest runs the private slots in the order they are declared, with init() and cleanup() around
// each case and around each data row. A slot whose name ends in _data supplies the rows for the
// slot of the same name.
class TstFormConventions : public QObject
{
    Q_OBJECT

    std::unique_ptr<SmallForm> form;

    // A failed QVERIFY leaves just this function, but the failure is recorded, and QtTest skips a
    // case whose init() failed.
    void showForm()
    {
        form = std::make_unique<SmallForm>();
        form->show();
        form->activateWindow();
        // Focus is given to widgets of the active window only. Without the wait, setFocus() could
        // be merely remembered and focusWidget() would not yet name the box.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

private slots:
    void initTestCase()
    {
        InitGlobals();
        // A program name that cannot be found makes Ctrl+J end in a message instead of starting a
        // real calculator during the run.
        setCalculatorPrograms({QStringLiteral("no-such-calculator-program")});
    }
    void init() { showForm(); }
    // Also deletes the controls a case has added to the form, along with their connections.
    void cleanup() { form.reset(); }

    // Follows Enter along the tab order from name to amount, kind and date, then checks the
    // multi-line exception and the step from the last control back to the first.
    void enterMovesOnAndWrapsAtTheLastControl()
    {
        form->txt_Name->setFocus();
        QTest::keyClick(form->txt_Name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->txt_Amount);
        // The keypad's Enter has a key code of its own, so it is checked apart from Return.
        QTest::keyClick(form->txt_Amount, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), form->cmb_Kind);
        // The style draws the focus frame of a box reached by Enter, as after a Tab.
        {
            QStyleOptionComboBox opt;
            // initFrom() sets State_KeyboardFocusChange from an attribute of the window, which Qt
            // sets for Tab. Moving the focus by Enter has to set it too, or the style may leave
            // out the frame.
            opt.initFrom(form->cmb_Kind);
            QVERIFY(opt.state & QStyle::State_HasFocus);
            QVERIFY(opt.state & QStyle::State_KeyboardFocusChange);
        }
        // The text matches no entry of the list, so Enter must also move on from a combo box
        // holding free text.
        form->cmb_Kind->setEditText(QStringLiteral("xy"));
        QTest::keyClick(form->cmb_Kind, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->txt_Date);
        // Multi-line boxes keep Enter for their line breaks.
        form->txt_Note->setFocus();
        QTest::keyClick(form->txt_Note, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->txt_Note);
        QCOMPARE(form->txt_Note->toPlainText(), QStringLiteral("\n"));
        // Enter on the last box comes back to the first control of the form.
        auto *last = new QLineEdit(form.get());
        form->layout()->addWidget(last);
        // Puts the new box behind the cancel button, at the end of the chain, so that the next
        // step wraps round.
        QWidget::setTabOrder(form->cmd_Cancel, last);
        // A child created on a form that is already visible starts hidden, and a hidden widget
        // cannot take the focus.
        last->show();
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->txt_Name);
        // None of the Enters on the way closed the dialog.
        QVERIFY(form->isVisible());
    }

    // A read-only box (a total, a value shown) is passed by Tab and Enter while it is read-only,
    // and reached again once it is editable; a click still puts the focus in it.
    void readOnlyBoxesAreOutOfTheTabAndEnterOrder()
    {
        // The amount box sits between name and kind, so passing it by shows as a jump from name
        // straight to kind.
        form->txt_Amount->setReadOnly(true);
        form->txt_Name->setFocus();
        QTest::keyClick(form->txt_Name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->cmb_Kind);
        form->txt_Name->setFocus();
        QTest::keyClick(form->txt_Name, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->cmb_Kind);
        // A mouse click has to reach the box even while Tab and Enter pass it by, for instance to
        // select and copy its value.
        QTest::mouseClick(form->txt_Amount, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->txt_Amount);

        form->txt_Amount->setReadOnly(false);
        form->txt_Name->setFocus();
        QTest::keyClick(form->txt_Name, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->txt_Amount);
        // StrongFocus is what a QLineEdit starts with, so the time spent read-only leaves no trace
        // on the policy.
        QCOMPARE(form->txt_Amount->focusPolicy(), Qt::StrongFocus);
    }

    // A button that changes what was typed (a "today" button): an Enter meant to move on passes it
    // by; reached by Tab, Enter presses it once and moves on; a click leaves the focus where it was.
    void enterPassesTodayButtonsBy()
    {
        auto *today = new QPushButton(QStringLiteral("today"), form.get());
        form->layout()->addWidget(today);
        today->show();
        // The chain is now name, today, amount. Without the exclusion below, Enter in the name box
        // would stop at the button.
        QWidget::setTabOrder(form->txt_Name, today);
        QWidget::setTabOrder(today, form->txt_Amount);
        setOutOfEnterOrder(today);
        int pressed = 0;
        // The counter is a local captured by reference, so the button must not be clicked once
        // this case has returned; cleanup() deletes it right after.
        connect(today, &QPushButton::clicked, form.get(), [&] { ++pressed; });

        form->txt_Name->setFocus();
        QTest::keyClick(form->txt_Name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->txt_Amount);
        QCOMPARE(pressed, 0);

        form->txt_Name->setFocus();
        QTest::keyClick(form->txt_Name, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), today);
        // Here Enter does two things in one stroke: the press raises the counter from 0 to 1 and
        // the focus goes on to the amount.
        QTest::keyClick(today, Qt::Key_Return);
        QCOMPARE(pressed, 1);
        QCOMPARE(QApplication::focusWidget(), form->txt_Amount);

        form->txt_Name->setFocus();
        QTest::mouseClick(today, Qt::LeftButton);
        QCOMPARE(pressed, 2);
        // A push button normally takes the focus when clicked; this one leaves it in the box being
        // filled in.
        QCOMPARE(QApplication::focusWidget(), form->txt_Name);
    }

    void escWhileBrowsingClosesWithoutAsking()
    {
        MsgAnswers boxes;
        form->txt_Name->setFocus();
        QTest::keyClick(form->txt_Name, Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        // Nothing was being edited, so no question may come up before the form closes.
        QVERIFY(boxes.shown.isEmpty());
    }

    void escWhileEditingAsksAndCancelsOnlyOnYes()
    {
        MsgAnswers boxes;
        form->editing = true;
        // Esc has to work through the button, so that the form's own cancel handling runs. The spy
        // counts those clicks.
        QSignalSpy cancel(form->cmd_Cancel, &QPushButton::clicked);
        form->txt_Name->setFocus();
        // No comes first and must leave the click count at 0; the same key answered with Yes then
        // raises it to 1.
        boxes.answer = QMessageBox::No;
        QTest::keyClick(form->txt_Name, Qt::Key_Escape);
        QCOMPARE(boxes.shown.size(), 1);
        // The wording is compared literally, so a change to this question in the forms has to be
        // made here too.
        QCOMPARE(boxes.shown.first().text, QStringLiteral("از ثبت و ذخیره اطلاعات صرفنظر می کنید؟"));
        QCOMPARE(boxes.shown.first().icon, QMessageBox::Warning);
        QCOMPARE(cancel.count(), 0);
        boxes.answer = QMessageBox::Yes;
        QTest::keyClick(form->txt_Name, Qt::Key_Escape);
        QCOMPARE(cancel.count(), 1);
        QVERIFY(form->isVisible()); // the cancel button decides what comes next, not Esc
    }

    void f12SavesOnlyWhileEditing()
    {
        QSignalSpy accept(form->cmd_Accept, &QPushButton::clicked);
        form->txt_Name->setFocus();
        // While browsing, F12 must not reach the accept button, although the button is enabled.
        QTest::keyClick(form->txt_Name, Qt::Key_F12);
        QCOMPARE(accept.count(), 0);
        form->editing = true;
        QTest::keyClick(form->txt_Name, Qt::Key_F12);
        QCOMPARE(accept.count(), 1);
        QCOMPARE(QApplication::focusWidget(), form->cmd_Accept); // the box was left first
        // A disabled accept button also blocks F12: the count stays at 1 even though the form is
        // still editing.
        form->cmd_Accept->setEnabled(false);
        QTest::keyClick(form->txt_Name, Qt::Key_F12);
        QCOMPARE(accept.count(), 1);
    }

    void ctrlDeleteIsIgnoredAndCtrlJRunsTheCalculator()
    {
        MsgAnswers boxes;
        form->txt_Name->setText(QStringLiteral("abc def"));
        form->txt_Name->setFocus();
        // With the cursor at the start, a line edit's own Ctrl+Delete would normally remove the
        // first word. The unchanged text shows that the key was swallowed.
        form->txt_Name->setCursorPosition(0);
        QTest::keyClick(form->txt_Name, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(form->txt_Name->text(), QStringLiteral("abc def"));
        // The calculator hangs on a named action among the form's children, so the spy can watch
        // it apart from what it starts.
        auto *action = form->findChild<QAction *>(QStringLiteral("Action_Calculator"));
        QVERIFY(action);
        QSignalSpy spy(action, &QAction::triggered);
        QTest::keyClick(form->txt_Name, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(boxes.shown.size(), 1); // no calculator on this machine: said so
        // The shortcut consumed the key, so no "j" ended up in the box.
        QCOMPARE(form->txt_Name->text(), QStringLiteral("abc def"));
    }

    void focusAndSearchColours()
    {
        // Parks the focus on a button so that the colour read next is that of the name box without
        // focus.
        form->cmd_Accept->setFocus();
        const QColor before = form->txt_Name->palette().color(QPalette::Base);
        // Guards the comparisons below: if the resting colour were already the focus colour, they
        // would prove nothing.
        QVERIFY(before != QColor(QStringLiteral("#FFFF80")));
        form->txt_Name->setFocus();
        QCOMPARE(form->txt_Name->palette().color(QPalette::Base), QColor(QStringLiteral("#FFFF80")));
        form->txt_Amount->setFocus();
        QCOMPARE(form->txt_Name->palette().color(QPalette::Base), before);
        QCOMPARE(form->txt_Amount->palette().color(QPalette::Base), QColor(QStringLiteral("#FFFF80")));
        // The search box has a colour of its own, the same with and without the focus; the focus
        // colour does not replace it.
        QCOMPARE(form->txt_Search->palette().color(QPalette::Base), QColor(QStringLiteral("#FFFF00")));
        form->txt_Search->setFocus();
        QCOMPARE(form->txt_Search->palette().color(QPalette::Base), QColor(QStringLiteral("#FFFF00")));
    }

    void upAndDownInTheSearchBoxMoveTheList()
    {
        // The row goes from 0 to 1 to 2, stays at 2 on the third Down and goes back to 1 on Up.
        // The focus stays in the search box so that typing can go on.
        form->grd_Show->setCurrentRow(0);
        form->txt_Search->setFocus();
        QTest::keyClick(form->txt_Search, Qt::Key_Down);
        QTest::keyClick(form->txt_Search, Qt::Key_Down);
        QCOMPARE(form->grd_Show->currentRow(), 2);
        QTest::keyClick(form->txt_Search, Qt::Key_Down); // stays on the last row
        QCOMPARE(form->grd_Show->currentRow(), 2);
        QTest::keyClick(form->txt_Search, Qt::Key_Up);
        QCOMPARE(form->grd_Show->currentRow(), 1);
        QCOMPARE(QApplication::focusWidget(), form->txt_Search);
    }

    void typedTextIsMapped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Two letters to map, one to keep and three digits, in a single string. The name box must
        // change the first and third characters and leave the other four.
        const QString mixed = keheh + farsiYeh + alefMaksura + persianDigits;
        // keheh and alef maksura are mapped; the Persian yeh is kept as typed.
        QTest::newRow("name: letters mapped, digits kept")
            << "txt_Name" << mixed << kaf + farsiYeh + arabicYeh + persianDigits;
        // Persian 123 followed by Arabic-Indic 45 must come out as one ASCII run, 12345.
        QTest::newRow("amount: digits to ASCII") << "txt_Amount" << persianDigits + arabicIndicDigits << "12345";
        // A search box maps letters and digits alike, unlike the name box, which keeps its digits.
        QTest::newRow("search: both") << "txt_Search" << keheh + persianDigits << kaf + QStringLiteral("123");
        QTest::newRow("integer box accepts Persian digits") << "txt_Code" << persianDigits << "123";
        QTest::newRow("note box") << "txt_Note" << keheh + farsiYeh + alefMaksura
                                  << kaf + farsiYeh + arabicYeh;
        QTest::newRow("search: Persian yeh kept")
            << "txt_Search" << farsiYeh + alefMaksura << farsiYeh + arabicYeh;
    }
    void typedTextIsMapped()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // SmallForm gives its boxes no object names. When the lookup comes back null, the chain
        // below picks the member by its field name, and a name it does not list ends at the note
        // box.
        QWidget *w = form->findChild<QWidget *>(box);
        if (!w)
            w = box == QLatin1String("txt_Name")     ? static_cast<QWidget *>(form->txt_Name)
                : box == QLatin1String("txt_Amount") ? form->txt_Amount
                : box == QLatin1String("txt_Search") ? form->txt_Search
                : box == QLatin1String("txt_Code")   ? form->txt_Code
                                                     : static_cast<QWidget *>(form->txt_Note);
        w->setFocus();
        typeText(w, typed);
        // Whatever is not a QLineEdit is cast to QPlainTextEdit unchecked, so a new data row must
        // name a box of one of these two kinds.
        const QString text = qobject_cast<QLineEdit *>(w) ? static_cast<QLineEdit *>(w)->text()
                                                           : static_cast<QPlainTextEdit *>(w)->toPlainText();
        QCOMPARE(text, stored);
    }

    void maskedDateBoxTakesPersianDigits()
    {
        form->txt_Date->setFocus();
        // Typing has to start at the first place of the mask, or the digits would land in the
        // wrong fields.
        form->txt_Date->setCursorPosition(0);
        // The eight Persian digits 1 4 0 3 0 1 0 9 run across the slashes into year, month and
        // day.
        typeText(form->txt_Date, QStringLiteral("\u06F1\u06F4\u06F0\u06F3\u06F0\u06F1\u06F0\u06F9"));
        QCOMPARE(form->txt_Date->text(), QStringLiteral("1403/01/09"));
    }

    void inputMethodTextIsMapped()
    {
        form->txt_Name->setFocus();
        QInputMethodEvent e;
        // Text committed by an input method comes without key events, so mapping key presses alone
        // would miss it.
        e.setCommitString(keheh + farsiYeh + persianDigits);
        QApplication::sendEvent(form->txt_Name, &e);
        QCOMPARE(form->txt_Name->text(), kaf + farsiYeh + persianDigits);
        form->txt_Amount->setFocus();
        QInputMethodEvent d;
        // The same digits that the name box kept above become ASCII here, because the kind of the
        // box decides on this path as well.
        d.setCommitString(persianDigits);
        QApplication::sendEvent(form->txt_Amount, &d);
        QCOMPARE(form->txt_Amount->text(), QStringLiteral("123"));
    }

    void pastedTextIsMapped()
    {
        // Letters and digits together show the difference between the boxes: name keeps the
        // Persian digits, search turns them into 123.
        QApplication::clipboard()->setText(keheh + farsiYeh + QStringLiteral(" ") + persianDigits);
        form->txt_Name->setFocus();
        QTest::keyClick(form->txt_Name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->txt_Name->text(), kaf + farsiYeh + QStringLiteral(" ") + persianDigits);
        form->txt_Search->setFocus();
        // Shift+Insert is the other common key for paste and has to give the same result as
        // Ctrl+V.
        QTest::keyClick(form->txt_Search, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(form->txt_Search->text(), kaf + farsiYeh + QStringLiteral(" 123"));
        // Whatever else pastes (the context menu's paste calls this) is mapped as well.
        form->txt_Amount->setFocus();
        QApplication::clipboard()->setText(persianDigits);
        form->txt_Amount->paste();
        QCOMPARE(form->txt_Amount->text(), QStringLiteral("123"));
        QApplication::clipboard()->setText(persianDigits);
        form->txt_Code->setFocus();
        QTest::keyClick(form->txt_Code, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->txt_Code->text(), QStringLiteral("123")); // mapped before the validator sees it
        form->txt_Note->setFocus();
        QApplication::clipboard()->setText(keheh);
        QTest::keyClick(form->txt_Note, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->txt_Note->toPlainText(), kaf);
    }

    void droppedTextIsMapped()
    {
        form->txt_Name->clear();
        // The drag events hold a pointer to this object and do not own it, so it must outlive
        // them.
        QMimeData data;
        data.setText(keheh + alefMaksura);
        // Enter, move and drop are sent in the order of a real drag, since a widget normally gets
        // a drop after it has accepted the enter.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->txt_Name, &enter);
        QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->txt_Name, &move);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->txt_Name, &drop);
        QCOMPARE(form->txt_Name->text(), kaf + arabicYeh);
    }

    // A drop is a paste at the place it lands: a number box takes it whole or refuses it; a text
    // box that takes only the start of a paste says so.
    void aDropIsAPaste()
    {
        MsgAnswers answers;
        // This case attaches no FormBehaviour to its plain window, so the paste rules have to hold
        // without one.
        QWidget window;
        auto *code = new QLineEdit(&window);
        setInputKind(code, InputKind::Number);
        code->setMaxLength(4);
        // Two of the four places are taken, which leaves room for two more digits.
        code->setText(QStringLiteral("12"));
        auto *name = new QLineEdit(&window);
        name->setMaxLength(5);
        // There is no layout here, so the second box is moved down by hand to keep it from
        // covering the first.
        name->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto dropOn = [](QLineEdit *box, const QString &text) {
            QMimeData data;
            data.setText(text);
            // Just inside the right edge of the box, whatever width it has when the drop is made.
            const QPoint at(box->width() - 2, 5);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
        };
        // Three digits on top of two make five, one more than the limit. A number cut short would
        // be a different number, so nothing goes in and the message names the limit of 4.
        dropOn(code, QStringLiteral("۳۴۵"));
        QCOMPARE(code->text(), QStringLiteral("12"));
        QCOMPARE(answers.texts(), QStringList{PasteTexts::TooLongForNumber.arg(4)});
        // The direction marks and the trailing blank are dropped before the length is checked;
        // that leaves 34, which just fits.
        dropOn(code, QStringLiteral(u"\u200F\u06F3\u06F4\u200F "));
        // The digits may go in before or after the 12, depending on where the drop point falls in
        // the text; both are accepted.
        QVERIFY2(code->text() == QLatin1String("1234") || code->text() == QLatin1String("3412"), qPrintable(code->text()));
        // Still the one message from the refused drop: a drop that fits says nothing.
        QCOMPARE(answers.shown.size(), 1);

        name->setText(QStringLiteral("ab"));
        name->setFocus();
        // Puts the cursor at the end with nothing selected, so that the paste adds to the text and
        // replaces none of it.
        name->end(false);
        // Two of five places are taken, so "cde" goes in and "fgh" is left out.
        QApplication::clipboard()->setText(QStringLiteral("cdefgh"));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name->text(), QStringLiteral("abcde"));
        QCOMPARE(answers.last(), PasteTexts::CutToLimit.arg(3));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name->text(), QStringLiteral("abcde")); // full: nothing goes in, and it says so
        QCOMPARE(answers.last(), PasteTexts::BoxFull.arg(5));
    }

    // A file's name is a name on the disk, not stored text: typed or pasted into a file dialog, it
    // stays as it is.
    void fileNamesAreTakenAsTyped()
    {
        QFileDialog dialog(form.get(), QStringLiteral("ذخیره"));
        // The native dialog has no Qt widgets inside, so the name box could not be found or typed
        // into.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // show() returns at once, whereas exec() would block the case until the dialog was closed.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setFocus();
        // Made of characters that other boxes would partly change, so that a mapping applied here
        // by mistake would show.
        const QString typed = keheh + farsiYeh + alefMaksura + persianDigits;
        typeText(name, typed);
        QCOMPARE(name->text(), typed);
        name->clear();
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name->text(), typed);
        dialog.reject();
    }

    void textSetByCodeIsLeftAsItIs()
    {
        // setText() brings no key, paste, drop or input-method event, and those are the ways on
        // which text is mapped.
        form->txt_Name->setText(keheh);
        QCOMPARE(form->txt_Name->text(), keheh);
    }

    void waitBoxIsReleasedAlsoOnFailure()
    {
        // Declared outside the try block so that it is still there afterwards; it turns null when
        // the box is deleted.
        QPointer<Tfrm_Process> box;
        try {
            WaitBox wait(QStringLiteral("step"));
            box = wait.box();
            QVERIFY(box);
            QVERIFY(box->isVisible());
            QCOMPARE(box->objectName(), QStringLiteral("Tfrm_Process"));
            QCOMPARE(box->lbl_Msg->text(), QStringLiteral("step"));
            // The progress bar stays hidden until the first setProgress(), so a step of unknown
            // length shows just its message.
            QVERIFY(!box->prgBar->isVisible());
            wait.setProgress(30);
            QVERIFY(box->prgBar->isVisible());
            QCOMPARE(box->prgBar->value(), 30);
            // Unwinding destroys the WaitBox before the handler is entered. The box must be gone
            // by then, since no event loop runs before the check to carry out a deferred delete.
            throw std::runtime_error("failed step");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(box.isNull());
        WaitBox plain;
        // Without a text of its own, the box shows this general loading message.
        QCOMPARE(plain.box()->lbl_Msg->text(), QStringLiteral("بارگذاري اطلاعات - لطفا چند لحظه صبر کنيد"));
    }

    // The wait box belongs to the program window in front: a window of its own that the window
    // manager keeps above that window and with it, never above the windows of other programs.
    void waitBoxStaysWithItsWindow()
    {
        // The small form every case opens would otherwise be the window in front, now or when
        // its late activation arrives.
        form.reset();
        QWidget window;
        window.setObjectName(QStringLiteral("frm_Owner"));
        window.show();
        window.activateWindow();
        // The box takes the window in front as its parent when it is made, so the window has to be
        // active before the loop starts.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The kinds differ in what they block: Plain blocks its own window, Stoppable the whole
        // program, Alongside nothing. Parent and window flags follow the same rules for the three.
        for (const WaitBox::Kind kind : {WaitBox::Plain, WaitBox::Stoppable, WaitBox::Alongside}) {
            WaitBox wait(QStringLiteral("step"), kind);
            Tfrm_Process *box = wait.box();
            QVERIFY(box);
            QVERIFY(box->isWindow());
            // Either of these flags would take the box out of the window manager's normal stacking
            // and could leave it above other programs.
            QVERIFY(!(box->windowFlags() & Qt::WindowStaysOnTopHint));
            QVERIFY(!(box->windowFlags() & Qt::X11BypassWindowManagerHint));
            QCOMPARE(box->parentWidget(), &window);
            QVERIFY(box->windowHandle());
            // The transient parent is what tells the window manager to keep the box with its
            // window; the widget parent checked above belongs to Qt's side.
            QCOMPARE(box->windowHandle()->transientParent(), window.windowHandle());
            QCOMPARE(box->windowModality(), kind == WaitBox::Plain       ? Qt::WindowModal
                                            : kind == WaitBox::Stoppable ? Qt::ApplicationModal
                                                                         : Qt::NonModal);
        }
        // A box shown alongside work that outlives its window goes with the window.
        auto *shortLived = new QWidget;
        shortLived->show();
        shortLived->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shortLived));
        WaitBox alongside(QStringLiteral("recount"), WaitBox::Alongside);
        QCOMPARE(alongside.box()->parentWidget(), shortLived);
        // Qt deletes the box as a child of the window while the WaitBox still exists. From then on
        // box() has to return null rather than a dangling pointer, and the WaitBox must later be
        // destroyed without its box.
        delete shortLived;
        QVERIFY(!alongside.box());
        alongside.setMessage(QStringLiteral("more")); // nothing left to show it on: no harm
    }

    // A step that can be stopped: its box has a stop button, keeps input from the rest of the
    // program, and tells the step when the button was pressed.
    void waitBoxCanStopItsStep()
    {
        WaitBox plain(QStringLiteral("step"));
        QVERIFY(!plain.box()->cmd_Stop->isVisible());
        QVERIFY(!plain.stopRequested());

        WaitBox wait(QStringLiteral("long step"), WaitBox::Stoppable);
        QVERIFY(wait.box()->cmd_Stop->isVisible());
        QVERIFY(wait.box()->isModal());
        // The click is queued, not made here. It arrives while QTRY_VERIFY() processes events
        // between its tries, as a user's click would during a long step.
        QTimer::singleShot(0, wait.box()->cmd_Stop, &QPushButton::click);
        QTRY_VERIFY(wait.stopRequested());
    }

    void registeredFormsOpenModallyAndAreReleased()
    {
        MsgAnswers boxes;
        // The registry is shared by the process; starting empty makes sure the first name is
        // unknown.
        FormRegistry::clear();
        // An unknown name gives false and one message, not a crash or silence.
        QVERIFY(!FormHost::openModal(QStringLiteral("Tfrm_Missing")));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().text, QStringLiteral("این بخش در این نگارش هنوز آماده نیست."));

        QPointer<QWidget> opened;
        QString titleSeen;
        // The factory runs inside openModal() and captures locals by reference, so it must not
        // stay registered after this case.
        FormRegistry::add(QStringLiteral("Tfrm_Plain"), [&] {
            auto *w = new QWidget; // not a dialog: shown as an application-modal window
            w->setObjectName(QStringLiteral("Tfrm_Plain"));
            // Read while the form is being built, which shows that a title set before the call is
            // already in place for the factory.
            titleSeen = Vars().FormTitle;
            w->setWindowTitle(Vars().FormTitle);
            opened = w;
            // openModal() does not return until the form closes, so the checks on the open form
            // have to run from a timer. With w as its context, the timer is dropped if w is
            // deleted first.
            QTimer::singleShot(0, w, [w] {
                QVERIFY(w->isVisible());
                QVERIFY(w->isModal());
                QTest::keyClick(w, Qt::Key_Escape); // the common Esc closes it
            });
            return w;
        });
        Vars().FormTitle = QStringLiteral("عنوان");
        // Returns true once the Esc sent by the timer has closed the form; without that key the
        // call would wait on.
        QVERIFY(FormHost::openModal(QStringLiteral("Tfrm_Plain")));
        QCOMPARE(titleSeen, QStringLiteral("عنوان"));
        QVERIFY(opened.isNull()); // released after it closed
        // Removes the factory before the locals it refers to go out of scope.
        FormRegistry::clear();
    }
};

// Creates a full QApplication, which widgets need, and runs the cases. The class is defined in a
// source file, so its moc output is included below.
QTEST_MAIN(TstFormConventions)
#include "tst_formconventions.moc"
