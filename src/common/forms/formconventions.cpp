// The shared keys, colours and typed-text mapping of the forms.
#include "common/forms/formconventions.h"
#include "common/forms/pastetexts.h"

#include "common/forms/calculator.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDoubleValidator>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>

namespace {

const char *const kInputKind = "agencyInputKind";
const char *const kSearchBox = "agencySearchBox";
const char *const kSavedPalette = "agencySavedPalette";
const char *const kHadOwnPalette = "agencyHadOwnPalette";
const char *const kCatchAll = "agencyCatchAll";
const char *const kOutOfEnterOrder = "agencyOutOfEnterOrder";
const char *const kTabPolicy = "agencyTabPolicy";

QColor fromBgr(unsigned bgr) { return QColor(BgrToHtml(bgr)); }

// The box whose text a widget edits, or null when it edits none (or is read-only).
QWidget *editTarget(QWidget *w)
{
    if (!w)
        return nullptr;
    if (auto *le = qobject_cast<QLineEdit *>(w))
        return le->isReadOnly() ? nullptr : le;
    if (auto *te = qobject_cast<QTextEdit *>(w))
        return te->isReadOnly() ? nullptr : te;
    if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
        return pe->isReadOnly() ? nullptr : pe;
    if (auto *cb = qobject_cast<QComboBox *>(w))
        return cb->isEditable() ? editTarget(cb->lineEdit()) : nullptr;
    if (auto *sb = qobject_cast<QAbstractSpinBox *>(w))
        return sb->isReadOnly() ? nullptr : sb->findChild<QLineEdit *>();
    // The viewport of a text edit receives its mouse, menu and drop events.
    if (QWidget *p = w->parentWidget()) {
        if (auto *te = qobject_cast<QTextEdit *>(p); te && te->viewport() == w)
            return editTarget(te);
        if (auto *pe = qobject_cast<QPlainTextEdit *>(p); pe && pe->viewport() == w)
            return editTarget(pe);
    }
    return nullptr;
}

// The widget whose colour shows the focus (a combo or spin box rather than its inner line edit).
QWidget *focusPaintTarget(QWidget *w)
{
    if (!w || !w->isEnabled())
        return nullptr;
    if (qobject_cast<QLineEdit *>(w)) {
        if (QWidget *p = w->parentWidget();
            p && (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p)))
            return focusPaintTarget(p);
    }
    if (!editTarget(w))
        return nullptr;
    if (w->property(kSearchBox).toBool())
        return nullptr;
    return w;
}

void insertText(QWidget *target, const QString &text)
{
    if (auto *le = qobject_cast<QLineEdit *>(target)) {
        le->insert(text);
        emit le->textEdited(le->text());
    } else if (auto *te = qobject_cast<QTextEdit *>(target)) {
        te->textCursor().insertText(text);
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(target)) {
        pe->textCursor().insertText(text);
    }
}

// The check a box set with setPasteCheck().
class PasteCheck : public QObject
{
public:
    PasteCheck(QLineEdit *box, std::function<bool(QString &)> check) : QObject(box), m_check(std::move(check))
    {
        setObjectName(QStringLiteral("agencyPasteCheck"));
    }
    bool takes(QString &text) const { return m_check(text); }

    static PasteCheck *of(const QWidget *target)
    {
        return qobject_cast<const QLineEdit *>(target)
                   ? target->findChild<PasteCheck *>(QStringLiteral("agencyPasteCheck"), Qt::FindDirectChildrenOnly)
                   : nullptr;
    }

private:
    std::function<bool(QString &)> m_check;
};

// What a paste or a drop into a box comes to: refused (the user has been told why), or taken, the
// text as it goes in, and a note to give once it is in (a text box that took only its start).
struct PasteOutcome
{
    bool taken = true;
    QString note;
};

// The characters a masked box takes: its places for a typed character, its separators not counted.
int maskPlaces(const QLineEdit *le)
{
    int places = 0;
    const QString mask = le->inputMask().section(u';', 0, 0);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'\\') {
            ++i; // an escaped literal
            continue;
        }
        if (QStringLiteral("AaNnXx90Dd#HhBb").contains(c))
            ++places;
    }
    return places;
}

