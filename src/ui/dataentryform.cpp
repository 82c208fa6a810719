// The data-entry form pattern: modes, buttons, title and messages.
#include "ui/dataentryform.h"

#include "ui/namedwidgets.h"
#include "ui/uitexts.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "ui/partypicker.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Keeps a window's size while its form swaps the widgets of one mode for those of the other.
// Showing a widget lays its window out at once, so a member that shows one widget before it
// hides the other would make the window wider for a moment, and a window manager drops the
// maximised state of a window that grows past the screen. The window follows its layout again
// once the swap is done.
class SteadyWidth
{
public:
    // Acts only on a top-level form whose layout still has a constraint. A nested instance finds
    // SetNoConstraint already there, keeps its pointer null and leaves the restoring to the outer
    // one.
    explicit SteadyWidth(QWidget *form)
    {
        if (form->isWindow() && form->layout() && form->layout()->sizeConstraint() != QLayout::SetNoConstraint) {
            m_layout = form->layout();
            m_was = m_layout->sizeConstraint();
            m_layout->setSizeConstraint(QLayout::SetNoConstraint);
        }
    }
    ~SteadyWidth()
    {
        if (m_layout)
            m_layout->setSizeConstraint(m_was);
    }
    // A copy would put the constraint back a second time, possibly while another instance still
    // needs it off.
    SteadyWidth(const SteadyWidth &) = delete;
    SteadyWidth &operator=(const SteadyWidth &) = delete;

private:
    // Null when the constructor changed nothing, and also once the layout is deleted, so the
    // destructor never touches a dead layout.
    QPointer<QLayout> m_layout;
    QLayout::SizeConstraint m_was = QLayout::SetDefaultConstraint;
};

} // namespace

// Builds the four stacked parts and wires the buttons, but calls none of the member's hooks: the
// derived object does not exist yet at this point, which is why the member itself must call
// startBrowsing() later.
DataEntryForm::DataEntryForm(const QString &objectName, const Texts &texts, QWidget *parent)
    : QDialog(parent), m_texts(texts)
{
    setObjectName(objectName);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose, false);

    Tablo = NamedLabel(this, "Tablo");
    QFont f = Tablo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    Tablo->setFont(f);

    pnl_View = new QFrame(this);
    pnl_View->setObjectName(QStringLiteral("pnl_View"));
    static_cast<QFrame *>(pnl_View)->setFrameShape(QFrame::StyledPanel);

    pnl_CMD = new QWidget(this);
    pnl_CMD->setObjectName(QStringLiteral("pnl_CMD"));
    auto *cmd = new QHBoxLayout(pnl_CMD);
    cmd->setContentsMargins(0, 0, 0, 0);
    cmd_New = NamedButton(pnl_CMD, "cmd_New", UiTexts::BtnNew, 90);
    cmd_Edit = NamedButton(pnl_CMD, "cmd_Edit", texts.editCaption.isEmpty() ? UiTexts::BtnEdit : texts.editCaption, 90);
    cmd_Delete = NamedButton(pnl_CMD, "cmd_Delete", UiTexts::BtnDelete, 90);
    cmd_Accept = NamedButton(pnl_CMD, "cmd_Accept", texts.acceptCaption.isEmpty() ? UiTexts::BtnAccept : texts.acceptCaption, 90);
    cmd_Accept->setToolTip(UiTexts::AcceptHint);
    cmd_Cancel = NamedButton(pnl_CMD, "cmd_Cancel", UiTexts::BtnCancel, 90);
    for (QPushButton *b : {cmd_New, cmd_Edit, cmd_Delete, cmd_Accept, cmd_Cancel})
        cmd->addWidget(b);
    cmd->addStretch(1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));

    m_rows = new QVBoxLayout(this);
    m_rows->addWidget(Tablo);
    m_rows->addWidget(pnl_View);
    m_rows->addWidget(pnl_CMD);
    m_rows->addWidget(Panel3, 1);

    connect(cmd_New, &QPushButton::clicked, this, &DataEntryForm::startNew);
    connect(cmd_Edit, &QPushButton::clicked, this, &DataEntryForm::startEdit);
    connect(cmd_Delete, &QPushButton::clicked, this, &DataEntryForm::startDelete);
    connect(cmd_Accept, &QPushButton::clicked, this, &DataEntryForm::acceptEntry);
    connect(cmd_Cancel, &QPushButton::clicked, this, &DataEntryForm::cancelEntry);

    FormBehaviour *conv = FormBehaviour::attach(this);
    // Read from m_mode at the time of asking, so delete mode counts as editing too, although
    // nothing can be typed in it.
    conv->setEditingCheck([this] { return m_mode != EntryMode::Browse; });
    conv->setAcceptButton(cmd_Accept);
    conv->setCancelButton(cmd_Cancel);
    addAction(conv->calculatorAction());

    // Disabling the panel disables its children with it, so a list placed inside needs no entry of
    // its own.
    m_browseOnly << Panel3;
}

