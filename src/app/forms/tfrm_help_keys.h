// The reference of the keys and buttons of the program, on four pages.
#pragma once

#include <QDialog>

class QTabWidget;

class Tfrm_help_keys : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_help_keys(QWidget *parent = nullptr);
    QTabWidget *pgc_Help = nullptr;
};
