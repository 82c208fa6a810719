// The move window. The move itself runs on a thread of its own with its own connections, while
// the wait box stands; the window shows the checks of every table when it ends, whichever way.
#include "admin/forms/tfrm_officemove.h"

#include "admin/admintexts.h"
#include "common/forms/filechooser.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/textutil.h"
#include "schema/officemove.h"
#include "ui/namedwidgets.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

namespace {

// Gathers a server address, a file and a direction, and copies an office from one to the other on
// a worker thread. The window's move checks the boxes, copies their values into locals and starts
// the worker, which opens its own connection in runMove and calls OfficeMove for the chosen
// direction. Meanwhile the window's thread keeps painting until the worker says it has finished.
// The result travels back in one MoveOutcome, written by the worker and read only after the join,
// and then fills the report box and the closing message.
struct MoveOutcome
{
    // Stays false when the connection fails, so the early return in runMove counts as a failed
    // move with only the error filled.
    bool ok = false;
    QString error;
    MoveReport report;
};

// Runs on the worker, so it takes plain values and touches no widget. The connection is opened and
// destroyed inside this call, on that same thread.
MoveOutcome runMove(const ServerAddress &address, const QString &file, bool toServer)
{
    MoveOutcome out;
    ServerConnection server(address, QStringLiteral("office_move"));
    if (!server.ok()) {
        out.error = server.error();
        return out;
    }
    // Both calls take the source first and the target second, so the file and the database change
    // places with the direction.
    out.ok = toServer ? OfficeMove::toServer(file, server.db(), &out.report, &out.error)
                      : OfficeMove::toFile(server.db(), file, &out.report, &out.error);
    return out;
}

} // namespace

Tfrm_OfficeMove::Tfrm_OfficeMove(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_OfficeMove"));
    setWindowTitle(AdminTexts::MoveCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(640, 560);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    outer->setSpacing(10);

    opt_ToServer = new QRadioButton(AdminTexts::MoveToServer, this);
    opt_ToServer->setObjectName(QStringLiteral("opt_ToServer"));
    opt_ToServer->setChecked(true);
    opt_ToFile = new QRadioButton(AdminTexts::MoveToFile, this);
    opt_ToFile->setObjectName(QStringLiteral("opt_ToFile"));
    outer->addWidget(opt_ToServer);
    outer->addWidget(opt_ToFile);

    auto *server = new QGroupBox(AdminTexts::MoveServerGroup, this);
    server->setObjectName(QStringLiteral("grp_Server"));
    auto *grid = new QGridLayout(server);
    txt_Host = TextBox(server, "txt_Host", InputKind::Raw, 255);
    txt_Port = TextBox(server, "txt_Port", InputKind::Number, 5, 90);
    txt_Port->setText(QStringLiteral("5432"));
    txt_Database = TextBox(server, "txt_Database", InputKind::Raw, 63);
    txt_User = TextBox(server, "txt_User", InputKind::Raw, 63);
    txt_Password = TextBox(server, "txt_Password", InputKind::Raw, 255);
    txt_Password->setEchoMode(QLineEdit::Password);
    // Addresses, names and passwords are Latin text typed left to right.
    for (QLineEdit *box : {txt_Host, txt_Port, txt_Database, txt_User, txt_Password})
        box->setLayoutDirection(Qt::LeftToRight);
    PlaceCaptioned(grid, 0, 0, AdminTexts::MoveHost, txt_Host);
    PlaceCaptioned(grid, 1, 0, AdminTexts::MovePort, txt_Port);
    PlaceCaptioned(grid, 2, 0, AdminTexts::MoveDatabase, txt_Database);
    PlaceCaptioned(grid, 3, 0, AdminTexts::MoveUser, txt_User);
    PlaceCaptioned(grid, 4, 0, AdminTexts::MovePassword, txt_Password);
    outer->addWidget(server);

    auto *fileRow = new QHBoxLayout;
    txt_File = TextBox(this, "txt_File", InputKind::Raw);
    txt_File->setLayoutDirection(Qt::LeftToRight);
    cmd_File = NamedButton(this, "cmd_File", AdminTexts::MoveChooseFile, 110);
    fileRow->addWidget(BuddyLabel(this, AdminTexts::MoveFile, txt_File));
    fileRow->addWidget(txt_File, 1);
    fileRow->addWidget(cmd_File);
    outer->addLayout(fileRow);

    txt_Report = new QPlainTextEdit(this);
    txt_Report->setObjectName(QStringLiteral("txt_Report"));
    txt_Report->setReadOnly(true);
    txt_Report->setMinimumHeight(140);
    outer->addWidget(txt_Report, 1);

    cmd_Move = NamedButton(this, "cmd_Move", AdminTexts::MoveRun, 120);
    cmd_Close = NamedButton(this, "cmd_Close", AdminTexts::Return, 120);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmd_Move, cmd_Close}) {
        b->setMinimumHeight(34);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);

    connect(cmd_File, &QPushButton::clicked, this, &Tfrm_OfficeMove::chooseFile);
    connect(cmd_Move, &QPushButton::clicked, this, [this] { move(); });
    connect(cmd_Close, &QPushButton::clicked, this, &QDialog::reject);
    // The two radio buttons exclude each other, so one signal covers a change either way and
    // clears the boxes once. It is connected after the first setChecked, which therefore does not
    // trigger it.
    connect(opt_ToServer, &QRadioButton::toggled, this, &Tfrm_OfficeMove::directionChanged);
    FormBehaviour::attach(this);
}