DataEntryForm::~DataEntryForm() = default;

// Rows keep the order of the calls, each going below the earlier ones. placeCommandsAboveTitle()
// relies on the same counter.
void DataEntryForm::addHeaderRow(QWidget *row)
{
    m_rows->insertWidget(m_headerRows++, row);
}

// Needs pnl_View to be still directly in m_rows. After placeInputPanelIn() or movePatternInto()
// has taken it out, indexOf() gives -1, and insertWidget() takes a negative index as the end of
// the layout.
void DataEntryForm::addBelowTitle(QWidget *row)
{
    m_rows->insertWidget(m_rows->indexOf(pnl_View), row);
}

QHBoxLayout *DataEntryForm::commandRow() const
{
    return static_cast<QHBoxLayout *>(pnl_CMD->layout());
}

// The commands go directly under the header rows. A header row added later is inserted at this
// same index and so still lands above them.
void DataEntryForm::placeCommandsAboveTitle()
{
    m_rows->removeWidget(pnl_CMD);
    m_rows->insertWidget(m_headerRows, pnl_CMD);
}

// The label leaves the layout but stays a child of the form, and the mode switches go on writing
// its text and colour. The caller has to place it in another layout.
QLabel *DataEntryForm::takeTitle()
{
    m_rows->removeWidget(Tablo);
    return Tablo;
}

void DataEntryForm::placeInputPanelIn(QWidget *row, QBoxLayout *rowLayout)
{
    // Read before the removal, since indexOf() finds nothing afterwards; `row` then takes exactly
    // the place the panel had.
    const int at = m_rows->indexOf(pnl_View);
    m_rows->removeWidget(pnl_View);
    rowLayout->insertWidget(0, pnl_View, 1);
    m_rows->insertWidget(at, row);
}

void DataEntryForm::movePatternInto(QVBoxLayout *into, QWidget *holder)
{
    for (QWidget *w : {static_cast<QWidget *>(Tablo), pnl_View, pnl_CMD, Panel3}) {
        // A part already taken out by takeTitle() or placeInputPanelIn() stays where it was put.
        if (m_rows->indexOf(w) < 0)
            continue;
        m_rows->removeWidget(w);
        into->addWidget(w, w == Panel3 ? 1 : 0);
    }
    m_rows->addWidget(holder, 1);
}

void DataEntryForm::startBrowsing(int key)
{
    // disAndEn() flips this flag, so it has to be true here for the form to end up in browse. The
    // lookups are filled before showRow() puts a row into the inputs.
    m_editing = true;
    m_mode = EntryMode::Browse;
    disAndEn();
    fillCombos();
    reloadList(key);
    showRow();
}

void DataEntryForm::addBrowseOnly(QWidget *w)
{
    if (!w)
        return;
    m_browseOnly << w;
    // During the member's constructor the flag is still true, so the widget stays disabled until
    // startBrowsing(); one added later gets the state of the moment.
    w->setEnabled(!m_editing);
}

