// The template part of the SMS forms.
#include "sms/forms/smstemplatepanel.h"

#include "common/forms/messages.h"
#include "common/globals.h"
#include "sms/smsmessage.h"
#include "sms/smstemplates.h"
#include "sms/smstexts.h"
#include "ui/namedwidgets.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shows the SMS template of one kind and lets the user edit it. Clicking a kind panel leads to
// chooseKind(), which loads the stored text; edit() opens the box, and accept() saves or cancel()
// reloads, both going back through enterBrowse(). m_kind is the kind chosen, m_rowKind the kind
// whose text is in the box; loading and saving use m_rowKind. The editor flavour adds placeholder
// buttons and counts, and the methods that update them return early in the other flavour.
const char *kPanelNames[] = {"", "pnl_Check", "pnl_Ghest", "pnl_Repeat", "pnl_BDate",
                             "pnl_Other", "pnl_Customer", "pnl_Visitor", "pnl_Wellcome"};
// Indexed by the placeholder's number, so the order must be that of SmsMessage::Placeholder; a new
// placeholder needs a name at its own position.
const char *kPlaceholderNames[] = {"cmd_Ph_CustName", "cmd_Ph_CustFamily", "cmd_Ph_VisName", "cmd_Ph_VisFamily",
                                   "cmd_Ph_Sex", "cmd_Ph_DocKind", "cmd_Ph_Line", "cmd_Ph_InsNo",
                                   "cmd_Ph_Premium", "cmd_Ph_RenewDate", "cmd_Ph_GhestDate", "cmd_Ph_GhestCost",
                                   "cmd_Ph_GhestNo", "cmd_Ph_CheckCost", "cmd_Ph_CheckDate", "cmd_Ph_CheckNo"};
constexpr int kTag = 17;
} // namespace

SmsKindPanel::SmsKindPanel(int kind, QWidget *parent) : QFrame(parent), m_kind(kind)
{
    // kind must lie within the name table: 1 to 8 are the real kinds, for example 3 gives
    // pnl_Repeat, and entry 0 is an empty filler.
    setObjectName(QString::fromLatin1(kPanelNames[kind]));
    setProperty("Tag", kind);
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    // Needed for the palette colour that setChosen() sets to be painted as the panel's background.
    setAutoFillBackground(true);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(6, 3, 6, 3);
    m_label = new QLabel(SmsMessage::kindCaption(kind), this);
    m_label->setObjectName(objectName() + QStringLiteral("_Label"));
    // The label lets mouse presses through, so a click on the caption reaches the panel.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(m_label);
    // Comes last, because setChosen() also styles the label.
    setChosen(false);
}

void SmsKindPanel::setChosen(bool on)
{
    // 0xFFB0B0 (blue-green-red) for the chosen panel, the button face for the others.
    QPalette p = palette();
    p.setColor(QPalette::Window, on ? QColor(0xB0, 0xB0, 0xFF) : QApplication::palette().color(QPalette::Button));
    setPalette(p);
    m_label->setStyleSheet(on ? QStringLiteral("color: black; font-weight: bold;") : QStringLiteral("color: black;"));
}

void SmsKindPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_clickable && isEnabled())
        emit clicked(m_kind);
    QFrame::mousePressEvent(event);
}

