// One grammar in every route: random lines of the date forms' words, right
// and mistaken, each asked as convert's arguments (a word each) and as a
// line of a batch, must be answered alike: a date in both, or the same
// message. A count of arguments (a usage error) stands for the batch's count
// of words.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "command/command.hpp"
#include "common/exit_status.hpp"

namespace kovra::command {
namespace {

// The words lines are made of: numbers of every size, signs, eras, month and
// day names, reigns and the words around them, and mistakes of each.
const std::vector<std::string> vocabulary = {
    "1", "9", "13", "14", "30", "31", "0", "00", "139", "887", "424", "4299", "4300", "2199", "99999999999",
    "-746", "+184", "-5", "+0", "-0", "\xE2\x88\x92" "746", "-", "+", "139AD", "4000BC", "887NE", "1740AM", "139x",
    "1e3", "AD", "A.D.", "BC", "B.C.", "bc.", "BCE", "CE", "NE", "N.E.", "AM", "A.M.", "Philip", "Nabonassar",
    "Armenian", "Diocletian", "after", "the", "death", "of", "Alexander", "year", "Ptolemy", "III", "Euergetes",
    "Ptolemey", "Arrhidaeus", "Sennacherib", "Foo", "Thoth", "Tybi", "Pakhon", "Mecheir", "II", "IV", "Peret",
    "Akhet", "Epag.", "epagomenal", "The", "5", "Epagomenal", "Days", "Birth", "Seth", "Horus", "Elder",
    "Sixth", "Day", "Navasard", "Hori", "extra", "\xC3\xA9", "6",
};

std::vector<std::vector<std::string>> randomLines(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> word(0, vocabulary.size() - 1);
    // Mostly the usual three to six words, sometimes fewer or many more.
    std::discrete_distribution<int> length({1, 2, 10, 10, 8, 6, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1});
    std::vector<std::vector<std::string>> lines;
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::string> line;
        const int n = 1 + length(random);
        for (int k = 0; k < n; ++k) line.push_back(vocabulary[word(random)]);
        lines.push_back(std::move(line));
    }
    return lines;
}

// The message of a line of standard error: "kovra: <prefix><message><end>".
std::string messageOf(const std::string& line, std::string_view prefix, std::string_view end) {
    std::string message = line;
    if (message.starts_with("kovra: ")) message.erase(0, 7);
    if (message.starts_with(prefix)) message.erase(0, prefix.size());
    if (message.ends_with(end)) message.erase(message.size() - end.size());
    return message;
}

TEST(Routes, ArgumentsAndBatchLinesNameTheSameFault) {
    const std::string_view calendars[] = {"--calendar=egyptian", "--calendar=alexandrian", "--calendar=armenian"};
    for (const std::string_view calendar : calendars) {
        const std::vector<std::vector<std::string>> lines = randomLines(3000, 20250126);
        std::string input;
        for (const std::vector<std::string>& line : lines) {
            for (std::size_t k = 0; k < line.size(); ++k) input += (k > 0 ? " " : "") + line[k];
            input += '\n';
        }
        const std::string_view batchArgs[] = {"convert", "--batch", calendar};
        const CommandOutput batch = runCommandOnText(batchArgs, input);
        // The batch's error of each line, by its number.
        std::vector<std::string> batchError(lines.size() + 1);
        std::istringstream err(batch.err);
        for (std::string row; std::getline(err, row);) {
            const std::size_t colon = row.find(": ", 12);
            ASSERT_TRUE(row.starts_with("kovra: line ") && colon != std::string::npos) << row;
            batchError[std::stoul(row.substr(12, colon - 12))] = row.substr(colon + 2);
        }
        int differing = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::vector<std::string_view> args = {"convert", calendar, "--"};
            for (const std::string& word : lines[i]) args.push_back(word);
            const CommandOutput one = runCommandOnText(args);
            const std::string& lineError = batchError[i + 1];
            std::string expected;
            if (one.status == kUsageError) {
                // "found 4 arguments" for the batch's "found 4 words" and what follows it.
                const std::size_t n = lines[i].size();
                EXPECT_EQ(messageOf(one.err.substr(0, one.err.size() - 1), "convert: ", "; see 'kovra --help'"),
                          "expected MONTH DAY YEAR, found " + std::to_string(n) + (n == 1 ? " argument" : " arguments"));
                const std::string count = "expected MONTH DAY YEAR, found " + std::to_string(n) + (n == 1 ? " word" : " words");
                expected = lineError.starts_with(count) ? lineError : "a count of words: " + count;
            } else if (one.status == kBadDate) {
                expected = messageOf(one.err.substr(0, one.err.size() - 1), "convert: ", "; see 'kovra --help'");
            } else {
                EXPECT_EQ(one.status, kNormalEnd) << one.err;
            }
            if (lineError != expected && ++differing <= 10) {
                std::string text;
                for (const std::string& word : lines[i]) text += word + " ";
                ADD_FAILURE() << calendar << " line '" << text << "':\n  arguments: " << (expected.empty() ? "a date" : expected)
                              << "\n  batch:     " << (lineError.empty() ? "a date" : lineError);
            }
        }
        EXPECT_EQ(differing, 0) << calendar << ": lines answered otherwise as arguments than in a batch";
    }
}

}  // namespace
}  // namespace kovra::command
