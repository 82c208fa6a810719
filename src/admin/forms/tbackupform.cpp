// Backup window. The name box holds the default name of the moment and is not typed into; each
// backup gets a fresh name, so a second backup in the same showing never collides with the first.
#include "admin/forms/tbackupform.h"

#include "admin/admintexts.h"
#include "admin/backupservice.h"
#include "admin/forms/backupfolderpanel.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "ui/namedwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <optional>

TBackUpForm::TBackUpForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBackUpForm"));
    setWindowTitle(AdminTexts::BackupCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(716, 405);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    outer->setSpacing(10);
    Label2 = NamedLabel(this, "Label2", AdminTexts::BackupHeading);
    QFont hf = Label2->font();
    hf.setBold(true);
    Label2->setFont(hf);
    outer->addWidget(Label2);

    folders = new BackupFolderPanel(false, this);
    outer->addWidget(folders, 1);

    auto *nameRow = new QHBoxLayout;
    Label1 = NamedLabel(this, "Label1", AdminTexts::BackupNameLabel);
    txt_FileName = TextBox(this, "txt_FileName");
    txt_FileName->setEnabled(false);
    nameRow->addWidget(Label1);
    nameRow->addWidget(txt_FileName, 1);
    outer->addLayout(nameRow);

    cmd_Back_Up = new QPushButton(AdminTexts::BackupCaption, this);
    cmd_Back_Up->setObjectName(QStringLiteral("cmd_Back_Up"));
    cmd_Close = new QPushButton(AdminTexts::Return, this);
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmd_Back_Up, cmd_Close}) {
        b->setMinimumSize(120, 34);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);

    connect(cmd_Back_Up, &QPushButton::clicked, this, [this] { backUp(); });
    connect(cmd_Close, &QPushButton::clicked, this, &QDialog::reject);
    FormBehaviour::attach(this);
    txt_FileName->setText(BackupService::defaultBackupName(Vars().TodayJalali, QTime::currentTime()));
}

void TBackUpForm::showEvent(QShowEvent *event)
{
    txt_FileName->setText(BackupService::defaultBackupName(Vars().TodayJalali, QTime::currentTime()));
    QDialog::showEvent(event);
}

bool TBackUpForm::backUp()
{
    if (BackupService::nameFromBox(txt_FileName->text()).isEmpty()) {
        Msg::info(this, AdminTexts::EnterBackupName);
        return false;
    }
    BackupService::Result r;
    {
        // The copy and its check take a while on a large office: the gauge shows how far they are.
        WaitBox wait(AdminTexts::PleaseWait);
        const auto progress = [&wait](int p) { wait.setProgress(p); };
        // An office on a server is backed up into a data file of the program, checked the same way.
        if (const std::optional<ServerAddress> server = Db::officeServer())
            r = BackupService::makeServerBackup(*server, folders->folder(), txt_FileName->text(), progress);
        else
            r = BackupService::makeBackup(folders->folder(), txt_FileName->text(), progress);
    }
    folders->refresh();
    if (!r.ok()) {
        Msg::warning(this, r.message);
        return false;
    }
    Msg::info(this, r.message);
    txt_FileName->setText(BackupService::defaultBackupName(Vars().TodayJalali, QTime::currentTime()));
    return true;
}
