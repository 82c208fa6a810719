// How a list opens the SMS sending form for the rows it shows: the request is put where the form
// reads it, the form of the request's source is opened modally, and the request is cleared when the
// form has closed, so that no later form finds it.
#pragma once

#include "common/smslistrequest.h"

class QWidget;

// False when the source has no sending form or the form is not part of this release (after the
// not-ready message).
bool OpenSmsListForm(const SmsListRequest &request, QWidget *parent = nullptr);
