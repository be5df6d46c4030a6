#pragma once
// TfrmMaiNoleggiati: "Film mai noleggiati", the films of the film archive that no slip of any
// year file names: stock that earns nothing. Print and spreadsheet; the lines open nothing.
#include "history/history_list.h"
#include "history/never_rented.h"

namespace filmeria {

class TfrmMaiNoleggiati final : public HistoryList {
public:
    explicit TfrmMaiNoleggiati(Services& services);

protected:
    void load() override;
    TextTable table() const override;

private:
    NeverRented idle_;
};

} // namespace filmeria
