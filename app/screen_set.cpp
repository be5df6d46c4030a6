/*
 * Builds each start-up screen once, in a fixed order, and wires them together. create records each
 * screen's object name in creationOrder_. later hands a screen a reference that reads the member
 * only when used, so a screen can refer to one created after it. The constructor then installs the
 * callbacks: the film-out note, the start-up notice, the histories and the return to the main
 * window. History dialogs are built on the stack for each use, and a slip chosen in one reopens on
 * the slip screen in place of the card.
 */
#include "app/screen_set.h"

#include "app/CambiaPassword.h"
#include "app/Filmeria.h"
#include "app/Info.h"
#include "app/Password.h"
#include "app/Splash.h"
#include "customers/Avanzate.h"
#include "customers/Clienti.h"
#include "customers/CodFisc.h"
#include "customers/Imminenti.h"
#include "customers/ImportaCliente.h"
#include "customers/PartitaIVA.h"
#include "customers/Tessera.h"
#include "films/ExpContatti.h"
#include "films/Films.h"
#include "films/ImportaFilm.h"
#include "films/RicercaFilm.h"
#include "films/Zoom.h"
#include "history/MaiNoleggiati.h"
#include "history/StoricoCliente.h"
#include "history/StoricoFilm.h"
#include "rentals/Azienda.h"
#include "rentals/Calendario.h"
#include "rentals/CercaNoleggio.h"
#include "rentals/CercaStorico.h"
#include "rentals/ExpNoleggi.h"
#include "rentals/Noleggi.h"
#include "rentals/StampaNoleggio.h"
#include "screenkit/HelpForm.h"

#include "core/automatic_copy_settings.h"
#include "core/posix_file.h"
#include "platform/qt_text.h"
#include "platform/services.h"