SmsTemplatePanel::SmsTemplatePanel(Flavour flavour, QWidget *parent) : QFrame(parent), m_flavour(flavour)
{
    setObjectName(QStringLiteral("pnl_Template"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *kinds = new QGridLayout;
    kinds->setSpacing(3);
    for (int k = 1; k <= 8; ++k) {
        auto *p = new SmsKindPanel(k, this);
        connect(p, &SmsKindPanel::clicked, this, &SmsTemplatePanel::chooseKind);
        m_panels.insert(k, p);
        // Two panels to a row: kind 5 lands in row 2, column 0 and kind 8 in row 3, column 1,
        // counting from 0.
        kinds->addWidget(p, (k - 1) / 2, (k - 1) % 2);
    }
    outer->addLayout(kinds);

    Tablo = NamedLabel(this, "Tablo");
    outer->addWidget(Tablo);

    pnl_View = new QFrame(this);
    pnl_View->setObjectName(QStringLiteral("pnl_View"));
    auto *view = new QVBoxLayout(pnl_View);
    view->setContentsMargins(0, 0, 0, 0);
    txt_SmsTemp_Temp = new QPlainTextEdit(pnl_View);
    txt_SmsTemp_Temp->setObjectName(QStringLiteral("txt_SmsTemp_Temp"));
    txt_SmsTemp_Temp->setMinimumHeight(flavour == Flavour::Editor ? 150 : 110);
    view->addWidget(txt_SmsTemp_Temp);
    outer->addWidget(pnl_View, 1);

    if (flavour == Flavour::Editor) {
        auto *grid = new QGridLayout;
        grid->setSpacing(3);
        int i = 0;
        for (SmsMessage::Placeholder ph : SmsMessage::allPlaceholders()) {
            auto *b = new QPushButton(SmsMessage::caption(ph), this);
            b->setObjectName(QString::fromLatin1(kPlaceholderNames[int(ph)]));
            b->setProperty("Tag", kTag);
            // A button that takes no focus leaves the caret active in the text box while it is
            // clicked.
            b->setFocusPolicy(Qt::NoFocus);
            // The space keeps the next typed word apart from the placeholder. The lambda holds its
            // own copy of the text.
            const QString ins = SmsMessage::placeholder(ph) + u' ';
            connect(b, &QPushButton::clicked, this, [this, ins] { insertAtCaret(ins); });
            m_placeholderButtons << b;
            grid->addWidget(b, i / 4, i % 4);
            ++i;
        }
        auto *title = new QPushButton(SmsTexts::BtnOfficeTitle, this);
        title->setObjectName(QStringLiteral("cmd_OfficeTitle"));
        // The title is read at the click, so a change made after the panel was built is picked up.
        connect(title, &QPushButton::clicked, this, [this] { insertAtCaret(Vars().OfficeTitle); });
        auto *code = new QPushButton(SmsTexts::BtnOfficeCode, this);
        code->setObjectName(QStringLiteral("cmd_OfficeCode"));
        connect(code, &QPushButton::clicked, this,
                [this] { insertAtCaret(SmsTexts::OfficeCodeLead + Vars().OfficeCode); });
        for (QPushButton *b : {title, code}) {
            b->setProperty("Tag", kTag);
            b->setFocusPolicy(Qt::NoFocus);
            // These two follow the placeholders in the list, and applyButtonStates() relies on
            // that to leave them enabled.
            m_placeholderButtons << b;
            grid->addWidget(b, i / 4, i % 4);
            ++i;
        }
        outer->addLayout(grid);

        auto *counts = new QHBoxLayout;
        txt_SMS_Length = TextBox(this, "txt_SMS_Length");
        txt_SMS_Count = TextBox(this, "txt_SMS_Count");
        for (QLineEdit *e : {txt_SMS_Length, txt_SMS_Count}) {
            e->setReadOnly(true);
            e->setMaximumWidth(70);
            e->setAlignment(Qt::AlignCenter);
        }
        counts->addWidget(new QLabel(SmsTexts::LblLength, this));
        counts->addWidget(txt_SMS_Length);
        counts->addSpacing(20);
        counts->addWidget(new QLabel(SmsTexts::LblCount, this));
        counts->addWidget(txt_SMS_Count);
        counts->addStretch(1);
        outer->addLayout(counts);
        connect(txt_SmsTemp_Temp, &QPlainTextEdit::textChanged, this, &SmsTemplatePanel::updateCounts);
    }

    auto *buttons = new QHBoxLayout;
    cmd_Edit = new QPushButton(SmsTexts::CmdEdit, this);
    cmd_Edit->setObjectName(QStringLiteral("cmd_Edit"));
    cmd_Accept = new QPushButton(SmsTexts::CmdAccept, this);
    cmd_Accept->setObjectName(QStringLiteral("cmd_Accept"));
    cmd_Accept->setToolTip(SmsTexts::HintAccept);
    cmd_Cancel = new QPushButton(SmsTexts::CmdCancel, this);
    cmd_Cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    buttons->addWidget(cmd_Edit);
    buttons->addWidget(cmd_Accept);
    buttons->addWidget(cmd_Cancel);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(cmd_Edit, &QPushButton::clicked, this, &SmsTemplatePanel::edit);
    connect(cmd_Accept, &QPushButton::clicked, this, &SmsTemplatePanel::accept);
    connect(cmd_Cancel, &QPushButton::clicked, this, &SmsTemplatePanel::cancel);

    // The buttons, the heading and the box must all exist by now, since enterBrowse() touches each
    // of them.
    enterBrowse();
    applyButtonStates();
    updateCounts();
}

void SmsTemplatePanel::showKinds(const QList<int> &kinds)
{
    // Changes visibility only; the chosen kind stays, so a caller that hides it must choose
    // another.
    for (auto it = m_panels.cbegin(); it != m_panels.cend(); ++it)
        it.value()->setVisible(kinds.contains(it.key()));
}

void SmsTemplatePanel::setClickable(int kind, bool on)
{
    if (SmsKindPanel *p = m_panels.value(kind))
        p->setClickable(on);
}

void SmsTemplatePanel::chooseKind(int kind)
{
    // A lock or an unknown kind leaves everything as it is, and kindChosen() is not emitted.
    if (m_locked || !m_panels.contains(kind))
        return;
    if (m_editing)
        enterBrowse(); // dropped without a question
    m_kind = kind;
    for (SmsKindPanel *p : std::as_const(m_panels))
        p->setChosen(p->kind() == kind);
    // showFirst() can leave m_rowKind different from m_kind; here the two are brought together
    // before showStored(), which loads by m_rowKind.
    m_rowKind = kind;
    showStored();
    applyButtonStates();
    emit kindChosen(kind);
}

void SmsTemplatePanel::showFirst()
{
    // Puts a template in the box without marking a panel or setting m_kind. With no template to
    // show, nothing changes.
    if (const auto t = SmsTemplates::first()) {
        m_rowKind = t->kind;
        m_rowTitle = t->kindTitle;
        txt_SmsTemp_Temp->setPlainText(t->text);
    }
}

void SmsTemplatePanel::showStored()
{
    // Loaded again on each call. A kind without a row gives an empty title and box, so the text of
    // the previous kind cannot stay behind.
    const auto t = SmsTemplates::load(m_rowKind);
    m_rowTitle = t ? t->kindTitle : QString();
    txt_SmsTemp_Temp->setPlainText(t ? t->text : QString());
}

QString SmsTemplatePanel::text() const { return txt_SmsTemp_Temp->toPlainText(); }

void SmsTemplatePanel::enterBrowse()
{
    m_editing = false;
    cmd_Edit->setVisible(true);
    cmd_Accept->setVisible(false);
    cmd_Cancel->setVisible(false);
    // Disabling the frame disables the text box in it. The text is left alone: accept() keeps it,
    // cancel() reloads it.
    pnl_View->setEnabled(false);
    Tablo->setText(m_flavour == Flavour::Editor ? SmsTexts::TemplatesCaption : SmsTexts::BrowseHeading);
    Tablo->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    emit editingChanged(false);
}

void SmsTemplatePanel::edit()
{
    if (m_locked || m_editing || m_rowKind == 0 || !SmsTemplates::load(m_rowKind))
        return; // no row: nothing to edit
    m_editing = true;
    cmd_Edit->setVisible(false);
    cmd_Accept->setVisible(true);
    cmd_Cancel->setVisible(true);
    pnl_View->setEnabled(true);
    Tablo->setText(SmsTexts::EditHeading + m_rowTitle);
    Tablo->setStyleSheet(QStringLiteral("color: #008000; font-weight: bold;"));
    txt_SmsTemp_Temp->setFocus();
    emit editingChanged(true);
}

bool SmsTemplatePanel::accept()
{
    if (!m_editing)
        return false;
    QString error;
    if (!SmsTemplates::save(m_rowKind, txt_SmsTemp_Temp->toPlainText(), &error)) {
        Msg::error(this, error);
        return false; // the edit stays open with the typed text
    }
    // Reached only after a successful save; the box already holds the text that was saved, so
    // nothing is reloaded.
    enterBrowse();
    return true;
}

void SmsTemplatePanel::cancel()
{
    if (!m_editing)
        return;
    enterBrowse();
    // Replaces whatever was typed with the stored text.
    showStored();
}

void SmsTemplatePanel::setLocked(bool on)
{
    // The flag stops chooseKind() and edit() when they are called from code; disabling the panels
    // and the button stops the mouse.
    m_locked = on;
    for (SmsKindPanel *p : std::as_const(m_panels))
        p->setEnabled(!on);
    cmd_Edit->setEnabled(!on);
}

void SmsTemplatePanel::insertAtCaret(const QString &text)
{
    if (!m_editing)
        return;
    // textCursor() returns a copy, but it edits the same document. Selected text is replaced.
    txt_SmsTemp_Temp->textCursor().insertText(text);
    txt_SmsTemp_Temp->setFocus();
}

void SmsTemplatePanel::updateCounts()
{
    // The sending flavour has no count boxes, yet the constructor calls this for both.
    if (!txt_SMS_Length)
        return;
    const SmsMessage::Counts c = SmsMessage::countsOf(txt_SmsTemp_Temp->toPlainText());
    txt_SMS_Length->setText(QString::number(c.length));
    txt_SMS_Count->setText(QString::number(c.messages));
}

void SmsTemplatePanel::applyButtonStates()
{
    if (m_placeholderButtons.isEmpty())
        return;
    const QList<SmsMessage::Placeholder> off = SmsMessage::disabledFor(m_kind);
    // Button i stands for placeholder i, so the buttons must be created in enum order. Indexes
    // from PlaceholderCount up are the office title and code, which stay enabled whatever the
    // kind.
    for (int i = 0; i < m_placeholderButtons.size(); ++i)
        m_placeholderButtons.at(i)->setEnabled(i >= SmsMessage::PlaceholderCount ||
                                               !off.contains(SmsMessage::Placeholder(i)));
}
