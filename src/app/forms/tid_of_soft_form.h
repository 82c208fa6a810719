// The about window: the program's name, what it is for, its version and a word of thanks.
#pragma once

#include <QDialog>

class QLabel;

class TID_OF_Soft_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TID_OF_Soft_Form(QWidget *parent = nullptr);

    QLabel *lbl_Ver_En = nullptr;
    QLabel *lbl_Ver_Fa = nullptr;
};