// The one rule of a line box without a check of its own. A number box (a code, a count, a
// telephone) reads the paste whole: its invisible marks dropped and the blanks around it trimmed,
// it goes in when it fits the box's limit with what the box keeps of its text, and is refused at
// once otherwise, the box as it was; a paste of nothing but blanks and marks is refused too. A text
// box (a name, a note) takes as much of it as fits and says that it took only the start.
// `replaced` is how many characters of the box the paste takes the place of.
PasteOutcome ownPasteRule(QLineEdit *le, QString &text, int replaced)
{
    const InputKind kind = inputKind(le);
    if (kind == InputKind::Raw)
        return {};
    const int kept = int(le->text().size()) - replaced;
    if (kind == InputKind::Number) {
        text = StripInvisibleMarks(text).trimmed();
        if (text.isEmpty()) {
            Msg::info(le->window(), PasteTexts::HasNoNumber);
            return {false, {}};
        }
        int limit = le->maxLength();
        int length = int(text.size()) + kept;
        if (!le->inputMask().isEmpty()) {
            // A masked box holds its separators in every state: only the figures count, the
            // paste's and those the box keeps.
            const auto figures = [](const QString &t) {
                return int(std::count_if(t.cbegin(), t.cend(), [](QChar c) { return c.isLetterOrNumber(); }));
            };
            limit = maskPlaces(le);
            length = figures(text) + figures(le->text()) - (replaced > 0 ? figures(le->selectedText()) : 0);
        }
        if (length > limit) {
            Msg::info(le->window(), PasteTexts::TooLongForNumber.arg(limit));
            return {false, {}};
        }
        return {};
    }
    if (!le->inputMask().isEmpty() || le->maxLength() >= 32767)
        return {};
    int room = le->maxLength() - kept;
    if (int(text.size()) <= room)
        return {};
    if (room > 0 && text.at(room - 1).isHighSurrogate())
        --room; // a character is never cut in two
    if (room <= 0) {
        Msg::info(le->window(), PasteTexts::BoxFull.arg(le->maxLength()));
        return {false, {}};
    }
    text.truncate(room);
    return {true, PasteTexts::CutToLimit.arg(room)};
}

// Whether the box takes the (mapped) text: its own check when it has one (the check may change the
// text first), else the one rule of its kind.
PasteOutcome judgePaste(QWidget *target, QString &text, int replaced)
{
    if (const PasteCheck *check = PasteCheck::of(target))
        return {check->takes(text), {}};
    if (auto *le = qobject_cast<QLineEdit *>(target))
        return ownPasteRule(le, text, replaced);
    return {};
}

// How many characters of the box a paste at its caret replaces: its selection.
int selectionLength(QWidget *target)
{
    if (auto *le = qobject_cast<QLineEdit *>(target))
        return le->hasSelectedText() ? int(le->selectedText().size()) : 0;
    return 0;
}

// Whether a paste into the target goes through the conventions rather than the box's own paste:
// every line box (its rule looks at the paste), and any box whose text the mapping changes.
bool pastesHere(QWidget *target, const QString &text)
{
    return qobject_cast<QLineEdit *>(target) || mapInputText(text, inputKind(target)) != text;
}

void pasteMapped(QWidget *target, QClipboard::Mode mode = QClipboard::Clipboard)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (text.isEmpty())
        return;
    QString mapped = mapInputText(text, inputKind(target));
    const PasteOutcome outcome = judgePaste(target, mapped, selectionLength(target));
    if (!outcome.taken)
        return;
    insertText(target, mapped);
    if (!outcome.note.isEmpty())
        Msg::info(target->window(), outcome.note);
}

// Keeps a line edit's text mapped whatever way the text came in (a last net behind the key,
// input-method and paste handling). Only the user's edits are touched, never a text set by code.
void watchLineEdit(QLineEdit *le)
{
    if (le->property(kCatchAll).toBool())
        return;
    le->setProperty(kCatchAll, true);
    QObject::connect(le, &QLineEdit::textEdited, le, [le](const QString &text) {
        const QString mapped = mapInputText(text, inputKind(le));
        if (mapped == text)
            return;
        const int pos = le->cursorPosition();
        le->setText(mapped); // the mapping keeps the length, so the caret stays where it was
        le->setCursorPosition(pos);
    });
}

