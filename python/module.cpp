// kovra._kovra: the library's functions for the Python package (kovra/*.py
// puts them in their final form). The loops over NumPy arrays run in the
// library, without the GIL; records come as dicts in the JSON's order.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <kovra/kovra.hpp>

#include "library/columns.hpp"

namespace py = pybind11;

namespace {

using Column = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;

kovra::Calendar calendarOf(std::string_view name) {
    const std::optional<kovra::Calendar> calendar = kovra::calendarNamed(name);
    if (!calendar) throw py::value_error("no calendar '" + std::string(name) + "'");
    return *calendar;
}

kovra::ReadOptions optionsOf(std::string_view calendar) {
    const kovra::Calendar id = calendarOf(calendar);
    if (!kovra::isDateCalendar(id)) {
        throw py::value_error("calendar '" + std::string(calendar) +
                              "' is none whose dates are read: egyptian, alexandrian, armenian or ethiopian");
    }
    return {id};
}

// kovra.DateError(message, kind, field, words), raised.
[[noreturn]] void raise(const kovra::Error& error) {
    const py::object type = py::module_::import("kovra._errors").attr("DateError");
    const py::object exception = type(error.message, kovra::errorKindName(error.kind), error.field, error.words);
    PyErr_SetObject(type.ptr(), exception.ptr());
    throw py::error_already_set();
}

py::object pythonOf(const kovra::Value& value) {
    return std::visit(
        [](const auto& v) -> py::object {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return py::none();
            } else if constexpr (std::is_same_v<V, bool>) {
                return py::bool_(v);
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                return py::int_(v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return py::str(v);
            } else if constexpr (std::is_same_v<V, kovra::Value::List>) {
                py::list items;
                for (const kovra::Value& item : v) items.append(pythonOf(item));
                return py::object(items);
            } else {
                py::dict members;
                for (const kovra::Member& member : v) members[py::str(member.key)] = pythonOf(member.value);
                return py::object(members);
            }
        },
        value.variant());
}

py::list pythonOf(const std::vector<kovra::Record>& records) {
    py::list items;
    for (const kovra::Record& record : records) items.append(pythonOf(record));
    return items;
}

template <class T>
const T& valueOr(const kovra::Result<T>& result) {
    if (!result) raise(result.error());
    return *result;
}

py::dict questionOf(const kovra::Question& q) {
    py::dict d;
    d["calendar"] = std::string(kovra::calendarName(q.calendar));
    d["month"] = q.month;
    d["day"] = q.day;
    d["year"] = q.year;
    d["era"] = q.era;
    return d;
}

// The error of the element at `index` of a column that holds no accepted day.
// `index` none for a scalar.
[[noreturn]] void raiseAt(std::optional<std::size_t> index, std::string text, kovra::ErrorKind kind) {
    const std::string what = kind == kovra::ErrorKind::noSuchDay ? " is no day of its year" : " lies outside the accepted days";
    raise({kind, "date", text, (index ? "element " + std::to_string(*index) + ", " + text + "," : text) + what});
}

Column toDayNumbers(std::string_view calendarName, const Column& years, const Column& months, const Column& days,
                    bool scalar = false) {
    const kovra::Calendar calendar = calendarOf(calendarName);
    const auto n = static_cast<std::size_t>(years.size());
    if (static_cast<std::size_t>(months.size()) != n || static_cast<std::size_t>(days.size()) != n) {
        throw py::value_error("year, month and day are of different lengths");
    }
    Column out(static_cast<py::ssize_t>(n));
    const std::span<const std::int64_t> y(years.data(), n), m(months.data(), n), d(days.data(), n);
    const std::span<std::int64_t> o(out.mutable_data(), n);
    std::size_t done = 0;
    {
        py::gil_scoped_release released;
        done = kovra::toDayNumbers(calendar, y, m, d, o);
    }
    if (done < n) {
        const std::string text = std::to_string(y[done]) + "-" + std::to_string(m[done]) + "-" + std::to_string(d[done]);
        // A date of the calendar's months in a year outside the accepted
        // ones is out of range; one its year lacks, no such day.
        const std::optional<kovra::Date> first = kovra::fromDayNumber(calendar, kovra::firstDay());
        const std::optional<kovra::Date> last = kovra::fromDayNumber(calendar, kovra::lastDay());
        const bool outside = y[done] < first->year || y[done] > last->year;
        raiseAt(scalar ? std::nullopt : std::optional(done), text,
                outside ? kovra::ErrorKind::outOfRange : kovra::ErrorKind::noSuchDay);
    }
    return out;
}

py::tuple fromDayNumbers(std::string_view calendarName, const Column& dayNumbers) {
    const kovra::Calendar calendar = calendarOf(calendarName);
    const auto n = static_cast<std::size_t>(dayNumbers.size());
    Column years(static_cast<py::ssize_t>(n)), months(static_cast<py::ssize_t>(n)), days(static_cast<py::ssize_t>(n));
    const std::span<const std::int64_t> in(dayNumbers.data(), n);
    std::size_t done = 0;
    {
        py::gil_scoped_release released;
        done = kovra::fromDayNumbers(calendar, in, {years.mutable_data(), n}, {months.mutable_data(), n},
                                     {days.mutable_data(), n});
    }
    if (done < n) raiseAt(done, "day number " + std::to_string(in[done]), kovra::ErrorKind::outOfRange);
    return py::make_tuple(years, months, days);
}

// The lines of a list in UTF-8, each a view of its str's own UTF-8 (kept
// by the list); an element that is no str as its str(). A str that UTF-8
// cannot hold (a lone surrogate) is given as the bytes of its surrogates,
// which no reading takes: a bad line.
struct Lines {
    std::vector<std::string_view> views;
    py::tuple held;                // the list's elements, whatever becomes of the list without the GIL
    std::vector<py::object> kept;  // the texts made here
};

Lines linesOf(const py::list& list) {
    Lines lines;
    lines.held = py::reinterpret_steal<py::tuple>(PyList_AsTuple(list.ptr()));
    if (!lines.held) throw py::error_already_set();
    lines.views.reserve(lines.held.size());
    for (const py::handle element : lines.held) {
        py::handle item = element;
        if (!PyUnicode_Check(item.ptr())) item = lines.kept.emplace_back(py::str(item));
        Py_ssize_t size = 0;
        if (const char* utf8 = PyUnicode_AsUTF8AndSize(item.ptr(), &size)) {
            lines.views.emplace_back(utf8, static_cast<std::size_t>(size));
            continue;
        }
        PyErr_Clear();
        PyObject* bytes = PyUnicode_AsEncodedString(item.ptr(), "utf-8", "surrogatepass");
        if (bytes == nullptr) throw py::error_already_set();
        lines.kept.push_back(py::reinterpret_steal<py::object>(bytes));
        lines.views.emplace_back(PyBytes_AS_STRING(bytes), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes)));
    }
    return lines;
}

