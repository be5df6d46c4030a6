#pragma once
// TfrmStoricoCliente: "Storico cliente", every slip of a card across all year files, newest
// first, each with its films; the totals of the year chosen (or of every year); print and
// spreadsheet; a double click or Enter chooses the slip.
#include "history/history_list.h"
#include "history/slip_history.h"

class QComboBox;

namespace filmeria {

class TfrmStoricoCliente final : public HistoryList {
public:
    explicit TfrmStoricoCliente(Services& services);

    // The card (and the name shown with it) of the next showing.
    void setCustomer(const QString& card, const QString& name);

protected:
    void load() override;
    TextTable table() const override;

private:
    void showYear();
    std::string yearChosen() const; // empty for every year

    QString card_;
    QString name_;
    CustomerHistory history_;
    QComboBox* cboAnno;
};

} // namespace filmeria
