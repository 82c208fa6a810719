// The marketer register.
#include "basedata/forms/tfrm_visitors.h"

#include "basedata/basedatatexts.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/forms/visformtexts.h"
#include "basedata/visitor.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/output/reportdocument.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"
#include "ui/reportheader.h"
#include "ui/datebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QShowEvent>
#include <QSqlError>
#include <QPushButton>

namespace {

// Keeps a register of marketers as a list under an input panel, and passes the current one on to
// other forms. showRow() loads the record behind the current row and showValues() puts it in the
// boxes. On the way back typed() gathers the boxes into a Visitor, and save() checks it before it
// is inserted or updated. The doors share handOverCurrent(), which writes the program-wide values
// that the opened form reads, so it has to succeed before a modal form opens. Export and print
// work on the list itself and run in browse mode only.
DataEntryForm::Texts visitorTexts()
{
    DataEntryForm::Texts t;
    t.caption = BdFormTexts::VisCaption;
    t.browseTitle = BdFormTexts::VisBrowseTitle;
    t.newTitle = BdFormTexts::VisNewTitle;
    t.editPrefix = BdFormTexts::VisEditPrefix;
    t.deletePrefix = BdFormTexts::VisDeletePrefix;
    t.deleteQuestion = BdTexts::VisDeleteAsk;
    return t;
}

// The hidden idVs column carries the key: the constructor names it to the base form and uses it as
// the tie-break of the list, so it must stay here although the user does not see it.
// kPrintedFields and the currentValue() calls find columns by these field names, so a renamed
// field has to be renamed there too.
QList<ListColumn> visitorColumns()
{
    using C = ListColumn;
    return {C::integer(QStringLiteral("VisitorCode"), BdFormTexts::VColCode, 80),
            C::text(QStringLiteral("Visitor_Sex"), BdFormTexts::VColSex, 55),
            C::text(QStringLiteral("Visitor_Name"), BdFormTexts::VColName, 110),
            C::text(QStringLiteral("Visitor_Family"), BdFormTexts::VColFamily, 140),
            C::text(QStringLiteral("Visitor_MeliCode"), BdFormTexts::VColMeliCode, 95),
            C::date(QStringLiteral("Visitor_BD"), BdFormTexts::VColBirthDate, 85),
            C::text(QStringLiteral("Visitor_Mobile_1"), BdFormTexts::VColMobile1, 95),
            C::text(QStringLiteral("Visitor_Mobile_2"), BdFormTexts::VColMobile2, 95),
            C::text(QStringLiteral("Visitor_Work_Address"), VisFormTexts::VColWorkAddress, 200),
            C::text(QStringLiteral("Visitor_Work_Tel"), VisFormTexts::VColWorkTel, 95),
            C::text(QStringLiteral("Visitor_Work_Fax"), BdFormTexts::VColFax, 95),
            C::text(QStringLiteral("Visitor_Home_Address"), VisFormTexts::VColHomeAddress, 200),
            C::text(QStringLiteral("Visitor_Home_Tel"), VisFormTexts::VColHomeTel, 95),
            C::text(QStringLiteral("Visitor_Job"), BdFormTexts::VColJob, 100),
            C::text(QStringLiteral("Visitor_FatherName"), BdFormTexts::VColFather, 100),
            C::text(QStringLiteral("Visitor_CardNo"), BdFormTexts::VColCardNo, 80),
            C::text(QStringLiteral("Visitor_Card_Sodoor"), BdFormTexts::VColCardSodoor, 90),
            C::text(QStringLiteral("Visitor_Marreid"), BdFormTexts::VColMarried, 60),
            C::text(QStringLiteral("Visitor_Email"), BdFormTexts::VColEmail, 150),
            C::text(QStringLiteral("Visitor_Note"), BdFormTexts::VColNote, 200),
            C::hidden(QStringLiteral("idVs"))};
}

// The columns of the printed list: what fits across a landscape page.
const QStringList kPrintedFields = {
    QStringLiteral("VisitorCode"),      QStringLiteral("Visitor_Name"),     QStringLiteral("Visitor_Family"),
    QStringLiteral("Visitor_MeliCode"), QStringLiteral("Visitor_BD"),       QStringLiteral("Visitor_Mobile_1"),
    QStringLiteral("Visitor_Mobile_2"), QStringLiteral("Visitor_Work_Tel"), QStringLiteral("Visitor_FatherName"),
    QStringLiteral("Visitor_Marreid")};

} // namespace

