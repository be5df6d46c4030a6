// The returns desk: films out with their customers' telephones, late past the store's days,
// the clerk's filter, and the setting kept beside the archives.
#include "customers/customer_file.h"
#include "reader_threads.h"
#include "rentals/rental_file.h"
#include "reports/letterhead.h"
#include "returns/returns_desk.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace filmeria {
namespace {

// Writes the four row fields k of the slip; an empty return date leaves the film out.
void row(RentalRecord& slip, int k, const std::string& code, const std::string& title,
         const std::string& rented, const std::string& returned = "") {
    slip.at(RowField::Codice, k) = code;
    slip.at(RowField::Titolo, k) = title;
    slip.at(RowField::Prestito, k) = rented;
    slip.at(RowField::Riconsegna, k) = returned;
}

RentalRecord slip(const std::string& number, const std::string& customer, const std::string& card) {
    RentalRecord s;
    s[SlipField::NumScheda] = number;
    s[SlipField::Cliente] = customer;
    s[SlipField::Tessera] = card;
    return s;
}

// Two customers and two slips in separate year files; of the five rows, four are out against
// 12/01/2026.
class ReturnsDeskTest : public ::testing::Test {
protected:
    void SetUp() override {
        CustomerRecord bar;
        bar[CustomerField::Nome] = "Bar Sport";
        bar[CustomerField::Tessera] = "A15";
        bar[CustomerField::TelCasa] = "02 123456";
        bar[CustomerField::TelCel] = "333 1234567";
        customerArchive(dir.folder()).append(bar);
        CustomerRecord rossi;
        rossi[CustomerField::Nome] = "Rossi Mario";
        // The card is stored in lower case while the slip says B7, so cards match without case.
        rossi[CustomerField::Tessera] = "b7";
        rossi[CustomerField::TelUff] = "06 555";
        customerArchive(dir.folder()).append(rossi);

        RentalRecord december = slip("40", "Bar Sport", "A15");
        row(december, 1, "F1", "Pane e tulipani", "28/12/2025");
        row(december, 2, "", "Solo il titolo", "30/12/2025"); // a title without a code is a film
        // Returned the day after, so this row is never among the films out.
        row(december, 3, "F9", "Riconsegnato", "28/12/2025", "29/12/2025");
        yearArchive(dir.folder(), "2025").append(december);
        RentalRecord january = slip("3", "Rossi Mario", "B7");
        row(january, 1, "F1", "Pane e tulipani", "09/01/2026"); // a second copy of F1, on another slip
        row(january, 2, "F2", "Il postino", "12/01/2026");
        yearArchive(dir.folder(), "2026").append(january);
    }
    testing::TempFolder dir;
};

TEST_F(ReturnsDeskTest, FilmsOutWithTelephonesLateAfterTheStoresDays) {
    // Today is 12/01/2026 and the store's late days are 3; lines come longest out first.
    const ReturnsDesk desk = returnsDesk(dir.folder(), {2026, 1, 12}, 3);
    ASSERT_EQ(desk.size(), 4u);
    struct Expected {
        const char* code;
        const char* title;
        long days;
        const char* phones;
        bool late;
    };
    // clang-format off
    const Expected expected[] = {
        {"F1", "Pane e tulipani", 15, "02 123456 - 333 1234567", true},
        {"",   "Solo il titolo",  13, "02 123456 - 333 1234567", true},
        {"F1", "Pane e tulipani",  3, "06 555",                  false}, // three days is not late
        {"F2", "Il postino",       0, "06 555",                  false}, // card B7 is customer b7
    };
    // clang-format on
    for (std::size_t i = 0; i < 4; ++i) {
        const FilmOutLine line = desk.line(i);
        EXPECT_EQ(line.film.code, expected[i].code) << i;
        EXPECT_EQ(line.film.title, expected[i].title) << i;
        EXPECT_EQ(line.film.daysOut, expected[i].days) << i;
        // Home and mobile telephones are joined with " - "; Rossi has only an office number.
        EXPECT_EQ(line.phones, expected[i].phones) << i;
        EXPECT_EQ(line.late, expected[i].late) << i;
    }
    // Only 15 and 13 days exceed 3.
    EXPECT_EQ(desk.late, 2u);
    // With no days allowed, 3 days is late but 0 is not.
    EXPECT_EQ(returnsDesk(dir.folder(), {2026, 1, 12}, 0).late, 3u);
    EXPECT_EQ(desk.line(2).film.year, "2026");
    EXPECT_EQ(desk.line(2).film.position, 1u);

    // The list's line: how long out and whether late first.
    EXPECT_EQ(returnsDeskLine(desk.line(0)),
              "  15 gg  RITARDO  dal 28/12/2025  F1          Pane e tulipani             "
              "  Bar Sport               Tessera A15         Tel. 02 123456 - 333 1234567");
    // A line that is not late keeps blanks where RITARDO would stand, so the date column does not
    // move.
    EXPECT_EQ(returnsDeskLine(desk.line(3)).substr(0, 36), "   0 gg           dal 12/01/2026  F2");
}

TEST_F(ReturnsDeskTest, ALargeCustomerArchiveGivesTheFirstCustomerWithEachCard) {
    // Read in parts side by side (about 7,000 customers each): the first customer with a card is
    // still the one taken, by one thread or by four.
    {
        // Appending 22,000 customers spreads the archive over several parts read side by side.
        std::ofstream more(customerFilePath(dir.folder()), std::ios::binary | std::ios::app);
        for (int i = 0; i < 22000; ++i) {
            CustomerRecord filler;
            filler[CustomerField::Tessera] = "Z" + std::to_string(i);
            filler[CustomerField::TelCasa] = "0";
            more << filler.encode();
        }
        CustomerRecord again; // A15 once more, far down the archive
        again[CustomerField::Tessera] = "a15";
        again[CustomerField::TelCasa] = "999";
        // A second a15 far down with another telephone must not take the first one's place.
        more << again.encode();
        CustomerRecord late; // a card only the last part has
        late[CustomerField::Tessera] = "C9";
        late[CustomerField::TelCel] = "347 000";
        more << late.encode();
    }
    // The slip writes the card as "c9", matched without case to the last customer's "C9".
    RentalRecord third = slip("4", "Verdi", "c9");
    row(third, 1, "F7", "Amarcord", "11/01/2026");
    yearArchive(dir.folder(), "2026").append(third);
    for (const std::size_t threads : testing::kReaderThreadCounts) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const testing::ReaderThreads set(threads);
        const ReturnsDesk desk = returnsDesk(dir.folder(), {2026, 1, 12}, 3);
        ASSERT_EQ(desk.size(), 5u);
        // Still the first A15's telephones, not "999".
        EXPECT_EQ(desk.line(0).phones, "02 123456 - 333 1234567");
        EXPECT_EQ(desk.line(3).film.card, "c9");
        EXPECT_EQ(desk.line(3).phones, "347 000");
    }
}