// A read-only line box shows a value; the keys that move from box to box pass it by, a click still
// reaches it (to select and copy its text). The focus policy it had comes back when it is editable
// again (an entry form's boxes are read-only while it browses).
void keepReadOnlyOutOfTabOrder(QLineEdit *le)
{
    if (QWidget *p = le->parentWidget(); p && (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p)))
        return; // the combo or spin box decides
    const QVariant saved = le->property(kTabPolicy);
    if (le->isReadOnly()) {
        if (!saved.isValid() && (le->focusPolicy() & Qt::TabFocus)) {
            le->setProperty(kTabPolicy, int(le->focusPolicy()));
            le->setFocusPolicy(Qt::ClickFocus);
        }
    } else if (saved.isValid()) {
        le->setFocusPolicy(Qt::FocusPolicy(saved.toInt()));
        le->setProperty(kTabPolicy, QVariant());
    }
}

// The file dialogs and file system models of windows Qt makes itself (the print dialog's file
// name completer and its browse dialog) get the program's icon provider too, before their event
// loop first runs: no window of the program ever opens the data file to look at it.
void prepareFileViews(QWidget *window)
{
    if (auto *dialog = qobject_cast<QFileDialog *>(window))
        Msg::prepareFileDialog(dialog);
    for (QFileSystemModel *model : window->findChildren<QFileSystemModel *>())
        Msg::prepareFileView(model);
}

class ConventionsFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (!obj->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(obj);
        switch (ev->type()) {
        case QEvent::Polish:
            if (auto *le = qobject_cast<QLineEdit *>(w)) {
                watchLineEdit(le);
                keepReadOnlyOutOfTabOrder(le);
            }
            if (w->isWindow())
                prepareFileViews(w);
            return false;
        case QEvent::ReadOnlyChange:
            if (auto *le = qobject_cast<QLineEdit *>(w))
                keepReadOnlyOutOfTabOrder(le);
            return false;
        case QEvent::FocusIn:
            paintFocus(w, true);
            return false;
        case QEvent::FocusOut:
            paintFocus(w, false);
            return false;
        case QEvent::KeyPress:
            return keyPress(w, static_cast<QKeyEvent *>(ev));
        case QEvent::InputMethod:
            return inputMethod(w, static_cast<QInputMethodEvent *>(ev));
        case QEvent::ContextMenu:
            return contextMenu(w, static_cast<QContextMenuEvent *>(ev));
        case QEvent::MouseButtonRelease:
            return middlePaste(w, static_cast<QMouseEvent *>(ev));
        case QEvent::Drop:
            return drop(w, static_cast<QDropEvent *>(ev));
        default:
            return false;
        }
    }