// convert_many's data frame as pandas keeps one, in blocks: (rows, names,
// [(kind, values, positions)]), kind "object", "int64" or "bool" with a
// two-dimensional array, a row of it for each column at those positions,
// or "Int64" with (values, missing) for one column. The columns' types are
// those pandas reads the batch's CSV with, made whole numbers where they
// are (see kovra._frame_of): a number int64, Int64 where some rows have
// none; a flag bool, objects True and False where some rows have none; a
// text objects, NaN where a row has none; a column no row fills None.
py::tuple manyBlocks(const py::list& list, std::string_view calendar) {
    using kovra::library::ColumnKind;
    using kovra::library::Columns;
    const kovra::ReadOptions options = optionsOf(calendar);
    const Lines lines = linesOf(list);
    Columns table;
    {
        py::gil_scoped_release released;
        table = kovra::library::convertManyColumns(lines.views, options);
    }
    const std::size_t rows = table.rows;
    const auto size = static_cast<py::ssize_t>(rows);
    const py::object nan = py::float_(std::numeric_limits<double>::quiet_NaN());

    // Where each column's fields go.
    enum class Block { object, int64, boolean, masked };
    struct Sink {
        Block block = Block::object;
        std::size_t row = 0;  // in its block's array
        PyObject* missing = Py_None;
        std::vector<py::object> words;  // an object field's, by its code
        std::int64_t* numbers = nullptr;
        bool* flags = nullptr;  // a bool column's, or a masked one's missing
        PyObject** objects = nullptr;
    };
    std::vector<Sink> sinks(table.width());
    std::array<py::list, 4> places;
    for (std::size_t k = 0; k < table.width(); ++k) {
        Sink& sink = sinks[k];
        const bool full = table.filled[k] == rows && rows > 0;
        if (table.filled[k] == 0) {
            sink.block = Block::object;
        } else if (table.kinds[k] == ColumnKind::number) {
            sink.block = full ? Block::int64 : Block::masked;
        } else if (table.kinds[k] == ColumnKind::flag && full) {
            sink.block = Block::boolean;
        } else {
            sink.block = Block::object;
            sink.missing = nan.ptr();
            if (table.kinds[k] == ColumnKind::flag) {
                sink.words = {py::bool_(false), py::bool_(true)};
            } else {
                const Columns::Words& words = table.words[k];
                sink.words.reserve(words.ends.size());
                for (std::size_t code = 0; code < words.ends.size(); ++code) {
                    const std::string_view word = table.word(k, static_cast<std::int64_t>(code));
                    PyObject* text = PyUnicode_DecodeUTF8(word.data(), static_cast<Py_ssize_t>(word.size()), "replace");
                    if (text == nullptr) throw py::error_already_set();
                    sink.words.push_back(py::reinterpret_steal<py::object>(text));
                }
            }
        }
        py::list& placed = places[static_cast<std::size_t>(sink.block)];
        sink.row = placed.size();
        placed.append(k);
    }
    const auto count = [&](Block block) { return static_cast<py::ssize_t>(places[static_cast<std::size_t>(block)].size()); };
    py::array objects(py::dtype("O"), {count(Block::object), size});  // cleared: no object yet
    py::array_t<std::int64_t> numbers({count(Block::int64), size});
    py::array_t<bool> flags({count(Block::boolean), size});
    py::list blocks;
    for (std::size_t k = 0; k < table.width(); ++k) {
        Sink& sink = sinks[k];
        const std::size_t at = sink.row * rows;  // the arrays' rows one after the other
        switch (sink.block) {
        case Block::object: sink.objects = static_cast<PyObject**>(objects.mutable_data()) + at; break;
        case Block::int64: sink.numbers = numbers.mutable_data() + at; break;
        case Block::boolean: sink.flags = flags.mutable_data() + at; break;
        case Block::masked: {
            py::array_t<std::int64_t> values(size);
            py::array_t<bool> missing(size);
            sink.numbers = values.mutable_data();
            sink.flags = missing.mutable_data();
            blocks.append(py::make_tuple("Int64", py::make_tuple(values, missing), py::make_tuple(k)));
            break;
        }
        }
    }
    // A tile of rows at a time, column by column: the tile's fields stay in
    // the cache while each column's kind is asked once for all its rows.
    constexpr std::size_t tileRows = 256;
    static_assert(Columns::blockRows % tileRows == 0, "a tile lies within one block");
    const std::size_t width = table.width();
    for (std::size_t first = 0; first < rows; first += tileRows) {
        const std::size_t last = std::min(rows, first + tileRows);
        const Columns::Field* tile = &table.blocks[first / Columns::blockRows][(first % Columns::blockRows) * width];
        for (std::size_t k = 0; k < sinks.size(); ++k) {
            Sink& sink = sinks[k];
            const Columns::Field* field = tile + k;
            switch (sink.block) {
            case Block::object:
                for (std::size_t row = first; row < last; ++row, field += width) {
                    PyObject* object = *field == Columns::none ? sink.missing : sink.words[static_cast<std::size_t>(*field)].ptr();
                    Py_INCREF(object);
                    sink.objects[row] = object;
                }
                break;
            case Block::int64:
                for (std::size_t row = first; row < last; ++row, field += width) sink.numbers[row] = *field;
                break;
            case Block::boolean:
                for (std::size_t row = first; row < last; ++row, field += width) sink.flags[row] = *field != 0;
                break;
            case Block::masked:
                for (std::size_t row = first; row < last; ++row, field += width) {
                    sink.numbers[row] = *field == Columns::none ? 0 : *field;
                    sink.flags[row] = *field == Columns::none;
                }
                break;
            }
        }
    }
    blocks.append(py::make_tuple("object", objects, places[static_cast<std::size_t>(Block::object)]));
    blocks.append(py::make_tuple("int64", numbers, places[static_cast<std::size_t>(Block::int64)]));
    blocks.append(py::make_tuple("bool", flags, places[static_cast<std::size_t>(Block::boolean)]));
    return py::make_tuple(rows, table.names, blocks);
}

}  // namespace

