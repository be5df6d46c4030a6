#pragma once
// TfrmRiepilogo: "Riepilogo del giorno", what a day brought to the till (today unless another day
// is chosen): the slips issued and their totals, the films rented and returned, the slips paid;
// printed on one A4 page under the store's letterhead.
#include "statistics/day_summary.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace filmeria {

class ResultList;
struct Services;

class TfrmRiepilogo final : public QDialog {
public:
    explicit TfrmRiepilogo(Services& services);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void print();

    Services& services_;
    DaySummary summary_;
    QDateEdit* dtpGiorno;
    ResultList* lstRecords;
    QPushButton* cmdStampa;
    QPushButton* cmdChiudi;
};

} // namespace filmeria
