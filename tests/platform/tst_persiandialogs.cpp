// The boxes and dialogs a clerk meets speak Persian and stand where he looks: no Latin letter in
// the captions, labels and buttons of the program's message boxes and of its save, open and folder
// dialogs; no wait box left above a message; a dialog opened centred on the window that opened it.
#include "common/forms/filechooser.h"
#include "common/forms/filedialogcolumns.h"
#include "common/commontexts.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/forms/qtpersiantexts.h"
#include "common/forms/tfrm_process.h"
#include "common/jalali.h"
#include "formtest.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "platform/forms/savefile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <functional>

namespace {

bool hasLatin(const QString &text)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return latin.match(text).hasMatch();
}

// The texts a user reads on a window: its caption, labels, buttons and their hints, and the
// titles of its list columns. Texts the user typed or the file system names are not captions.
QStringList latinCaptions(QWidget *window)
{
    QStringList found;
    auto add = [&found](const QString &where, const QString &text) {
        if (hasLatin(text))
            found << where + QStringLiteral(": ") + text;
    };
    add(QStringLiteral("caption"), window->windowTitle());
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->isVisibleTo(window))
            add(l->objectName(), l->text());
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(window)) {
            add(b->objectName(), b->text());
            add(b->objectName() + QStringLiteral(" hint"), b->toolTip());
        }
    for (QHeaderView *h : window->findChildren<QHeaderView *>())
        if (h->isVisibleTo(window) && h->model())
            for (int i = 0; i < h->count(); ++i)
                if (!h->isSectionHidden(i))
                    add(QStringLiteral("column"), h->model()->headerData(i, h->orientation()).toString());
    return found;
}

// Runs `look` on the next modal window once it is up, then closes it with Escape.
void whenModalUp(std::function<void(QWidget *)> look)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, look] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        look(w);
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
    timer->start(10);
}

} // namespace

class TstPersianDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        startFormTests();
        qApp->setApplicationDisplayName(QStringLiteral("دفتر بیمه")); // the program's title, as at start
        QVERIFY2(Msg::installQtTranslations(), "Qt's Persian translations are not installed (qt6-translations-l10n)");
    }

    void messageBoxes_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addRow("OK") << int(QMessageBox::Ok);
        QTest::addRow("OK and Cancel") << int(QMessageBox::Ok | QMessageBox::Cancel);
        QTest::addRow("Yes and No") << int(QMessageBox::Yes | QMessageBox::No);
    }

    void messageBoxes()
    {
        QFETCH(int, buttons);
        QStringList latin;
        int shownButtons = 0;
        whenModalUp([&](QWidget *w) {
            latin = latinCaptions(w);
            shownButtons = int(w->findChildren<QAbstractButton *>().size());
        });
        Msg::show(nullptr, QMessageBox::Question, QString(), QStringLiteral("فایل ذخیره شد"),
                  QMessageBox::StandardButtons(buttons));
        QVERIFY(shownButtons > 0);
        QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QStringLiteral(" | "))));

        // The boxes the save steps show carry the same buttons.
        whenModalUp([&](QWidget *w) { latin = latinCaptions(w); });
        SaveFile::confirm(nullptr, QStringLiteral("ادامه می دهید؟"), QStringLiteral("dlg_Confirm"));
        QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QStringLiteral(" | "))));
    }

    // Qt's print dialog, every part of it a printer may show (double-sided printing, the page
    // choice and its hint, the options below): Persian where Qt's translation has it, and the
    // program's Persian where it does not. Only the file output's "PDF" is left in Latin letters.
    // The types the print system names its queues by come out in Persian too.
    void printDialog()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        QStringList latin;
        auto add = [&latin](QWidget *w, const QString &text) {
            if (hasLatin(QString(text).remove(QStringLiteral("PDF"))))
                latin << w->objectName() + QStringLiteral(": ") + text;
        };
        for (QWidget *w : dialog.findChildren<QWidget *>()) {
            add(w, w->toolTip());
            if (auto *l = qobject_cast<QLabel *>(w))
                add(w, l->text());
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                add(w, b->text());
            if (auto *g = qobject_cast<QGroupBox *>(w))
                add(w, g->title());
            if (auto *t = qobject_cast<QTabWidget *>(w))
                for (int i = 0; i < t->count(); ++i)
                    add(w, t->tabText(i));
            if (auto *c = qobject_cast<QComboBox *>(w))
                for (int i = 0; i < c->count(); ++i)
                    add(w, c->itemText(i));
        }
        QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QStringLiteral(" | "))));
        QCOMPARE(QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"), QStringLiteral("پیشرفته"));
        for (const char *type : {"Local Raw Printer", "Local System V Printer", "Remote Printer"})
            QVERIFY2(!hasLatin(QtPersianTexts::printerType(QString::fromLatin1(type))), type);
        QCOMPARE(QtPersianTexts::printerType(QStringLiteral("HP LaserJet 1020")), QStringLiteral("HP LaserJet 1020"));
        // Texts of other windows are left to Qt's translation.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Pages"), QStringLiteral("Pages"));
    }

    void fileDialogs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addRow("save") << 0;
        QTest::addRow("folder") << 1;
    }

    void fileDialogs()
    {
        QFETCH(int, kind);
        QStringList latin;
        bool persianLayout = false, native = true;
        whenModalUp([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            QVERIFY(d);
            native = !d->testOption(QFileDialog::DontUseNativeDialog);
            persianLayout = d->layoutDirection() == Qt::RightToLeft;
            latin = latinCaptions(d);
        });
        if (kind == 0)
            SaveFile::ask(nullptr, QStringLiteral("ذخیره فهرست در فایل اکسل"), QStringLiteral("فایل اکسل (*.xlsx)"),
                          QStringLiteral("xlsx"));
        else
            SaveFile::askFolder(nullptr, QStringLiteral("انتخاب پوشه"));
        QVERIFY(!native);
        QVERIFY(persianLayout);
        QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QStringLiteral(" | "))));
    }

    // The detail view of a file dialog over a folder with a subfolder and a workbook: its kinds,
    // sizes and dates are Persian (a Latin part only between direction marks), the filters show
    // their Persian names alone, and the path reads from its root.
    void fileDialogDetails()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("پوشه بایگانی")));
        QFile book(folder.filePath(QStringLiteral("گزارش.xlsx")));
        QVERIFY(book.open(QIODevice::WriteOnly));
        book.write(QByteArray(5700, 'x'));
        book.close();
        QFile latinBook(folder.filePath(QStringLiteral("2024 report.xlsx")));
        QVERIFY(latinBook.open(QIODevice::WriteOnly));
        latinBook.close();

        QStringList names, cells, filters, latin;
        Qt::LayoutDirection pathDirection = Qt::RightToLeft;
        whenModalUp([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            QVERIFY(d);
            d->setDirectory(folder.path());
            d->setViewMode(QFileDialog::Detail);
            auto *view = d->findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(view && view->model());
            QAbstractItemModel *m = view->model();
            QTRY_COMPARE(m->rowCount(view->rootIndex()), 3);
            for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
                names << m->index(r, 0, view->rootIndex()).data().toString();
                for (int c = 1; c < m->columnCount(view->rootIndex()); ++c)
                    cells << m->index(r, c, view->rootIndex()).data().toString();
            }
            if (auto *types = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < types->count(); ++i)
                    filters << types->itemText(i);
            if (auto *lookIn = d->findChild<QComboBox *>(QStringLiteral("lookInCombo")))
                pathDirection = lookIn->layoutDirection();
            latin = latinCaptions(d);
            d->resize(760, 420);
            snapshot(d, QStringLiteral("file-dialog-details"));
        });
        SaveFile::ask(nullptr, QStringLiteral("ذخیره فهرست در فایل اکسل"), QStringLiteral("فایل اکسل (*.xlsx)"),
                      QStringLiteral("xlsx"));
        QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QStringLiteral(" | "))));
        QCOMPARE(filters, QStringList{QStringLiteral("فایل اکسل")});
        QCOMPARE(pathDirection, Qt::LeftToRight);
        // A Latin name stands between direction marks; a Persian one as it is.
        QVERIFY2(names.contains(QChar(0x200E) + QStringLiteral("2024 report.xlsx") + QChar(0x200E)),
                 qPrintable(names.join(QStringLiteral(" | "))));
        QVERIFY(names.contains(QStringLiteral("گزارش.xlsx")));
        QVERIFY(cells.contains(QStringLiteral("پوشه")));
        QVERIFY(cells.contains(QStringLiteral("فایل اکسل")));
        QVERIFY2(cells.contains(QStringLiteral("5.6 کیلوبایت")), qPrintable(cells.join(QStringLiteral(" | "))));
        const QString today = JalaliFromDate(QDate::currentDate());
        QVERIFY2(std::any_of(cells.cbegin(), cells.cend(), [&](const QString &c) { return c.startsWith(today); }),
                 qPrintable(cells.join(QStringLiteral(" | "))));
        // Outside the direction marks every cell is Persian.
        static const QRegularExpression marked(QStringLiteral("\u200E[^\u200E]*\u200E"));
        for (QString c : std::as_const(cells))
            QVERIFY2(!hasLatin(c.remove(marked)), qPrintable(c));
        // Kinds with a Latin name keep it between the marks; sizes below a kilobyte are in bytes.
        QCOMPARE(FileDialogColumns::kindText(false, QStringLiteral("pdf")),
                 QStringLiteral("فایل ") + QChar(0x200E) + QStringLiteral("PDF") + QChar(0x200E));
        QCOMPARE(FileDialogColumns::sizeText(0), QStringLiteral("0 بایت"));
        QCOMPARE(FileDialogColumns::sizeText(3 * 1024 * 1024), QStringLiteral("3.0 مگابایت"));
    }

    // A dialog opens where the last file of its kind was chosen in this run, and in the user's
    // documents folder the first time, never in the folder the program runs from.
    void dialogsOpenInTheFolderOfTheirKind()
    {
        FileChooser::forgetFolders();
        QTemporaryDir saved;
        const QString first = FileChooser::documentsFolder();
        QVERIFY(QDir(first) != QDir(QDir::currentPath()));
        QStringList openedIn;
        auto where = [&openedIn](ModalAnswers::Step then) -> ModalAnswers::Step {
            return [&openedIn, then](QWidget *w) {
                auto *d = qobject_cast<QFileDialog *>(w);
                QVERIFY(d);
                openedIn << d->directory().absolutePath();
                then(w);
            };
        };
        auto ask = [](const QString &filter, const QString &suffix) {
            return SaveFile::ask(nullptr, QStringLiteral("ذخیره"), filter, suffix);
        };
        const QString excel = QStringLiteral("فایل اکسل (*.xlsx)"), pdf = QStringLiteral("فایل PDF (*.pdf)");
        const QString chosen = QDir(saved.path()).filePath(QStringLiteral("فهرست"));
        {
            ModalAnswers a({where(ModalAnswers::file(chosen))});
            QCOMPARE(ask(excel, QStringLiteral("xlsx")), chosen + QStringLiteral(".xlsx"));
        }
        {
            ModalAnswers a({where(ModalAnswers::cancel())});
            QCOMPARE(ask(excel, QStringLiteral("xlsx")), QString());
        }
        {
            ModalAnswers a({where(ModalAnswers::cancel())});
            QCOMPARE(ask(pdf, QStringLiteral("pdf")), QString());
        }
        QCOMPARE(openedIn, (QStringList{QDir(first).absolutePath(), QDir(saved.path()).absolutePath(),
                                        QDir(first).absolutePath()}));
        FileChooser::forgetFolders();
    }

    // A wait box never stands above a message: the box closes before the message shows, also
    // when the step that opened it is still running.
    void waitBoxClosesBeforeAMessage()
    {
        WaitBox wait(QStringLiteral("ارتباط با مودم - لطفا چند لحظه صبر کنيد"));
        QVERIFY(wait.box() && wait.box()->isVisible());
        QCOMPARE(WaitBox::openCount(), 1);
        int openWhileShown = -1;
        whenModalUp([&](QWidget *) { openWhileShown = WaitBox::openCount(); });
        Msg::info(nullptr, QStringLiteral("ارتباط با مودم مقدور نمی باشد"));
        QCOMPARE(openWhileShown, 0);
        QVERIFY(!wait.box());
        wait.setMessage(QStringLiteral("...")); // the step goes on without its box
        wait.setProgress(50);

        // The same with the boxes answered by a test, and for a file dialog.
        {
            WaitBox again;
            Msg::setResponder([](const Msg::Record &) { return QMessageBox::Ok; });
            Msg::info(nullptr, QStringLiteral("پیام"));
            Msg::setResponder({});
            QCOMPARE(WaitBox::openCount(), 0);
        }
        WaitBox third;
        whenModalUp([&](QWidget *) { openWhileShown = WaitBox::openCount(); });
        SaveFile::ask(nullptr, QStringLiteral("ذخیره"), QStringLiteral("فایل PDF (*.pdf)"), QStringLiteral("pdf"));
        QCOMPARE(openWhileShown, 0);
    }

    // A name typed into a save dialog is a file's name, not stored text: kept exactly as typed
    // (Persian yeh and keheh, Persian digits). A name no file may carry on the office's computers
    // is refused with its reason, and the dialog comes back with the name as typed, to be mended.
    void fileNamesAreKeptAsTypedOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: kept
        const QString chars = CommonTexts::FileNameBadCharacters;
        QTest::addRow("Persian yeh") << QStringLiteral("مشتریان") << QString();
        QTest::addRow("keheh and alef maksura") << QStringLiteral("کارمندان موسی") << QString();
        QTest::addRow("Persian digits") << QStringLiteral("فهرست ۱۴۰۳") << QString();
        QTest::addRow("a wildcard alone") << QStringLiteral("*") << chars;
        QTest::addRow("a question mark") << QStringLiteral("فهرست?") << chars;
        QTest::addRow("angle brackets") << QStringLiteral("a<b>") << chars;
        QTest::addRow("a bar") << QStringLiteral("a|b") << chars;
        QTest::addRow("a double quote") << QStringLiteral("\"a\"") << chars;
        QTest::addRow("a colon") << QStringLiteral("c:a") << chars;
        QTest::addRow("a backslash") << QStringLiteral("a\\b") << chars;
        QTest::addRow("a trailing dot") << QStringLiteral("فهرست.") << CommonTexts::FileNameTrailingDot;
        QTest::addRow("a device's name") << QStringLiteral("con") << CommonTexts::FileNameDevice.arg(QStringLiteral("con"));
        QTest::addRow("a device's name with a suffix") << QStringLiteral("LPT1.xlsx")
                                                       << CommonTexts::FileNameDevice.arg(QStringLiteral("LPT1"));
    }

    void fileNamesAreKeptAsTypedOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        installInputConventions(); // as at start-up: typed text is mapped everywhere but here
        FileChooser::forgetFolders();
        QTemporaryDir folder;
        MsgAnswers answers;
        int shown = 0;
        bool hidden = true;
        QString again;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) {
                hidden = true;
                return;
            }
            if (!hidden)
                return;
            hidden = false;
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            if (++shown == 1) {
                // Shown again at once after a refusal, before this driver looks again.
                QObject::connect(d, &QDialog::finished, &driver, [&hidden] { hidden = true; });
                d->setDirectory(folder.path());
                name->clear();
                name->setFocus();
                for (const QChar c : typed) {
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(name, &press);
                    QApplication::sendEvent(name, &release);
                }
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            } else {
                again = name->text();
                d->reject();
            }
        });
        driver.start(10);
        const QString chosen =
            SaveFile::ask(nullptr, QStringLiteral("ذخیره"), QStringLiteral("فایل اکسل (*.xlsx)"), QStringLiteral("xlsx"));
        driver.stop();
        if (refusal.isEmpty()) {
            const QString expected = typed.endsWith(QLatin1String(".xlsx")) ? typed : typed + QStringLiteral(".xlsx");
            QCOMPARE(QFileInfo(chosen).fileName(), expected);
            QCOMPARE(shown, 1);
            QCOMPARE(answers.texts(), QStringList());
        } else {
            QCOMPARE(chosen, QString());
            QCOMPARE(shown, 2);
            QCOMPARE(again, typed);
            QCOMPARE(answers.shown.size(), 1);
            QVERIFY2(answers.last().contains(refusal), qPrintable(answers.last()));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        FileChooser::forgetFolders();
    }

    // The rule itself, for names no dialog lets a key type (control characters, blanks).
    void fileNameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::addRow("plain") << QStringLiteral("گزارش روزانه.pdf") << false;
        QTest::addRow("empty") << QString() << true;
        QTest::addRow("blanks only") << QStringLiteral("   ") << true;
        QTest::addRow("a tab") << QStringLiteral("a\tb.pdf") << true;
        QTest::addRow("a line break") << QStringLiteral("a\nb.pdf") << true;
        QTest::addRow("a trailing blank") << QStringLiteral("a.pdf ") << true;
        QTest::addRow("a device with blanks") << QStringLiteral("NUL .txt") << true;
        QTest::addRow("a device's name inside a word") << QStringLiteral("console.pdf") << false;
        QTest::addRow("com0 is no device") << QStringLiteral("COM0") << false;
    }

    void fileNameRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QCOMPARE(!FileChooser::nameRefusal(name).isEmpty(), refused);
    }

    // A dialog opens centred on the window that opened it, wherever that window stands, and
    // stays on its screen.
    void dialogsOpenCentredOnTheirOpener_data()
    {
        QTest::addColumn<QRect>("opener");
        QTest::addRow("centre of the screen") << QRect(200, 100, 700, 500);
        QTest::addRow("near the top left corner") << QRect(0, 0, 300, 200);
    }

    void dialogsOpenCentredOnTheirOpener()
    {
        QFETCH(QRect, opener);
        QWidget owner;
        owner.setGeometry(opener);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        auto *dialog = new QDialog;
        dialog->setWindowTitle(QStringLiteral("ورود تاريخ ابطال"));
        dialog->resize(320, 120);
        QRect placed;
        QWindow *transientFor = nullptr;
        whenModalUp([&](QWidget *w) {
            placed = w->geometry();
            transientFor = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
        });
        FormHost::placeOverOpener(dialog, &owner);
        FormHost::execModal(dialog);
        QVERIFY(placed.isValid());
        QVERIFY(transientFor == owner.windowHandle());
        const QRect screen = owner.screen()->availableGeometry();
        QVERIFY2(screen.contains(placed), "the dialog leaves the screen");
        if (opener.width() > placed.width() + 40) {
            // Centred (within a window frame's difference).
            QVERIFY(qAbs(placed.center().x() - owner.frameGeometry().center().x()) <= 12);
            QVERIFY(qAbs(placed.center().y() - owner.frameGeometry().center().y()) <= 24);
        } else {
            // Near the corner: as close to the opener's centre as the screen allows, its title on the screen.
            QVERIFY(placed.top() >= screen.top() + 30);
            QVERIFY(placed.left() >= screen.left());
        }
    }
};

QTEST_MAIN(TstPersianDialogs)
#include "tst_persiandialogs.moc"
