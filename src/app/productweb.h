// The web pages the program opens: the product's home, help and releases pages below the site of
// the update server, and the SMS provider's panel below the SMS service's site. Both sites are
// installation settings; without them there is no address.
#pragma once

#include <QString>

namespace ProductWeb {

enum Page { Home, Help, Updates, SmsPanel };

// The page's address; empty when its site is not set, or when the settings cannot be read, which
// `error` then says (a message ready to show).
QString address(Page page, QString *error = nullptr);
// What the user is told when a page has no address.
QString missingText();

} // namespace ProductWeb