PYBIND11_MODULE(_kovra, m) {
    m.doc() = "The library's functions; use the package kovra.";
    m.attr("version") = std::string(kovra::version());
    m.attr("first_day") = kovra::firstDay();
    m.attr("last_day") = kovra::lastDay();

    m.def("to_jdn", [](std::string_view calendar, std::int64_t year, int month, int day) {
        const std::optional<std::int64_t> found = kovra::toDayNumber(calendarOf(calendar), year, month, day);
        if (!found) {
            Column y(1), mo(1), d(1);
            y.mutable_data()[0] = year;
            mo.mutable_data()[0] = month;
            d.mutable_data()[0] = day;
            toDayNumbers(calendar, y, mo, d, true);  // raises the date's error
        }
        return *found;
    });
    m.def("from_jdn", [](std::string_view calendar, std::int64_t dayNumber) {
        const std::optional<kovra::Date> date = kovra::fromDayNumber(calendarOf(calendar), dayNumber);
        if (!date) raiseAt(std::nullopt, "day number " + std::to_string(dayNumber), kovra::ErrorKind::outOfRange);
        return py::make_tuple(date->year, date->month, date->day);
    });
    m.def("to_jdn_array", [](std::string_view calendar, const Column& years, const Column& months, const Column& days) {
        return toDayNumbers(calendar, years, months, days);
    });
    m.def("from_jdn_array", &fromDayNumbers);

    m.def("read", [](std::string_view month, std::string_view day, std::string_view year, std::string_view calendar) {
        return questionOf(valueOr(kovra::read(month, day, year, optionsOf(calendar))));
    });
    m.def("read_line", [](std::string_view line, std::string_view calendar) {
        return questionOf(valueOr(kovra::readLine(line, optionsOf(calendar))));
    });
    m.def("convert", [](std::string_view month, std::string_view day, std::string_view year, std::string_view calendar) {
        return pythonOf(valueOr(kovra::convert(month, day, year, optionsOf(calendar))));
    });
    m.def("egyptian_date", [](std::string_view given, std::string_view year, std::string_view month,
                              std::string_view day, std::string_view calendar) {
        return pythonOf(valueOr(kovra::egyptianDate(calendarOf(given), year, month, day, optionsOf(calendar))));
    });
    m.def("egyptian_date_of_jdn", [](std::int64_t jdn, std::string_view calendar) {
        return pythonOf(valueOr(kovra::egyptianDateOfDayNumber(jdn, optionsOf(calendar))));
    });
    m.def("egyptian_date_of_iso", [](std::string_view iso, std::string_view calendar) {
        return pythonOf(valueOr(kovra::egyptianDateOfIso(iso, optionsOf(calendar))));
    });
    m.def("convert_many_csv", [](const py::list& list, std::string_view calendar) {
        const kovra::ReadOptions options = optionsOf(calendar);
        const Lines lines = linesOf(list);
        std::string csv;
        {
            py::gil_scoped_release released;
            csv = kovra::convertManyCsv(lines.views, options);
        }
        return py::str(csv);
    });
    m.def("convert_many_blocks", &manyBlocks);
    m.def("reigns", [] { return pythonOf(kovra::reigns()); });
    m.def("thoth", [](std::int64_t from, std::int64_t to) { return pythonOf(valueOr(kovra::thoth(from, to))); });
    m.def("months", [](std::string_view calendar) { return pythonOf(kovra::months(optionsOf(calendar).calendar)); });
    m.def("emperors", [] {
        py::list rows;
        for (const kovra::Emperor& e : kovra::emperors()) {
            py::dict d;
            d["order"] = e.order;
            d["name"] = e.name;
            d["aliases"] = e.aliases;
            d["ambiguousNames"] = e.ambiguousNames;
            d["firstYear"] = e.firstYear;
            d["firstDay"] = e.firstDay;
            d["lastYear"] = e.lastYear;
            d["wanderingYears"] = e.wanderingYears;
            d["countOf"] = e.countOf;
            d["parallelWith"] = e.parallelWith;
            d["uncertain"] = e.uncertain;
            rows.append(d);
        }
        return rows;
    });
}
