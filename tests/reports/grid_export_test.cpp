/*
 * These tests exercise the grid export. They check how a TextTable is filled cell by cell, how the
 * customer, rental and film exports turn stored records into tables for each view, and how those
 * tables become spreadsheet cells or document tables. They also cover how a column's kind is
 * chosen from its heading and how fitTableToWidth picks a font size and column widths. Each test
 * builds its own records in a TempFolder or FilmStore, so no state is shared between tests. An
 * export call returns an empty result when there is nothing to list.
 */
#include "customers/customer_export.h"
#include "customers/customer_file.h"
#include "films/film_export.h"
#include "rentals/rental_export.h"
#include "rentals/rental_file.h"
#include "reports/grid_export.h"
#include "reports/table_layout.h"
#include "reports/text_width.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace filmeria {
namespace {

using testing::TempFolder;

// Collects column c from row 0 to rows() - 1, so a whole column can be compared against one
// expected vector.
std::vector<std::string> column(const TextTable& grid, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < grid.rows(); ++r)
        out.emplace_back(grid.cell(r, c));
    return out;
}

// With three columns, appends fill row 0 as "", " A", " B" and then wrap, putting "1" and "x" in
// row 1 and leaving (1,2) empty. endRow closes that short row, so "2" lands at (2,0). setRows(5)
// then pads rows 3 and 4 with empty cells.
TEST(TextTable, CellsRowByRowAndEmptyRowsBeyond) {
    TextTable grid(0, 3);
    for (const char* text : {"", " A", " B", "1", "x"})
        grid.append(text);
    grid.endRow();
    grid.append("2");
    grid.setRows(5);
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.cell(0, 1), " A");
    EXPECT_EQ(grid.cell(1, 1), "x");
    EXPECT_EQ(grid.cell(1, 2), "");
    EXPECT_EQ(grid.cell(2, 0), "2");
    EXPECT_EQ(grid.cell(4, 2), "");
    // Leading and trailing blanks are trimmed, the tab and the \x01 byte are dropped rather than
    // turned into spaces, and both \r\n and a lone \r become \n: "  a\tb\r\nc\rd\x01 " gives
    // "ab\nc\nd".
    EXPECT_EQ(exportCellText("  a\tb\r\nc\rd\x01 "), "ab\nc\nd");
}

TEST(CustomerExport, ViewsListMatchingCustomersThenEmptyRowsUpToTheFileCount) {
    TempFolder dir;
    // With no customers the export yields nothing, but the call still creates the customer file
    // checked on the next line.
    EXPECT_FALSE(customerExportTable(dir.folder(), CustomerExportView::All)); // empty file: grid unchanged
    EXPECT_TRUE(dir.exists("Clienti.pro"));
    const CustomerArchive customers = customerArchive(dir.folder());
    for (int i = 1; i <= 5; ++i) {
        CustomerRecord r;
        r[CustomerField::Nome] = "Cliente " + std::to_string(i);
        r[CustomerField::CodFisc] = "00" + std::to_string(i);
        if (i == 2 || i == 4)
            r[CustomerField::Email] = "c" + std::to_string(i) + "@esempio.it";
        if (i == 3)
            r[CustomerField::TelCasa] = "   "; // blanks only: no home telephone
        if (i == 5)
            r[CustomerField::Trama] = "riga uno\r\nriga due";
        customers.append(r);
    }
    // Only customers 2 and 4 have an e-mail. Column 0 numbers them 1 and 2, and the remaining rows
    // are padded empty, so there are 6 rows: the heading row plus the file's 5 records.
    const auto email = customerExportTable(dir.folder(), CustomerExportView::Email);
    ASSERT_TRUE(email);
    EXPECT_EQ(email->rows(), 6);
    EXPECT_EQ(email->columns(), 19);
    EXPECT_EQ(column(*email, 0), (std::vector<std::string>{"", "1", "2", "", "", ""}));
    EXPECT_EQ(column(*email, 1), (std::vector<std::string>{" Cognome, nome o ragione sociale", "Cliente 2",
                                                           "Cliente 4", "", "", ""}));
    EXPECT_EQ(email->cell(0, 4), " Citt\xE0 di residenza");
    // Customer 3's home telephone holds blanks only, so it counts as missing, and no customer
    // fills row 1.
    EXPECT_EQ(customerExportTable(dir.folder(), CustomerExportView::HomePhone)->cell(1, 0), "");
    const auto notes = customerExportTable(dir.folder(), CustomerExportView::Notes);
    // The stored \r\n in the notes comes out as a single \n, as exportCellText does.
    EXPECT_EQ(notes->cell(1, 18), "riga uno\nriga due");

    // The spreadsheet takes its sheet name from kCustomerSheet. Its cells lose the headings'
    // leading blank, and the heading's non-ASCII byte is re-encoded as a two-byte sequence.
    const Spreadsheet sheet = spreadsheetOf(*notes, kCustomerSheet);
    EXPECT_EQ(sheet.sheetName, "Clienti");
    const TextGrid cells = cellsOf(sheet);
    EXPECT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0][1], "Cognome, nome o ragione sociale"); // the leading blank removed
    EXPECT_EQ(cells[1][18], "riga uno\nriga due");             // a line break is content
    EXPECT_EQ(cells[0][4], "Citt\xC3\xA0 di residenza");
    EXPECT_EQ(documentTableOf(*notes, "T").rows[0][1],
              " Cognome, nome o ragione sociale"); // kept in the table

    // A table that was never filled is not shrunk: all 10 by 19 empty cells are exported.
    const TextTable initial(10, 19); // exported as it is
    EXPECT_EQ(cellsOf(spreadsheetOf(initial, kCustomerSheet)), TextGrid(10, std::vector<std::string>(19)));
}

