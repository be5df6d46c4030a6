#pragma once
// The history windows' shared frame: a title, the list, the totals under it, and Stampa, Esporta
// and Chiudi. A double click or Enter on a line chooses the slip it belongs to, which the caller
// then opens on the slip screen.
#include "reports/line_list.h"
#include "reports/text_table.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace filmeria {

class ResultList;
struct Services;

// A slip a history line belongs to, and the film row the line shows (1 for the slip's line).
struct ChosenHistorySlip {
    QString year;
    std::size_t position = 0;
    int row = 1;
};

class HistoryList : public QDialog {
public:
    const std::optional<ChosenHistorySlip>& chosen() const { return chosen_; }
    // Whether a double click or Enter chooses the line's slip (true) or the list only shows.
    void setChoosing(bool choosing);

protected:
    HistoryList(Services& services, const char* objectName, const QString& caption);

    // Shows the lines; `slips[i]` is the slip of line i (none for a line that opens nothing).
    void showLines(LineList lines, std::vector<std::optional<ChosenHistorySlip>> slips,
                   const QString& totals);
    // Reads the archives again and shows them; called on every showing.
    virtual void load() = 0;
    // The spreadsheet of what the list shows.
    virtual TextTable table() const = 0;
    // A year file that could not be read: its slips are missing from the list.
    void tellUnreadable(const QString& file, const std::string& reason);

    void showEvent(QShowEvent* event) override;

    Services& services_;
    QLabel* lblTitolo;
    ResultList* lstRecords;
    QLabel* lblTotali;
    QLabel* panInfo;
    QPushButton* cmdStampa;
    QPushButton* cmdEsporta;
    QPushButton* cmdChiudi;
    QString printTitle_; // the list printout's title and the spreadsheet's name

private:
    void chooseSelectedLine();
    std::vector<std::optional<ChosenHistorySlip>> slips_;
    std::optional<ChosenHistorySlip> chosen_;
    bool choosing_ = true;
    QLabel* lblSuggerimento;
};

} // namespace filmeria
