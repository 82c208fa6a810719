// The template editor.
#include "sms/forms/tfrm_sms_templates.h"

#include "common/forms/formconventions.h"
#include "sms/forms/smstemplatepanel.h"
#include "sms/smstexts.h"

#include <QPushButton>
#include <QVBoxLayout>

// Hosts the shared template panel in its editor flavour, hands its editing state and its Accept
// and Cancel buttons to the form conventions, and finally shows the first stored template, which
// leaves the chosen kind at 0 until a panel is clicked.
Tfrm_sms_Templates::Tfrm_sms_Templates(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_sms_Templates"));
    setWindowTitle(SmsTexts::TemplatesCaption);
    setLayoutDirection(Qt::RightToLeft);
    auto *l = new QVBoxLayout(this);
    m_template = new SmsTemplatePanel(SmsTemplatePanel::Flavour::Editor, this);
    l->addWidget(m_template);
    resize(720, 560);
    auto *conv = FormBehaviour::attach(this);
    conv->setEditingCheck([this] { return m_template->isEditing(); });
    conv->setAcceptButton(m_template->acceptButton());
    conv->setCancelButton(m_template->cancelButton());
    m_template->showFirst();
}