// Builds panel, commands, list and menu, and starts browsing last. showRow() uses the boxes and
// the two caption actions without a null check, so they must exist before it can run.
Tfrm_Visitors::Tfrm_Visitors(QWidget *parent) : GridEntryForm(QStringLiteral("Tfrm_Visitors"), visitorTexts(), QStringLiteral("idVs"), parent)
{
    // ---- the input panel: label and box pairs, three to a line, in the order Enter walks them ----
    auto *grid = new QGridLayout(pnl_View);
    grid->setHorizontalSpacing(8);
    // pair counts the places already taken on the current line, 0 to 3. A place is two grid
    // columns, the label and then its box.
    int row = 0, pair = 0;
    // Puts the next label and box on the grid and starts a new line when span places no longer
    // fit. After the work telephone pair is 3, so the work address with span 2 (3 + 2 > 3) opens a
    // new line and leaves pair at 2, which gives the fax the last place on it.
    auto place = [&](const QString &caption, QWidget *box, int span = 1) {
        if (pair + span > 3) {
            ++row;
            pair = 0;
        }
        auto *label = new QLabel(caption, pnl_View);
        // Cuts the four characters of the "txt_" prefix, so txt_VisitorCode gets the label
        // lbl_VisitorCode. A box with a prefix of another length would get a garbled label name.
        label->setObjectName(QStringLiteral("lbl_") + box->objectName().mid(4));
        label->setBuddy(box);
        grid->addWidget(label, row, pair * 2);
        // A box with span 2 covers 2 * 2 - 1 = 3 grid columns: its own and the label and box
        // columns of the next place.
        grid->addWidget(box, row, pair * 2 + 1, 1, span * 2 - 1);
        pair += span;
    };

    // Qt's default tab order follows the order in which widgets are created, so moving a block
    // below changes the keyboard path as well as the position on the panel.
    txt_VisitorCode = TextBox(pnl_View, "txt_VisitorCode", InputKind::Number, 10);
    place(BdFormTexts::VLblCode, txt_VisitorCode);
    txt_Visitor_Sex = NamedCombo(pnl_View, "txt_Visitor_Sex", {BdTexts::SexMale, BdTexts::SexFemale});
    place(BdFormTexts::VColSex, txt_Visitor_Sex);
    // typed() takes the index of the chosen entry, not its text, so the order of these three is
    // part of the stored data: agent 0, manager 1, senior 2. Reordering them would change what
    // existing records mean.
    txt_Visitor_Type =
        NamedCombo(pnl_View, "txt_Visitor_Type",
                   {BdTexts::VisitorTypeAgent, BdTexts::VisitorTypeManager, BdTexts::VisitorTypeSenior});
    place(BdFormTexts::VLblType, txt_Visitor_Type);
    txt_Visitor_Name = TextBox(pnl_View, "txt_Visitor_Name", InputKind::Text, 100);
    place(BdFormTexts::VLblName, txt_Visitor_Name);
    txt_Visitor_Family = TextBox(pnl_View, "txt_Visitor_Family", InputKind::Text, 150);
    place(BdFormTexts::VLblFamily, txt_Visitor_Family);
    txt_Visitor_MeliCode = TextBox(pnl_View, "txt_Visitor_MeliCode", InputKind::Number, 20);
    place(BdFormTexts::VLblMeliCode, txt_Visitor_MeliCode);
    txt_Visitor_BD = new DateBox(pnl_View, "txt_Visitor_BD");
    txt_Visitor_BD->setBlankAllowed(true);
    place(BdFormTexts::VLblBirthDate, txt_Visitor_BD);
    txt_Visitor_Mobile_1 = TextBox(pnl_View, "txt_Visitor_Mobile_1", InputKind::Number, 14);
    place(BdFormTexts::VLblMobile1, txt_Visitor_Mobile_1);
    txt_Visitor_Mobile_2 = TextBox(pnl_View, "txt_Visitor_Mobile_2", InputKind::Number, 14);
    place(BdFormTexts::VLblMobile2, txt_Visitor_Mobile_2);
    txt_Visitor_FatherName = TextBox(pnl_View, "txt_Visitor_FatherName", InputKind::Text, 55);
    place(BdFormTexts::VLblFather, txt_Visitor_FatherName);
    txt_Visitor_CardNo = TextBox(pnl_View, "txt_Visitor_CardNo", InputKind::Number, 20);
    place(BdFormTexts::VLblCardNo, txt_Visitor_CardNo);
    txt_Visitor_Card_Sodoor = TextBox(pnl_View, "txt_Visitor_Card_Sodoor", InputKind::Text, 50);
    place(BdFormTexts::VLblCardSodoor, txt_Visitor_Card_Sodoor);
    // The unknown entry stands first because showValues() falls back to index 0 for a text it does
    // not find.
    txt_Visitor_Marreid = NamedCombo(pnl_View, "txt_Visitor_Marreid",
                                     {BdTexts::MarriedUnknown, BdTexts::MarriedSingle, BdTexts::MarriedYes});
    place(BdFormTexts::VLblMarried, txt_Visitor_Marreid);
    txt_Visitor_Email = TextBox(pnl_View, "txt_Visitor_Email", InputKind::Raw, 255);
    // An e-mail address is Latin text, so the box runs left to right whatever the direction of the
    // form.
    txt_Visitor_Email->setLayoutDirection(Qt::LeftToRight);
    place(BdFormTexts::VLblEmail, txt_Visitor_Email);
    txt_Visitor_Work_Tel = TextBox(pnl_View, "txt_Visitor_Work_Tel", InputKind::Number, 14);
    place(BdFormTexts::VLblWorkTel, txt_Visitor_Work_Tel);
    txt_Visitor_Work_Address = TextBox(pnl_View, "txt_Visitor_Work_Address", InputKind::Text, 255);
    place(BdFormTexts::VLblWorkAddress, txt_Visitor_Work_Address, 2);
    txt_Visitor_Work_Fax = TextBox(pnl_View, "txt_Visitor_Work_Fax", InputKind::Number, 14);
    place(BdFormTexts::VLblFax, txt_Visitor_Work_Fax);
    txt_Visitor_Home_Address = TextBox(pnl_View, "txt_Visitor_Home_Address", InputKind::Text, 255);
    place(BdFormTexts::VLblHomeAddress, txt_Visitor_Home_Address, 2);
    txt_Visitor_Home_Tel = TextBox(pnl_View, "txt_Visitor_Home_Tel", InputKind::Number, 14);
    place(BdFormTexts::VLblHomeTel, txt_Visitor_Home_Tel);
    txt_Visitor_Note = TextBox(pnl_View, "txt_Visitor_Note");
    place(BdFormTexts::VLblNote, txt_Visitor_Note, 2);
    chk_Visitor_Shortage = new QCheckBox(BdFormTexts::ChkShortage, pnl_View);
    chk_Visitor_Shortage->setObjectName(QStringLiteral("chk_Visitor_Shortage"));
    // Starts a new line only if the last one is full. The note leaves pair at 2, so the check box
    // lands beside it in grid column 2 * 2 + 1 = 5, a box column. It carries its own caption and
    // needs no label.
    if (pair >= 3) {
        ++row;
        pair = 0;
    }
    grid->addWidget(chk_Visitor_Shortage, row, pair * 2 + 1);
    // Columns 1, 3 and 5 hold the boxes and share the spare width; the label columns keep their
    // natural size.
    for (int c = 1; c < 6; c += 2)
        grid->setColumnStretch(c, 1);

    // The birth date is normalised as the box is left, so the user sees what will be stored.
    connect(txt_Visitor_BD, &QLineEdit::editingFinished, this, [this] {
        // Outside new and edit the box only shows a stored value, which leaving it must not alter.
        if (mode() == EntryMode::New || mode() == EntryMode::Edit)
            txt_Visitor_BD->normalize();
    });

    // ---- the commands of the register, after the pattern's five ----
    QHBoxLayout *cmdRow = commandRow();
    cmd_VisAccounts = NamedButton(pnl_CMD, "cmd_VisAccounts", BdFormTexts::CmdVisAccounts, 90);
    cmd_VisAccounts->setToolTip(BdFormTexts::CmdVisAccountsHint);
    cmd_Print = NamedButton(pnl_CMD, "cmd_Print", BdFormTexts::StatCmdPrint, 90);
    cmd_Export = NamedButton(pnl_CMD, "cmd_Export", BdFormTexts::ExportCaption, 90);
    cmdRow->addWidget(cmd_VisAccounts);
    cmdRow->addWidget(cmd_Print);
    cmdRow->addWidget(cmd_Export);
    // The handlers of these three check the mode themselves as well, because they are public and
    // can be reached without the button.
    for (QWidget *w : {static_cast<QWidget *>(cmd_VisAccounts), static_cast<QWidget *>(cmd_Print),
                       static_cast<QWidget *>(cmd_Export)})
        addBrowseOnly(w);
    connect(cmd_VisAccounts, &QPushButton::clicked, this, &Tfrm_Visitors::openBankAccounts);
    connect(cmd_Export, &QPushButton::clicked, this, &Tfrm_Visitors::exportList);
    connect(cmd_Print, &QPushButton::clicked, this, &Tfrm_Visitors::printList);

    // ---- the list ----
    m_list = new SqlListModel(this);
    m_list->setQuery(Visitors::listSql(), visitorColumns());
    // The columns come in with setQuery(), so the index of the default sort column can be looked
    // up only after it.
    m_list->setDefaultOrder(m_list->columnIndex(Visitors::defaultOrder()));
    // Rows that are equal in the sorted column get a fixed order by their key, so they do not
    // change places between two reads.
    m_list->setTieBreak(QStringLiteral("idVs"));
    grd_Master_View = buildList(QStringLiteral("grd_Master_View"), m_list);
    grd_Master_View->setFooterVisible(true);
    // Without this policy Qt does not emit customContextMenuRequested, and the pop-up menu would
    // not open.
    grd_Master_View->setContextMenuPolicy(Qt::CustomContextMenu);

    // ---- the pop-up menu of the list ----
    pop_Visitors = new QMenu(this);
    pop_Visitors->setObjectName(QStringLiteral("pop_Visitors"));
    pop_Visitors->setLayoutDirection(Qt::RightToLeft);
    // Adds an entry and gives it an object name, so that it can be found by name like the other
    // controls.
    auto action = [this](const char *name, const QString &caption) {
        QAction *a = pop_Visitors->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    men_Pop_Code = action("men_Pop_Code", BdFormTexts::MenCodeNone);
    men_Pop_Name = action("men_Pop_Name", BdFormTexts::MenNone);
    // Captions only: bold, and choosing them does nothing (a greyed line would read as unavailable).
    for (QAction *a : {men_Pop_Code, men_Pop_Name}) {
        QFont f = a->font();
        f.setBold(true);
        a->setFont(f);
    }
    pop_Visitors->addSeparator();
    N3 = action("N3", BdFormTexts::CmdVisAccounts);
    N3->setToolTip(BdFormTexts::CmdVisAccountsHint);
    men_Pop_Nerkh = action("men_Pop_Nerkh", BdFormTexts::MenRates);
    N5 = action("N5", BdFormTexts::MenPolicies);
    N6 = action("N6", BdFormTexts::MenDebts);
    connect(N3, &QAction::triggered, this, &Tfrm_Visitors::openBankAccounts);
    connect(men_Pop_Nerkh, &QAction::triggered, this, &Tfrm_Visitors::openRates);
    connect(N5, &QAction::triggered, this, &Tfrm_Visitors::openPolicies);
    connect(N6, &QAction::triggered, this, &Tfrm_Visitors::openDebts);
    connect(grd_Master_View, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // No menu while a marketer is being entered or edited: its doors work on the stored
        // current row.
        if (mode() != EntryMode::Browse)
            return;
        // Refreshed just before opening, so the two captions name the row the doors will act on.
        updatePopupCaptions();
        // For a scroll area Qt reports the position in viewport coordinates, so the viewport has
        // to do the mapping; the grid itself would be off by its header and frame.
        pop_Visitors->popup(grd_Master_View->viewport()->mapToGlobal(at));
    });

    setMinimumSize(1000, 640);
    resize(1250, 820); // when not maximized, a list of a dozen marketers under the entry panel
    startBrowsing();
}

