// Restore window. The chosen file is checked, the current data is copied aside and verified, and
// only then replaced; each refusal says why and leaves the data as it was.
#include "admin/forms/trestorform.h"

#include "admin/admintexts.h"
#include "admin/backupservice.h"
#include "admin/forms/backupfolderpanel.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "ui/namedwidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <optional>

TRestorForm::TRestorForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TRestorForm"));
    setWindowTitle(AdminTexts::RestoreCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(746, 446);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    outer->setSpacing(10);
    Label3 = NamedLabel(this, "Label3", AdminTexts::RestoreWarning);
    Label3->setWordWrap(true);
    Label3->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    outer->addWidget(Label3);
    Label2 = NamedLabel(this, "Label2", AdminTexts::RestoreHeading);
    QFont hf = Label2->font();
    hf.setBold(true);
    Label2->setFont(hf);
    outer->addWidget(Label2);

    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setTextVisible(false);
    Gauge1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: navy; }"));
    Gauge1->setFixedHeight(12);
    // Keeps its place while hidden, so the window does not jump when it shows.
    QSizePolicy sp = Gauge1->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    Gauge1->setSizePolicy(sp);
    Gauge1->hide();
    outer->addWidget(Gauge1);

    folders = new BackupFolderPanel(true, this);
    outer->addWidget(folders, 1);

    auto *nameRow = new QHBoxLayout;
    Label1 = NamedLabel(this, "Label1", AdminTexts::BackupNameLabel);
    Edit1 = new QLineEdit(AdminTexts::NoFileMask, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEnabled(false);
    nameRow->addWidget(Label1);
    nameRow->addWidget(Edit1, 1);
    outer->addLayout(nameRow);

    Button1 = new QPushButton(AdminTexts::RestoreCaption, this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(AdminTexts::Return, this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Button1, Button2}) {
        b->setMinimumSize(120, 34);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);

    connect(folders, &BackupFolderPanel::listRead, this, &TRestorForm::followList);
    connect(folders, &BackupFolderPanel::selectionChanged, this, &TRestorForm::followList);
    connect(Button1, &QPushButton::clicked, this, [this] { restore(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    FormBehaviour::attach(this);
    followList();
}

void TRestorForm::followList()
{
    const QString f = folders->selectedFile();
    Edit1->setText(f.isEmpty() ? AdminTexts::NoFileMask : f);
}

bool TRestorForm::restore()
{
    const QString name = BackupService::nameFromBox(Edit1->text());
    if (name.isEmpty()) {
        Msg::info(this, AdminTexts::ChooseBackupFile);
        return false;
    }
    const QString folder = folders->folder();
    const QString backupPath = BackupService::joinPath(folder, name);
    const QString safetyPath =
        BackupService::joinPath(folder, BackupService::safetyCopyName(Vars().TodayJalali, QTime::currentTime()));

    Gauge1->setValue(0);
    Gauge1->show();
    Gauge1->repaint();
    // The window keeps painting while the steps run; what the clerk does meanwhile waits for the end.
    const auto progress = [this](int p) {
        Gauge1->setValue(p);
        Gauge1->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    BackupService::Result r;
    if (const std::optional<ServerAddress> server = Db::officeServer()) {
        // The restore must be the one connection to the office: this run's own connection lets go
        // of it first (a worker's connection lives only as long as its read), and the connection is
        // made again afterwards, to the restored office or to the office left as it was.
        QList<qint64> own;
        if (Db::isOpen()) {
            QSqlQuery q(Db::connection());
            if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next())
                own << q.value(0).toLongLong();
        }
        Db::closeAll(false);
        r = BackupService::restoreToServer(*server, backupPath, safetyPath, progress, own);
        QString error;
        if (!Db::reopen(&error)) {
            // The office could not be reached again: the clerk is told what the restore did and
            // why the office cannot be read now; the program's next step tries to connect again.
            Gauge1->hide();
            folders->refresh();
            if (!r.ok())
                folders->selectFile(name);
            Msg::warning(this, r.message + QStringLiteral("\r\r") + error);
            return r.ok();
        }
        if (r.ok())
            BackupService::readOfficeValuesAgain();
    } else {
        r = BackupService::restore(backupPath, safetyPath, progress);
    }
    Gauge1->hide();
    // The safety copy, when one was written, shows in the list at once.
    folders->refresh();
    if (!r.ok()) {
        // Nothing was restored: the chosen backup stays chosen for another try (once the other desk
        // has closed the program, say).
        folders->selectFile(name);
        Msg::warning(this, r.message);
        return false;
    }
    Msg::info(this, r.message);
    return true;
}