// A toggle, not a setter: call it exactly once for each change between browse and editing, since a
// second call would undo the first. It does not touch m_mode, which the callers set themselves.
void DataEntryForm::disAndEn()
{
    // Lives until the function returns, so whatever modeChanged() shows or hides is covered as
    // well.
    const SteadyWidth steady(this);
    // The old editing state is also the new state of the browse-only widgets: on New it is false,
    // so they are disabled while m_editing becomes true.
    const bool v = m_editing;
    m_editing = !v;
    // What leaves is hidden before what comes is shown: a row holding both sets for a moment
    // would widen the window.
    const QList<QPushButton *> browseButtons{cmd_New, cmd_Edit, cmd_Delete}, editButtons{cmd_Accept, cmd_Cancel};
    for (QPushButton *b : m_editing ? browseButtons : editButtons)
        b->hide();
    for (QPushButton *b : m_editing ? editButtons : browseButtons)
        b->show();
    for (const QPointer<QWidget> &w : std::as_const(m_browseOnly))
        if (w)
            w->setEnabled(v);
    // The browse title and blue are set in both directions, so callers must write their own title
    // and colour after this function, not before it.
    Tablo->setText(m_texts.browseTitle);
    pnl_View->setEnabled(m_editing);
    setPanelColour(Qt::black);
    QPalette p = Tablo->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    Tablo->setPalette(p);
    // Except from startBrowsing(), this runs before the caller has set the new mode: on New,
    // mode() still says Browse here. An override should go by isEditing(), which is already up to
    // date.
    modeChanged();
}

void DataEntryForm::setPanelColour(const QColor &colour)
{
    QPalette p = pnl_View->palette();
    // The Disabled group matters most: the panel is disabled in delete mode, and its red would not
    // show without it.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(g, r, colour);
    pnl_View->setPalette(p);
}

void DataEntryForm::setMode(EntryMode mode) { m_mode = mode; }

void DataEntryForm::clearInputs()
{
    const QList<QWidget *> inputs = pnl_View->findChildren<QWidget *>();
    for (QWidget *w : inputs) {
        if (auto *cb = qobject_cast<QComboBox *>(w)) {
            // An editable box is left with no entry and no text, while a fixed list, which cannot
            // show typed text, goes to its first entry if it has one.
            if (cb->isEditable()) {
                cb->setCurrentIndex(-1);
                cb->clearEditText();
            } else {
                cb->setCurrentIndex(cb->count() > 0 ? 0 : -1);
            }
        } else if (auto *le = qobject_cast<QLineEdit *>(w)) {
            // The inner line edit of an editable combo box also turns up in this search; it is
            // left to the combo branch.
            if (!qobject_cast<QComboBox *>(le->parentWidget()))
                le->clear();
        } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
            te->clear();
        } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
            pe->clear();
        } else if (auto *ch = qobject_cast<QCheckBox *>(w)) {
            ch->setChecked(false);
        }
    }
}

void DataEntryForm::startNew()
{
    if (m_mode != EntryMode::Browse)
        return;
    disAndEn();
    Tablo->setText(m_texts.newTitle);
    // Clearing comes before the optional refill, so a choice that fillCombos() makes is not wiped
    // again.
    clearInputs();
    if (refillCombosOnNew())
        fillCombos();
    m_key = -1;
    setMode(EntryMode::New);
    // The focus comes last because a disabled widget takes none, and the panel is enabled only
    // since disAndEn().
    if (QWidget *w = firstInput())
        w->setFocus();
}

// The inputs are not reloaded: the values showRow() put there are the starting point of the edit.
void DataEntryForm::startEdit()
{
    if (m_mode != EntryMode::Browse || !hasCurrentRow())
        return;
    disAndEn();
    m_key = currentKey();
    QPalette p = Tablo->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0x80, 0));
    Tablo->setPalette(p);
    Tablo->setText(m_texts.editPrefix + currentDisplayName());
    // Set before the hook, so in editStarted() mode() already answers Edit, unlike in
    // modeChanged().
    setMode(EntryMode::Edit);
    editStarted();
    if (QWidget *w = editInput())
        w->setFocus();
}

void DataEntryForm::startDelete()
{
    if (m_mode != EntryMode::Browse || !hasCurrentRow())
        return;
    // Asked before anything changes, so a refusal leaves the form in browse with nothing to undo.
    if (const auto refusal = refuseDelete()) {
        Msg::info(this, *refusal);
        return;
    }
    m_key = currentKey();
    const QString name = currentDisplayName();
    disAndEn();
    // disAndEn() has just enabled the panel, but the row about to be deleted is only shown, not
    // typed in.
    pnl_View->setEnabled(false);
    setPanelColour(Qt::red);
    QPalette p = Tablo->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    Tablo->setPalette(p);
    Tablo->setText(m_texts.deletePrefix + name);
    setMode(EntryMode::Delete);
}