// Maximizes the form when the program shows it. Spontaneous show events come from the window
// system, for instance on restoring a minimized window, and leave the size the user chose. A form
// embedded in another widget is not a window and stays as it is. The flag is added to the present
// state, so other state flags survive.
void Tfrm_Visitors::showEvent(QShowEvent *event)
{
    GridEntryForm::showEvent(event);
    if (!event->spontaneous() && !isMaximized() && isWindow())
        setWindowState(windowState() | Qt::WindowMaximized);
}

// ---- what the pattern asks of the register ----

QString Tfrm_Visitors::currentDisplayName() const
{
    // Given name, a blank, then family name, taken from the list row and not from the boxes, so
    // half-typed changes do not show in it.
    return grd_Master_View->currentValue(QStringLiteral("Visitor_Name")).toString() + u' ' +
           grd_Master_View->currentValue(QStringLiteral("Visitor_Family")).toString();
}

// The captions are updated before the test for a row, since they too must be reset when the list
// has become empty.
void Tfrm_Visitors::showRow()
{
    updatePopupCaptions();
    // An empty list (the last marketer deleted) shows empty boxes, not the marketer that is gone.
    if (!hasCurrentRow()) {
        clearInputs();
        return;
    }
    // The record is read by its key because the list does not hold everything: the marketer type
    // and the shortage mark have no column there.
    if (const auto v = Visitors::load(currentKey()))
        showValues(*v);
}

