// The customer at the counter on the slip screen: the line under the slip (films out, late,
// money owed, last visit), the question before a new slip's first film, the customer's history
// and the day's takings.
#include "rentals/Noleggi.h"

#include "history/StoricoCliente.h"
#include "history/customer_glance.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "returns/returns_desk.h"
#include "screenkit/action_guard.h"
#include "statistics/Riepilogo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace filmeria {
namespace {

const char* const kHistoryUnsaved = "La scheda noleggio corrente contiene modifiche non salvate.\r\n\r\n"
                                    "Aprire la scheda scelta nello storico senza salvarle?";
const char* const kHistoryNeedsCard = "Per vedere lo storico del cliente, indicare il numero di tessera.";

} // namespace

void TfrmNoleggi::warmGlances() {
    if (!glances_)
        glances_ = std::make_unique<CustomerGlances>(folder());
    if (warming_.valid() && warming_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    CustomerGlances* glances = glances_.get();
    warming_ = std::async(std::launch::async, [glances] {
        try {
            glances->refresh();
        } catch (const ArchiveError&) {
            // A folder that cannot be read is told when the line is asked for.
        }
    });
}

void TfrmNoleggi::showGlance() {
    customerAsked_ = false;
    const std::string card = toCp1252(txtTessera->text().trimmed());
    if (card.empty() || !panScheda->isVisible()) {
        cmdSintesi->hide();
        return;
    }
    if (!glances_)
        glances_ = std::make_unique<CustomerGlances>(folder());
    try {
        const QDate today = services_.clock.today();
        const CustomerGlance glance =
            glances_->glance(card, {today.year(), today.month(), today.day()}, lateDaysSetting(folder()));
        cmdSintesi->setText(QString::fromUtf8(glanceLine(glance)));
        cmdSintesi->setProperty("asksFirst", glance.asksFirst());
        cmdSintesi->setProperty("question", QString::fromUtf8(glanceQuestion(glance)));
        if (!glances_->wasCurrent())
            warmGlances(); // the files read for this card alone are summed up for the next one
    } catch (const ArchiveError&) {
        // The line is a help to the clerk: slips that cannot be read leave it out.
        cmdSintesi->hide();
        return;
    }
    placeGlance();
    cmdSintesi->show();
}

void TfrmNoleggi::placeGlance() {
    const QRect slip = grpContainer->geometry();
    cmdSintesi->setGeometry(slip.left(), slip.bottom() + 4, 646, 24);
}

void TfrmNoleggi::resizeEvent(QResizeEvent* event) {
    WorkScreen::resizeEvent(event);
    placeGlance();
}

bool TfrmNoleggi::customerCleared() {
    if (loaded_ || customerAsked_ || cmdSintesi->isHidden() || !cmdSintesi->property("asksFirst").toBool())
        return true;
    if (!services_.dialogs.confirm(this, QStringLiteral("Cliente"),
                                   cmdSintesi->property("question").toString()))
        return false;
    customerAsked_ = true;
    return true;
}

void TfrmNoleggi::openCustomerHistory() {
    const QString card = txtTessera->text().trimmed();
    if (!panScheda->isVisible())
        return;
    if (card.isEmpty()) {
        services_.dialogs.information(this, QString::fromUtf8(kHistoryNeedsCard));
        txtTessera->setFocus();
        return;
    }
    TfrmStoricoCliente history(services_);
    history.setCustomer(card, txtCliente->text());
    if (services_.dialogs.exec(history) != QDialog::Accepted || !history.chosen())
        return;
    if (!mayLeaveSlip(kHistoryUnsaved))
        return;
    const ChosenHistorySlip& chosen = *history.chosen();
    if (!openSlipAt(chosen.year, chosen.position, chosen.row))
        services_.dialogs.information(this, QString::fromUtf8(kSlipGone));
}

void TfrmNoleggi::openDaySummary() {
    TfrmRiepilogo day(services_);
    services_.dialogs.exec(day);
}

} // namespace filmeria
