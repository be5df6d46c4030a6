#include "app/application.h"

#include "core/data_folder.h"
#include "core/posix_file.h"
#include "core/store_swap.h"
#include "platform/numeric_locale.h"
#include "platform/services.h"
#include "screenkit/archive_message.h"

#include "core/text_rules.h"
#include "platform/translations.h"
#include "screenkit/action_guard.h"
#include "screenkit/enter_keys.h"

#include <QIcon>
#include <QStyleFactory>

#include <unistd.h>

static void initResources() {
    Q_INIT_RESOURCE(filmeria);
}

namespace filmeria {

void setUpApplication() {
    keepNumbersInCLocale();
    initResources();
    // The application's name is the message boxes' title and the windows' class (the desktop
    // entry's StartupWMClass). No display name: the toolkit would append it to every caption.
    QApplication::setApplicationName(QStringLiteral("Filmeria Pro"));
    QGuiApplication::setDesktopFileName(QStringLiteral("filmeria-pro"));
    // The sizes a title bar and a task switcher draw; the desktop takes larger ones from the
    // icon theme the package fills. Each window carries its icon in every size to the window
    // system: with 128 and 256 pixels as well, start-up sent it 4 MB and took a third longer.
    QIcon reel;
    for (const int size : {16, 24, 32, 48, 64})
        reel.addFile(QStringLiteral(":/icons/filmeria-pro-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(reel);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    installItalianTranslations();
    pressButtonsOnEnter();
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    ignoreFileSizeSignal();
    setUpApplication();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (dialogs_)
            reportException(*dialogs_, activeWindow(), std::current_exception());
        return false;
    }
}

QString Application::dataFolder(int argc, const char* const* argv, Dialogs& dialogs) {
    const std::string executable = programFolder().toStdString();
    const DataFolderChoice choice =
        chooseDataFolder(systemDataFolderEnvironment(folderOption(argc, argv), executable));
    // The initial password file and the guide: installed as shared data, or beside the program.
    const std::string installed = executable + "../share/filmeria-pro/";
    const std::string shared = ::access(installed.c_str(), R_OK | X_OK) == 0 ? installed : executable;
    try {
        prepareDataFolder(choice, shared);
    } catch (const ArchiveError&) {
        dialogs.information(nullptr, kArchiveAccessMessage);
    }
    try {
        // A restore interrupted by a crash is finished before anything reads the store.
        if (finishInterruptedSwap(choice.folder))
            dialogs.information(nullptr,
                                QString::fromUtf8("Il ripristino di una copia di sicurezza, interrotto in "
                                                  "precedenza, è stato completato."));
    } catch (const ArchiveError& e) {
        // The store is part old, part restored: nothing may read or write it until it is whole.
        dialogs.information(
            nullptr,
            QString::fromUtf8("Il ripristino di una copia di sicurezza, interrotto in precedenza, non si può "
                              "completare ora: gli archivi sono in parte quelli di prima e in parte quelli "
                              "ripristinati, e il programma si chiude per non lavorarci.\r\n\r\nAccertarsi "
                              "che il programma sia chiuso nelle altre postazioni e avviarlo di nuovo: il "
                              "ripristino sarà completato all'avvio.\r\n\r\nDettagli per il tecnico: ") +
                QString::fromStdString(e.what()));
        return {};
    }
    return QString::fromStdString(choice.folder);
}

QString Application::programFolder() {
    return QString::fromStdString(folderOfExecutable(applicationFilePath().toStdString()));
}

} // namespace filmeria