private:
    static void paintFocus(QWidget *w, bool in)
    {
        QWidget *t = focusPaintTarget(w);
        if (!t)
            return;
        if (in) {
            if (t->property(kSavedPalette).isValid())
                return;
            t->setProperty(kSavedPalette, QVariant::fromValue(t->palette()));
            t->setProperty(kHadOwnPalette, t->testAttribute(Qt::WA_SetPalette));
            QPalette p = t->palette();
            p.setColor(QPalette::Base, focusColour());
            p.setColor(QPalette::Text, Qt::black);
            t->setPalette(p);
        } else {
            const QVariant saved = t->property(kSavedPalette);
            if (!saved.isValid())
                return;
            // Back to the colours the box had (white in the light styles, the style's own in
            // the dark ones, where plain white would hide the light text).
            if (t->property(kHadOwnPalette).toBool())
                t->setPalette(saved.value<QPalette>());
            else
                t->setPalette(QPalette());
            t->setProperty(kSavedPalette, QVariant());
        }
    }

    bool keyPress(QWidget *w, QKeyEvent *ke)
    {
        if (m_resending)
            return false;
        // Keys inside a pop-up (a combo list, a completer, a menu) belong to the pop-up.
        if (QWidget *win = w->window(); win && win->windowType() == Qt::Popup)
            return false;
        if (FormBehaviour *fb = FormBehaviour::of(w)) {
            if (fb->handleKey(w, ke))
                return true;
        }
        QWidget *target = editTarget(w);
        if (!target)
            return false;
        if (ke->matches(QKeySequence::Paste)) {
            const QString clip = QGuiApplication::clipboard()->text();
            if (pastesHere(target, clip)) {
                pasteMapped(target);
                return true;
            }
            return false;
        }
        const QString text = ke->text();
        if (text.isEmpty())
            return false;
        const QString mapped = mapInputText(text, inputKind(target));
        if (mapped == text)
            return false;
        QKeyEvent copy(ke->type(), ke->key(), ke->modifiers(), ke->nativeScanCode(), ke->nativeVirtualKey(),
                       ke->nativeModifiers(), mapped, ke->isAutoRepeat(), ke->count());
        m_resending = true;
        QCoreApplication::sendEvent(w, &copy);
        m_resending = false;
        return true;
    }

    bool inputMethod(QWidget *w, QInputMethodEvent *ie)
    {
        if (m_resending)
            return false;
        QWidget *target = editTarget(w);
        if (!target || ie->commitString().isEmpty())
            return false;
        const QString mapped = mapInputText(ie->commitString(), inputKind(target));
        if (mapped == ie->commitString())
            return false;
        QInputMethodEvent copy(ie->preeditString(), ie->attributes());
        copy.setCommitString(mapped, ie->replacementStart(), ie->replacementLength());
        m_resending = true;
        QCoreApplication::sendEvent(w, &copy);
        m_resending = false;
        return true;
    }

    static bool contextMenu(QWidget *w, QContextMenuEvent *ce)
    {
        QWidget *target = editTarget(w);
        if (!target)
            return false;
        QMenu *menu = nullptr;
        if (auto *le = qobject_cast<QLineEdit *>(target))
            menu = le->createStandardContextMenu();
        else if (auto *te = qobject_cast<QTextEdit *>(target))
            menu = te->createStandardContextMenu(te->viewport()->mapFrom(w, ce->pos()));
        else if (auto *pe = qobject_cast<QPlainTextEdit *>(target))
            menu = pe->createStandardContextMenu(pe->viewport()->mapFrom(w, ce->pos()));
        if (!menu)
            return false;
        for (QAction *a : menu->actions()) {
            if (a->objectName() == QLatin1String("edit-paste")) {
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                QPointer<QWidget> guard(target);
                QObject::connect(a, &QAction::triggered, target, [guard] {
                    if (guard)
                        pasteMapped(guard);
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(ce->globalPos());
        return true;
    }

    static bool middlePaste(QWidget *w, QMouseEvent *me)
    {
        if (me->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        QWidget *target = editTarget(w);
        if (!target)
            return false;
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (!pastesHere(target, text))
            return false;
        if (auto *le = qobject_cast<QLineEdit *>(target)) {
            le->deselect();
            le->setCursorPosition(le->cursorPositionAt(le->mapFrom(w, me->position().toPoint())));
        } else if (auto *te = qobject_cast<QTextEdit *>(target)) {
            te->setTextCursor(te->cursorForPosition(te->viewport()->mapFrom(w, me->position().toPoint())));
        } else if (auto *pe = qobject_cast<QPlainTextEdit *>(target)) {
            pe->setTextCursor(pe->cursorForPosition(pe->viewport()->mapFrom(w, me->position().toPoint())));
        }
        pasteMapped(target, QClipboard::Selection);
        return true;
    }

    bool drop(QWidget *w, QDropEvent *de)
    {
        if (m_resending)
            return false;
        QWidget *target = editTarget(w);
        if (!target || !de->mimeData() || !de->mimeData()->hasText())
            return false;
        const QString text = de->mimeData()->text();
        QString mapped = mapInputText(text, inputKind(target));
        if (auto *le = qobject_cast<QLineEdit *>(target); le && de->source() != le) {
            // A text dragged from elsewhere is a paste at the place it is dropped: the same rule
            // and the same check (a date box's check puts a whole date in place of its text).
            le->deselect();
            le->setCursorPosition(le->cursorPositionAt(le->mapFrom(w, de->position().toPoint())));
            const PasteOutcome outcome = judgePaste(le, mapped, 0);
            if (!outcome.taken) {
                de->setDropAction(Qt::IgnoreAction);
                de->ignore();
                return true;
            }
            le->setFocus(Qt::OtherFocusReason);
            insertText(le, mapped);
            de->setDropAction(Qt::CopyAction); // the source keeps its text
            de->accept();
            if (!outcome.note.isEmpty())
                Msg::info(le->window(), outcome.note);
            return true;
        }
        if (mapped == text)
            return false;
        QMimeData data;
        data.setText(mapped);
        QDropEvent copy(de->position(), de->possibleActions(), &data, de->buttons(), de->modifiers());
        m_resending = true;
        QCoreApplication::sendEvent(w, &copy);
        m_resending = false;
        de->setDropAction(copy.dropAction());
        de->setAccepted(copy.isAccepted());
        return true;
    }

    bool m_resending = false;
};

} // namespace

void setPasteCheck(QLineEdit *box, std::function<bool(QString &text)> check)
{
    installInputConventions();
    delete PasteCheck::of(box);
    new PasteCheck(box, std::move(check));
}

void setOutOfEnterOrder(QWidget *button)
{
    installInputConventions();
    button->setProperty(kOutOfEnterOrder, true);
    // A click presses it and leaves the focus in the box being filled.
    button->setFocusPolicy(Qt::TabFocus);
}

bool isOutOfEnterOrder(const QWidget *widget)
{
    return widget && widget->property(kOutOfEnterOrder).toBool();
}

void setInputKind(QWidget *box, InputKind kind)
{
    box->setProperty(kInputKind, int(kind));
}

InputKind inputKind(const QWidget *box)
{
    // A file's name is taken as typed (a file dialog's name and folder boxes, the print dialog's
    // output file): it is never stored text, and a mapped letter would name another file.
    if (const QWidget *window = box ? box->window() : nullptr) {
        if (qobject_cast<const QFileDialog *>(window) ||
            (window->inherits("QPrintDialog") && box->objectName() == QLatin1String("filename")))
            return InputKind::Raw;
    }
    for (const QWidget *w = box; w; w = w->parentWidget()) {
        const QVariant v = w->property(kInputKind);
        if (v.isValid())
            return InputKind(v.toInt());
        if (w->property(kSearchBox).toBool())
            return InputKind::Search;
        if (qobject_cast<const QAbstractSpinBox *>(w))
            return InputKind::Number;
        if (auto *le = qobject_cast<const QLineEdit *>(w)) {
            if (!le->inputMask().isEmpty() || qobject_cast<const QIntValidator *>(le->validator()) ||
                qobject_cast<const QDoubleValidator *>(le->validator()))
                return InputKind::Number;
        }
        // A combo or spin box decides for its inner line edit; nothing above them does.
        if (w != box || w->isWindow())
            break;
        if (!qobject_cast<const QLineEdit *>(w))
            break;
    }
    return InputKind::Text;
}

QString mapInputText(const QString &text, InputKind kind)
{
    switch (kind) {
    case InputKind::Text:
        return NormalizePersianText(text);
    case InputKind::Number:
    case InputKind::Search:
        return NormalizeTyped(text);
    case InputKind::Raw:
        break;
    }
    return text;
}

void installInputConventions()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new ConventionsFilter(qApp));
}

QColor focusColour()
{
    return fromBgr(Vars().FocusColor ? Vars().FocusColor : 0x80FFFFu);
}

QColor searchBoxColour()
{
    return fromBgr(Vars().SearchBoxColor ? Vars().SearchBoxColor : 0xFFFFu);
}

// ---- FormBehaviour

FormBehaviour::FormBehaviour(QWidget *form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("agencyFormBehaviour"));
    m_calculator = new QAction(QStringLiteral("ماشین حساب"), form);
    m_calculator->setObjectName(QStringLiteral("Action_Calculator"));
    form->addAction(m_calculator);
    connect(m_calculator, &QAction::triggered, form, [form] { RunCalculator(form); });
}