QWidget *Tfrm_Visitors::firstInput() const { return txt_VisitorCode; }

// The counterpart of typed(): a field added to one needs adding to the other, or saving an
// unchanged record would lose it.
void Tfrm_Visitors::showValues(const Visitor &v)
{
    txt_VisitorCode->setText(v.code);
    // findText() gives -1 for a text that is not in the list, and qMax() turns that into 0, so an
    // unexpected stored value shows the first entry and not an empty combo. The marital status
    // below works the same way.
    txt_Visitor_Sex->setCurrentIndex(qMax(0, txt_Visitor_Sex->findText(Party::readSex(v.sex))));
    txt_Visitor_Marreid->setCurrentIndex(qMax(0, txt_Visitor_Marreid->findText(Party::readMarried(v.married))));
    txt_Visitor_Type->setCurrentIndex(Party::readVisitorType(v.visitorType));
    // textColumns() pairs the object name of a box with a member of Visitor. A name without a
    // matching box is passed over silently, so the names given in the constructor must agree with
    // that table.
    for (const VisitorTextColumn &col : Visitors::textColumns())
        if (auto *box = findChild<QLineEdit *>(QLatin1String(col.box)))
            box->setText(v.*(col.member));
    chk_Visitor_Shortage->setChecked(v.shortage);
}

