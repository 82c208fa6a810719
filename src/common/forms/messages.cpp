// Message boxes of the forms.
#include "common/forms/messages.h"

#include "common/forms/filedialogcolumns.h"
#include "common/forms/nameonlyiconprovider.h"
#include "common/forms/qtpersiantexts.h"
#include "common/forms/tfrm_process.h"
#include "common/textutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Sends info(), warning(), error() and question() through show(), which either hands a Record to
// the stored responder or runs a QMessageBox made ready by prepareBox(). The responder is one
// static value shared by the whole program, so setting it changes every later call of show(). File
// dialogs and file views take no part in this: their prepare functions only change the object they
// are given, and the caller runs it. The translators installed at start are a separate layer, for
// the texts that Qt looks up itself.
Msg::Responder &responder()
{
    static Msg::Responder r;
    return r;
}

QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

} // namespace

namespace Msg {

void setResponder(Responder r) { responder() = std::move(r); }

bool installQtTranslations()
{
    // Set only after a successful load, so a second call installs nothing twice, while a failed
    // one can be tried again. The translators are children of qApp, so the application object must
    // exist before the call.
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *t = new QTranslator(qApp);
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    if (!t->load(persian, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    installed = t;
    // After Qt's, so asked before it: the texts Qt's translation leaves in English.
    QCoreApplication::installTranslator(new QtPersianTexts(qApp));
    return true;
}

QString buttonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return QStringLiteral("تایید");
    case QMessageBox::Cancel:
        return QStringLiteral("انصراف");
    case QMessageBox::Yes:
        return QStringLiteral("بله");
    case QMessageBox::No:
        return QStringLiteral("خیر");
    case QMessageBox::YesToAll:
        return QStringLiteral("بله برای همه");
    case QMessageBox::NoToAll:
        return QStringLiteral("خیر برای همه");
    case QMessageBox::Save:
        return QStringLiteral("ذخیره");
    case QMessageBox::SaveAll:
        return QStringLiteral("ذخیره همه");
    case QMessageBox::Open:
        return QStringLiteral("باز کردن");
    case QMessageBox::Close:
        return QStringLiteral("بستن");
    case QMessageBox::Discard:
        return QStringLiteral("رها کردن");
    case QMessageBox::Apply:
        return QStringLiteral("اعمال");
    case QMessageBox::Reset:
        return QStringLiteral("بازنشانی");
    case QMessageBox::RestoreDefaults:
        return QStringLiteral("بازگشت به پیش فرض");
    case QMessageBox::Help:
        return QStringLiteral("راهنما");
    case QMessageBox::Abort:
        return QStringLiteral("لغو");
    case QMessageBox::Retry:
        return QStringLiteral("تلاش دوباره");
    case QMessageBox::Ignore:
        return QStringLiteral("نادیده گرفتن");
    // Empty means "no text of ours", and prepareBox() then leaves the button as it is.
    default:
        return QString();
    }
}

void prepareBox(QMessageBox *box)
{
    WaitBox::closeAll();
    box->setLayoutDirection(Qt::RightToLeft);
    // Covers only the buttons the box has by now, so add them before the call. A button with a
    // caption of its own counts as NoButton, gets an empty text from buttonText() and keeps its
    // caption.
    for (QAbstractButton *b : box->buttons()) {
        const QString text = buttonText(box->standardButton(b));
        if (!text.isEmpty())
            b->setText(text);
    }
}

void prepareFileDialog(QFileDialog *dialog)
{
    WaitBox::closeAll();
    // The settings below act on Qt's own dialog; a dialog drawn by the platform would not follow
    // the icon provider or the layout direction.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // Icons and kinds by the names of the files: the data file is never opened to be looked at.
    NameOnlyIconProvider::install(dialog);
    dialog->setLayoutDirection(Qt::RightToLeft);
    // The filters by their Persian names alone: a pattern such as "(*.xlsx)" would stand reversed
    // on a right-to-left line.
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    // The detail view's kinds, sizes and dates in Persian and the Jalali calendar; the path from
    // its root.
    FileDialogColumns::install(dialog);
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("پوشه:"));
    // The file mode and the accept mode are read here and below, once, so the caller sets both
    // before this call; a later change leaves the wrong labels.
    dialog->setLabelText(QFileDialog::FileName, dialog->fileMode() == QFileDialog::Directory
                                                    ? QStringLiteral("نام پوشه:")
                                                    : QStringLiteral("نام فایل:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("نوع فایل:"));
    // Saving is tested first, so it wins over the folder mode: a save dialog says "save", a folder
    // choice "select", and the rest "open".
    dialog->setLabelText(QFileDialog::Accept, dialog->acceptMode() == QFileDialog::AcceptSave
                                                  ? QStringLiteral("ذخیره")
                                                  : dialog->fileMode() == QFileDialog::Directory
                                                        ? QStringLiteral("انتخاب")
                                                        : QStringLiteral("باز کردن"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("انصراف"));
}

QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                 const QString &text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton)
{
    // No box is built on this path, so prepareBox() does not run and the wait box is closed here
    // instead. The responder gets the raw text and the caption already filled in, but neither the
    // parent nor the default button.
    if (responder()) {
        WaitBox::closeAll();
        Record r{icon, captionOr(caption), text, buttons};
        return responder()(r);
    }
    QMessageBox box(icon, captionOr(caption), MessageText(text), buttons, parent);
    // Without this Qt guesses the format, and a text holding something like <b> could be shown as
    // markup instead of as written.
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    prepareBox(&box);
    return QMessageBox::StandardButton(box.exec());
}

void info(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, QMessageBox::NoIcon, caption, text);
}

void warning(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, QMessageBox::Warning, caption, text);
}

void error(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, QMessageBox::Critical, caption, text);
}

bool question(QWidget *parent, const QString &text, QMessageBox::Icon icon, const QString &caption)
{
    // Closing the box or pressing Escape also gives false, since Qt takes the single No button as
    // the escape button.
    return show(parent, icon, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void prepareFileView(QFileSystemModel *model)
{
    NameOnlyIconProvider::install(model);
}

} // namespace Msg