FormBehaviour *FormBehaviour::attach(QWidget *form)
{
    installInputConventions();
    if (auto *existing = form->findChild<FormBehaviour *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new FormBehaviour(form);
}

FormBehaviour *FormBehaviour::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *fb = w->findChild<FormBehaviour *>(QString(), Qt::FindDirectChildrenOnly))
            return fb;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void FormBehaviour::setEditingCheck(std::function<bool()> isEditing) { m_isEditing = std::move(isEditing); }

bool FormBehaviour::isEditing() const { return m_isEditing && m_isEditing(); }

void FormBehaviour::setAcceptButton(QAbstractButton *button)
{
    m_accept = button;
    if (button && button->toolTip().isEmpty())
        button->setToolTip(QStringLiteral("تایید و ذخیره سریع : F12"));
}

void FormBehaviour::setCancelButton(QAbstractButton *button) { m_cancel = button; }

void FormBehaviour::setEscapeHandler(std::function<void()> handler) { m_escape = std::move(handler); }

void FormBehaviour::setEnterHandler(std::function<bool(QWidget *)> handler) { m_enter = std::move(handler); }

void FormBehaviour::setMarketerPicker(std::function<void()> open) { m_marketerPicker = std::move(open); }

void FormBehaviour::setCustomerPicker(std::function<void()> open) { m_customerPicker = std::move(open); }

