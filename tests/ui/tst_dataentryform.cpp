// The data-entry form pattern on a small member over the cash boxes: the modes and their buttons,
// the title, the refusal that keeps the mode and the typed values, the list positioned on the saved
// row, the delete question, and the keys (F12, Esc) in each mode.
#include "ui/uitexts.h"
#include "ui/dataentryform.h"
#include "common/database.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "msganswers.h"
#include "testdb.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The prefixes end in a blank because the name of the current row follows them in the title: "edit
// : " on row B is expected as "edit : B".
DataEntryForm::Texts boxTexts()
{
    DataEntryForm::Texts t;
    t.caption = QStringLiteral("boxes - ");
    t.browseTitle = QStringLiteral("browse");
    t.newTitle = QStringLiteral("new box");
    t.editPrefix = QStringLiteral("edit : ");
    t.deletePrefix = QStringLiteral("delete : ");
    t.deleteQuestion = QStringLiteral("delete it?");
    return t;
}

// A member: the list of cash boxes, one input for the name.
class BoxForm : public DataEntryForm
{
public:
    QLineEdit *txt_Name;
    QListWidget *grd_Detail;
    // Counts the writes that succeeded in save(). A refused entry returns before the increment, so
    // a test can tell a real write from a mere change of mode.
    int saved = 0;

    // startBrowsing() comes last because it leads to reloadList() and showRow(), which use both
    // widgets. The list is filled nowhere else, so a form has its rows as soon as it is
    // constructed.
    BoxForm() : DataEntryForm(QStringLiteral("Tfrm_Boxes"), boxTexts())
    {
        txt_Name = new QLineEdit(pnl_View);
        txt_Name->setObjectName(QStringLiteral("txt_Name"));
        (new QVBoxLayout(pnl_View))->addWidget(txt_Name);
        grd_Detail = new QListWidget(Panel3);
        grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
        (new QVBoxLayout(Panel3))->addWidget(grd_Detail);
        // Only browsing copies the chosen row into the input. In the other modes the input belongs
        // to the entry in progress, and a row change must not write over what was typed.
        connect(grd_Detail, &QListWidget::currentRowChanged, this, [this] {
            if (mode() == EntryMode::Browse)
                showRow();
        });
        startBrowsing();
    }

protected:
    bool hasCurrentRow() const override { return grd_Detail->currentItem() != nullptr; }
    // This and currentDisplayName() read the current item without a null check, so hasCurrentRow()
    // must be true before either is called.
    int currentKey() const override { return grd_Detail->currentItem()->data(Qt::UserRole).toInt(); }
    QString currentDisplayName() const override { return grd_Detail->currentItem()->text(); }
    void showRow() override
    {
        if (hasCurrentRow())
            txt_Name->setText(grd_Detail->currentItem()->text());
    }
    QWidget *firstInput() const override { return txt_Name; }
    // The cleaned name goes back into the box before any check, so after a refusal the user sees
    // the text that was tried. A refusal names txt_Name as the field at fault; success carries the
    // key of the written row, which lets the list be positioned on it.
    EntryOutcome save(EntryMode mode, int key) override
    {
        const QString name = CleanName(txt_Name->text());
        txt_Name->setText(name);
        if (name.isEmpty())
            return EntryOutcome::fail(EntryOutcome::Status::Invalid, QStringLiteral("name?"), QStringLiteral("txt_Name"));
        QSqlError e;
        const bool ok = mode == EntryMode::New
                            ? execSql(QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES (?)"), {name}, &e)
                            : execSql(QStringLiteral("UPDATE tbl_Cash SET Cash_Name = ? WHERE idCash = ?"), {name, key}, &e);
        if (!ok)
            return EntryOutcome::fail(EntryOutcome::Status::Duplicate, QStringLiteral("repeated"), QStringLiteral("txt_Name"));
        ++saved;
        // A new row gets its key from the database, so it is read back by the name just written.
        // An edited row keeps the key it came with.
        const int id = mode == EntryMode::New
                           ? scalar(QStringLiteral("SELECT idCash FROM tbl_Cash WHERE Cash_Name = ?"), {name}).value().toInt()
                           : key;
        return EntryOutcome::done(id);
    }
    // A refused delete names no field, unlike the refusals of save(), since no input has to be
    // corrected.
    EntryOutcome remove(int key) override
    {
        if (!execSql(QStringLiteral("DELETE FROM tbl_Cash WHERE idCash = ?"), {key}))
            return EntryOutcome::fail(EntryOutcome::Status::InUse, QStringLiteral("in use"));
        return EntryOutcome::done(key);
    }
    void reloadList(int key) override
    {
        // Clearing and refilling would emit currentRowChanged for passing rows. With the signals
        // blocked the connected lambda stays silent, so the input is not refreshed from here and
        // showRow() has to be called separately.
        QSignalBlocker block(grd_Detail);
        grd_Detail->clear();
        SqlQuery q(QStringLiteral("SELECT idCash, Cash_Name FROM tbl_Cash ORDER BY Cash_Name"));
        q.exec();
        // `at` stays 0 unless the key is met, so an unknown key, such as that of a deleted row,
        // selects the first row. With rows A, B and the key of B, the loop ends with row = 2 and
        // at = 1. An empty table leaves no current row.
        int row = 0, at = 0;
        while (q.next()) {
            // Giving the list as parent both appends the item and hands over its ownership.
            auto *item = new QListWidgetItem(q.value(1).toString(), grd_Detail);
            item->setData(Qt::UserRole, q.value(0));
            if (q.value(0).toInt() == key)
                at = row;
            ++row;
        }
        if (row > 0)
            grd_Detail->setCurrentRow(at);
    }
};

void press(QWidget *w, int key) { QTest::keyClick(w, Qt::Key(key)); }

} // namespace

