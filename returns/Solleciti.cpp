/*
 * The "Solleciti" screen lists the customers who have films late at the returns desk. On each
 * showing it builds the reminders from the desk and the folder. It then lists each customer's line
 * followed by one line per late film. `customerOfLine_` maps every list line back to its reminder,
 * so Lettera and E-mail work on whichever line is selected, customer or film. Printing the list,
 * the letters (one or all) and sending mail all read the `reminders_` last built by `showEvent`.
 */
#include "returns/Solleciti.h"

#include "core/posix_file.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "reports/page_printout.h"
#include "screenkit/action_guard.h"
#include "screenkit/archive_message.h"
#include "screenkit/controls.h"
#include "screenkit/desktop_outcome.h"
#include "screenkit/enter_keys.h"
#include "screenkit/print_job.h"
#include "screenkit/result_list.h"
#include "screenkit/screen_style.h"
#include "screenkit/status_panel.h"
#include "screenkit/window_placement.h"

#include <QLabel>
#include <QPushButton>

namespace filmeria {
namespace {

const char* const kNoCustomer = "Selezionare nell'elenco il cliente da sollecitare.";
const char* const kNoMail =
    "Il cliente non ha un indirizzo e-mail nell'archivio clienti: telefonare o stampare la lettera.";
const char* const kNoneLate = "Nessun film in ritardo: nessun cliente da sollecitare.";

} // namespace

// The desk is kept by reference, so it must outlive this dialog; the screen only reads it.
TfrmSolleciti::TfrmSolleciti(Services& services, const ReturnsDesk& desk)
    : services_(services)
    , desk_(desk) {
    setObjectName("frmSolleciti");
    setUpDialog(this, QStringLiteral(" Solleciti"), {900, 560}, style::kSilver);
    centreOnDesktop(this);
    setFont(style::verdana(8));
    makeLabel(this, QStringLiteral("Clienti con film in ritardo, da chiamare oggi"), {12, 12, 876, 20},
              style::verdana(9, true));
    lstRecords = makeColumnList(this, {12, 44, 876, 426});
    lblConta = makeLabel(this, {}, {12, 476, 876, 18}, style::verdana(8, true), std::nullopt,
                         QStringLiteral("lblConta"));
    makeLabel(this, QStringLiteral("Lettera e E-mail valgono per il cliente della riga selezionata."),
              {12, 494, 600, 18}, style::verdana(7), QColor(128, 0, 0));
    cmdStampa = makeButton(this, "cmdStampa", QStringLiteral("Stampa elenco"), {12, 518, 110, 30});
    cmdLettera = makeButton(this, "cmdLettera", QStringLiteral("Lettera"), {128, 518, 90, 30});
    cmdLettere = makeButton(this, "cmdLettere", QStringLiteral("Tutte le lettere"), {224, 518, 120, 30});
    cmdEmail = makeButton(this, "cmdEmail", QStringLiteral("E-mail"), {350, 518, 90, 30});
    cmdChiudi = makeButton(this, "cmdChiudi", QStringLiteral("Chiudi"), {788, 518, 100, 30});
    panInfo = makeStatusPanel(this, StatusPanelKind::Sunken);
    panInfo->setGeometry(446, 518, 334, 30);

    onClick(cmdStampa, services_.dialogs, [this] { printCallList(); });
    onClick(cmdLettera, services_.dialogs, [this] { printLetters(false); });
    onClick(cmdLettere, services_.dialogs, [this] { printLetters(true); });
    onClick(cmdEmail, services_.dialogs, [this] { sendMail(); });
    // Enter on the list does what the E-mail button does, for the customer of the selected line.
    onEnter(lstRecords, services_.dialogs, [this] { sendMail(); });
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSolleciti::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        // The reminders are rebuilt on every showing, so reopening the screen follows the desk as
        // it is then. On an archive error the list is emptied rather than left showing the
        // customers of an earlier showing.
        reminders_ = reminders(services_.folder.toStdString(), desk_);
    } catch (const ArchiveError&) {
        reminders_.clear();
        services_.dialogs.information(this, kArchiveAccessMessage);
    }
    showLines();
    lstRecords->setFocus();
}

