// The help window of the quick search of the lists (sort by a column title, then type), and the
// small button beside a list's search box that opens it.
#pragma once

#include <QDialog>

class QToolButton;

class Tfrm_Quick_Search_Help : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Quick_Search_Help(QWidget *parent = nullptr);

    // The help text shown at the top of the window.
    static QString helpText();
    // The picture of a list in use that fills the rest of the window.
    static QPixmap illustration(const QSize &size);
};

// The button `qHelp_1` (no tab stop, hand cursor) that opens the help window modally.
QToolButton *makeQuickSearchHelpButton(QWidget *parent);
