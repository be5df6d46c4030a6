#pragma once
// TfrmVerifica: "Verifica archivi". The companion's check of every archive of the data folder
// (the customer archive, the film archive, every year file), shown as a list a clerk reads: which
// file, which record, what is wrong; printable.
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

namespace filmeria {

class ResultList;
struct Services;

class TfrmVerifica final : public QDialog {
public:
    TfrmVerifica(Services& services, QStringList companions);

    // How many archives the last check found a problem in.
    int damaged() const { return damaged_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void check();
    void print();

    Services& services_;
    QStringList companions_;
    int damaged_ = 0;

    ResultList* lstRecords;
    QLabel* lblEsito;
    QPushButton* cmdVerifica;
    QPushButton* cmdStampa;
    QPushButton* cmdChiudi;
};

} // namespace filmeria
