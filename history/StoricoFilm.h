#pragma once
// TfrmStoricoFilm: "Storico film", every rental of a film code across all year files, newest
// first, with the number of rentals, the takings and the last customer; a double click or Enter
// chooses the rental's slip.
#include "history/history_list.h"
#include "history/slip_history.h"

namespace filmeria {

class TfrmStoricoFilm final : public HistoryList {
public:
    explicit TfrmStoricoFilm(Services& services);

    // The film code (and the title shown with it) of the next showing.
    void setFilm(const QString& code, const QString& title);

protected:
    void load() override;
    TextTable table() const override;

private:
    QString code_;
    QString title_;
    FilmHistory history_;
};

} // namespace filmeria
