// The view-and-edit pattern of the settings forms.
#include "admin/forms/settingsrowform.h"

#include "admin/admintexts.h"
#include "common/forms/formconventions.h"
#include "ui/namedwidgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a titled panel with Edit, Accept and Cancel buttons and switches it between a locked and
// an editable state, while the derived form supplies the row through hasRow, showRow, firstBox and
// save. The constructor only lays out the frame; the derived constructor fills panelLayout and
// then calls start, because the pure virtual showRow cannot be called while the base is being
// built. From there Edit unlocks the panel, Accept goes back to viewing once save succeeds, and
// Cancel puts the stored row back. The button handlers change m_mode together with the visible
// state, because the attached form behaviour asks m_mode whether an edit is open.
SettingsRowForm::SettingsRowForm(const QString &objectName, const QString &caption, const QString &viewTitle,
                                 const QString &editTitle, QWidget *parent)
    : QWidget(parent), m_viewTitle(viewTitle), m_editTitle(editTitle)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);

    // Docked in a wide tab the form keeps a readable width at the leading side.
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(this);
    body->setMaximumWidth(900);
    page->addWidget(body, 1);
    // The body takes the width first, up to its maximum, and this spacer the rest: a form 1400
    // wide leaves about 500 empty beside the body.
    page->addStretch(0);
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(10);

    pnl_View = new QFrame(body);
    pnl_View->setObjectName(QStringLiteral("pnl_View"));
    pnl_View->setFrameShape(QFrame::StyledPanel);
    m_panelLayout = new QVBoxLayout(pnl_View);
    m_panelLayout->setContentsMargins(16, 12, 16, 16);
    m_panelLayout->setSpacing(12);

    Tablo = NamedLabel(body, "Tablo");
    QFont tf = Tablo->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.15);
    Tablo->setFont(tf);
    Tablo->setMinimumHeight(28);
    outer->addWidget(Tablo);
    outer->addWidget(pnl_View);

    cmd_Edit = new QPushButton(AdminTexts::Edit, body);
    cmd_Edit->setObjectName(QStringLiteral("cmd_Edit"));
    cmd_Accept = new QPushButton(AdminTexts::Accept, body);
    cmd_Accept->setObjectName(QStringLiteral("cmd_Accept"));
    cmd_Accept->setToolTip(AdminTexts::AcceptHint);
    cmd_Cancel = new QPushButton(AdminTexts::Cancel, body);
    cmd_Cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    for (QPushButton *b : {cmd_Edit, cmd_Accept, cmd_Cancel}) {
        b->setMinimumSize(110, 34);
        b->setAutoDefault(false);
    }
    m_buttonLayout = new QHBoxLayout;
    m_buttonLayout->addWidget(cmd_Edit);
    m_buttonLayout->addWidget(cmd_Accept);
    m_buttonLayout->addWidget(cmd_Cancel);
    m_buttonLayout->addStretch(1);
    outer->addLayout(m_buttonLayout);
    outer->addStretch(1);

    connect(cmd_Edit, &QPushButton::clicked, this, &SettingsRowForm::onEdit);
    connect(cmd_Accept, &QPushButton::clicked, this, &SettingsRowForm::onAccept);
    connect(cmd_Cancel, &QPushButton::clicked, this, &SettingsRowForm::onCancel);

    auto *conv = FormBehaviour::attach(this);
    conv->setEditingCheck([this] { return m_mode != Viewing; });
    conv->setAcceptButton(cmd_Accept);
    conv->setCancelButton(cmd_Cancel);
}

void SettingsRowForm::start()
{
    showRow();
    m_mode = Viewing;
    // Until this call all three buttons count as visible, so it is also what first hides Accept
    // and Cancel.
    setEditing(false);
}

// Sets the viewing title and colour for both values of editing, and leaves m_mode to the caller.
void SettingsRowForm::setEditing(bool editing)
{
    cmd_Edit->setVisible(!editing);
    // Disabling the panel locks every box inside it in one step; Tablo and the buttons are its
    // siblings, so they stay usable.
    pnl_View->setEnabled(editing);
    cmd_Accept->setVisible(editing);
    cmd_Cancel->setVisible(editing);
    Tablo->setText(m_viewTitle);
    Tablo->setStyleSheet(QStringLiteral("color: blue;"));
}

void SettingsRowForm::onEdit()
{
    if (!hasRow())
        return;
    setEditing(true);
    // Must follow setEditing, which has just put the viewing title and colour back.
    Tablo->setStyleSheet(QStringLiteral("color: green;"));
    Tablo->setText(m_editTitle);
    m_mode = Editing;
    // The panel is already enabled here; a box in a disabled panel could not take the focus.
    if (QWidget *w = firstBox())
        w->setFocus(Qt::OtherFocusReason);
}

void SettingsRowForm::onAccept()
{
    if (m_mode != Editing)
        return;
    // A refused save leaves the mode, the unlocked panel and the typed values as they are.
    if (!save())
        return;
    m_mode = Viewing;
    setEditing(false);
    showRow();
}

void SettingsRowForm::onCancel()
{
    setEditing(false);
    showRow();
    m_mode = Viewing;
}
