// formconv reload: the form read into the document components and written back through them.
#pragma once

#include <QStringList>

namespace formconv {

// IN OUT; exit status as the other commands. Any message the components show makes it fail
// and leaves OUT unwritten.
int runReload(const QStringList& arguments);

} // namespace formconv