// Collects the boxes as they stand, unchecked. The key is not among them; save() adds it.
Visitor Tfrm_Visitors::typed() const
{
    Visitor v;
    v.code = txt_VisitorCode->text();
    for (const VisitorTextColumn &col : Visitors::textColumns())
        if (auto *box = findChild<QLineEdit *>(QLatin1String(col.box)))
            v.*(col.member) = box->text();
    // Sex and marital status go out as the displayed text, the marketer type as its index.
    v.sex = txt_Visitor_Sex->currentText();
    v.married = txt_Visitor_Marreid->currentText();
    v.visitorType = txt_Visitor_Type->currentIndex();
    v.shortage = chk_Visitor_Shortage->isChecked();
    return v;
}

EntryOutcome Tfrm_Visitors::save(EntryMode mode, int key)
{
    Visitor v = typed();
    v.idVs = key;
    // The result is kept and looked at only after the boxes are refilled, so a refused entry also
    // shows its tidied values.
    const FieldCheck refused = Visitors::checkForSave(v, mode);
    // The boxes show what is checked and stored: the date padded, the names without stray blanks.
    txt_Visitor_BD->setText(v.birthDate);
    txt_Visitor_Family->setText(v.family);
    txt_Visitor_Name->setText(v.name);
    // The refusal names the field along with the message, so the outcome tells which input was at
    // fault.
    if (refused)
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, refused->message, refused->field);
    // A mode other than New counts as an edit and updates the record with the key set above.
    return mode == EntryMode::New ? Visitors::insert(v) : Visitors::update(v);
}

EntryOutcome Tfrm_Visitors::remove(int key) { return Visitors::remove(key); }

// ---- the doors ----

void Tfrm_Visitors::updatePopupCaptions()
{
    // Without a row the captions return to the texts they had when the menu was built, so no
    // deleted marketer stays named there.
    if (!hasCurrentRow()) {
        men_Pop_Code->setText(BdFormTexts::MenCodeNone);
        men_Pop_Name->setText(BdFormTexts::MenNone);
        return;
    }
    men_Pop_Code->setText(BdFormTexts::MenCodePrefix + grd_Master_View->currentValue(QStringLiteral("VisitorCode")).toString());
    men_Pop_Name->setText(currentDisplayName());
}