void Tfrm_OfficeMove::directionChanged()
{
    // A file chosen for one direction is seldom right for the other: an existing office to send,
    // a new name to write.
    txt_File->clear();
    txt_Report->clear();
}

void Tfrm_OfficeMove::chooseFile()
{
    const bool toServer = opt_ToServer->isChecked();
    QFileDialog dialog(this, AdminTexts::MoveFile);
    dialog.setObjectName(QStringLiteral("dlg_OfficeFile"));
    dialog.setFileMode(toServer ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setAcceptMode(toServer ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    const QStringList chosen = FileChooser::run(dialog, QStringLiteral("mData"));
    // A cancelled dialog gives an empty list and leaves the earlier file in the box.
    if (!chosen.isEmpty())
        txt_File->setText(chosen.constFirst());
}

// Checks the boxes from top to bottom and stops at the first bad one, so only one message appears.
// An empty password is accepted.
std::optional<ServerAddress> Tfrm_OfficeMove::typedAddress()
{
    // Returns nullopt, which converts to the method's optional, so each check can show its
    // message, move the focus and leave in a single return.
    auto refuse = [this](QLineEdit *box, const QString &text) {
        Msg::warning(this, text);
        box->setFocus();
        box->selectAll();
        return std::nullopt;
    };
    ServerAddress a;
    a.host = txt_Host->text().trimmed();
    if (a.host.isEmpty())
        return refuse(txt_Host, AdminTexts::MoveNoHost);
    bool number = false;
    // toInt reads only the digits 0 to 9, so the text goes through NormalizeDigits first. An empty
    // box or "12a" clears the flag, while 70000 is read as a number and refused by the range
    // check.
    const int port = NormalizeDigits(txt_Port->text().trimmed()).toInt(&number);
    if (!number || port < 1 || port > 65535)
        return refuse(txt_Port, AdminTexts::MoveBadPort);
    a.port = port;
    a.database = txt_Database->text().trimmed();
    if (a.database.isEmpty())
        return refuse(txt_Database, AdminTexts::MoveNoDatabase);
    a.user = txt_User->text().trimmed();
    if (a.user.isEmpty())
        return refuse(txt_User, AdminTexts::MoveNoUser);
    // Not trimmed like the other boxes, because a space at either end can be part of a password.
    a.password = txt_Password->text();
    return a;
}

// This name hides QWidget::move, so positioning the window through this type needs the qualified
// name QWidget::move.
bool Tfrm_OfficeMove::move()
{
    const std::optional<ServerAddress> address = typedAddress();
    if (!address)
        return false;
    const QString file = txt_File->text().trimmed();
    if (file.isEmpty()) {
        Msg::warning(this, AdminTexts::MoveNoFile);
        txt_File->setFocus();
        return false;
    }
    // Read before the worker starts, since widgets may be used only on the window's thread.
    const bool toServer = opt_ToServer->isChecked();
    txt_Report->clear();

    // Declared outside the block: the worker writes into it, and it is read after the wait box has
    // gone.
    MoveOutcome outcome;
    {
        WaitBox wait(AdminTexts::MoveWait);
        std::atomic<bool> done{false};
        // Captures locals by reference, which holds because the join below comes before any of
        // them goes out of scope.
        std::thread worker([&] {
            outcome = runMove(*address, file, toServer);
            // Set last, so the waiting loop cannot end before the outcome is completely written.
            done = true;
        });
        // The box and the window are painted while the move goes on; nothing is typed meanwhile.
        while (!done) {
            // User input is held back here, so a second click on the button cannot start another
            // move inside this one. The short sleep that follows keeps the loop from using a whole
            // processor while no events are waiting.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            QThread::msleep(20);
        }
        // Destroying a thread that was not joined would end the program.
        worker.join();
    }
    // Filled before the result is judged, so a failed move still shows the checks it got as far
    // as. Without a connection there are no tables and the box stays empty.
    if (!outcome.report.tables.isEmpty())
        txt_Report->setPlainText(outcome.report.text());
    if (!outcome.ok) {
        Msg::warning(this, outcome.error);
        return false;
    }
    Msg::info(this, AdminTexts::MoveDone);
    return true;
}
