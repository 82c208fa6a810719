// Office data: the texts are kept exactly as typed; an empty one hides that line on prints.
#include "admin/forms/tfrm_setting_personel.h"
#include "common/database.h"

#include "admin/admintexts.h"
#include "admin/forms/tfrm_pictures.h"
#include "admin/settingsstore.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "ui/namedwidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shows and edits the four office texts, and offers the logo choice through a button of its own.
// The texts travel as one SettingsStore::OfficeData: showRow() spreads it over the boxes and
// save() gathers it again, with no check of the content in between. The base class supplies the
// panel, the button row and the edit button, so the constructor only adds to them and calls
// start() once all boxes exist.
Tfrm_Setting_Personel::Tfrm_Setting_Personel(QWidget *parent)
    : SettingsRowForm(QStringLiteral("Tfrm_Setting_Personel"), AdminTexts::OfficeCaption, QString(), AdminTexts::Edit,
                      parent)
{
    resize(707, 457);

    auto *office = new QGroupBox(pnl_View);
    auto *og = new QGridLayout(office);
    og->setContentsMargins(14, 12, 14, 12);
    txt_Office_Title = TextBox(office, QStringLiteral("txt_Office_Title"));
    txt_Office_Code = TextBox(office, QStringLiteral("txt_Office_Code"));
    txt_Office_Code->setMaximumWidth(160);
    PlaceCaptioned(og, 0, 0, AdminTexts::OfficeTitleLabel, txt_Office_Title);
    og->addWidget(new QLabel(AdminTexts::OfficeCodeLabel, office), 1, 0);
    // The box is at most 160 wide while its column takes all the spare width; the alignment keeps
    // it at the leading edge of that column, beside its label.
    og->addWidget(txt_Office_Code, 1, 1, Qt::AlignLeading);
    og->setColumnStretch(1, 1);
    panelLayout()->addWidget(office);

    // Adds a titled group with one name box to the panel and returns the box, so the caller can
    // keep it in its member. The groups appear in the order of the calls.
    auto person = [&](const QString &title, const QString &name) {
        auto *box = new QGroupBox(title, pnl_View);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(14, 12, 14, 12);
        row->addWidget(new QLabel(AdminTexts::OfficeFullNameLabel, box));
        QLineEdit *e = TextBox(box, name);
        row->addWidget(e, 1);
        panelLayout()->addWidget(box);
        return e;
    };
    txt_Manager_Name = person(AdminTexts::OfficeManagerGroup, QStringLiteral("txt_Manager_Name"));
    txt_Accountant_Name = person(AdminTexts::OfficeAccountantGroup, QStringLiteral("txt_Accountant_Name"));

    auto *note = NamedLabel(pnl_View, "lbl_Note",
                            AdminTexts::OfficeNote1 + QLatin1Char('\n') + AdminTexts::OfficeNote2);
    note->setStyleSheet(QStringLiteral("color: #555;"));
    panelLayout()->addWidget(note);

    // The logo button works in both modes, so it stands outside the locked panel.
    cmd_Arm_Setting = NamedButton(cmd_Edit->parentWidget(), "cmd_Arm_Setting", AdminTexts::OfficeLogoButton);
    cmd_Arm_Setting->setMinimumSize(110, 34);
    buttonLayout()->addWidget(cmd_Arm_Setting);
    connect(cmd_Arm_Setting, &QPushButton::clicked, this, [this] { FormHost::execModal(new Tfrm_Pictures); });

    setTabOrder(txt_Office_Title, txt_Office_Code);
    setTabOrder(txt_Office_Code, txt_Manager_Name);
    setTabOrder(txt_Manager_Name, txt_Accountant_Name);
    start();
}

bool Tfrm_Setting_Personel::hasRow() const
{
    QSqlError e;
    // A count gives one row even for an empty table. A missing result therefore means that the
    // query failed, while 0 means there is no settings row yet.
    const std::optional<QVariant> n = scalar(QStringLiteral("SELECT count(*) FROM tbl_Setting"), {}, 0, &e);
    if (!n) {
        Msg::error(const_cast<Tfrm_Setting_Personel *>(this), dbReadErrorMessage(e));
        return false;
    }
    return n->toInt() > 0;
}

void Tfrm_Setting_Personel::showRow()
{
    QSqlError e;
    const std::optional<SettingsStore::OfficeData> o = SettingsStore::readOfficeData(Db::connection(), &e);
    if (!o) {
        // The boxes are emptied before the message appears, so texts from an earlier read cannot
        // pass for the current ones.
        for (QLineEdit *box : {txt_Office_Title, txt_Office_Code, txt_Manager_Name, txt_Accountant_Name})
            box->clear();
        Msg::error(this, dbReadErrorMessage(e));
        return;
    }
    txt_Office_Title->setText(o->title);
    txt_Office_Code->setText(o->code);
    txt_Manager_Name->setText(o->manager);
    txt_Accountant_Name->setText(o->accountant);
}

QWidget *Tfrm_Setting_Personel::firstBox() const { return txt_Office_Title; }

bool Tfrm_Setting_Personel::save()
{
    // The values are matched by position: title, code, manager, accountant. All four are strings,
    // so a changed order would still compile and would store texts in the wrong fields.
    const SettingsStore::OfficeData o{txt_Office_Title->text(), txt_Office_Code->text(), txt_Manager_Name->text(),
                                      txt_Accountant_Name->text()};
    QSqlError e;
    if (!SettingsStore::saveOfficeData(o, &e)) {
        Msg::error(this, dbErrorMessage(e));
        return false;
    }
    return true;
}