// The common gate of the four doors. It refuses while an entry is open or the list is empty, and
// then leaves the program-wide values untouched. On success id, code and name are set together and
// describe the same row.
bool Tfrm_Visitors::handOverCurrent()
{
    if (mode() != EntryMode::Browse || !hasCurrentRow())
        return false;
    ProgramVars &g = Vars();
    g.SelectedVisitorId = currentKey();
    // toInt() yields 0 for a code that is empty or not a number; the id is the firm key.
    g.SelectedVisitorCode = grd_Master_View->currentValue(QStringLiteral("VisitorCode")).toInt();
    // The family name goes in first here, the reverse of currentDisplayName().
    g.SelectedVisitorName = Visitors::handOverName(grd_Master_View->currentValue(QStringLiteral("Visitor_Family")).toString(),
                                                   grd_Master_View->currentValue(QStringLiteral("Visitor_Name")).toString());
    return true;
}

// Unlike the other doors this one sets no OpenedFromVisitorsForm; only the selected marketer is
// handed over.
void Tfrm_Visitors::openBankAccounts()
{
    if (handOverCurrent())
        FormHost::openModal(QStringLiteral("Tfrm_VisAccounts"), this);
}

void Tfrm_Visitors::openRates()
{
    if (!handOverCurrent())
        return;
    // Set before the form opens, because a form may read it while it is being built, as
    // Tfrm_Visitors_Statistics does.
    Vars().OpenedFromVisitorsForm = true;
    FormHost::openModal(QStringLiteral("Tfrm_VisRate"), this);
    // Cleared once the modal form has closed, so that a later opening from elsewhere does not take
    // the old selection for its own.
    Vars().OpenedFromVisitorsForm = false;
}

void Tfrm_Visitors::openPolicies()
{
    if (!handOverCurrent())
        return;
    Vars().OpenedFromVisitorsForm = true;
    // The opened form goes under the text of the menu entry that led to it.
    Vars().FormTitle = N5->text();
    FormHost::openModal(QStringLiteral("Tfrm_Visitors_Statistics"), this);
    Vars().OpenedFromVisitorsForm = false;
}

void Tfrm_Visitors::openDebts()
{
    if (!handOverCurrent())
        return;
    ProgramVars &g = Vars();
    g.OpenedFromVisitorsForm = true;
    // These switches are program-wide and may still hold the choice of an earlier report, so the
    // unwanted ones are switched off explicitly.
    g.LifeInsOnly = false;
    g.ReceivablesByVisitor = true;
    g.ReceivablesByCustomer = false;
    g.FormTitle = N6->text();
    FormHost::openModal(QStringLiteral("Tfrm_rp_Receives"), this);
    Vars().OpenedFromVisitorsForm = false;
}

// ---- export and print ----

void Tfrm_Visitors::exportList()
{
    // Exports from the grid, so the sheet is based on the list the user has in front of him.
    if (mode() == EntryMode::Browse)
        grd_Master_View->exportToExcel(BdFormTexts::VisExportQuestion, DataGrid::ExportStyle::leftToRightSheet());
}

void Tfrm_Visitors::printList()
{
    if (mode() != EntryMode::Browse)
        return;
    QList<ListColumn> printed;
    // Holds the position in the list of each printed column, parallel to printed. With the present
    // columns it becomes 0, 2, 3, 4, 5, 6, 7, 9, 14, 17: sex at 1 and the work address at 8 are
    // left out.
    QList<int> at;
    for (const QString &field : kPrintedFields) {
        const int c = m_list->columnIndex(field);
        printed << m_list->columns().at(c);
        at << c;
    }
    ReportTable table = ReportTable::fromListColumns(printed);
    table.countCaption = VisFormTexts::PrintCount;
    QSqlError error;
    // Goes through the rows of the model and copies only the chosen cells, in the order of
    // kPrintedFields, so they line up with the headings.
    const bool read = m_list->forEachRow(
        [&](const QVariantList &row) {
            QVariantList cells;
            for (int c : at)
                cells << row.at(c);
            table.addRow(cells);
            return true;
        },
        &error);
    // A failed read ends here with the database message, so a list cut short is not previewed as
    // if it were complete.
    if (!read) {
        Msg::warning(this, dbReadErrorMessage(error));
        return;
    }
    ReportDocument doc;
    doc.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
    ReportHeader::forOffice(VisFormTexts::PrintTitle).applyTo(doc);
    doc.addTable(table);
    PrintPreviewDialog::preview(doc, this);
}