// Slips 1 to 3 are paid, slip 10 holds an unrecognised payment text, and slips 4 to 9 are not
// paid.
TEST(RentalExport, PaidViewsPaymentTextsAndTheViewWithoutFilms) {
    TempFolder dir;
    const RentalArchive slips = yearArchive(dir.folder(), "2009");
    for (int i = 1; i <= 10; ++i) {
        RentalRecord r;
        r[SlipField::NumScheda] = std::to_string(i);
        r[SlipField::Saldato] = i <= 3 ? kPaid : i == 10 ? "forse" : kNotPaid;
        r.at(RowField::Titolo, 1) = "Film " + std::to_string(i);
        r[SlipField::Totale] = "12,50";
        slips.append(r);
    }
    // Each view keeps one row per slip in the year file, 1 heading row plus 10 rows, and lists
    // matching slips first. The paid view therefore numbers rows 1 to 3 and leaves row 4 empty.
    const auto paid = rentalExportTable(dir.folder(), "2009", RentalExportView::Paid);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->rows(), 11);
    EXPECT_EQ(paid->columns(), 17);
    EXPECT_EQ(paid->cell(3, 0), "3");
    EXPECT_EQ(paid->cell(4, 0), "");
    EXPECT_EQ(paid->cell(0, 5), " 1\xB0 film noleggiato");
    EXPECT_EQ(paid->cell(1, 16), "Saldato");
    // The six unpaid slips fill rows 1 to 6, so row 7 is the first padding row.
    EXPECT_EQ(rentalExportTable(dir.folder(), "2009", RentalExportView::NotPaid)->cell(6, 16), "Non saldato");
    EXPECT_EQ(rentalExportTable(dir.folder(), "2009", RentalExportView::NotPaid)->cell(7, 0), "");
    // The view without films drops the per-film columns, leaving 7. Slip 10's unrecognised payment
    // text shows as an empty cell, while its total is copied as stored.
    const auto bare = rentalExportTable(dir.folder(), "2009", RentalExportView::WithoutFilms);
    EXPECT_EQ(bare->columns(), 7);
    EXPECT_EQ(bare->cell(10, 6), ""); // neither "si" nor "no"
    EXPECT_EQ(bare->cell(10, 5), "12,50");
    EXPECT_EQ(rentalExportTable(dir.folder(), "2009", RentalExportView::All)->columns(), 17);
    EXPECT_EQ(rentalExportWidths(RentalExportView::All).size(), 17u);
    // A year with no file yields nothing, yet the call creates that year's file.
    EXPECT_FALSE(rentalExportTable(dir.folder(), "2010", RentalExportView::All));
    EXPECT_TRUE(dir.exists("2010.nol"));
}

// The plot column holds at most 250 characters: the 300-character plot is cut to 250 and gets
// "...", while a plot of exactly 250 is kept whole.
TEST(FilmExport, LongTextsAreCutAndViewsFilter) {
    TempFolder dir;
    FilmStore store(dir.folder());
    EXPECT_FALSE(filmExportTable(*store.query(filmExportQuery(FilmExportView::All))));
    FilmRow a;
    a[FilmField::varTitolo] = "Lungo";
    a[FilmField::varTrama] = std::string(300, 'x');
    a[FilmField::varDisponibile] = "No";
    store.insert(a);
    FilmRow b;
    b[FilmField::varTitolo] = "Giusto";
    b[FilmField::varTrama] = std::string(250, 'y');
    store.insert(b);
    const auto all = filmExportTable(*store.query(filmExportQuery(FilmExportView::All)));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->rows(), 3);
    EXPECT_EQ(all->cell(0, 0), " N.");
    EXPECT_EQ(all->cell(1, 17), std::string(250, 'x') + "...");
    EXPECT_EQ(all->cell(2, 17), std::string(250, 'y'));
    const auto available = filmExportTable(*store.query(filmExportQuery(FilmExportView::Available)));
    // One heading row plus the one film not marked "No".
    EXPECT_EQ(available->rows(), 2);
    EXPECT_EQ(available->cell(1, 1), "Giusto"); // an empty availability is listed, "No" is not
    // The cast view yields no table for these two films.
    EXPECT_FALSE(filmExportTable(*store.query(filmExportQuery(FilmExportView::Cast))));
}

