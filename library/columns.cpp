#include "library/columns.hpp"

#include <bit>
#include <charconv>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include "library/batch_lines.hpp"
#include "writing/csv_columns.hpp"
#include "writing/output_buffer.hpp"
#include "writing/record.hpp"
#include "writing/writers.hpp"

namespace kovra::library {

namespace {

using namespace command::record;
using calendar::CalendarId;
using command::ConvertAnswer;
using command::DayRecord;

// After a day's columns: night, documentsNote, documentsJulianDayNumber, error.
constexpr std::size_t trailingColumns = 4;

// The codes of a column's texts. The tables' names (a few hundred at most,
// met millions of times) by the address of their bytes, in a table of open
// addressing; the other texts, few and rare (errors, notes), by their words.
class TextCodes {
public:
    std::int64_t ofName(const Padded& name, Columns::Words& words) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        std::size_t k = slotOf(name.bytes);
        while (slots_[k].first != nullptr) {
            if (slots_[k].first == name.bytes) return slots_[k].second;
            k = (k + 1) & (slots_.size() - 1);
        }
        slots_[k] = {name.bytes, add({name.bytes, name.size}, words)};
        ++used_;
        return slots_[k].second;
    }
    std::int64_t ofText(std::string_view text, Columns::Words& words) {
        const auto found = texts_.find(std::string(text));
        if (found != texts_.end()) return found->second;
        return texts_[std::string(text)] = add(text, words);
    }
    static std::int64_t add(std::string_view text, Columns::Words& words) {
        words.bytes += text;
        words.ends.push_back(words.bytes.size());
        return static_cast<std::int64_t>(words.ends.size() - 1);
    }

private:
    std::size_t slotOf(const char* p) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(p) * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    void grow() {
        std::vector<std::pair<const char*, std::int64_t>> old(slots_.empty() ? 64 : 2 * slots_.size());
        old.swap(slots_);
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots_.size()));
        for (const auto& [p, code] : old) {
            if (p == nullptr) continue;
            std::size_t k = slotOf(p);
            while (slots_[k].first != nullptr) k = (k + 1) & (slots_.size() - 1);
            slots_[k] = {p, code};
        }
    }

    std::vector<std::pair<const char*, std::int64_t>> slots_;
    unsigned shift_ = 64;  // of a pointer's product, to the slots' count
    std::size_t used_ = 0;
    std::unordered_map<std::string, std::int64_t> texts_;
};

// The kinds of a day's columns, in order.
template <class Tuple>
void appendKinds(std::vector<ColumnKind>& kinds, const Tuple& fields) {
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    using F = std::decay_t<decltype(f)>;
                    if constexpr (IsGroup<F>::value) {
                        appendKinds(kinds, f.fields);
                    } else if constexpr (F::kind == Kind::Emperors) {
                        for (std::size_t k = 0; k < command::kMostEmperorsOfDay; ++k) {
                            kinds.push_back(ColumnKind::text);
                            kinds.push_back(ColumnKind::number);
                        }
                    } else if constexpr (F::kind == Kind::Flag) {
                        kinds.push_back(ColumnKind::flag);
                    } else if constexpr (F::kind == Kind::Number || F::kind == Kind::MaybeNumber) {
                        kinds.push_back(ColumnKind::number);
                    } else {
                        kinds.push_back(ColumnKind::text);
                    }
                }(),
                ...);
        },
        fields);
}

inline std::int64_t numberOf(Small small) { return small.value; }
template <class T>
std::int64_t numberOf(T value) {
    return static_cast<std::int64_t>(value);
}

// Room for a block's fields, in pages of 2 MiB where the system has them:
// a million rows are some 160 MB, which in pages of 4 KiB cost more in the
// kernel's faults than the rows' writing.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::unique_ptr<Columns::Field[], Columns::Free> newBlock(std::size_t fields) {
    const std::size_t bytes = (fields * sizeof(Columns::Field) + kLargePage - 1) / kLargePage * kLargePage;
    void* room = std::aligned_alloc(kLargePage, bytes);
    if (room == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(room, bytes, MADV_HUGEPAGE);  // advice only: without it, small pages
#endif
    return std::unique_ptr<Columns::Field[], Columns::Free>(static_cast<Columns::Field*>(room));
}

// The rows, written a field at a time from the first column to the last
// through a cursor into the current block.
class Rows {
public:
    explicit Rows(Columns& table) : table_(table), codes_(table.width()), empty_(table.width()) {}

    void begin() {
        if (table_.rows % Columns::blockRows == 0) {
            table_.blocks.push_back(newBlock(Columns::blockRows * table_.width()));
        }
        first_ = table_.blocks.back().get() + (table_.rows % Columns::blockRows) * table_.width();
        at_ = first_;
    }
    void number(std::int64_t value) { store(value); }
    void name(const Padded* name) {
        if (name == nullptr || name->size == 0) return none();  // an empty field in CSV
        const std::size_t k = column();
        store(codes_[k].ofName(*name, table_.words[k]));
    }
    void text(std::string_view text) {
        if (text.empty()) return none();
        const std::size_t k = column();
        store(codes_[k].ofText(text, table_.words[k]));
    }
    void textOfItsOwn(std::string_view text) {  // of this row alone
        const std::size_t k = column();
        store(TextCodes::add(text, table_.words[k]));
    }
    void none() {
        ++empty_[column()];
        *at_++ = Columns::none;
    }
    void nones(std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) none();
    }
    // The row's end: every column had its field.
    void end() {
        if (column() != table_.width()) throw std::logic_error("a row of convertManyColumns without every column");
        ++table_.rows;
    }
    // The table's end: the count of each column's fields.
    void finish() {
        table_.filled.resize(table_.width());
        for (std::size_t k = 0; k < table_.width(); ++k) table_.filled[k] = table_.rows - empty_[k];
    }

    template <class Tuple>
    void fields(const Tuple& fields, const DayRecord& d, bool present) {
        std::apply([&](const auto&... f) { (field(f, d, present), ...); }, fields);
    }