void TfrmSolleciti::showLines() {
    // Each customer gives a heading line and then one line per late film. Each push to `lines` has
    // a matching push to `customerOfLine_`, so the two stay the same length. For example,
    // customers with 2 and 1 late films give 5 lines and a map of {0,0,0,1,1}, with `films` = 3.
    LineList lines;
    customerOfLine_.clear();
    std::size_t films = 0;
    for (std::size_t i = 0; i < reminders_.size(); ++i) {
        lines.push_back(reminderCustomerLine(reminders_[i]));
        customerOfLine_.push_back(i);
        for (const LateFilm& film : reminders_[i].films) {
            lines.push_back(reminderFilmLine(film));
            customerOfLine_.push_back(i);
        }
        films += reminders_[i].films.size();
    }
    lstRecords->showLines(std::move(lines));
    // The first line is selected at once, so Lettera and E-mail act on the first customer without
    // a click.
    if (lstRecords->count() > 0)
        lstRecords->setCurrentRow(0);
    lblConta->setText(QStringLiteral("Clienti da sollecitare: %1 - film in ritardo: %2 (oltre %3 giorni)")
                          .arg(reminders_.size())
                          .arg(films)
                          .arg(desk_.lateDays));
}

const Reminder* TfrmSolleciti::selected() const {
    const int row = lstRecords->currentRow();
    // `currentRow` is negative when nothing is selected; both bounds are checked before indexing
    // the map.
    if (row < 0 || static_cast<std::size_t>(row) >= customerOfLine_.size())
        return nullptr;
    return &reminders_[customerOfLine_[static_cast<std::size_t>(row)]];
}

void TfrmSolleciti::printCallList() {
    printResultList(services_, this, lstRecords->lines(),
                    QStringLiteral("Stampare l'elenco dei clienti da chiamare?"),
                    QStringLiteral("Solleciti - clienti da chiamare"), PageOrientation::Landscape);
}

void TfrmSolleciti::printLetters(bool everyCustomer) {
    // The nothing-late case is checked first, so an empty list gets that message rather than the
    // one asking for a selection.
    if (reminders_.empty()) {
        services_.dialogs.information(this, QString::fromUtf8(kNoneLate));
        return;
    }
    const Reminder* one = everyCustomer ? nullptr : selected();
    if (!everyCustomer && !one) {
        services_.dialogs.information(this, QString::fromUtf8(kNoCustomer));
        return;
    }
    const QString question =
        everyCustomer
            ? QStringLiteral("Stampare una lettera di sollecito per ciascuno dei %1 clienti?")
                  .arg(reminders_.size())
            : QStringLiteral("Stampare la lettera di sollecito per %1?").arg(fromCp1252(one->customer));
    if (!services_.dialogs.confirm(this, QStringLiteral("Conferma operazione di stampa"), question))
        return;
    const std::string folder = services_.folder.toStdString();
    const Letterhead store = readLetterhead(folder);
    const QDate day = services_.clock.today();
    // Today comes from the services clock, not the system date, and is turned into the `CivilDate`
    // the letters use.
    const CivilDate today{day.year(), day.month(), day.day()};
    std::vector<std::vector<std::string>> pages;
    // The pages follow the order of the reminders. For a single letter the address comparison
    // picks exactly the selected reminder, since `selected()` points into `reminders_`.
    for (const Reminder& r : reminders_)
        if (everyCustomer || &r == one)
            pages.push_back(reminderLetter(r, store, today));
    runPrintJob(services_, this, QStringLiteral("Solleciti"),
                [&](PrintCanvas& canvas) { printPages(canvas, store, pages); });
    panInfo->setText(QStringLiteral(" Lettere stampate: %1").arg(pages.size()));
}

void TfrmSolleciti::sendMail() {
    const Reminder* r = selected();
    if (!r) {
        services_.dialogs.information(this, QString::fromUtf8(kNoCustomer));
        return;
    }
    const std::string address = reminderMailto(*r, readLetterhead(services_.folder.toStdString()));
    // An empty address means the customer has no e-mail in the customer archive, so the clerk is
    // told to telephone or print a letter instead.
    if (address.empty()) {
        services_.dialogs.information(this, QString::fromUtf8(kNoMail));
        return;
    }
    openMailAddress(services_, this, QString::fromStdString(address));
}

} // namespace filmeria