// The formatted lines of the whole desk, so two desks compare line for line.
std::vector<std::string> linesOf(const ReturnsDesk& desk) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < desk.size(); ++i)
        lines.push_back(returnsDeskLine(desk.line(i)));
    return lines;
}

TEST_F(ReturnsDeskTest, ADeskBuiltInAnEarlierDesksMemoryIsTheDeskOfItsOwnFolder) {
    // A larger store beside this one: the same archives and 3,000 slips more with films out.
    const std::string large = dir.folder() + "grande/";
    std::filesystem::create_directories(large);
    // Only regular files are copied, so the new subfolder is not copied into itself.
    for (const auto& entry : std::filesystem::directory_iterator(dir.folder()))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), large + entry.path().filename().string());
    // Rows 1 to 10 and dates 01 to 09 January vary; card b7 gives every slip Rossi's telephone.
    for (int i = 0; i < 3000; ++i) {
        RentalRecord more = slip(std::to_string(100 + i), "Cliente " + std::to_string(i), "b7");
        row(more, 1 + i % 10, "K" + std::to_string(i), "Titolo " + std::to_string(i),
            "0" + std::to_string(1 + i % 9) + "/01/2026");
        yearArchive(large, "2026").append(more);
    }
    const CivilDate today{2026, 1, 12};
    std::vector<std::string> ownSmall, ownLarge;
    {
        const testing::ReaderThreads set(1);
        ownSmall = linesOf(returnsDesk(dir.folder(), today, 3));
        ownLarge = linesOf(returnsDesk(large, today, 3));
    }
    // The four films of the small store plus one for each of the 3,000 slips.
    ASSERT_EQ(ownLarge.size(), 3004u);
    // The large desk's memory lent to the small one and back, with other numbers of threads.
    ReturnsDesk desk;
    {
        const testing::ReaderThreads set(4);
        desk = returnsDesk(large, today, 3);
    }
    {
        const testing::ReaderThreads set(1);
        // The moved desk's memory is reused, yet the lines must equal the small store's own desk.
        desk = returnsDesk(dir.folder(), today, 3, std::move(desk));
        EXPECT_EQ(linesOf(desk), ownSmall);
    }
    {
        const testing::ReaderThreads set(4);
        desk = returnsDesk(large, today, 3, std::move(desk));
        EXPECT_EQ(linesOf(desk), ownLarge);
        // Reused once more from the same folder, the desk must not keep lines from the previous
        // build.
        desk = returnsDesk(large, today, 3, std::move(desk));
        EXPECT_EQ(linesOf(desk), ownLarge);
    }
}

TEST_F(ReturnsDeskTest, TheFilterLooksAtCodeTitleCustomerAndCard) {
    const ReturnsDesk desk = returnsDesk(dir.folder(), {2026, 1, 12}, 3);
    // clang-format off
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 4}, {"  ", 4}, {"f1", 2}, {"POSTINO", 1}, {"rossi", 2}, {"a15", 2}, {" b7 ", 2}, {"nessuno", 0},
    };
    // clang-format on
    for (const auto& [text, count] : cases) {
        std::size_t matched = 0;
        for (std::size_t i = 0; i < desk.size(); ++i)
            matched += matchesReturnsFilter(desk.line(i), text);
        EXPECT_EQ(matched, count) << '"' << text << '"';
    }
}

TEST_F(ReturnsDeskTest, TheLateDaysAreKeptBesideTheArchivesAndABadValueIsTheDefault) {
    // With no settings file the default comes back.
    EXPECT_EQ(lateDaysSetting(dir.folder()), kDefaultLateDays);
    writeLetterhead(dir.folder(), {"Videoteca Aurora", "Via Roma 1", "Milano"});
    setLateDaysSetting(dir.folder(), 7);
    EXPECT_EQ(lateDaysSetting(dir.folder()), 7);
    // The late days share the letterhead's file, in their own section, without touching its lines.
    EXPECT_EQ(readLetterhead(dir.folder())[0], "Videoteca Aurora"); // the letterhead is left alone
    // Empty, not a number, negative, too large, or a number followed by words each give the
    // default.
    for (const char* bad : {"", "tre", "-1", "1000", "4 giorni"}) {
        // The whole file is rewritten with just the [Rientri] section and the bad value.
        dir.write("Tessera.ini", std::string("[Rientri]\r\nGiorni di ritardo=") + bad + "\r\n");
        EXPECT_EQ(lateDaysSetting(dir.folder()), kDefaultLateDays) << bad;
    }
}

} // namespace
} // namespace filmeria