private:
    std::size_t column() const { return static_cast<std::size_t>(at_ - first_); }
    // The day's numbers are those of the accepted days (years of a few
    // thousand, day numbers of a few million), the codes and the lines'
    // numbers fewer than the rows.
    void store(std::int64_t field) {
        if (field <= Columns::none || field > std::numeric_limits<Columns::Field>::max()) {
            throw std::logic_error("a field of convertManyColumns beyond its 32 bits");
        }
        *at_++ = static_cast<Columns::Field>(field);
    }

    template <class F>
    void field(const F& f, const DayRecord& d, bool present) {
        if constexpr (IsGroup<F>::value) {
            fields(f.fields, d, present && f.present(d));
        } else if constexpr (F::kind == Kind::Emperors) {
            const command::EmperorsOfDay& emperors = f.get(d);
            const std::size_t count = present ? emperors.count : 0;
            for (std::size_t k = 0; k < count; ++k) {
                name(&emperorNameOf<false>(emperors, k));
                number(emperors.counts[k].year);
            }
            nones(2 * (command::kMostEmperorsOfDay - count));
        } else if (!present) {
            none();
        } else if constexpr (F::kind == Kind::Number) {
            number(numberOf(f.get(d)));
        } else if constexpr (F::kind == Kind::MaybeNumber) {
            const std::optional<std::int64_t> value = f.get(d);
            value ? number(*value) : none();
        } else if constexpr (F::kind == Kind::Flag) {
            number(f.get(d) ? 1 : 0);
        } else if constexpr (F::kind == Kind::Name) {
            name(&f.get(d));
        } else if constexpr (F::kind == Kind::MaybeName) {
            name(f.get(d));
        } else {  // Kind::Iso
            char iso[32];
            textOfItsOwn({iso, put(iso, f.get(d))});
        }
    }

    Columns& table_;
    std::vector<TextCodes> codes_;
    std::vector<std::size_t> empty_;
    Columns::Field* first_ = nullptr;  // the row's first field
    Columns::Field* at_ = nullptr;
};

// The fields of CSV text, row by row (RFC 4180: quotes only around a field
// that needs them, "" for a quote within).
std::vector<std::vector<std::string>> csvRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

}  // namespace

void Columns::Free::operator()(Field* fields) const noexcept { std::free(fields); }

Columns convertManyColumns(std::span<const std::string_view> lines, const ReadOptions& options) {
    if (lines.size() > static_cast<std::size_t>(std::numeric_limits<Columns::Field>::max())) {
        throw std::length_error("at most 2147483647 lines at once");
    }
    const command::Writer writer{.format = command::Format::Csv,
                                 .calendar = isDateCalendar(options.calendar)
                                                 ? static_cast<CalendarId>(options.calendar)
                                                 : CalendarId::Egyptian,
                                 .batch = true,
                                 .documents = true};
    command::OutputBuffer header;
    writer.header(header);
    const std::vector<std::vector<std::string>> names = csvRows(header.view());

    return calendar::withCalendar(writer.calendar, [&](auto id) {
        constexpr CalendarId calendarId = id.value;
        std::vector<ColumnKind> kinds{ColumnKind::number};  // line
        appendKinds(kinds, command::csv::dayColumnsOf<calendarId>);
        const std::size_t dayColumns = kinds.size() - 1;
        kinds.insert(kinds.end(), {ColumnKind::text, ColumnKind::text, ColumnKind::number, ColumnKind::text});
        if (names.size() != 1 || names[0].size() != kinds.size()) {
            throw std::logic_error("convertManyColumns's columns are not the CSV header's");
        }
        Columns table;
        table.names = names[0];
        table.kinds = std::move(kinds);
        table.words.resize(table.width());
        Rows rows(table);
        command::OutputBuffer scratch;
        answerLines(
            lines, writer.calendar,
            [&](std::uint64_t number, const ConvertAnswer& answer) {
                bool plain = !answer.documents.present();
                for (const DayRecord& day : answer.dates()) plain = plain && day.night == command::NightPart::None;
                // A night's part and the documents' note are the writer's own
                // words: taken from its rows, which only such answers need.
                std::vector<std::vector<std::string>> written;
                if (!plain) {
                    scratch.clear();
                    writer.convert(scratch, number, answer);
                    written = csvRows(scratch.view());
                }
                for (std::size_t k = 0; k < answer.dayCount; ++k) {
                    rows.begin();
                    rows.number(static_cast<std::int64_t>(number));
                    rows.fields(command::csv::dayColumnsOf<calendarId>, answer.days[k], true);
                    if (plain) {
                        rows.nones(trailingColumns);
                    } else {
                        const std::vector<std::string>& row = written.at(k);
                        const std::size_t n = row.size();
                        rows.text(row.at(n - 4));
                        rows.text(row.at(n - 3));
                        std::int64_t day = 0;
                        const std::string& dayText = row.at(n - 2);
                        if (std::from_chars(dayText.data(), dayText.data() + dayText.size(), day).ec == std::errc()) {
                            rows.number(day);
                        } else {
                            rows.none();
                        }
                        rows.none();
                    }
                    rows.end();
                }
            },
            [&](std::uint64_t number, const std::string& error) {
                rows.begin();
                rows.number(static_cast<std::int64_t>(number));
                rows.nones(dayColumns + trailingColumns - 1);
                rows.text(error);
                rows.end();
            });
        rows.finish();
        return table;
    });
}

}  // namespace kovra::library
