// The program's application object: no error escapes an event handler; what escapes is shown in
// a message box and the program goes on.
#pragma once

#include <QApplication>

class AgencyApplication : public QApplication
{
    Q_OBJECT
public:
    AgencyApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