// Each test creates its TestDb before its BoxForm, because constructing the form already queries
// tbl_Cash. Destruction runs in reverse, so the form goes before the database.
class TstDataEntryForm : public QObject
{
    Q_OBJECT

private slots:
    void browseState();
    void newRowRefusedThenSaved();
    void editKeepsTheRowAndCancelRestores();
    void deleteAskedAndRefused();
    void keysPerMode();
    void emptyListChangesNothing();
    void closeAsksWhileTyping_data();
    void closeAsksWhileTyping();
};

void TstDataEntryForm::browseState()
{
    TestDb db;
    // Inserted as B, A but listed by name, so row 0 is A and row 1 is B.
    execSql(QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES ('B'), ('A')"));
    BoxForm f;
    QCOMPARE(f.mode(), EntryMode::Browse);
    QVERIFY(!f.isEditing());
    QCOMPARE(f.Tablo->text(), QStringLiteral("browse"));
    // The form is not shown in this test, so isVisible() would be false for every button.
    // isHidden() tells which ones were hidden explicitly.
    QVERIFY(!f.cmd_New->isHidden() && !f.cmd_Edit->isHidden() && !f.cmd_Delete->isHidden());
    QVERIFY(f.cmd_Accept->isHidden() && f.cmd_Cancel->isHidden());
    QCOMPARE(f.cmd_Accept->toolTip(), UiTexts::AcceptHint);
    QCOMPARE(f.cmd_New->text(), UiTexts::BtnNew);
    QVERIFY(!f.pnl_View->isEnabled());
    QVERIFY(f.Panel3->isEnabled());
    QCOMPARE(f.txt_Name->text(), QStringLiteral("A"));
    f.grd_Detail->setCurrentRow(1);
    QCOMPARE(f.txt_Name->text(), QStringLiteral("B"));
}

void TstDataEntryForm::newRowRefusedThenSaved()
{
    TestDb db;
    execSql(QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES ('Main'), ('Zed')"));
    MsgAnswers answers;
    BoxForm f;
    f.show();
    f.startNew();
    QCOMPARE(f.mode(), EntryMode::New);
    QCOMPARE(f.Tablo->text(), QStringLiteral("new box"));
    QVERIFY(f.txt_Name->text().isEmpty());
    QVERIFY(f.pnl_View->isEnabled() && !f.Panel3->isEnabled());
    QVERIFY(f.cmd_New->isHidden() && !f.cmd_Accept->isHidden());

    // Differs from the existing 'Main' only in case, and the insert is still expected to fail.
    f.txt_Name->setText(QStringLiteral("main"));
    f.acceptEntry();
    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(answers.shown.last().icon, QMessageBox::Warning);
    QCOMPARE(f.mode(), EntryMode::New);
    QCOMPARE(f.txt_Name->text(), QStringLiteral("main"));
    // QWidget::focusWidget() is the form's own record of its focus child, so the window need not
    // be active for this check.
    QCOMPARE(f.focusWidget(), f.txt_Name);

    // CleanName() trims the ends and joins the inner blanks, giving "Middle box". It sorts between
    // Main and Zed, so landing on it cannot be the default first row.
    f.txt_Name->setText(QStringLiteral("  Middle   box "));
    f.acceptEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(f.saved, 1);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Cash WHERE Cash_Name = 'Middle box'")).value().toInt(), 1);
    // Positioned on the saved row, not on the first.
    QCOMPARE(f.grd_Detail->currentItem()->text(), QStringLiteral("Middle box"));
    QCOMPARE(f.txt_Name->text(), QStringLiteral("Middle box"));
    QCOMPARE(f.Tablo->text(), QStringLiteral("browse"));
}

void TstDataEntryForm::editKeepsTheRowAndCancelRestores()
{
    TestDb db;
    execSql(QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES ('A'), ('B')"));
    MsgAnswers answers;
    BoxForm f;
    // The second row is used so that staying on it after the cancel differs from falling back to
    // row 0.
    f.grd_Detail->setCurrentRow(1);
    f.startEdit();
    QCOMPARE(f.mode(), EntryMode::Edit);
    QCOMPARE(f.Tablo->text(), QStringLiteral("edit : B"));
    QCOMPARE(f.Tablo->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
    f.txt_Name->setText(QStringLiteral("B2"));
    f.cancelEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(f.txt_Name->text(), QStringLiteral("B"));
    QCOMPARE(f.grd_Detail->currentRow(), 1);

    f.startEdit();
    // The new name sorts before A, so the edited row moves from index 1 to 0 and the selection has
    // to follow it. The count of 2 below shows an update, not an insert.
    f.txt_Name->setText(QStringLiteral("0 first"));
    f.acceptEntry();
    QCOMPARE(f.grd_Detail->currentItem()->text(), QStringLiteral("0 first"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Cash")).value().toInt(), 2);
    QVERIFY(answers.shown.isEmpty());
}

void TstDataEntryForm::deleteAskedAndRefused()
{
    TestDb db;
    execSql(QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES ('A'), ('B')"));
    MsgAnswers answers;
    BoxForm f;
    f.startDelete();
    QCOMPARE(f.mode(), EntryMode::Delete);
    QCOMPARE(f.Tablo->text(), QStringLiteral("delete : A"));
    QVERIFY(!f.pnl_View->isEnabled());
    QCOMPARE(f.Tablo->palette().color(QPalette::WindowText), QColor(Qt::red));

    // No drops the delete and returns to browsing; it does not leave the form waiting in Delete
    // mode.
    answers.answer = QMessageBox::No;
    f.acceptEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(answers.shown.last().text, QStringLiteral("delete it?"));
    QCOMPARE(f.txt_Name->text(), QStringLiteral("A"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Cash")).value().toInt(), 2);

    answers.answer = QMessageBox::Yes;
    f.startDelete();
    f.acceptEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    QVERIFY(f.pnl_View->isEnabled() == false);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Cash")).value().toInt(), 1);
    // With A gone only B is left, so reloadList() selects row 0 whatever key it is given.
    QCOMPARE(f.txt_Name->text(), QStringLiteral("B"));
}

void TstDataEntryForm::keysPerMode()
{
    TestDb db;
    execSql(QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES ('A')"));
    MsgAnswers answers;
    BoxForm f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // F12 while browsing does nothing.
    press(f.grd_Detail, Qt::Key_F12);
    QCOMPARE(f.mode(), EntryMode::Browse);
    QVERIFY(answers.shown.isEmpty());

    f.startNew();
    f.txt_Name->setText(QStringLiteral("typed"));
    // Esc asks; No leaves everything as it was.
    answers.answer = QMessageBox::No;
    press(f.txt_Name, Qt::Key_Escape);
    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(f.mode(), EntryMode::New);
    QCOMPARE(f.txt_Name->text(), QStringLiteral("typed"));
    // F12 accepts.
    press(f.txt_Name, Qt::Key_F12);
    // The prepared answer is still No, yet the row is saved: accepting a new row does not depend
    // on a question.
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(f.saved, 1);
    // Esc answered Yes cancels; Esc in browse closes.
    f.startEdit();
    answers.answer = QMessageBox::Yes;
    press(f.txt_Name, Qt::Key_Escape);
    QCOMPARE(f.mode(), EntryMode::Browse);
    // Set by hand so that the last check can see closing the form clear it. Vars() is shared state
    // that outlives the form.
    Vars().CustomerPickerMode = true;
    press(f.grd_Detail, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QVERIFY(!Vars().CustomerPickerMode);
}

// With no current row, both calls must return before currentKey() or currentDisplayName() is
// reached, and without a message.
void TstDataEntryForm::emptyListChangesNothing()
{
    TestDb db;
    MsgAnswers answers;
    BoxForm f;
    f.startEdit();
    QCOMPARE(f.mode(), EntryMode::Browse);
    f.startDelete();
    QCOMPARE(f.mode(), EntryMode::Browse);
    QVERIFY(answers.shown.isEmpty());
}

// The window's close box in each mode asks what Esc asks: while a row is typed (or a delete
// waits) No keeps the form open with the typing, Yes cancels the entry and closes. Browsing
// closes at once.
void TstDataEntryForm::closeAsksWhileTyping_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("browse") << int(EntryMode::Browse) << false << false << true;
    QTest::newRow("new, No") << int(EntryMode::New) << false << true << false;
    QTest::newRow("new, Yes") << int(EntryMode::New) << true << true << true;
    QTest::newRow("edit, No") << int(EntryMode::Edit) << false << true << false;
    QTest::newRow("edit, Yes") << int(EntryMode::Edit) << true << true << true;
    QTest::newRow("delete, Yes") << int(EntryMode::Delete) << true << true << true;
}

void TstDataEntryForm::closeAsksWhileTyping()
{
    QFETCH(int, mode);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    TestDb db;
    // Edit and Delete need a current row; on an empty table the form would stay in Browse and the
    // mode check below would fail.
    execSql(QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES ('A')"));
    MsgAnswers answers;
    // Set before close(), because the question is asked and answered inside that call.
    answers.answer = yes ? QMessageBox::Yes : QMessageBox::No;
    BoxForm f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const auto m = EntryMode(mode);
    if (m == EntryMode::New)
        f.startNew();
    else if (m == EntryMode::Edit)
        f.startEdit();
    else if (m == EntryMode::Delete)
        f.startDelete();
    QCOMPARE(f.mode(), m);
    if (m == EntryMode::New || m == EntryMode::Edit)
        f.txt_Name->setText(QStringLiteral("typed"));

    // QWidget::close() returns false when the close event is ignored, which is how a No shows
    // here.
    QCOMPARE(f.close(), closed);
    QCOMPARE(answers.shown.size(), asked ? 1 : 0);
    // The same question is expected in Delete mode too, not the deleteQuestion of boxTexts(),
    // which belongs to accepting the delete.
    if (asked)
        QCOMPARE(answers.last(), QStringLiteral("از ثبت و ذخیره اطلاعات صرفنظر می کنید؟"));
    QCOMPARE(f.isVisible(), !closed);
    if (!closed) {
        QCOMPARE(f.mode(), m);
        QCOMPARE(f.txt_Name->text(), QStringLiteral("typed"));
    } else {
        QCOMPARE(f.mode(), EntryMode::Browse);
    }
    // Yes discards the typing as well; no way of closing writes the row.
    QCOMPARE(f.saved, 0);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstDataEntryForm)
#include "tst_dataentryform.moc"