void DataEntryForm::focusField(const QString &objectName)
{
    // An empty name, or one that no child carries, leaves the focus where it is.
    if (objectName.isEmpty())
        return;
    QWidget *w = findChild<QWidget *>(objectName);
    if (!w)
        return;
    w->setFocus();
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->selectAll();
    else if (auto *cb = qobject_cast<QComboBox *>(w); cb && cb->isEditable())
        cb->lineEdit()->selectAll();
}

void DataEntryForm::showRefusal(const EntryOutcome &outcome)
{
    if (outcome.status == EntryOutcome::Status::Invalid)
        Msg::info(this, outcome.message);
    else
        Msg::warning(this, outcome.message);
    focusField(outcome.field);
}

// No field is focused, because acceptEntry() takes the form back to browse, where the input panel
// is disabled.
void DataEntryForm::showDeleteRefusal(const EntryOutcome &outcome)
{
    Msg::show(this, QMessageBox::Information, QString(), outcome.message);
}

void DataEntryForm::acceptEntry()
{
    switch (m_mode) {
    case EntryMode::Browse:
        return;
    case EntryMode::New:
    case EntryMode::Edit: {
        // Kept because m_mode is back to Browse by the time afterSaved() needs to know whether the
        // row was new or edited.
        const EntryMode was = m_mode;
        const EntryOutcome o = save(was, was == EntryMode::Edit ? m_key : -1);
        // Returning before any state changes keeps the typed values, the mode and m_key for
        // another try.
        if (!o.ok()) {
            showRefusal(o);
            return;
        }
        m_key = o.id;
        // The list is positioned first, since showRow() then fills the inputs from its current
        // row.
        reloadList(m_key);
        disAndEn();
        setMode(EntryMode::Browse);
        showRow();
        afterSaved(was, m_key);
        return;
    }
    case EntryMode::Delete: {
        // A refusal, a No to the question and a failed delete all fall through to browse below;
        // only a Yes reloads the list.
        if (const auto refusal = refuseDeleteAtAccept()) {
            Msg::info(this, *refusal);
        } else if (Msg::question(this, m_texts.deleteQuestion)) {
            const EntryOutcome o = remove(m_key);
            if (!o.ok())
                showDeleteRefusal(o);
            // After a delete the old key is gone, so -1 asks for the first row; after a failed one
            // the list returns to the row that is still there.
            reloadList(o.ok() ? -1 : m_key);
        }
        pnl_View->setEnabled(true);
        disAndEn();
        setMode(EntryMode::Browse);
        showRow();
        return;
    }
    }
}

// Asks nothing itself. showRow() at the end overwrites whatever was typed with the list's current
// row.
void DataEntryForm::cancelEntry()
{
    if (m_mode == EntryMode::Browse)
        return;
    const EntryMode was = m_mode;
    if (was == EntryMode::Delete)
        pnl_View->setEnabled(true);
    disAndEn();
    setMode(EntryMode::Browse);
    // A new row has no key to return to, and the disabled list still stands on the row it had. Key
    // 0 counts as a real one.
    if (was != EntryMode::New && m_key >= 0)
        positionOn(m_key);
    showRow();
}

void DataEntryForm::showEvent(QShowEvent *event)
{
    // Set at each show because a closed form is kept and may be shown again, so the name is that
    // of the current user. The two are joined without a space, so the caption must bring its own
    // separator.
    setWindowTitle(m_texts.captionWithUser ? m_texts.caption + Vars().CurrentUserName : m_texts.caption);
    QDialog::showEvent(event);
}

void DataEntryForm::closeEvent(QCloseEvent *event)
{
    // The close box, like Esc, never drops a row being typed without asking.
    if (FormBehaviour *conv = FormBehaviour::of(this); conv && !conv->mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// accept() and reject() both end here, and QDialog's close handling goes through reject(), so this
// one override covers every way the dialog finishes with a result.
void DataEntryForm::done(int result)
{
    // Whatever opened the form as a picker, the mode ends with it.
    PartyPicker::endCustomerPick();
    QDialog::done(result);
}
