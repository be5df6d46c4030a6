// Filmeria Pro: entry point.
#include "app/Password.h"
#include "app/application.h"
#include "app/closing_copy.h"
#include "app/screen_set.h"
#include "platform/office.h"
#include "platform/printing.h"
#include "platform/qt_services.h"

// The services are built in dependency order: the dialogs first, so the application can report
// exceptions, then the clock, shell and printing that office and Services take.
int main(int argc, char* argv[]) {
    filmeria::Application app(argc, argv);
    filmeria::QtDialogs dialogs;
    app.useDialogs(dialogs);
    filmeria::DesktopShell shell;
    filmeria::SystemClock clock;
    const QString folder = filmeria::Application::dataFolder(argc, argv, dialogs);
    // A restore left half done stops the run before any screen is built, and no automatic copy is
    // started.
    if (folder.isEmpty())
        return 2; // a store left half restored: the clerk was told why
    filmeria::SystemPrinting printing(folder, clock);
    filmeria::DesktopOffice office(folder, clock, shell);
    filmeria::Services services{
        dialogs, shell, clock, printing, office, folder, [] { filmeria::Application::quit(); }};
    filmeria::ScreenSet screens(services);
    screens.password().show();
    const int status = app.exec();
    // The automatic copy is started only after the event loop ends, and the exit status does not
    // depend on it.
    filmeria::startAutomaticCopy(folder, clock.today(), filmeria::shippedCompanions());
    return status;
}
