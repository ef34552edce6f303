// The outcome of reading or answering a date: a value, or an error that
// says what was wrong, which words, and the program's English sentence.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace kovra {

enum class ErrorKind {
    unreadable,  // the words are no month, day, year or date of the forms the program reads
    outOfRange,  // a year or day outside the accepted ones, or outside its era or reign
    noSuchDay,   // a date its year lacks: a sixth added day, 29 February, 5 Tybi of some Alexandrian years
};

// "unreadable", "out-of-range", "no-such-day".
constexpr const char* errorKindName(ErrorKind kind) noexcept {
    switch (kind) {
    case ErrorKind::unreadable: return "unreadable";
    case ErrorKind::outOfRange: return "out-of-range";
    case ErrorKind::noSuchDay: return "no-such-day";
    }
    return "unreadable";
}

struct Error {
    ErrorKind kind = ErrorKind::unreadable;
    // The part of the question at fault: "month", "day", "year", "era",
    // "date" (the whole date, or a day given whole), "day number", "line".
    std::string field;
    std::string words;    // the words of that part as given; empty where the fault is the date as a whole
    std::string message;  // the program's sentence: "day '40' is not a day of I Peret (Tybi) (1 to 30)"
};

// An Error as an exception, for callers that would rather throw.
class DateError : public std::invalid_argument {
public:
    explicit DateError(Error error) : std::invalid_argument(error.message), error_(std::move(error)) {}
    const Error& error() const noexcept { return error_; }

private:
    Error error_;
};

// A value of T, or an Error.
template <class T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    // The value; throws DateError when there is none.
    const T& value() const& {
        if (!ok()) throw DateError(std::get<1>(state_));
        return std::get<0>(state_);
    }
    T&& value() && {
        if (!ok()) throw DateError(std::get<1>(state_));
        return std::get<0>(std::move(state_));
    }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    // The error; only where !ok().
    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

}  // namespace kovra