void FormBehaviour::setSearchBox(QLineEdit *box, QAbstractItemView *list)
{
    m_searchBox = box;
    m_searchList = list;
    box->setProperty(kSearchBox, true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, searchBoxColour());
    p.setColor(QPalette::Text, Qt::black);
    box->setPalette(p);
}

bool FormBehaviour::isInputBox(const QWidget *w) const
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QCheckBox *>(w) ||
           qobject_cast<const QRadioButton *>(w);
}

void FormBehaviour::moveToNextControl(QWidget *from)
{
    if (!from)
        from = m_form;
    QWidget *w = from;
    // The focus chain of a window is a ring: walking on from the last control of the form comes
    // back to its first one.
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == from)
            return;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || w->focusProxy() ||
            isOutOfEnterOrder(w))
            continue;
        if (w != m_form && !m_form->isAncestorOf(w))
            continue;
        // Qt marks a window as moved through by keys only for a real Tab; without the mark the
        // style draws no focus frame on a button or a closed list, and a clerk moving on with Enter
        // could not see that the run button is the one Enter presses next.
        if (QWidget *win = w->window())
            win->setAttribute(Qt::WA_KeyboardFocusChange);
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void FormBehaviour::closeForm()
{
    if (auto *dlg = qobject_cast<QDialog *>(m_form); dlg && dlg->isWindow())
        dlg->reject();
    else
        m_form->close(); // a form docked in a tab: the tab's owner closes the tab
}

bool FormBehaviour::mayClose()
{
    if (!isEditing())
        return true;
    if (!Msg::question(m_form, QStringLiteral("از ثبت و ذخیره اطلاعات صرفنظر می کنید؟")))
        return false;
    if (m_cancel)
        m_cancel->click();
    return true;
}

void FormBehaviour::escape()
{
    if (m_escape) {
        m_escape();
        return;
    }
    if (isEditing()) {
        mayClose();
        return;
    }
    closeForm();
}

bool FormBehaviour::handleKey(QWidget *focus, QKeyEvent *ke)
{
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    const int key = ke->key();

    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        if (m_enter && m_enter(focus))
            return true;
        QWidget *box = focus;
        if (QWidget *p = focus->parentWidget();
            p && qobject_cast<QLineEdit *>(focus) && (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p)))
            box = p;
        if (isInputBox(box)) {
            if (auto *cb = qobject_cast<QComboBox *>(box); cb && cb->isEditable())
                cb->lineEdit()->selectAll();
            moveToNextControl(box);
            return true;
        }
        if (auto *b = qobject_cast<QAbstractButton *>(box)) {
            b->click();
            if (isOutOfEnterOrder(b) && b->hasFocus())
                moveToNextControl(b);
            return true;
        }
        return false; // multi-line boxes keep their line breaks, lists their own use of Enter
    }
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        escape();
        return true;
    }
    if (key == Qt::Key_F12 && mods == Qt::NoModifier) {
        if (isEditing() && m_accept && m_accept->isEnabled() && m_accept->isVisible()) {
            // Leaving the box first lets it finish what it does when the focus goes.
            m_accept->setFocus(Qt::OtherFocusReason);
            m_accept->click();
        }
        return true;
    }
    if (key == Qt::Key_F4 && mods == Qt::NoModifier && m_marketerPicker) {
        if (isEditing())
            m_marketerPicker();
        return true;
    }
    if (key == Qt::Key_Insert && mods == Qt::NoModifier && m_customerPicker) {
        if (isEditing())
            m_customerPicker();
        return true;
    }
    if (key == Qt::Key_Delete && (mods & Qt::ControlModifier))
        return true; // never delete a grid's row from the keyboard
    if (key == Qt::Key_J && mods == Qt::ControlModifier) {
        m_calculator->trigger();
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && mods == Qt::NoModifier && m_searchBox &&
        focus == m_searchBox && m_searchList && !isEditing()) {
        QAbstractItemView *list = m_searchList;
        if (QAbstractItemModel *model = list->model()) {
            const QModelIndex cur = list->currentIndex();
            const int row = (cur.isValid() ? cur.row() : -1) + (key == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < model->rowCount())
                list->setCurrentIndex(model->index(row, cur.isValid() ? cur.column() : 0));
        }
        return true;
    }
    return false;
}

void showMaximisedOnScreen(QWidget *window)
{
    if (QScreen *s = window->screen())
        window->setGeometry(s->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}
