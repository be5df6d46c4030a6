// The returns desk screen: the films out with their late marks and count, the filter, the
// store's late days, a returned film's code, the printout and the spreadsheet.
#include "customers/customer_file.h"
#include "rentals/rental_file.h"
#include "returns/Rientri.h"
#include "screen_fixture.h"
#include "screenkit/result_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace filmeria::testing {
namespace {

// SetUp writes one customer and two slips with three films out; the screen itself is made only
// when a test first asks for it.
class ReturnsDeskScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const std::string folder = folderOf(dir).toStdString();
        CustomerRecord bar;
        bar[CustomerField::Nome] = "Bar Sport";
        bar[CustomerField::Tessera] = "A15";
        bar[CustomerField::TelCel] = "333 1234567";
        customerArchive(folder).append(bar);
        // The fake clock says 28/02/2009.
        RentalRecord first;
        first[SlipField::NumScheda] = "1";
        first[SlipField::Cliente] = "Bar Sport";
        first[SlipField::Tessera] = "A15";
        // Against the fake clock's 28/02/2009: F1 on slip 1 is out 8 days, F2 2 days, and F1 on
        // slip 2 1 day.
        rent(first, 1, "F1", "Pane e tulipani", "20/02/2009");
        rent(first, 2, "F2", "Il postino", "26/02/2009");
        RentalRecord second;
        second[SlipField::NumScheda] = "2";
        // Slip 2 has no card, so its customer's telephone cannot be found.
        second[SlipField::Cliente] = "Rossi Mario";
        rent(second, 6, "F1", "Pane e tulipani", "27/02/2009");
        yearArchive(folder, "2009").append(first);
        yearArchive(folder, "2009").append(second);
    }
    static void rent(RentalRecord& slip, int row, const std::string& code, const std::string& title,
                     const std::string& date) {
        slip.at(RowField::Codice, row) = code;
        slip.at(RowField::Titolo, row) = title;
        slip.at(RowField::Prestito, row) = date;
    }
    // Made and shown on first use, so a test may change the archives before the screen reads them;
    // later calls return the same screen.
    TfrmRientri& desk() {
        if (!desk_) {
            desk_ = &make<TfrmRientri>(fakes.services);
            showActive(desk_);
        }
        return *desk_;
    }
    ResultList* list() { return child<ResultList>(desk(), "lstRecords"); }
    QString count() { return child<QLabel>(desk(), "lblConta")->text(); }
    void scan(const QString& code) {
        auto* field = child<QLineEdit>(desk(), "txtRientro");
        field->setFocus();
        field->setText(code);
        // Return in the field is what makes the screen look the code up.
        QTest::keyClick(field, Qt::Key_Return);
    }

private:
    TfrmRientri* desk_ = nullptr;
};

TEST_F(ReturnsDeskScreen, ListsTheFilmsOutOldestFirstWithLateOnesMarkedAndCounted) {
    ASSERT_EQ(list()->count(), 3);
    // The oldest line comes first, with its customer's mobile telephone at the end.
    EXPECT_TRUE(list()->lineText(0).startsWith(QStringLiteral("   8 gg  RITARDO  dal 20/02/2009  F1")));
    EXPECT_TRUE(list()->lineText(0).endsWith(QStringLiteral("Tel. 333 1234567")));
    EXPECT_FALSE(list()->lineText(1).contains(QStringLiteral("RITARDO"))); // two days
    // Late means more days out than the setting: 8 passes the default, 2 and 1 do not.
    EXPECT_EQ(count(), QStringLiteral("Film in noleggio: 3 - in ritardo: 1"));

    child<QLineEdit>(desk(), "txtFiltro")->setText(QStringLiteral("rossi"));
    ASSERT_EQ(list()->count(), 1);
    // The filter keeps only Rossi's F1, one day out, so the shown part counts no late film while
    // the totals stay.
    EXPECT_EQ(count(), QStringLiteral("Film in noleggio: 3 - in ritardo: 1  (mostrati: 1, in ritardo: 0)"));
    child<QLineEdit>(desk(), "txtFiltro")->clear();

    // One day late is enough now, and the store keeps it.
    child<QSpinBox>(desk(), "spnRitardo")->setValue(1);
    // With one day, F2 (2 days) is late too, but slip 2's F1 (1 day) is not, since it must exceed
    // the setting.
    EXPECT_EQ(count(), QStringLiteral("Film in noleggio: 3 - in ritardo: 2"));
    // The value changed on the screen is read back from the folder, not from the screen.
    EXPECT_EQ(lateDaysSetting(folderOf(dir).toStdString()), 1);
}