namespace filmeria {

template <typename Screen, typename... Args> std::unique_ptr<Screen> ScreenSet::create(Args&&... args) {
    auto screen = std::make_unique<Screen>(std::forward<Args>(args)...);
    // The name is read just after construction, so a screen must set its object name in its
    // constructor to be named in creationOrder_.
    creationOrder_ << screen->objectName();
    return screen;
}

template <typename Screen> ScreenRef<Screen> ScreenSet::later(std::unique_ptr<Screen> ScreenSet::*member) {
    // The lambda keeps the member pointer, not the screen's address, so it sees whatever the
    // member holds when called; it must be called only after that member has been created.
    return ScreenRef<Screen>([this, member]() -> Screen& { return *(this->*member); });
}

// The dialogs opened afresh for every use (customer search and picker, membership card, the
// customer and rental exports, letterhead, slip printing) keep a start-up instance the program
// never shows: it makes its controls only if it is ever shown.
ScreenSet::ScreenSet(Services& services)
    : services_(services) {
    // The password screen needs the main window and the password-change screen, both created after
    // it, hence later.
    frmPassword_ = create<TfrmPassword>(services, later(&ScreenSet::frmFilmeria_),
                                        later(&ScreenSet::frmCambiaPassword_));
    frmFilmeria_ = create<TfrmFilmeria>(
        services, MainWindowScreens{later(&ScreenSet::frmHelpForm_), later(&ScreenSet::frmInfo_),
                                    later(&ScreenSet::frmSplash_), later(&ScreenSet::frmFilms_),
                                    later(&ScreenSet::frmClienti_), later(&ScreenSet::frmNoleggi_),
                                    later(&ScreenSet::frmExpContatti_)});
    frmHelpForm_ = create<TfrmHelpForm>(services);
    frmInfo_ = create<TfrmInfo>(services);
    frmSplash_ = create<TfrmSplash>(services);
    // The help form is passed directly, as a reference, so it has to be created before the screens
    // that take it; it is created above.
    frmFilms_ = create<TfrmFilms>(services, *frmHelpForm_, later(&ScreenSet::frmRicercaFilm_));
    frmZoom_ = create<TfrmZoom>();
    frmRicercaFilm_ = create<TfrmRicercaFilm>(services);
    frmClienti_ =
        create<TfrmClienti>(services, *frmHelpForm_, [this](const QString& name, const QString& card) {
            showRentalHistory(name, card);
        });
    frmCodFisc_ = create<TfrmCodFisc>(services);
    frmIva_ = create<TfrmIva>(services);
    frmTessera_ = create<TfrmTessera>(services, MembershipCard(), ControlsMade::OnFirstShow);
    frmNoleggi_ = create<TfrmNoleggi>(services, *frmHelpForm_, later(&ScreenSet::frmImportaFilm_),
                                      later(&ScreenSet::frmCercaNoleggio_));
    frmAvanzate_ = create<TfrmAvanzate>(services, ControlsMade::OnFirstShow);
    frmImminenti_ = create<TfrmImminenti>(services, *frmHelpForm_, ControlsMade::OnFirstShow);
    frmCalendario_ = create<TfrmCalendario>(services);
    frmImportaCliente_ = create<TfrmImportaCliente>(services, ControlsMade::OnFirstShow);
    frmImportaFilm_ = create<TfrmImportaFilm>(services);
    frmAzienda_ = create<TfrmAzienda>(services, ControlsMade::OnFirstShow);
    frmExpNoleggi_ = create<TfrmExpNoleggi>(services, *frmHelpForm_, QString(), ControlsMade::OnFirstShow);
    frmCercaNoleggio_ = create<TfrmCercaNoleggio>(services);
    frmCercaStorico_ = create<TfrmCercaStorico>(services);
    frmExpContatti_ = create<TfrmExpContatti>(services, *frmHelpForm_);
    frmStampaNoleggio_ = create<TfrmStampaNoleggio>(services, RentalRecord(), ControlsMade::OnFirstShow);
    // The password-change screen takes the password screen directly, since that one was created
    // first.
    frmCambiaPassword_ = create<TfrmCambiaPassword>(services, *frmPassword_);

    // One note function serves all three film screens, so they share whereabouts_.
    const FilmOutNote note = [this](const QString& code) { return filmOutNote(code); };
    frmFilms_->setFilmOutNote(note);
    frmRicercaFilm_->setFilmOutNote(note);
    frmImportaFilm_->setFilmOutNote(note);
    // What the owner should know at start: the automatic copy that failed, or is days old.
    const QDate today = services.clock.today();
    // The notice is worked out once, against the day the screens were built.
    frmFilmeria_->setNotice(
        QString::fromStdString(automaticCopyWarning(readAutomaticCopySettings(services.folder.toStdString()),
                                                    {today.year(), today.month(), today.day()})));
    frmClienti_->setCustomerHistory(
        [this](const QString& card, const QString& name) { showCustomerHistory(card, name); });
    frmFilms_->setFilmHistory(
        [this](const QString& code, const QString& title) { showFilmHistory(code, title, true); });
    frmFilms_->setNeverRented([this] { showNeverRented(); });
    frmRicercaFilm_->setFilmHistory(
        [this](const QString& code, const QString& title) { showFilmHistory(code, title, false); });

    // However a work screen closes, the main window comes back.
    for (WorkScreen* work :
         {static_cast<WorkScreen*>(frmFilms_.get()), static_cast<WorkScreen*>(frmClienti_.get()),
          static_cast<WorkScreen*>(frmNoleggi_.get())})
        work->setClosedHandler([this] { frmFilmeria_->showMain(); });
}

// The code goes to the archives in Cp1252 and the note comes back from it; the note is empty when
// the film is not out. Only ArchiveError is caught, and any other exception passes on.
QString ScreenSet::filmOutNote(const QString& code) {
    try {
        const QDate today = services_.clock.today();
        if (const std::optional<FilmOut> film = whereabouts_.filmOut(
                services_.folder.toStdString(), toCp1252(code), {today.year(), today.month(), today.day()}))
            return fromCp1252(filmeria::filmOutNote(*film));
    } catch (const ArchiveError&) {
        // The line is a help to the clerk: slips that cannot be read leave it empty.
    }
    return {};
}

void ScreenSet::showRentalHistory(const QString& name, const QString& card) {
    TfrmCercaStorico& history = *frmCercaStorico_;
    history.presetCustomer(name, card);
    // The title carries the current year, four digits, taken from the clock at each use.
    history.setTitle(QStringLiteral("Ricerca schede noleggio anno ") +
                     services_.clock.today().toString(QStringLiteral("yyyy")));
    // The same search instance is reused each time; presetCustomer replaces the previous customer
    // before it opens.
    services_.dialogs.exec(history);
}

void ScreenSet::showCustomerHistory(const QString& card, const QString& name) {
    TfrmStoricoCliente history(services_);
    history.setCustomer(card, name);
    // A slip opens only when the dialog was accepted and a slip was chosen in it.
    if (services_.dialogs.exec(history) == QDialog::Accepted && history.chosen())
        openSlipInPlaceOf(*frmClienti_, *history.chosen());
}

void ScreenSet::showFilmHistory(const QString& code, const QString& title, bool fromCard) {
    TfrmStoricoFilm history(services_);
    history.setFilm(code, title);
    // Over the film search, itself over the card, the history only shows.
    history.setChoosing(fromCard);
    if (services_.dialogs.exec(history) == QDialog::Accepted && history.chosen())
        openSlipInPlaceOf(*frmFilms_, *history.chosen());
}

void ScreenSet::showNeverRented() {
    TfrmMaiNoleggiati idle(services_);
    services_.dialogs.exec(idle);
}

void ScreenSet::openSlipInPlaceOf(QWidget& card, const ChosenHistorySlip& chosen) {
    // The card closes as by Esci, asking first about what it has not saved.
    if (!card.close())
        return;
    frmNoleggi_->show();
    frmFilmeria_->hide();
    // A slip no longer found leaves the slip screen open and shows kSlipGone over it.
    if (!frmNoleggi_->openSlipAt(chosen.year, chosen.position, chosen.row))
        services_.dialogs.information(frmNoleggi_.get(), QString::fromUtf8(kSlipGone));
}

// The members go in reverse order of declaration, which is the order of creation: later screens
// first, so no screen outlives one it refers to.
ScreenSet::~ScreenSet() = default;

} // namespace filmeria