// In these cases, headings beginning " Prezzo" are amounts and those beginning " Data" are dates.
// The number column, whether headed " N." or empty, and "Giorni" are counts, and any other heading
// stays text.
TEST(GridExport, AmountAndDateColumnsAreToldByTheirHeadings) {
    const std::pair<const char*, ColumnKind> cases[] = {{" Prezzo totale", ColumnKind::Amount},
                                                        {" Prezzo", ColumnKind::Amount},
                                                        {" Data emissione", ColumnKind::Date},
                                                        {" Data di nascita", ColumnKind::Date},
                                                        {" Data iscrizione", ColumnKind::Date},
                                                        {" Scheda n.", ColumnKind::Text},
                                                        {" Tessera n.", ColumnKind::Text},
                                                        {" CAP", ColumnKind::Text},
                                                        {" Anno", ColumnKind::Text},
                                                        {" N.", ColumnKind::Count},
                                                        {"", ColumnKind::Count}, // the grids' number column
                                                        {"Giorni", ColumnKind::Count}};
    for (const auto& [heading, kind] : cases)
        EXPECT_EQ(columnKindOf(heading), kind) << heading;
}

TEST(TableLayout, TheLargestSizeAtWhichTheTableFitsAndNoWordIsCut) {
    // Converts the Arial text width in points to twips (20 per point) and adds the cell margin on
    // both sides, giving the least width a column needs to hold that text unbroken.
    const auto needed = [](const std::string& text, double points, bool bold) {
        return static_cast<int>(arialTextWidth(text, points, bold) * 20) + 2 * kTableCellMarginTwips;
    };
    // Short texts: 9 points, each column its longest line.
    const TextGrid small = {{"", " Nome"}, {"1", "Rossi Mario"}};
    // Short texts fit at 9 points, with each column at least as wide as its longest line.
    const TableLayout fits = fitTableToWidth(small, 15398);
    EXPECT_EQ(fits.fontPoints, 9);
    EXPECT_GE(fits.columnTwips[1], needed("Rossi Mario", 9, false));
    // Long lines: a smaller size, every column at least its longest word, the whole within the width.
    std::string notes = "Prefixxxxxxxxxxxxxxxxxxxx";
    for (int w = 0; w < 80; ++w)
        notes += " parola";
    TextGrid wide = {{"", " Note", " Altro"}};
    for (int r = 1; r <= 3; ++r)
        wide.push_back({std::to_string(r), notes, "parola lunghissimaaaaaaaaaaaaaaaaa"});
    // The long notes force a smaller font. Every column is still at least its longest word, and
    // the spare width goes to the long lines, so the total ends up between 7900 and 8000 twips.
    const TableLayout shared = fitTableToWidth(wide, 8000);
    int total = 0;
    for (const int w : shared.columnTwips)
        total += w;
    EXPECT_LE(total, 8000);
    EXPECT_GT(total, 7900); // the room left goes to the long lines
    EXPECT_GE(shared.columnTwips[1], needed("Prefixxxxxxxxxxxxxxxxxxxx", shared.fontPoints, false));
    EXPECT_GE(shared.columnTwips[2], needed("lunghissimaaaaaaaaaaaaaaaaa", shared.fontPoints, false));
    // A word longer than the page even at 7 points: 7 points, narrowed to the width.
    const TableLayout cut = fitTableToWidth({{std::string(2000, 'W')}}, 8000);
    EXPECT_EQ(cut.fontPoints, 7);
    EXPECT_LE(cut.columnTwips[0], 8000);
    // Beside it, every other column keeps its longest word whole: only the long word breaks.
    const TextGrid mixed = {{" CAP", " Data", " E-mail", " Comune"},
                            {"00123", "05/03/2009", std::string(113, 'x') + "@esempio.it", "Castelnuovo"}};
    const TableLayout alone = fitTableToWidth(mixed, 6000);
    EXPECT_EQ(alone.fontPoints, 7);
    // The heading row is measured in bold. The other columns keep their longest word whole, so
    // only the e-mail column is narrowed, and the total lands just under 6000 twips.
    EXPECT_GE(alone.columnTwips[0], needed(" CAP", 7, true));
    EXPECT_GE(alone.columnTwips[1], needed("05/03/2009", 7, false));
    EXPECT_GE(alone.columnTwips[3], needed("Castelnuovo", 7, false));
    int sum = 0;
    for (const int w : alone.columnTwips)
        sum += w;
    EXPECT_LE(sum, 6000);
    EXPECT_GT(sum, 5990);
}

} // namespace
} // namespace filmeria