// A year file named in capitals is read with the others; one that cannot be read is named,
// and the films of the others are still listed.
TEST_F(ReturnsDeskScreen, AYearFileInCapitalsIsReadAndOneThatCannotBeReadIsNamed) {
    const std::string folder = folderOf(dir).toStdString();
    RentalRecord old;
    old[SlipField::NumScheda] = "1";
    rent(old, 1, "F9", "Amarcord", "27/02/2009");
    std::filesystem::rename(folder + "2009.nol", folder + "2009.NOL");
    yearArchive(folder, "2009").append(old); // into 2009.NOL: the year's file
    // A folder under a year file's name makes that year unreadable.
    std::filesystem::create_directory(folder + "2008.nol");
    // The three films of SetUp plus F9 from the file in capitals.
    ASSERT_EQ(list()->count(), 4);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_TRUE(fakes.dialogs.lastText().startsWith(QString::fromUtf8(
        "Attenzione: l'archivio noleggi 2008.nol non si può leggere, e i suoi film in noleggio "
        "non compaiono nell'elenco.")));
    // The code found in the capital-named file is accepted in lower case.
    scan(QStringLiteral("f9"));
    EXPECT_EQ(desk().result(), QDialog::Accepted);
}

TEST_F(ReturnsDeskScreen, AReturnedFilmChoosesItsSlipOrSaysItIsNotOut) {
    // F9 is on no slip in SetUp's data, so the screen says so and chooses nothing.
    scan(QStringLiteral("F9"));
    EXPECT_EQ(fakes.dialogs.lastText(), QString::fromUtf8(kFilmNotOut));
    EXPECT_FALSE(desk().chosen());

    // Spaces and case are ignored: " f2 " is slip 1, row 2.
    scan(QStringLiteral(" f2 "));
    ASSERT_TRUE(desk().chosen());
    EXPECT_EQ(desk().chosen()->year, QStringLiteral("2009"));
    EXPECT_EQ(desk().chosen()->position, 1u);
    EXPECT_EQ(desk().chosen()->row, 2);
    EXPECT_TRUE(desk().chosen()->returned);
    EXPECT_EQ(desk().result(), QDialog::Accepted);
}

TEST_F(ReturnsDeskScreen, AFilmOutOnTwoSlipsIsChosenFromTheListAndEnterOpensASlip) {
    scan(QStringLiteral("F1"));
    EXPECT_FALSE(desk().chosen());
    // A code out on two slips narrows the list to its copies instead of choosing one.
    ASSERT_EQ(list()->count(), 2); // both copies, the oldest first
    list()->setCurrentRow(1);
    QTest::keyClick(list(), Qt::Key_Return); // as a double click
    ASSERT_TRUE(desk().chosen());
    EXPECT_EQ(desk().chosen()->position, 2u);
    EXPECT_EQ(desk().chosen()->row, 6);
    // Chosen after a scan, the copy on slip 2, row 6 is marked returned; the plain double click
    // below is not.
    EXPECT_TRUE(desk().chosen()->returned);
}

TEST_F(ReturnsDeskScreen, ADoubleClickOnlyOpensTheSlip) {
    list()->setCurrentRow(0);
    emit list()->doubleClicked(list()->model()->index(0, 0));
    ASSERT_TRUE(desk().chosen());
    EXPECT_EQ(desk().chosen()->row, 1);
    // A double click opens slip 1's first row without marking it returned.
    EXPECT_FALSE(desk().chosen()->returned);
}

TEST_F(ReturnsDeskScreen, PrintsAndExportsTheListShown) {
    fakes.dialogs.answers = {true};
    // The list's lines are made as they are drawn; the printout has every one, as shown.
    auto* filter = child<QLineEdit>(desk(), "txtFiltro");
    // Filtering and clearing remakes the list's lines; the printout must still have all three.
    filter->setText("Pane");
    ASSERT_EQ(list()->count(), 2);
    filter->clear();
    ASSERT_EQ(list()->count(), 3);
    child<QPushButton>(desk(), "cmdStampa")->click();
    ASSERT_EQ(fakes.printing.jobs.size(), 1u);
    const std::vector<std::string> printed = fakes.printing.jobs[0].canvas.starting("text");
    for (int row = 0; row < list()->count(); ++row) {
        const std::string line = list()->lineText(row).toStdString();
        // Printed texts begin with the canvas position, so a list line is matched as the text's
        // ending.
        EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const std::string& text) {
            return text.ends_with(line);
        })) << line;
    }
    child<QPushButton>(desk(), "cmdEsporta")->click();
    ASSERT_EQ(fakes.office.sheets.size(), 1u);
    const Spreadsheet& sheet = fakes.office.sheets[0].second;
    EXPECT_EQ(sheet.sheetName, "Film in noleggio");
    // A heading row and one row for each of the three films.
    ASSERT_EQ(sheet.cells.size(), 4u);
    EXPECT_EQ(sheet.cells[0][5], "Data di noleggio");
    // The first data row is Bar Sport's F1, the oldest and the late one, from slip 1 of 2009.
    EXPECT_EQ(sheet.cells[1][0], "F1");
    EXPECT_EQ(sheet.cells[1][4], "333 1234567");
    EXPECT_EQ(sheet.cells[1][7], "si");
    EXPECT_EQ(sheet.cells[1][8], "1 (2009)");
}

} // namespace
} // namespace filmeria::testing
