// The toolkit's own texts (standard buttons, the print dialog, context
// menus) in the program's language, Russian, whatever the system's locale.
#pragma once

class QCoreApplication;

namespace zelmar::app {

// Installs Qt's Russian translations (qtbase_ru.qm from the toolkit's
// translations folder) into `app`, which owns them from then on. Returns
// false, changing nothing, when the file is missing or unreadable; the
// toolkit then keeps its English texts.
bool LoadToolkitTranslations(QCoreApplication& app);

}  // namespace zelmar::app
