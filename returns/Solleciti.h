#pragma once
// TfrmSolleciti: "Solleciti", who to call today. The late films of the returns desk by customer,
// with telephones and e-mail; the call list printed, a reminder letter per customer under the
// store's letterhead, or an e-mail to the customer through the desktop.
#include "returns/reminders.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;

namespace filmeria {

class ResultList;
struct Services;

class TfrmSolleciti final : public QDialog {
public:
    // The desk's films out as it read them, late after its days.
    TfrmSolleciti(Services& services, const ReturnsDesk& desk);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLines();
    // The customer of the selected line; nullptr when there is none.
    const Reminder* selected() const;
    void printCallList();
    void printLetters(bool everyCustomer);
    void sendMail();

    Services& services_;
    const ReturnsDesk& desk_;
    std::vector<Reminder> reminders_;
    std::vector<std::size_t> customerOfLine_; // the reminder of each line of the list

    ResultList* lstRecords;
    QLabel* lblConta;
    QLabel* panInfo;
    QPushButton* cmdStampa;
    QPushButton* cmdLettera;
    QPushButton* cmdLettere;
    QPushButton* cmdEmail;
    QPushButton* cmdChiudi;
};

} // namespace filmeria
